// The turbine file dialog on a small turbine list: its first state, one file for all or
// for the following turbines, the partly specified set refused at OK, clearing, relative
// names written back and a list that shrank meanwhile.
#include "designer/ui/objects/qvturbinespecdlg.h"

#include "datadocs/layout/layout.h"
#include "datadocs/project/qvproject.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace turbinespecdlg_test {

// Drives the turbine file dialog through its handlers, with a layout and a project that live in a
// temporary folder. The tests fill the layout, pass it in with SetData and, once the controls are
// needed, call OnInitDialog; edits then gather in the dialog's m_Names until GetData writes them
// to the layout. The file chooser and the message boxes are replaced, so nothing waits for a user.
class TurbineSpec : public ::testing::Test {
 protected:
  void SetUp() override {
    project.SetPathName(dir.Path() + "/NH.QVP");
    turbines.SetFolder(dir.Path());
  }
  void Fill(const std::vector<std::string>& files) {
    int32_t ident = 1;
    for (const std::string& f : files) turbines.AddLocation(1000 * ident, 0, ident++)->m_strFile = f;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    // Layout positions count from 1, so GetCount() itself is the last one read.
    for (int i = 1; i <= turbines.GetCount(); ++i) out.push_back(turbines.GetAt(i)->m_strFile);
    return out;
  }
  // Declared first and so destroyed last: the folder outlives the project and the layout that
  // point into it.
  qvtest::TempDir dir;
  CQVProject project;
  CLayout turbines;
  plat::ScopedScriptedMessages messages;
};

TEST_F(TurbineSpec, OneFileForAllIsTickedOnlyWhenEveryNameMatchesInEveryLetter) {
  const struct { std::vector<std::string> files; int32_t all; } rows[] = {
      {{"A.WTD", "A.WTD"}, 1}, {{"A.WTD", "a.WTD"}, 0}, {{"", ""}, 1}, {{"A.WTD", ""}, 0},
  };
  for (const auto& row : rows) {
    // The layout is shared by the rows; without this the second row would compare four names
    // instead of two.
    turbines.RemoveAll();
    Fill(row.files);
    CQVTurbineSpecDlg dlg(&project);
    dlg.SetData(turbines, 1);
    EXPECT_EQ(dlg.m_bUseForAll, row.all) << ::testing::PrintToString(row.files);
  }
}

TEST_F(TurbineSpec, BrowseForAllGivesEveryTurbineTheRelativeName) {
  Fill({"A.WTD", "B.WTD", "B.WTD"});
  CQVTurbineSpecDlg dlg(&project);
  dlg.SetData(turbines, 2);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_nIdent, 2);
  EXPECT_EQ(dlg.m_bUseForAll, 0);
  dlg.m_pUseForAll->setChecked(true);
  dlg.OnUseForAll();
  const std::string chosen = dir.Path() + "/Turbines/QV2000.WTD";
  dlg.m_chooseFile = [&chosen](const std::string&) { return std::optional<std::string>(chosen); };
  dlg.OnBrowse();
  // The dialog keeps the absolute path; GetData below turns it into a name relative to the
  // project's folder, with backslashes.
  EXPECT_EQ(dlg.m_Names, (std::vector<std::string>(3, chosen)));
  dlg.OnOK();
  EXPECT_TRUE(messages->Texts().empty());
  dlg.GetData(turbines);
  EXPECT_EQ(Files(), (std::vector<std::string>(3, ".\\Turbines\\QV2000.WTD")));
}

TEST_F(TurbineSpec, APartlySpecifiedSetIsRefusedAndClearingRemovesEveryFile) {
  Fill({"A.WTD", "A.WTD", "A.WTD"});
  CQVTurbineSpecDlg dlg(&project);
  dlg.SetData(turbines, 1);
  ASSERT_TRUE(dlg.OnInitDialog());
  // Three equal names start with the tick set, so it is taken off before one name alone is
  // emptied.
  dlg.m_pUseForAll->setChecked(false);
  dlg.OnUseForAll();
  dlg.m_Names[1].clear();
  dlg.OnOK();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "There are a total of 3 turbines - 1 do not have a turbine file specified.\n\n"
            "Either none or all file names must be specified.\n\n"
            "Please re-specify the turbines or cancel the edit.");
  // No file at all is as acceptable as a full set, so the second OK adds no message.
  dlg.OnClearAll();
  dlg.OnOK();
  EXPECT_EQ(messages->Texts().size(), 1u);
  dlg.GetData(turbines);
  EXPECT_EQ(Files(), (std::vector<std::string>(3, "")));
}

TEST_F(TurbineSpec, AListThatShrankTakesBackOnlyThePositionsItHas) {
  Fill({"A.WTD", "B.WTD", "C.WTD"});
  CQVTurbineSpecDlg dlg(&project);
  dlg.SetData(turbines, 3);
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.OnPrev();
  // m_nCurrent counts from 0 while SetData took position 3 counted from 1, so one step back gives
  // 1.
  EXPECT_EQ(dlg.m_nCurrent, 1);
  dlg.OnSetFollowing();  // "B" for the second and third
  turbines.RemoveAt(3);
  dlg.GetData(turbines);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Number of turbines mismatch with layout list.");
  EXPECT_EQ(Files(), (std::vector<std::string>{"A.WTD", "B.WTD"}));
}

}  // namespace turbinespecdlg_test
