/*
 * Offers three radio buttons for the graph type, whose position in the row is the value exchanged
 * with m_nGraphType.
 */
#include "yield/ui/qvyieldgraphdialog.h"

#include <QDialog>
#include <QRadioButton>
#include <QVBoxLayout>

CQVYieldGraphDialog::CQVYieldGraphDialog(QWidget* parent) : plat::Dialog(parent, "Graph Type") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  const int ids[3] = {idBasic, idChanges, idEfficiency};
  const char* texts[3] = {"Basic and net yield", "% topographic and wake gain", "Efficiency"};
  for (int k = 0; k < 3; ++k) {
    m_pType[k] = new QRadioButton(texts[k]);
    AddControl(ids[k], m_pType[k]);
    layout->addWidget(m_pType[k]);
  }
  AddOkCancel();
}

CQVYieldGraphDialog::~CQVYieldGraphDialog() = default;

void CQVYieldGraphDialog::DoDataExchange(plat::DataExchange* dx) {
  // The buttons must stay in this order, since 0, 1 and 2 are the values the callers read back.
  plat::DDX_Radio(dx, {m_pType[0], m_pType[1], m_pType[2]}, m_nGraphType);
}
