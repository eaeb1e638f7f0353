/*
 * Builds a dialog of two radio buttons with OK and Cancel, and exchanges the selected one with
 * m_nRunKind.
 */
#include "yield/ui/qvynewdlg.h"

#include <QDialog>
#include <QRadioButton>
#include <QVBoxLayout>

CQVYNewDlg::CQVYNewDlg(QWidget* parent) : plat::Dialog(parent, "New File Options") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  m_pKind[0] = new QRadioButton("Normal wind farm energy yield calculation");
  m_pKind[1] = new QRadioButton("Energy yield calculation using wind step file");
  for (int k = 0; k < 2; ++k) {
    AddControl(idWindFarm + k, m_pKind[k]);
    layout->addWidget(m_pKind[k]);
  }
  AddOkCancel();
}

CQVYNewDlg::~CQVYNewDlg() = default;

void CQVYNewDlg::DoDataExchange(plat::DataExchange* dx) {
  // The position in this list is the value exchanged: the first button gives 0, the second 1.
  plat::DDX_Radio(dx, {m_pKind[0], m_pKind[1]}, m_nRunKind);
}
