// The ZVI program's small dialogs: the turbines that stop a calculation, the exclusion-zone
// method questions, and the new-run dialog's next generated name.
#include "zvi/ui/exczmethoddlg.h"
#include "zvi/ui/qvsightdisplaytypedlg.h"
#include "zvi/ui/turbchdlg.h"

#include "foundation/ui/qvnewdialog.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QDialog>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Runs the dialog for both kinds of turbine list. The fields are set first, and OnInitDialog then
// builds the title, the texts and the rows from them. Wind farm 0 is named as the main one, and a
// higher number such as 3 as that additional one. The kind is left at its default for turbines
// outside the region.
TEST(ZviTurbinesDialog, TextsAndListByKind) {
  CTurbChDlg outside;
  outside.m_nWindFarm = 0;
  outside.m_Turbines = {{7, 9000, 4000}, {8, 9100, 4100}};
  outside.m_strLayout = "wf1.qvl";
  outside.OnInitDialog();
  EXPECT_EQ(outside.GetWindow()->windowTitle().toStdString(), "Turbines outside the ZVI region");
  EXPECT_EQ(outside.GetDlgItemText(CTurbChDlg::idWindFarm), "The main wind farm layout");
  EXPECT_EQ(outside.GetDlgItemText(CTurbChDlg::idCount),
            "has 2 turbines outside the specified ZVI region.");
  ASSERT_EQ(outside.GetList()->topLevelItemCount(), 2);
  // Column 0 is the turbine's number and column 1 its easting, so the second row shows 9100.
  EXPECT_EQ(outside.GetList()->topLevelItem(1)->text(1).toStdString(), "9100");

  CTurbChDlg zones;
  zones.m_nKind = ZVITurbineList::InExclusionZones;
  zones.m_nWindFarm = 3;
  zones.m_Turbines = {{1, 10, 20}};
  zones.OnInitDialog();
  EXPECT_EQ(zones.GetWindow()->windowTitle().toStdString(), "Turbines in Exclusion Zones");
  EXPECT_EQ(zones.GetDlgItemText(CTurbChDlg::idWindFarm), "The additional wind farm layout 3");
  EXPECT_EQ(zones.GetDlgItemText(CTurbChDlg::idCount),
            "has 1 turbines in exclusion zones, which is not allowed\n"
            "unless allowed in the ZVI run data exclusion zone page.");
}

TEST(ZviMethodDialogs, ChoiceRoundTripsThroughTheRadios) {
  CExcZRel5CalcDlg dlg;
  // Choice 1 stands for the second radio button and 0 for the first. It is set before
  // OnInitDialog, which carries it to the buttons.
  dlg.m_nChoice = 1;
  dlg.OnInitDialog();
  auto* first = static_cast<QRadioButton*>(dlg.GetDlgItem(CExcZMethodDlg::idCalcFirst));
  auto* second = static_cast<QRadioButton*>(dlg.GetDlgItem(CExcZMethodDlg::idSecond));
  EXPECT_TRUE(second->isChecked());
  EXPECT_EQ(first->text().toStdString(), "Release 5.0.2.1 exclusion zone calculation method");
  first->setChecked(true);
  // UpdateData(true) goes from the controls to the members, so m_nChoice follows the button only
  // after this call.
  ASSERT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.m_nChoice, 0);
  CExcZRel4Dlg rel4;
  rel4.OnInitDialog();
  EXPECT_EQ(
      static_cast<QRadioButton*>(rel4.GetDlgItem(CExcZMethodDlg::idSecond))->text().toStdString(),
      "Leave as the release 4 method");
}

TEST(ZviDisplayTypeDialog, CountTextFollowsTheCountingMethod) {
  // The pairs decay the literals to const char*, giving both the same type although the texts
  // differ in length; the braced list needs that.
  for (const auto& [countType, text] :
       {std::pair{2, "Display using a count of the number of wind farms visible"},
        std::pair{0, "Display using a count of the number of turbines visible"}}) {
    CQvSightDisplayTypeDlg dlg;
    dlg.m_nCountType = countType;
    dlg.m_nChoice = 1;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetDlgItemText(CQvSightDisplayTypeDlg::idCount), text);
    EXPECT_TRUE(static_cast<QRadioButton*>(dlg.GetDlgItem(CQvSightDisplayTypeDlg::idIndividual))
                    ->isChecked());
  }
}

TEST(ZviNewDialog, GeneratesTheNextRunName) {
  qvtest::TempDir dir;
  // The next name is the highest number in use plus one, with at least three digits: 001 and 007
  // give 008, and 999 gives 1000. Names with other letters do not count, such as ABD009, or ABC010
  // when the prefix is Z.
  struct Case {
    std::vector<const char*> files;
    char prefix;
    const char* next;
  } cases[] = {{{}, '*', "ABC001"},
               {{"ABC001.QVZ", "ABC007.QVZ", "ABD009.QVZ"}, '*', "ABC008"},
               {{"ABC999.QVZ"}, '*', "ABC1000"},
               {{"ZABC004.QVZ", "ABC010.QVZ"}, 'Z', "ZABC005"}};
  int n = 0;
  for (const Case& c : cases) {
    // A folder of its own for each case keeps the files of one from raising the number of another.
    const std::string folder = dir / std::to_string(n++);
    // Write takes a path inside the temporary folder, so that folder's own path and the separator
    // after it are cut off.
    for (const char* f : c.files) dir.Write(folder.substr(dir.Path().size() + 1) + "/" + f, "");
    qvdlg::CQVNewDialog dlg("ABC", "ZVI", "qvz", "[ZVIDATA]", c.prefix, true, false);
    dlg.m_strLocation = folder;
    EXPECT_EQ(dlg.NextFileName(), c.next) << c.next;
  }
}

}  // namespace
