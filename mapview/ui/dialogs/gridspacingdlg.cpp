/*
 * Edits the major grid spacing and an optional minor one, each with its own range check. The minor
 * field is enabled according to m_bMinor, once on opening and again at each click of its box.
 */
#include "mapview/ui/dialogs/gridspacingdlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

namespace qvdlg {

CGridSpacingDlg::CGridSpacingDlg(QWidget* parent) : plat::Dialog(parent, "Grid Spacing") {
  SetHelpId(368);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Grid spacing :"), 0, 0);
  m_pMajor = new QLineEdit;
  grid->addWidget(m_pMajor, 0, 1);
  grid->addWidget(new QLabel("km"), 0, 2);
  m_pMinorBox = new QCheckBox("Minor grid :");
  grid->addWidget(m_pMinorBox, 1, 0);
  m_pMinor = new QLineEdit;
  grid->addWidget(m_pMinor, 1, 1);
  grid->addWidget(new QLabel("m"), 1, 2);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddControl(3654, m_pMajor);
  AddControl(3655, m_pMinor);
  AddControl(3656, m_pMinorBox);
  AddOkCancel();
  QObject::connect(m_pMinorBox, &QCheckBox::clicked, GetWindow(), [this] { OnMinorClicked(); });
}

bool CGridSpacingDlg::OnInitDialog() {
  bool ok = plat::Dialog::OnInitDialog();
  // Ticking a box from code emits no clicked signal, so the field's first state has to be set
  // here.
  m_pMinor->setEnabled(m_bMinor != 0);
  return ok;
}

void CGridSpacingDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pMajor, m_nMajorKm);
  plat::DDV_MinMaxInt(dx, m_nMajorKm, 1, 1000);
  plat::DDX_Check(dx, m_pMinorBox, m_bMinor);
  // The minor spacing is exchanged and checked even while its box is off.
  plat::DDX_Text(dx, m_pMinor, m_nMinorM);
  plat::DDV_MinMaxInt(dx, m_nMinorM, 10, 10000);
}

void CGridSpacingDlg::OnMinorClicked() {
  // The member follows the click and does not wait for OK, so it can differ after Cancel too.
  m_bMinor = m_pMinorBox->isChecked() ? 1 : 0;
  m_pMinor->setEnabled(m_bMinor != 0);
}

}  // namespace qvdlg
