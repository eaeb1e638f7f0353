#include "optimisation/ui/qvplaceoptimtypedlg.h"

#include "platform/messagebox.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

COptimisationTypeDlg::COptimisationTypeDlg(QWidget* parent)
    : plat::Dialog(parent, "Constraint Satisfaction") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* group = new QGroupBox;
  auto* inner = new QVBoxLayout(group);
  const char* texts[] = {"Satisfy constraints alone (no maximising function)",
                         "Minimise turbine separation", "Maximise turbine separation"};
  for (int i = 0; i < 3; ++i) {
    m_pButtons[i] = new QRadioButton(texts[i]);
    inner->addWidget(m_pButtons[i]);
    AddControl(idAlone + i, m_pButtons[i]);
  }
  layout->addWidget(group);
  layout->addWidget(new QLabel("No energy yield calculations are made so execution is faster."));
  AddOkCancel();
}

COptimisationTypeDlg::~COptimisationTypeDlg() = default;

void COptimisationTypeDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pButtons[0], m_pButtons[1], m_pButtons[2]}, m_nIndex);
}

std::optional<int32_t> COptimisationTypeDlg::Choose(int32_t optType, QWidget* parent) {
  COptimisationTypeDlg dlg(parent);
  dlg.m_nIndex = IndexFor(optType);
  if (dlg.DoModal() != plat::IdOk) return std::nullopt;
  return OptTypeFor(dlg.m_nIndex);
}
