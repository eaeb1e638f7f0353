// The grid viewer's Edit commands and File New, offscreen: boundaries read, asked about
// and applied to the loaded plane, saved in place or as a new grid; the fill dialog over
// files on disk; and a new grid built through the New Grid dialog and opened.
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshframe.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::GridShape;
using qvtest::MakeGrid;

struct EditFrame {
  CQvMeshApp app;
  CQvMeshFrame frame{app};
  EditFrame() {
    frame.Window()->resize(600, 500);
    frame.Window()->show();
    QApplication::processEvents();
  }
  CQvMeshR5Doc& Doc() { return frame.GetDocument(); }
  CQvMeshGridView& View() { return frame.GetView(); }
  // The loaded value at column i, row j (0 south-west), raw.
  int16_t At(int i, int j) { return static_cast<const int16_t*>(View().GetRows()[j])[i]; }
};

// Runs act on the next modal window other than skip, once it shows.
void OnNextModal(std::function<void(QWidget*)> act, QPointer<QWidget> skip = nullptr) {
  QTimer::singleShot(5, [act = std::move(act), skip]() mutable {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w != skip)
      act(w);
    else
      OnNextModal(std::move(act), skip);
  });
}

void Click(QWidget* dialog, const char* name) {
  auto* b = dialog->findChild<QAbstractButton*>(name);
  ASSERT_TRUE(b) << name;
  b->click();
}

void ClickText(QWidget* dialog, const char* text) {
  for (auto* b : dialog->findChildren<QPushButton*>())
    if (b->text().remove('&') == text) {
      b->click();
      return;
    }
  ADD_FAILURE() << "no button " << text;
}

void Type(QWidget* dialog, const char* name, const char* text) {
  auto* e = dialog->findChild<QLineEdit*>(name);
  ASSERT_TRUE(e) << name;
  e->setText(text);
}

// 11 x 11 at 100 m from (500000, 6000000), decimetres: 100.0 m everywhere but a hole of
// the missing value (-999 m, stored in decimetres) over the north-east 3 x 3 points.
constexpr int16_t kHole = -9990;

std::string HillGrid(const std::string& path) {
  GridShape s;
  s.x0 = 500000;
  s.y0 = 6000000;
  s.dx = s.dy = 100;
  s.valueScale = 10;
  s.noData = -999;
  std::vector<std::vector<int16_t>> rows(11, std::vector<int16_t>(11, 1000));
  for (int j = 8; j < 11; ++j)
    for (int i = 8; i < 11; ++i) rows[size_t(j)][size_t(i)] = kHole;
  return MakeGrid<int16_t>(path, s, rows);
}

void AddSquare(CMapConList& set, double x0, double y0, double x1, double y1, double height) {
  auto c = std::make_unique<CMapContour>(0.0, height, 5, CMapConList::ctRegion);
  c->m_Eastings = {x0, x1, x1, x0, x0};
  c->m_Northings = {y0, y0, y1, y1, y0};
  c->CalcExtents();
  set.AddContour(std::move(c));
}

// A quarry of 2.36 m over columns and rows 2 to 5, and a zero-height block over 5 to 10
// (reaching into the hole); both are written to a boundary file.
std::string Boundaries(const std::string& path) {
  CMapConList set;
  set.m_nDataType = CMapConList::dtBoundary;
  set.m_nContourType = CMapConList::ctRegion;
  AddSquare(set, 500150, 6000150, 500550, 6000550, 2.36);
  AddSquare(set, 500450, 6000450, 501050, 6001050, 0);
  EXPECT_EQ(set.WriteFile(path, CMapConList::fmtOwn, 0), 1);
  return path;
}

TEST(MeshHeightModification, AddModeWithAHeightForZeroBoundariesThenSave) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  EditFrame f;
  const std::string grid = HillGrid(dir / "hill.gth");
  ASSERT_TRUE(f.Doc().OnOpenDocument(grid));
  f.frame.UpdateCommandUI();
  EXPECT_TRUE(f.frame.Command(CQvMeshFrame::ID_HEIGHT_MODIFICATION)->isEnabled());
  EXPECT_FALSE(f.frame.Command(CQvMeshFrame::ID_FILE_SAVE)->isEnabled());

  files->QueueAnswer(Boundaries(dir / "quarry.ctb"));
  messages->QueueAnswer(plat::IdYes);  // a height for the zero-height block
  OnNextModal([](QWidget* type) {
    Click(type, "6722");  // add
    ClickText(type, "OK");
    OnNextModal(
        [](QWidget* height) {
          Type(height, "3821", "5");
          ClickText(height, "OK");
        },
        type);
  });
  f.frame.Command(CQvMeshFrame::ID_HEIGHT_MODIFICATION)->trigger();

  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].filter, "Boundary data (*.CTB)|*.CTB|All (*.*)|*.*||");
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "1 boundaries have zero height.\n\nDo you want to specify a new height for all these "
            "zones?.");
  EXPECT_EQ(f.Doc().m_nModificationMode, 1);
  EXPECT_TRUE(f.Doc().IsModified());
  EXPECT_TRUE(f.frame.Command(CQvMeshFrame::ID_FILE_SAVE)->isEnabled());
  EXPECT_EQ(f.At(1, 1), 1000);  // outside both
  EXPECT_EQ(f.At(2, 3), 1024);  // the quarry: 2.36 m in decimetres, rounded
  EXPECT_EQ(f.At(5, 5), 1050);  // both: the later block's 5 m wins
  EXPECT_EQ(f.At(7, 6), 1050);
  EXPECT_EQ(f.At(9, 9), kHole);  // a hole stays one in add mode
  EXPECT_FLOAT_EQ(f.View().m_fDataMax, 1050);
  double h = 0;
  ASSERT_TRUE(f.View().FindBoundaryHeight(500500, 6000500, h));
  EXPECT_EQ(h, 5);

  // Save writes the modified plane into the grid and forgets the boundaries.
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);
  f.frame.Command(CQvMeshFrame::ID_FILE_SAVE)->trigger();
  EXPECT_FALSE(f.Doc().IsModified());
  EXPECT_FALSE(f.Doc().HoldsBoundaries());
  CGridData saved;
  ASSERT_TRUE(saved.OpenGrid(grid, {}, CDAFile::modeRead));
  std::vector<int16_t> row(11);
  ASSERT_EQ(saved.ReadRow(4, row.data()), 11);
  EXPECT_EQ(row[2], 1024);
  ASSERT_EQ(saved.ReadRow(10, row.data()), 11);
  EXPECT_EQ(row[6], 1050);
  EXPECT_EQ(row[9], kHole);
}

TEST(MeshHeightModification, CancelledTypeSetsAndSaveAsWritesANewGrid) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  EditFrame f;
  const std::string grid = HillGrid(dir / "hill.gth");
  const std::string before = qvtest::ReadAll(grid);
  ASSERT_TRUE(f.Doc().OnOpenDocument(grid));
  f.frame.UpdateCommandUI();
  files->QueueAnswer(Boundaries(dir / "quarry.ctb"));
  messages->QueueAnswer(plat::IdNo);  // zero-height block keeps 0
  OnNextModal([](QWidget* type) { ClickText(type, "Cancel"); });
  f.frame.Command(CQvMeshFrame::ID_HEIGHT_MODIFICATION)->trigger();
  EXPECT_EQ(f.Doc().m_nModificationMode, 0);
  EXPECT_EQ(f.At(2, 3), 24);  // set mode
  EXPECT_EQ(f.At(7, 6), 0);   // the block of height 0 sets 0
  EXPECT_EQ(f.At(9, 9), 0);   // set mode also sets holes

  messages->Clear();
  f.frame.UpdateCommandUI();
  files->QueueAnswer(dir / "modified");
  f.frame.Command(CQvMeshFrame::ID_FILE_SAVE_AS)->trigger();
  ASSERT_EQ(files->Requests().size(), 2u);
  EXPECT_EQ(files->Requests()[1].filter, "Quorvane grid data (*.GTH)|*.GTH||");
  EXPECT_EQ(f.Doc().GetGridPath(), dir / "modified.GTH");
  EXPECT_FALSE(f.Doc().HoldsBoundaries());
  EXPECT_FALSE(f.Doc().IsModified());
  EXPECT_EQ(qvtest::ReadAll(grid), before);
  CGridData out;
  ASSERT_TRUE(out.OpenGrid(dir / "modified.GTH", {}, CDAFile::modeRead));
  EXPECT_EQ(out.Header().valueScale, 10);
  std::vector<int16_t> row(11);
  ASSERT_EQ(out.ReadRow(10, row.data()), 11);
  EXPECT_EQ(row[9], 0);
  EXPECT_EQ(row[1], 1000);
}

TEST(MeshHeightModification, RefusalsLeaveNoBoundaries) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  EditFrame f;
  // Another kind of grid.
  ASSERT_TRUE(f.Doc().OnOpenDocument(HillGrid(dir / "hill.fdv")));
  f.frame.UpdateCommandUI();
  f.frame.Command(CQvMeshFrame::ID_HEIGHT_MODIFICATION)->trigger();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Only height (GTH) and roughness (GTR) files can be modified.");
  EXPECT_TRUE(files->Requests().empty());

  // A height contour file offered as boundaries.
  ASSERT_TRUE(f.Doc().OnOpenDocument(HillGrid(dir / "hill.gth")));
  f.frame.UpdateCommandUI();
  CMapConList heights;
  heights.m_nDataType = 1;
  heights.m_nContourType = 1;
  AddSquare(heights, 500150, 6000150, 500550, 6000550, 0);
  ASSERT_EQ(heights.WriteFile(dir / "h.ctb", CMapConList::fmtOwn, 0), 1);
  messages->Clear();
  files->QueueAnswer(dir / "h.ctb");
  f.frame.Command(CQvMeshFrame::ID_HEIGHT_MODIFICATION)->trigger();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "The file being appended is not a boundary file.");
  EXPECT_FALSE(f.Doc().HoldsBoundaries());
  EXPECT_FALSE(f.Doc().IsModified());
  EXPECT_EQ(f.At(2, 3), 1000);
}

TEST(MeshFillMissing, RefusedWithAGridOpenAndRunFromTheDialog) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  EditFrame f;
  GridShape s;
  s.noData = -999;
  const std::string a = MakeGrid<int16_t>(dir / "a.gth", s, {{-999, 10}, {10, 10}});
  const std::string b = MakeGrid<int16_t>(dir / "b.gth", s, {{40, 40}, {40, 40}});
  ASSERT_TRUE(f.Doc().OnOpenDocument(a));
  f.frame.Command(CQvMeshFrame::ID_FILL_MISSING)->trigger();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "Please close the open grid file before trying to fill missing data.");
  f.Doc().CloseGrid();
  f.frame.UpdateCommandUI();
  EXPECT_TRUE(f.frame.Command(CQvMeshFrame::ID_FILL_MISSING)->isEnabled());

  messages->Clear();
  files->QueueAnswer(a);
  files->QueueAnswer(b);
  files->QueueAnswer(std::nullopt);    // "Close" of the file list
  messages->QueueAnswer(plat::IdNo);   // not done: stay
  messages->QueueAnswer(plat::IdYes);  // overwrite all
  OnNextModal([](QWidget* dlg) {
    ClickText(dlg, "Exit");  // not done yet: asked, and No keeps it open
    EXPECT_TRUE(dlg->isVisible());
    Click(dlg, "6452");  // nothing chosen yet
    Click(dlg, "6451");
    Click(dlg, "6453");
    Click(dlg, "1");  // done: closes without asking
  });
  f.frame.Command(CQvMeshFrame::ID_FILL_MISSING)->trigger();
  ASSERT_EQ(messages->Texts().size(), 3u);
  EXPECT_EQ(messages->Texts()[0], "The fill operation has not been completed.\n\nExit now?");
  EXPECT_EQ(messages->Texts()[1], "At least 2 files have to be selected.");
  EXPECT_EQ(messages->Texts()[2],
            "The fill operation will overwrite ALL the files on the list.\n\nContinue?");
  CGridData filled;
  ASSERT_TRUE(filled.OpenGrid(a, {}, CDAFile::modeRead));
  std::vector<int16_t> row(2);
  ASSERT_EQ(filled.ReadRow(1, row.data()), 2);
  EXPECT_EQ(row[0], 40);
}

TEST(MeshFileNew, TheDialogBuildsAGridThatOpens) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  EditFrame f;
  GridShape s;
  s.dx = s.dy = 25;
  std::vector<std::vector<int16_t>> rows(5, std::vector<int16_t>(5));
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) rows[size_t(j)][size_t(i)] = int16_t(10 * i + j);
  const std::string source = MakeGrid<int16_t>(dir / "source.gth", s, rows);
  files->QueueAnswer(source);
  files->QueueAnswer(std::nullopt);
  files->QueueAnswer(dir / "new");
  bool coverageShown = false;
  OnNextModal([&](QWidget* dlg) {
    EXPECT_FALSE(dlg->findChild<QWidget*>("1")->isEnabled());  // no files yet
    EXPECT_FALSE(dlg->findChild<QWidget*>("2028")->isEnabled());
    EXPECT_FALSE(dlg->findChild<QWidget*>("2021")->isEnabled());
    Click(dlg, "2026");
    EXPECT_TRUE(dlg->findChild<QWidget*>("2028")->isEnabled());
    Click(dlg, "2021");  // output before Initialise
    Click(dlg, "2028");
    EXPECT_EQ(dlg->findChild<QLineEdit*>("2024")->text(), "100.00");
    EXPECT_EQ(dlg->findChild<QLineEdit*>("2029")->text(), "25.00");
    EXPECT_TRUE(dlg->findChild<QWidget*>("1")->isEnabled());
    Click(dlg, "2021");
    EXPECT_EQ(dlg->findChild<QLineEdit*>("2020")->text().toStdString(), dir / "new.GTH");
    Type(dlg, "2024", "150");  // two columns beyond the source
    Type(dlg, "2031", "-7");
    Click(dlg, "1");
    OnNextModal(
        [&](QWidget* regions) {
          coverageShown = true;
          regions->close();
        },
        dlg);
  });
  EXPECT_TRUE(f.Doc().OnFileNew());
  EXPECT_TRUE(coverageShown);
  ASSERT_EQ(messages->Texts().size(), 2u) << messages->Texts()[0];
  EXPECT_EQ(messages->Texts()[0], "Please initialise first to determine the file type.");
  EXPECT_EQ(messages->Texts()[1].rfind("10 points in the site map region are not in the\n", 0), 0u)
      << messages->Texts()[1];
  EXPECT_EQ(f.Doc().GetGridPath(), dir / "new.GTH");
  ASSERT_TRUE(f.View().HasRows());
  EXPECT_EQ(f.View().m_nX, 7);
  EXPECT_EQ(f.At(3, 2), 32);
  EXPECT_EQ(f.At(6, 4), -7);  // the default where no file reaches
}

}  // namespace

namespace {

TEST(MeshFileNew, AModifiedGridIsOfferedForSavingFirst) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  EditFrame f;
  ASSERT_TRUE(f.Doc().OnOpenDocument(HillGrid(dir / "hill.gth")));
  f.Doc().SetModifiedFlag(true);
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(f.Doc().OnFileNew());  // no dialog: it would wait for a script
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("Save changes to ", 0), 0u) << messages->Texts()[0];
  EXPECT_TRUE(f.Doc().IsGridOpen());

  // No: the grid closes and the dialog's Cancel leaves the document empty.
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);
  OnNextModal([](QWidget* dlg) { ClickText(dlg, "Cancel"); });
  EXPECT_FALSE(f.Doc().OnFileNew());
  EXPECT_FALSE(f.Doc().IsGridOpen());
  EXPECT_FALSE(f.View().HasRows());
}

}  // namespace
