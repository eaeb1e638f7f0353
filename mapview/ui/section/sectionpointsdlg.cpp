/*
 * Six number fields in two rows of three mirror the dialog's members, and DoDataExchange moves the
 * values between them in both directions and limits their range. The owner window is only read
 * here, for its points mode and its current line, so the end points stay in this dialog's members.
 */
#include "mapview/ui/section/sectionpointsdlg.h"

#include "mapview/ui/section/sectiondlg.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qvdlg {

CSectionPointsDlg::CSectionPointsDlg(CSectionDlg* owner, QWidget* parent)
    : plat::Dialog(parent, "End Points"), m_pOwner(owner) {
  SetHelpId(495);
  auto* layout = static_cast<QBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Easting"), 0, 1);
  grid->addWidget(new QLabel("Northing"), 0, 2);
  grid->addWidget(new QLabel("Height above ground"), 0, 3);
  QLineEdit** edits[] = {&m_pX1, &m_pY1, &m_pH1, &m_pX2, &m_pY2, &m_pH2};
  // Control id and grid cell both follow the order of edits: i = 4 gets id 4954 and lands in row 1
  // + 4 / 3 = 2, column 1 + 4 % 3 = 2, the second northing.
  for (int i = 0; i < 6; ++i) {
    *edits[i] = new QLineEdit;
    AddControl(4950 + i, *edits[i]);
    grid->addWidget(*edits[i], 1 + i / 3, 1 + i % 3);
  }
  grid->addWidget(new QLabel("First point :"), 1, 0);
  grid->addWidget(new QLabel("Second point :"), 2, 0);
  layout->addLayout(grid);
  m_pSetToMouse =
      AddCommandButton(4956, "Set to present mouse points", [this] { OnSetToMousePoints(); });
  layout->addWidget(m_pSetToMouse);
  AddOkCancel();
}

bool CSectionPointsDlg::OnInitDialog() {
  m_pSetToMouse->setEnabled(m_pOwner && m_pOwner->m_nPointsMode == 0);
  return plat::Dialog::OnInitDialog();
}

void CSectionPointsDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pX1, m_nX1);
  plat::DDV_MinMaxInt(dx, m_nX1, 0, 10000000);
  plat::DDX_Text(dx, m_pY1, m_nY1);
  plat::DDV_MinMaxInt(dx, m_nY1, 0, 10000000);
  plat::DDX_Text(dx, m_pH1, m_dHeight1);
  plat::DDV_MinMaxDouble(dx, m_dHeight1, 0.0, 100000.0);
  plat::DDX_Text(dx, m_pX2, m_nX2);
  plat::DDV_MinMaxInt(dx, m_nX2, 0, 10000000);
  plat::DDX_Text(dx, m_pY2, m_nY2);
  plat::DDV_MinMaxInt(dx, m_nY2, 0, 10000000);
  plat::DDX_Text(dx, m_pH2, m_dHeight2);
  plat::DDV_MinMaxDouble(dx, m_dHeight2, 0.0, 100000.0);
}

void CSectionPointsDlg::OnSetToMousePoints() {
  // Storing the fields first keeps heights just typed, because the closing UpdateData(false)
  // rewrites all six fields from the members.
  if (!UpdateData(true) || !m_pOwner) return;
  m_nX1 = m_pOwner->m_nX1;
  m_nY1 = m_pOwner->m_nY1;
  m_nX2 = m_pOwner->m_nX2;
  m_nY2 = m_pOwner->m_nY2;
  UpdateData(false);
}

}  // namespace qvdlg
