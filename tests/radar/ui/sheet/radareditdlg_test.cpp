// The radar edit dialog: its values both ways and the range checks that keep it open.
#include "radar/ui/sheet/radareditdlg.h"

#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Values travel both ways between the dialog's members and its controls, with no event loop
// running. Members set before OnInitDialog are shown by it; OnOK then checks the controls, stores
// them in the members and closes with IdOk, or gives one message and stays open.
TEST(RadarEditDialog, ShowsAndTakesBackTheRadar) {
  CRadarEditDlg dlg;
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Radar Data");
  dlg.m_strName = "Tower";
  dlg.m_nEast = 412000;
  dlg.m_nNorth = 286500;
  dlg.m_dHeight = 42.5;
  dlg.m_nAboveSeaLevel = 1;
  dlg.m_nRadius = 25000;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_pName->text().toStdString(), "Tower");
  EXPECT_EQ(dlg.m_pEast->text().toStdString(), "412000");
  EXPECT_TRUE(dlg.m_pAboveSea->isChecked());
  EXPECT_FALSE(dlg.m_pAboveGround->isChecked());
  dlg.m_pHeight->setText("60.25");
  dlg.m_pAboveGround->setChecked(true);
  // 0 is within the radius range; the table of refusals below has -5 for the lower side.
  dlg.m_pRadius->setText("0");
  dlg.OnOK();
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  EXPECT_DOUBLE_EQ(dlg.m_dHeight, 60.25);
  EXPECT_EQ(dlg.m_nAboveSeaLevel, 0);
  EXPECT_EQ(dlg.m_nRadius, 0);
  // A field nobody touched must come back unchanged.
  EXPECT_EQ(dlg.m_nNorth, 286500);
}

TEST(RadarEditDialog, StartsAtItsOwnDefaults) {
  CRadarEditDlg dlg;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_pName->text().toStdString(), "");
  // Compared as a number, so the way the height is formatted is left open.
  EXPECT_EQ(dlg.m_pHeight->text().toDouble(), 60.0);
  EXPECT_TRUE(dlg.m_pAboveGround->isChecked());
  EXPECT_EQ(dlg.m_pRadius->text().toStdString(), "0");
}

TEST(RadarEditDialog, OutOfRangeValuesKeepTheDialogOpenOnTheField) {
  plat::ScopedScriptedMessages msgs;
  // Declared before the table because a row keeps its c_str pointer; the string has to outlive the
  // loop.
  const std::string longName(261, 'x');
  struct Case {
    // A pointer to member lets one loop reach a different edit field on each row's dialog.
    QLineEdit* CRadarEditDlg::*field;
    const char* text;
  } const cases[] = {
      {&CRadarEditDlg::m_pHeight, "0.5"},     {&CRadarEditDlg::m_pHeight, "100000.5"},
      {&CRadarEditDlg::m_pEast, "-1"},        {&CRadarEditDlg::m_pEast, "10000001"},
      {&CRadarEditDlg::m_pNorth, "10000001"}, {&CRadarEditDlg::m_pRadius, "1000001"},
      {&CRadarEditDlg::m_pRadius, "-5"},      {&CRadarEditDlg::m_pName, longName.c_str()},
  };
  for (const Case& c : cases) {
    // A new dialog for each row, so the other fields hold valid defaults and the result starts at
    // 0.
    CRadarEditDlg dlg;
    dlg.OnInitDialog();
    QLineEdit* edit = dlg.*c.field;
    edit->setText(QString::fromLatin1(c.text));
    msgs->Clear();
    dlg.OnOK();
    EXPECT_EQ(msgs->Texts().size(), 1u) << c.text;
    EXPECT_EQ(dlg.GetWindow()->result(), 0) << c.text;
    EXPECT_EQ(dlg.GetWindow()->focusWidget(), edit) << c.text;
  }
}

}  // namespace
