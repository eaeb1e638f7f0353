/*
 * Drives the map list dialog in two ways: most checks call its handlers straight after
 * OnInitDialog, without showing it, while the OK and Cancel tests run it modally. SetMapList has
 * to come first, because OnInitDialog fills the list box from it. DoModal blocks, so clicks are
 * queued beforehand on a zero-delay timer that its event loop fires. ListedPaths reads the list
 * box itself, and GetMapList reads the result that a caller would take. Message boxes and file
 * choices are answered from scripted objects that live as long as the test.
 */
#include "mapview/ui/dialogs/mapgroupdlg.h"

#include "foundation/ui/horzlistbox.h"
#include "mapview/ui/dialogs/wilddialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Paths = std::vector<std::string>;

// A georeferenced raster that costs nothing on disk.
std::string WriteMap(const qvtest::TempDir& dir, const std::string& name, bool georeferenced = true) {
  // VRT is XML text that GDAL opens as a raster. The geotransform puts the top left corner at (0,
  // 100) with cells of 10 units and y falling downwards.
  std::string xml = "<VRTDataset rasterXSize=\"10\" rasterYSize=\"10\">";
  if (georeferenced) xml += "<GeoTransform>0, 10, 0, 100, 0, -10</GeoTransform>";
  xml += "<VRTRasterBand dataType=\"Byte\" band=\"1\"/></VRTDataset>";
  return dir.Write(name, xml);
}

// Replaces the old selection. The rows must exist, since the item pointer is used without a test.
void Select(CHorzListBox* list, std::initializer_list<int> rows) {
  list->clearSelection();
  for (int r : rows) list->item(r)->setSelected(true);
}

// Rows come back in ascending order however they were selected, so expected vectors must be
// ascending too.
std::vector<int> Selected(CHorzListBox* list) {
  std::vector<int> rows;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) rows.push_back(i);
  return rows;
}

// The cast is unchecked, so the id must belong to a push button.
QPushButton* Button(qvdlg::CMapGroupDlg& dlg, int id) {
  return static_cast<QPushButton*>(dlg.GetDlgItem(id));
}

TEST(MapGroupDialog, SameFileIsListedOnceWhateverItsCase) {
  qvdlg::CMapGroupDlg dlg;
  // The second spelling of North is dropped while the list is filled, and the first one stays as
  // written. These files need not exist to be listed.
  dlg.SetMapList({"/maps/North.png", "/maps/north.PNG", "/maps/south.png"});
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.ListedPaths(), (Paths{"/maps/North.png", "/maps/south.png"}));
  EXPECT_FALSE(dlg.AddPath("/MAPS/SOUTH.PNG"));
  EXPECT_TRUE(dlg.AddPath("/maps/west.png"));
  EXPECT_EQ(dlg.GetList()->count(), 3);
}

TEST(MapGroupDialog, MovingASelectedBlockKeepsItSelected) {
  qvdlg::CMapGroupDlg dlg;
  dlg.SetMapList({"1", "2", "3", "4", "5"});
  dlg.OnInitDialog();
  // Rows 2 and 3 hold "3" and "4". Moving up puts "2" behind the block, and the selection travels
  // with the entries to rows 1 and 2.
  Select(dlg.GetList(), {2, 3});
  dlg.OnMoveUp();
  EXPECT_EQ(dlg.ListedPaths(), (Paths{"1", "3", "4", "2", "5"}));
  EXPECT_EQ(Selected(dlg.GetList()), (std::vector<int>{1, 2}));

  // Filling the same dialog again replaces the five entries instead of appending to them.
  dlg.SetMapList({"1", "2", "3", "4", "5"});
  dlg.OnInitDialog();
  Select(dlg.GetList(), {2, 3});
  dlg.OnMoveDown();
  EXPECT_EQ(dlg.ListedPaths(), (Paths{"1", "2", "5", "3", "4"}));
  EXPECT_EQ(Selected(dlg.GetList()), (std::vector<int>{3, 4}));

  // At the top or the bottom nothing moves.
  Select(dlg.GetList(), {0});
  dlg.OnMoveUp();
  Select(dlg.GetList(), {4});
  dlg.OnMoveDown();
  EXPECT_EQ(dlg.ListedPaths(), (Paths{"1", "2", "5", "3", "4"}));
}

TEST(MapGroupDialog, SortingBothWaysAndDeleting) {
  qvdlg::CMapGroupDlg dlg;
  dlg.SetMapList({"b.png", "C.png", "a.png", "d.png"});
  dlg.OnInitDialog();
  // Sorting ignores letter case: "C.png" lands between b and d, whereas a plain byte comparison
  // would put the capital before "a.png".
  dlg.OnSortDescending();
  EXPECT_EQ(dlg.ListedPaths(), (Paths{"d.png", "C.png", "b.png", "a.png"}));
  dlg.OnSortAscending();
  EXPECT_EQ(dlg.ListedPaths(), (Paths{"a.png", "b.png", "C.png", "d.png"}));
  // Removing row 0 shifts the later rows down, so deletion must not go on using the old row
  // numbers. Here a.png and C.png have to go, not a.png and d.png.
  Select(dlg.GetList(), {0, 2});
  dlg.OnDeleteSelection();
  EXPECT_EQ(dlg.ListedPaths(), (Paths{"b.png", "d.png"}));
  // These six buttons are enabled while the list has entries and disabled once it is empty; 6407
  // stays usable on an empty list.
  for (int id = 6408; id <= 6413; ++id) EXPECT_TRUE(Button(dlg, id)->isEnabled()) << id;
  dlg.OnDeleteAll();
  EXPECT_EQ(dlg.GetList()->count(), 0);
  for (int id = 6408; id <= 6413; ++id) EXPECT_FALSE(Button(dlg, id)->isEnabled()) << id;
  EXPECT_TRUE(Button(dlg, 6407)->isEnabled());
}

TEST(MapGroupDialog, EmptyWildCardAddsEveryFileOfTheFolder) {
  qvtest::TempDir dir;
  dir.Write("F1.png", "x");
  dir.Write("f2.PNG", "x");
  dir.Write("g.tif", "x");
  plat::CreateFolder(dir / "sub");
  // The current folder belongs to the whole process, so it is put back at the end for the tests
  // that follow.
  const std::string start = plat::CurrentFolder();
  plat::SetCurrentFolder(dir.Path());
  qvdlg::CMapGroupDlg dlg;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(6401), dir.Path());
  std::string shownFolder;
  // Has to be called before OnWildCards, which blocks in its own modal dialog. The timer then
  // fires inside that dialog, notes the folder label, types the pattern and clicks OK.
  auto answerWild = [&](const char* text) {
    QTimer::singleShot(0, [&shownFolder, text] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      auto labels = modal->findChildren<QLabel*>();
      for (QLabel* l : labels)
        if (l->text().startsWith("/")) shownFolder = l->text().toStdString();
      auto* edit = modal->findChild<QLineEdit*>();
      EXPECT_EQ(edit->text(), "*.*");
      edit->setText(text);
      for (auto* b : modal->findChildren<QPushButton*>())
        if (b->text() == "OK") b->click();
    });
  };
  answerWild("f*.png");
  dlg.OnWildCards();
  EXPECT_EQ(shownFolder, dir.Path());
  // The order in which the folder is read is not part of the check, so both sides are compared
  // sorted.
  Paths found = dlg.ListedPaths();
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (Paths{dir / "F1.png", dir / "f2.PNG"}));
  // An empty pattern takes in g.tif as well. The two files listed before are not doubled, and the
  // subfolder is left out.
  answerWild("");
  dlg.OnWildCards();
  found = dlg.ListedPaths();
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (Paths{dir / "F1.png", dir / "f2.PNG", dir / "g.tif"}));
  dlg.OnDeleteAll();
  dlg.OnAddAllFolderFiles();
  EXPECT_EQ(dlg.GetList()->count(), 3);
  plat::SetCurrentFolder(start);
}

TEST(MapGroupDialog, AddMapsTakesTheChosenFilesAndKeepsTheFilterIndex) {
  plat::SetProfile("Kelmor Release 5", "MapGroupDialogTest");
  plat::WriteProfileInt("IMAGELOAD", "Filter", 3);
  qvtest::TempDir dir;
  const std::string a = WriteMap(dir, "a.vrt"), b = WriteMap(dir, "b.vrt");
  const std::string start = plat::CurrentFolder();
  plat::ScopedScriptedFileChoice files;
  files->QueueAnswer(a);
  // The first answer is already in the list and must not be doubled. That b gets listed shows that
  // one OnAddMaps call went on to the second answer.
  files->QueueAnswer(b);
  qvdlg::CMapGroupDlg dlg;
  dlg.SetMapList({a});
  dlg.OnInitDialog();
  dlg.OnAddMaps();
  EXPECT_EQ(dlg.ListedPaths(), (Paths{a, b}));
  ASSERT_FALSE(files->Requests().empty());
  EXPECT_NE(files->Requests()[0].filter.find("*.png"), std::string::npos);
  // Neither the stored filter index nor the current folder may change through adding maps.
  EXPECT_EQ(plat::GetProfileInt("IMAGELOAD", "Filter", 0), 3);
  EXPECT_EQ(plat::CurrentFolder(), start);
}

TEST(MapGroupDialog, OkChecksEveryMapAndStaysOpenAtTheFirstRefused) {
  qvtest::TempDir dir;
  const std::string good = WriteMap(dir, "good.vrt");
  const std::string plain = WriteMap(dir, "plain.vrt", false);
  plat::ScopedScriptedMessages messages;
  qvdlg::CMapGroupDlg dlg;
  dlg.SetMapList({good, plain, dir / "missing.png"});
  bool openAfterFirstOk = false;
  // The dummy entry shows that GetMapList overwrites the caller's vector: after a refused OK it
  // comes back empty.
  Paths listAfterFirstOk{"unchanged"};
  QTimer::singleShot(0, [&] {
    Button(dlg, plat::IdOk)->click();
    openAfterFirstOk = dlg.GetWindow()->isVisible();
    dlg.GetMapList(listAfterFirstOk);
    // Removes the map without geo-referencing and the missing one, so that the second OK passes
    // and ends DoModal.
    Select(dlg.GetList(), {1, 2});
    dlg.OnDeleteSelection();
    Button(dlg, plat::IdOk)->click();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_TRUE(openAfterFirstOk);
  EXPECT_TRUE(listAfterFirstOk.empty());
  // Two of the three maps are bad, yet there is one message: checking stops at the first refused
  // map and does not reach missing.png.
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind(plain + "\n\ndoes not have geo-referencing", 0), 0u);
  const std::string advice = "\n\nEither delete the file from the list or cancel the dialog.";
  EXPECT_EQ(messages->Texts()[0].substr(messages->Texts()[0].size() - advice.size()), advice);
  Paths result{"caller's"};
  dlg.GetMapList(result);
  EXPECT_EQ(result, Paths{good});
}

TEST(MapGroupDialog, WithoutTheCheckOkTakesTheListAsItStands) {
  qvtest::TempDir dir;
  const Paths maps{WriteMap(dir, "plain.vrt", false), dir / "missing.png"};
  plat::ScopedScriptedMessages messages;
  qvdlg::CMapGroupDlg dlg;
  // With the check off, neither the raster without geo-referencing nor the missing file may raise
  // a message.
  dlg.m_bCheckMaps = false;
  dlg.SetMapList(maps);
  QTimer::singleShot(0, [&] { Button(dlg, plat::IdOk)->click(); });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  Paths result;
  dlg.GetMapList(result);
  EXPECT_EQ(result, maps);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(MapGroupDialog, CancelLeavesTheCallersList) {
  qvdlg::CMapGroupDlg dlg;
  dlg.SetMapList({"/maps/a.png"});
  QTimer::singleShot(0, [&] {
    // Added while the dialog is open, then dropped by Cancel: GetMapList still gives the list that
    // was set before.
    dlg.AddPath("/maps/b.png");
    Button(dlg, plat::IdCancel)->click();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  Paths result;
  dlg.GetMapList(result);
  EXPECT_EQ(result, Paths{"/maps/a.png"});
}

}  // namespace
