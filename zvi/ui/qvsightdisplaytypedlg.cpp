/*
 * Offers two radio buttons built in code and carries the choice in m_nChoice, where the order
 * given to DDX_Radio makes the count button 0 and the individual one 1.
 */
#include "zvi/ui/qvsightdisplaytypedlg.h"

#include <QDialog>
#include <QRadioButton>
#include <QVBoxLayout>

CQvSightDisplayTypeDlg::CQvSightDisplayTypeDlg(QWidget* parent)
    : plat::Dialog(parent, "Cumulative Impact Display Options") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  m_pCount = new QRadioButton("Display using a count of the number of wind farms visible");
  m_pIndividual = new QRadioButton("Display using colouring and style for individual wind farms");
  layout->addWidget(m_pCount);
  layout->addWidget(m_pIndividual);
  AddControl(idCount, m_pCount);
  AddControl(idIndividual, m_pIndividual);
  AddOkCancel();
}

CQvSightDisplayTypeDlg::~CQvSightDisplayTypeDlg() = default;

// Set m_nCountType before the dialog is run, since the caption is settled here; its default of 2
// keeps the wind farm wording from the constructor.
bool CQvSightDisplayTypeDlg::OnInitDialog() {
  // A run that counts turbines or their points shows a count of turbines.
  if (m_nCountType != 2)
    SetDlgItemText(idCount, "Display using a count of the number of turbines visible");
  return plat::Dialog::OnInitDialog();
}

void CQvSightDisplayTypeDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pCount, m_pIndividual}, m_nChoice);
}
