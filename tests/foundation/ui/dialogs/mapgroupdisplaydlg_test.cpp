/*
 * Drives the paged list of map groups, partly by calling its handlers directly and partly through
 * a real modal run. The dialog works on its own copies: CopyMapListsIn fills them, paging and OK
 * store the visible rows into them, and CopyMapListsOut hands them to the caller. CopyMapListsIn
 * has to come before OnInitDialog or DoModal, which show what it brought.
 */
#include "foundation/ui/dialogs/mapgroupdisplaydlg.h"

#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Groups = std::vector<qvdlg::CMapGroupDisplayDlg::MapListRef>;

Groups MakeDisplayGroups(int n) {
  Groups groups;
  for (int i = 1; i <= n; ++i)
    groups.emplace_back(new qvma::MapList("Group " + std::to_string(i), 1, 1, 10000, 50000));
  return groups;
}

// Asks isHidden, not isVisible: the window is never shown in the paging tests, and a child of an
// unshown window is never visible, whereas isHidden tells whether the row itself was hidden.
std::vector<std::string> ShownNames(qvdlg::CMapGroupDisplayDlg& dlg) {
  std::vector<std::string> names;
  for (const auto& row : dlg.m_rows)
    if (!row.name->isHidden()) names.push_back(row.name->text().toStdString());
  return names;
}

bool Enabled(qvdlg::CMapGroupDisplayDlg& dlg, int id) { return dlg.GetDlgItem(id)->isEnabled(); }

TEST(MapGroupDisplayDialog, SevenGroupsArePagedByFive) {
  qvdlg::CMapGroupDisplayDlg dlg;
  dlg.CopyMapListsIn(MakeDisplayGroups(7));
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_pCount->text(), "7");
  EXPECT_EQ(ShownNames(dlg), (std::vector<std::string>{"Group 1", "Group 2", "Group 3",
                                                       "Group 4", "Group 5"}));
  // Control 6461 is off on the first page and 6462 on the last, so with seven groups each is off
  // on one page only.
  EXPECT_FALSE(Enabled(dlg, 6461));
  EXPECT_TRUE(Enabled(dlg, 6462));
  dlg.m_rows[4].display->click();  // group 5 off, stored by the paging
  dlg.OnNextPage();
  EXPECT_EQ(ShownNames(dlg), (std::vector<std::string>{"Group 6", "Group 7"}));
  for (int r = 2; r < 5; ++r) {
    EXPECT_TRUE(dlg.m_rows[static_cast<size_t>(r)].maxScale->isHidden());
    EXPECT_TRUE(dlg.m_rows[static_cast<size_t>(r)].display->isHidden());
  }
  EXPECT_TRUE(Enabled(dlg, 6461));
  EXPECT_FALSE(Enabled(dlg, 6462));
  EXPECT_EQ(dlg.m_groups[4]->m_displayed, 0);
  dlg.OnPrevPage();
  EXPECT_EQ(ShownNames(dlg).size(), 5u);
  // Both ends are zero-based and inclusive: 0 to 4 is the full page of five.
  EXPECT_EQ(dlg.m_nFirst, 0);
  EXPECT_EQ(dlg.m_nLast, 4);
  EXPECT_FALSE(dlg.m_rows[4].display->isChecked());
}

TEST(MapGroupDisplayDialog, FewGroupsOrNone) {
  qvdlg::CMapGroupDisplayDlg three;
  three.CopyMapListsIn(MakeDisplayGroups(3));
  three.OnInitDialog();
  EXPECT_EQ(ShownNames(three).size(), 3u);
  EXPECT_FALSE(Enabled(three, 6461));
  EXPECT_FALSE(Enabled(three, 6462));
  qvdlg::CMapGroupDisplayDlg none;
  none.CopyMapListsIn({});
  none.OnInitDialog();
  // A last index below the first stands for an empty range; 0 would claim one row.
  EXPECT_EQ(none.m_nLast, -1);
  EXPECT_TRUE(ShownNames(none).empty());
}

TEST(MapGroupDisplayDialog, MaximumScaleBelowOneIsRefusedAfterTheRowsBefore) {
  plat::ScopedScriptedMessages messages;
  Groups project = MakeDisplayGroups(3);
  qvdlg::CMapGroupDisplayDlg dlg;
  dlg.CopyMapListsIn(project);
  bool stayed = false;
  // Runs inside DoModal's event loop. The first OK meets the 0 in the third row and must leave the
  // window open; the second, with 75000, closes it.
  QTimer::singleShot(0, [&] {
    dlg.m_rows[0].upTo->click();
    dlg.m_rows[0].maxScale->setText("25000");
    dlg.m_rows[2].upTo->click();
    dlg.m_rows[2].maxScale->setText("0");
    static_cast<QPushButton*>(dlg.GetDlgItem(plat::IdOk))->click();
    stayed = dlg.GetWindow()->isVisible();
    dlg.m_rows[2].maxScale->setText("75000");
    static_cast<QPushButton*>(dlg.GetDlgItem(plat::IdOk))->click();
  });
  ASSERT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Maximum scale must be greater than 0"});
  EXPECT_EQ(project[0]->m_displayMode, 1);  // the caller's groups wait for CopyMapListsOut
  dlg.CopyMapListsOut(project);
  EXPECT_EQ(project[0]->m_displayMode, 2);
  EXPECT_EQ(project[0]->m_maximumScale, 25000);
  // The second row was not touched and keeps the mode it came with.
  EXPECT_EQ(project[1]->m_displayMode, 1);
  EXPECT_EQ(project[2]->m_maximumScale, 75000);
}

}  // namespace
