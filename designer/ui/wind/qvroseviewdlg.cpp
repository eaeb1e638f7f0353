/*
 * Lays out the dialog by hand and moves its three values between controls and members. A click on
 * a radio writes m_nChoice at once and EnableEdits greys the edits to match, while the sector and
 * the speed are read and range-checked only in DoDataExchange. OnInitDialog runs EnableEdits after
 * the base class, so that the edits fit a choice set before the dialog opens.
 */
#include "designer/ui/wind/qvroseviewdlg.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

// The count is held to at least 1, so that the range 1 to m_nSectors checked on storing is not
// empty for a rose with 0 sectors.
CQVRoseViewDlg::CQVRoseViewDlg(int32_t sectors, QWidget* parent)
    : plat::Dialog(parent, "Wind Distribution Graphs"), m_nSectors(std::max(sectors, 1)) {
  SetHelpId(487);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  const struct {
    int id;
    const char* text;
  } radios[] = {{idRose, "Wind rose"},
                {idOneSector, "Hours for one sector against wind speed"},
                {idTotal, "Total hours against wind speed"}};
  int row = 0;
  int32_t choice = 0;
  for (const auto& r : radios) {
    auto* radio = new QRadioButton(r.text);
    AddControl(r.id, radio);
    // A click sets the choice only: the edits are checked when View is pressed.
    QObject::connect(radio, &QRadioButton::clicked, GetWindow(), [this, choice] {
      // Each radio's handler holds its own copy of choice, 0, 1 or 2 in the order of the table
      // above; DoDataExchange has to list the buttons in the same order.
      m_nChoice = choice;
      EnableEdits();
    });
    ++choice;
    grid->addWidget(radio, row++, 0, 1, 2);
  }
  grid->addWidget(new QLabel("Sector number : "), row, 0);
  auto* sector = new QLineEdit;
  AddControl(idSector, sector);
  grid->addWidget(sector, row++, 1);
  grid->addWidget(new QLabel("Maximum wind speed :"), row, 0);
  auto* speed = new QLineEdit;
  AddControl(idMaxSpeed, speed);
  grid->addWidget(speed, row++, 1);
  top->addLayout(grid);
  AddOkCancel();
}

bool CQVRoseViewDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  EnableEdits();
  return true;
}

void CQVRoseViewDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx,
                  {static_cast<QAbstractButton*>(GetDlgItem(idRose)),
                   static_cast<QAbstractButton*>(GetDlgItem(idOneSector)),
                   static_cast<QAbstractButton*>(GetDlgItem(idTotal))},
                  m_nChoice);
  plat::DDX_Text(dx, GetDlgItem(idSector), m_nSector);
  plat::DDV_MinMaxInt(dx, m_nSector, 1, m_nSectors);
  plat::DDX_Text(dx, GetDlgItem(idMaxSpeed), m_fMaxSpeed);
  plat::DDV_MinMaxFloat(dx, m_fMaxSpeed, 1.0f, 50.0f);
}

void CQVRoseViewDlg::EnableEdits() {
  GetDlgItem(idSector)->setEnabled(m_nChoice == 1);
  GetDlgItem(idMaxSpeed)->setEnabled(m_nChoice == 1 || m_nChoice == 2);
}
