/*
 * Exercises the dialog that adds, deletes, reorders and edits map groups, and checks both its
 * group vector and the list that mirrors it. The current group, m_nCurrent, counts from 1 and is 0
 * when there are no groups, while vector indices and list rows count from 0. Edits go to the
 * dialog's copies, and the caller sees them only after CopyMapListsOut. Message boxes, file
 * choices and map selection are scripted where a test would otherwise wait for a user.
 */
#include "foundation/ui/dialogs/mapgroupspecdlg.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Groups = std::vector<qvdlg::CMapGroupSpecDlg::MapListRef>;
using Paths = std::vector<std::string>;

constexpr const char* kNotDeleted =
    "The first group is the background map\nand can be edited but not deleted.";
constexpr const char* kStaysFirst =
    "The first group is the background map\nand must stay as the first.";

Groups MakeGroups(int n) {
  Groups groups;
  // The scale differs per group, so a list row can be told by it: G2 has 2000. The maximum scale
  // of 0 is harmless in mode 1 but is refused as soon as a group is switched to mode 2.
  for (int i = 1; i <= n; ++i)
    groups.emplace_back(new qvma::MapList("G" + std::to_string(i), 1, 1, 1000 * i, 0));
  return groups;
}

std::vector<std::string> Names(const Groups& groups) {
  std::vector<std::string> names;
  for (const auto& g : groups) names.push_back(g->m_name);
  return names;
}

bool Enabled(qvdlg::CMapGroupSpecDlg& dlg, int id) { return dlg.GetDlgItem(id)->isEnabled(); }

// Writes a tiny GDAL virtual raster that needs no image data. Ten pixels of 10 units from the
// origin (0, 100), with a negative row step, cover 0 to 100 both ways.
std::string GeoMap(const qvtest::TempDir& dir, const std::string& name) {
  return dir.Write(name,
                   "<VRTDataset rasterXSize=\"10\" rasterYSize=\"10\"><GeoTransform>0, 10, 0, "
                   "100, 0, -10</GeoTransform><VRTRasterBand dataType=\"Byte\" band=\"1\"/>"
                   "</VRTDataset>");
}

TEST(MapGroupSpecDialog, TheFirstGroupIsNeitherDeletedNorMoved) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CMapGroupSpecDlg one;
  one.CopyMapListsIn(MakeGroups(1));
  one.OnInitDialog();
  EXPECT_EQ(one.m_nCurrent, 1);
  EXPECT_FALSE(Enabled(one, 6450));
  EXPECT_FALSE(Enabled(one, 6451));
  EXPECT_TRUE(Enabled(one, 6449));
  // The handler is called directly, so the refusal has to come from the handler itself and not
  // from a disabled button.
  one.OnDeleteSelection();
  EXPECT_EQ(one.m_groups.size(), 1u);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{kNotDeleted});

  // Drops the deletion message so that the later comparison sees only the moves.
  messages->Clear();
  qvdlg::CMapGroupSpecDlg three;
  three.CopyMapListsIn(MakeGroups(3));
  three.OnInitDialog();
  EXPECT_TRUE(Enabled(three, 6451));
  // Moving the first group down would put another in its place, so it is refused just like moving
  // the second one up.
  three.OnMoveDown();  // group 1
  three.OnNext();
  three.OnMoveUp();  // group 2 would become the first
  EXPECT_EQ(Names(three.m_groups), (std::vector<std::string>{"G1", "G2", "G3"}));
  EXPECT_EQ(messages->Texts(), (std::vector<std::string>{kStaysFirst, kStaysFirst}));
  three.OnMoveDown();  // group 2 swaps with 3 and stays current
  EXPECT_EQ(Names(three.m_groups), (std::vector<std::string>{"G1", "G3", "G2"}));
  // The current number follows the group that moved, from 2 to 3, and with it the controls that
  // are off on the last group.
  EXPECT_EQ(three.m_nCurrent, 3);
  EXPECT_FALSE(Enabled(three, 6451));
  EXPECT_FALSE(Enabled(three, 6445));
  three.OnMoveUp();
  EXPECT_EQ(Names(three.m_groups), (std::vector<std::string>{"G1", "G2", "G3"}));
  EXPECT_EQ(three.m_nCurrent, 2);
  // The list's rows follow, with the current row selected.
  EXPECT_EQ(three.m_pList->item(1, 1)->text(), "G2");
  // Row 1 is the second group; column 1 holds the name and column 2 the scale.
  EXPECT_EQ(three.m_pList->item(1, 2)->text(), "2000");
  EXPECT_TRUE(three.m_pList->item(1, 0)->isSelected());
  EXPECT_FALSE(three.m_pList->item(0, 0)->isSelected());
}

TEST(MapGroupSpecDialog, AddingToNoGroupsAndDeletingTheLast) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CMapGroupSpecDlg dlg;
  // No CopyMapListsIn beforehand: the dialog has to open with nothing to edit.
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_nCurrent, 0);
  EXPECT_FALSE(Enabled(dlg, 6449));
  EXPECT_FALSE(dlg.m_pName->isEnabled());
  dlg.OnAddGroup();
  ASSERT_EQ(dlg.m_groups.size(), 1u);
  const qvma::MapList& g = *dlg.m_groups[0];
  // The number in the name is the new count of groups; a dialog that starts with two groups names
  // its next one "Map group 3".
  EXPECT_EQ(g.m_name, "Map group 1");
  EXPECT_EQ(g.m_scale, 50000);
  EXPECT_EQ(g.m_maximumScale, 100000);
  EXPECT_EQ(g.m_displayMode, 1);
  EXPECT_EQ(g.m_displayed, 1);
  EXPECT_EQ(dlg.m_nCurrent, 1);
  EXPECT_EQ(dlg.m_pName->text(), "Map group 1");
  EXPECT_EQ(dlg.m_pList->item(0, 5)->text(), "Yes");
  dlg.OnAddGroup();
  dlg.OnAddGroup();
  EXPECT_EQ(dlg.m_nCurrent, 3);
  EXPECT_EQ(dlg.m_pCount->text(), "3");
  // Deletes the current group, which is the one added last, so the current number has to drop from
  // 3 to 2.
  dlg.OnDeleteSelection();
  EXPECT_EQ(Names(dlg.m_groups), (std::vector<std::string>{"Map group 1", "Map group 2"}));
  EXPECT_EQ(dlg.m_nCurrent, 2);  // the new last group
  EXPECT_EQ(dlg.m_pCurrent->text(), "2");
  // Takes a zero-based row, so 0 makes group 1 current.
  dlg.OnClickList(0);
  EXPECT_EQ(dlg.m_nCurrent, 1);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(MapGroupSpecDialog, TypingGoesToTheGroupAndAMaximumScaleOfZeroIsRefused) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CMapGroupSpecDlg dlg;
  dlg.CopyMapListsIn(MakeGroups(2));
  dlg.OnInitDialog();
  dlg.m_pName->setText("");
  dlg.m_pName->insert(QString(40, 'n'));  // as typed: textEdited
  dlg.OnNameEdited();
  // Forty characters were typed and thirty are kept, the same in the group and in the list.
  EXPECT_EQ(dlg.m_groups[0]->m_name, std::string(30, 'n'));
  EXPECT_EQ(dlg.m_pList->item(0, 1)->text(), QString(30, 'n'));
  dlg.m_pScale->setText("25000x");
  dlg.OnScaleEdited(false);
  EXPECT_EQ(dlg.m_groups[0]->m_scale, 25000);  // read as "%d"
  dlg.m_pScale->setText("25000");               // the stored field must be a whole number

  dlg.m_pUpTo->click();  // drawn up to a maximum scale of 0
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Maximum scale must be greater than 0"});
  EXPECT_EQ(dlg.m_groups[0]->m_displayMode, 2);  // stored before the check refused it
  dlg.OnNext();  // refused again: the current group stays
  EXPECT_EQ(dlg.m_nCurrent, 1);
  EXPECT_EQ(messages->Texts().size(), 2u);
  dlg.m_pMaxScale->setText("200000");
  // setText sends no textEdited, so OnNext itself has to read the new maximum scale from the field
  // before it moves on.
  dlg.OnNext();
  EXPECT_EQ(dlg.m_nCurrent, 2);
  EXPECT_EQ(dlg.m_groups[0]->m_maximumScale, 200000);
  EXPECT_EQ(dlg.m_pList->item(0, 3)->text(), "2");
}

TEST(MapGroupSpecDialog, OkHandsCopiesBackAndCancelLeavesTheGroups) {
  Groups project = MakeGroups(2);
  {
    qvdlg::CMapGroupSpecDlg dlg;
    dlg.CopyMapListsIn(project);
    // Queued before DoModal, which blocks; the group is added and the dialog cancelled from within
    // its event loop.
    QTimer::singleShot(0, [&] {
      dlg.OnAddGroup();
      static_cast<QPushButton*>(dlg.GetDlgItem(plat::IdCancel))->click();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  }
  EXPECT_EQ(Names(project), (std::vector<std::string>{"G1", "G2"}));
  // Held, so that a fresh copy cannot take the released list's address.
  const qvdlg::CMapGroupSpecDlg::MapListRef kept = project[0];
  qvma::MapList* before = kept.get();
  {
    qvdlg::CMapGroupSpecDlg dlg;
    dlg.CopyMapListsIn(project);
    QTimer::singleShot(0, [&] {
      dlg.OnAddGroup();
      static_cast<QPushButton*>(dlg.GetDlgItem(plat::IdOk))->click();
    });
    ASSERT_EQ(dlg.DoModal(), plat::IdOk);
    dlg.CopyMapListsOut(project);
  }
  EXPECT_EQ(Names(project), (std::vector<std::string>{"G1", "G2", "Map group 3"}));
  EXPECT_NE(project[0].get(), before);  // fresh copies
}

// The map selection answers with the maps a test gives.
class ScriptedSpecDlg : public qvdlg::CMapGroupSpecDlg {
public:
  Paths answer;
  // Stands in for the modal map selection. Returning true means the selection was confirmed, so
  // OnSelectMaps goes on to load the answer.
  bool ChooseMaps(const Paths&, Paths& chosen) override {
    chosen = answer;
    return true;
  }
};

TEST(MapGroupSpecDialog, SelectMapsWithAFileThatCannotBeAddedKeepsTheGroup) {
  qvtest::TempDir dir;
  const std::string a = GeoMap(dir, "a.vrt"), b = GeoMap(dir, "b.vrt");
  plat::ScopedScriptedMessages messages;
  ScriptedSpecDlg dlg;
  Groups groups = MakeGroups(1);
  groups[0]->AddMaps({a}, false);
  dlg.CopyMapListsIn(groups);
  dlg.OnInitDialog();
  // The first path is good and the second was never written. The group must keep its old file
  // alone: taking b and dropping only the missing one would leave a half-made selection.
  dlg.answer = {b, dir / "gone.vrt"};
  dlg.OnSelectMaps();
  EXPECT_EQ(dlg.m_groups[0]->m_files, Paths{a});
  // The archive name is the map's own name with the extension .mapa, in the same folder.
  EXPECT_EQ(dlg.m_groups[0]->m_archiveFiles, Paths{dir / "a.mapa"});
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_NE(messages->Texts()[0].find(dir / "gone.vrt"), std::string::npos);
  // The answer replaces the group's files and keeps its order, so a moves from first to second
  // place.
  dlg.answer = {b, a};
  dlg.OnSelectMaps();
  EXPECT_EQ(dlg.m_groups[0]->m_files, (Paths{b, a}));
  EXPECT_EQ(dlg.m_pMapCount->text(), "2");
}

TEST(MapGroupSpecDialog, SelectMapsRunsTheMapSelectionDialog) {
  qvtest::TempDir dir;
  const std::string a = GeoMap(dir, "a.vrt"), b = GeoMap(dir, "b.vrt");
  plat::ScopedScriptedFileChoice files;
  // Has to be queued before "Add Maps..." is pressed, since that button takes its file from here.
  files->QueueAnswer(b);
  qvdlg::CMapGroupSpecDlg dlg;
  Groups groups = MakeGroups(1);
  groups[0]->AddMaps({a}, false);
  dlg.CopyMapListsIn(groups);
  dlg.OnInitDialog();
  // Two passes over the buttons, because adding must be finished before OK closes the dialog; in a
  // single pass the order would depend on the order in which the children are found.
  QTimer::singleShot(0, [] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->windowTitle(), "Select a Group of Maps");
    for (auto* button : modal->findChildren<QPushButton*>())
      if (button->text() == "Add Maps...") button->click();
    for (auto* button : modal->findChildren<QPushButton*>())
      if (button->text() == "OK") button->click();
  });
  dlg.OnSelectMaps();
  // The selection starts from the group's present files and the new one goes behind them.
  EXPECT_EQ(dlg.m_groups[0]->m_files, (Paths{a, b}));
  EXPECT_EQ(groups[0]->m_files, Paths{a});  // the caller's group is untouched
}

}  // namespace
