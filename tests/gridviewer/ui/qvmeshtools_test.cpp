// The grid viewer's File Information, status read-out and toolbar, offscreen: the
// dialog against the file's own bytes, the read-out by real mouse moves over known
// grid points, and the toolbar's enabling as the view's modes change.
#include "gridviewer/ui/qvgridpropdlg.h"
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshframe.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"

#include "mapview/ui/rulerbar.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/frame.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/gridviewer/ui/toolsframe.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

using qvtest::GridShape;
using qvtest::MakeGrid;

using qvtest::ToolsFrame;

// Small grids with known heights are written to a temporary folder, opened through the shown frame
// or directly as CGridData, and what the dialog, panes and buttons say is checked against numbers
// worked out beforehand. ToolsFrame turns map positions into viewport pixels with the view's own
// mapping, so a grid must be open before a position is asked for. Modal dialogs block their
// caller, so their answers are queued before the command that opens them. Where a test sets a mode
// flag of the view directly, the buttons follow only after UpdateCommandUI.
std::string FileBytes(const std::string& path, size_t at, size_t count) {
  return qvtest::ReadAll(path).substr(at, count);
}

// 11 x 11 at 100 m from (500000, 6000000): west half 'low', east half 'high', a hole of
// the missing value over the north-east 3 x 3 points.
std::string PlateauGrid(const std::string& path, int32_t valueScale, int16_t low, int16_t high) {
  GridShape shape;
  shape.x0 = 500000;
  shape.y0 = 6000000;
  shape.dx = shape.dy = 100;
  shape.valueScale = valueScale;
  shape.noData = -999;
  shape.title = "Plateau";
  std::vector<std::vector<int16_t>> rows(11, std::vector<int16_t>(11));
  // Rows run from south to north, so j >= 8 is northing 6000800 and up, and i >= 8 is easting
  // 500800 and up. The middle column, i = 5, takes the high value. The hole holds -999 as stored,
  // without the value scale.
  for (int j = 0; j < 11; ++j)
    for (int i = 0; i < 11; ++i)
      rows[size_t(j)][size_t(i)] = i >= 8 && j >= 8 ? -999 : i < 5 ? low : high;
  return MakeGrid<int16_t>(path, shape, rows);
}

// The dialog is built on the open grid and its fields are read without running it, so no answer
// has to be queued.
TEST(GridFileInformation, ShowsTheHeaderAsTheFileHoldsIt) {
  qvtest::TempDir dir;
  GridShape shape;
  shape.type = "GTH2";
  shape.x0 = 1000;
  shape.y0 = 2000;
  shape.dx = 25;
  shape.dy = 50;
  shape.valueScale = 10;
  shape.noData = -999;
  shape.flags = 1;
  shape.title = "Ridge survey";
  const std::string path = MakeGrid<int16_t>(dir / "ridge.gth", shape,
                                             std::vector<std::vector<int16_t>>(3, {1, 2, 3, 4}));
  CGridData grid;
  ASSERT_TRUE(grid.OpenGrid(path, {}, CDAFile::modeRead));
  // The stamp of the last header write, as raw bytes of the file.
  const std::string stamp = FileBytes(path, 96, 20);
  // The time differs from run to run, so only its form is checked here: two for the day, three for
  // the month, four for the year, eight for the time and four separators make the 20 bytes read.
  // The day may start with a space.
  EXPECT_TRUE(std::regex_match(stamp, std::regex(R"([ 0-9]\d-[A-Z][a-z]{2}-\d{4} \d\d:\d\d:\d\d)")))
      << stamp;
  EXPECT_EQ(grid.GetCreationText(), stamp);

  CQVGridPropDlg dlg(grid);
  // The far ends lie on the last point, one step fewer than the point count: 1000 + 3 x 25 =
  // 1075.00 for the four columns and 2000 + 2 x 50 = 2100.00 for the three rows.
  const struct {
    int id;
    std::string text;
  } expected[] = {
      {5401, stamp},
      {5402, "GD01"},
      {5403, "GTH2"},
      {5404, "256"},
      {5406, "3"},
      {5408, "INT16"},
      {5409, "2"},
      {5411, "4"},
      {5412, "1000.00"},
      {5413, "1075.00"},
      {5414, "3"},
      {5415, "2000.00"},
      {5416, "2100.00"},
      {5417, "1"},
      {5420, "25.00"},
      {5421, "50.00"},
      {5423, "10"},
      {5425, "1"},
      {5428, "Raster data from minimum row with x along rows"},
      {5429, "-999"},
  };
  for (const auto& e : expected) EXPECT_EQ(dlg.GetDlgItemText(e.id), e.text) << e.id;
  // With flags at 0 instead of 1 the layout text must change from raster to vector. The dialog is
  // a temporary here, since one field is all that is read from it.
  shape.flags = 0;
  MakeGrid<int16_t>(dir / "vector.gth", shape, std::vector<std::vector<int16_t>>(2, {1, 2}));
  CGridData vector;
  ASSERT_TRUE(vector.OpenGrid(dir / "vector.gth", {}, CDAFile::modeRead));
  EXPECT_EQ(CQVGridPropDlg(vector).GetDlgItemText(5428),
            "Vector data from minimum row with x along rows");
  for (const auto& e : expected)
    EXPECT_TRUE(static_cast<QLineEdit*>(dlg.GetDlgItem(e.id))->isReadOnly()) << e.id;
  EXPECT_EQ(dlg.m_strTitle, "Ridge survey");
  // The title starts at byte 16 and the stamp at byte 96, so 80 characters is the most that fits
  // between them.
  EXPECT_EQ(static_cast<QLineEdit*>(dlg.GetDlgItem(5400))->maxLength(), 80);
}

// The title is expected in the file as soon as the dialog is accepted, with no save of the
// document. Each answer is therefore checked in the open grid and in the raw bytes.
TEST(GridFileInformation, ANewTitleReachesTheFileAndCancelLeavesIt) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ToolsFrame f;
  const std::string path = PlateauGrid(dir / "plateau.gth", 1, 10, 90);
  ASSERT_TRUE(f.Doc().OnOpenDocument(path));
  f.frame.UpdateCommandUI();
  ASSERT_TRUE(f.frame.Command(CQvMeshFrame::ID_FILE_INFO)->isEnabled());

  // Queues the answer for the dialog that the next call opens: the timer fires once the dialog's
  // own event loop runs. The title and button are captured by value because this call has returned
  // by then.
  auto answer = [&](const char* title, int button) {
    QTimer::singleShot(0, [&, title, button] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* edit = w->isVisible() ? w->findChild<QLineEdit*>() : nullptr;
        // The frame's window is visible too, so it is passed over along with windows that have no
        // edit field. The first edit field found in the dialog gets the text.
        if (!edit || w == f.frame.Window()) continue;
        edit->setText(title);
        // IdOk takes the button whose text contains OK, any other value the first button whose
        // text does not. The return after the click matters, as the click closes the dialog being
        // walked.
        for (auto* b : w->findChildren<QPushButton*>())
          if ((button == plat::IdOk) == (b->text().contains("OK"))) {
            b->click();
            return;
          }
      }
    });
  };
  answer("Changed then cancelled", plat::IdCancel);
  f.frame.OnFileInformation();
  EXPECT_EQ(FileBytes(path, 16, 7), "Plateau");
  EXPECT_EQ(f.View().m_Grid.GetTitle(), "Plateau");

  answer("Surveyed 2026", plat::IdOk);
  f.frame.OnFileInformation();
  EXPECT_EQ(f.View().m_Grid.GetTitle(), "Surveyed 2026");
  // "Surveyed 2026" has 13 characters; the fourteenth byte must be the zero that ends the title.
  EXPECT_EQ(FileBytes(path, 16, 14), std::string("Surveyed 2026") + '\0');
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
  // The grid reads back whole.
  CGridData back;
  // A second grid object reads the file afresh, so the title cannot come from the view's memory,
  // and the column count shows that the rest of the header survived the write.
  ASSERT_TRUE(back.OpenGrid(path, {}, CDAFile::modeRead));
  EXPECT_EQ(back.GetTitle(), "Surveyed 2026");
  EXPECT_EQ(back.GetNx(), 11);
}

TEST(GridStatusReadOut, MouseMovesShowScaleValueAndPosition) {
  // A value scale of 1 shows whole numbers, while 10 divides and shows two decimals: 123 / 10
  // reads 12.30. The missing value is exempt from the division and reads -999 in both, not -99.90.
  const struct {
    const char* name;
    int32_t valueScale;
    int16_t low, high;
    double east, north;  // a grid point
    const char* value;
  } cases[] = {
      {"whole metres", 1, 10, 90, 500100, 6000500, "Height  10"},
      {"whole metres east", 1, 10, 90, 500900, 6000200, "Height  90"},
      {"decimetres", 10, 123, 900, 500100, 6000500, "Height  12.30"},
      {"missing unscaled", 10, 123, 900, 500900, 6000900, "Height  -999"},
      {"missing", 1, 10, 90, 500900, 6000900, "Height  -999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::TempDir dir;
    plat::ScopedScriptedMessages messages;
    // Each case gets its own frame, so pane texts left by one grid cannot satisfy the next.
    ToolsFrame f;
    ASSERT_TRUE(f.Doc().OnOpenDocument(PlateauGrid(dir / "p.gth", c.valueScale, c.low, c.high)));
    ASSERT_TRUE(f.View().HasRows());
    f.MoveTo(f.PixelOf(c.east, c.north));
    EXPECT_EQ(f.View().m_bMouseInside, 1);
    // The view keeps a negative scale while the map is fitted to the window; the pane shows its
    // size only.
    EXPECT_EQ(f.Pane(0), "Scale 1:" + std::to_string(std::abs(f.View().m_nScale)));
    EXPECT_EQ(f.Pane(1), c.value);
    // Within a pixel of the point: the fitted map shows 1.1 km in some 500 pixels.
    long east = 0, north = 0;
    ASSERT_EQ(std::sscanf(f.Pane(2).c_str(), "East  %ld,  North  %ld", &east, &north), 2)
        << f.Pane(2);
    // 1100 m over some 500 pixels is about 2.2 m a pixel, so 5 m leaves room for the rounding to a
    // whole pixel.
    EXPECT_NEAR(east, c.east, 5);
    EXPECT_NEAR(north, c.north, 5);

    f.Leave();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.Pane(i), "") << i;
    EXPECT_EQ(f.View().m_bMouseInside, 0);
  }
}

TEST(GridStatusReadOut, NothingWithoutAGridOrWhileDigitising) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ToolsFrame f;
  f.MoveTo(QPoint(100, 100));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.Pane(i), "");
  ASSERT_TRUE(f.Doc().OnOpenDocument(PlateauGrid(dir / "p.gth", 1, 10, 90)));
  // The flag alone is set, without the digitising dialog. The same point shows its height once the
  // flag is cleared, so the empty pane can only be due to the mode.
  f.View().m_bDigitising = 1;
  f.MoveTo(f.PixelOf(500100, 6000500));
  EXPECT_EQ(f.Pane(1), "");
  f.View().m_bDigitising = 0;
  f.MoveTo(f.PixelOf(500100, 6000500));
  EXPECT_EQ(f.Pane(1), "Height  10");
}

TEST(MeshToolBar, ButtonsFollowTheGridAndTheViewModes) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ToolsFrame f;
  CQvMeshFrame& fr = f.frame;
  const std::vector<int> buttons = {CQvMeshFrame::ID_FILE_OPEN, CQvMeshFrame::ID_FILE_SAVE,
                                    CQvMeshFrame::ID_ZOOM_TOOL, CQvMeshFrame::ID_DIGITISE,
                                    CQvMeshFrame::ID_DIGITISED_DATA};
  for (int id : buttons) EXPECT_TRUE(fr.ToolBar()->actions().contains(fr.Command(id))) << id;
  EXPECT_EQ(fr.Command(CQvMeshFrame::ID_ZOOM_TOOL)->text().toStdString(), "Zoom");
  EXPECT_EQ(fr.Command(CQvMeshFrame::ID_ZOOM_TOOL)->statusTip().toStdString(),
            "Zoom in or out using the cursor");

  struct State {
    const char* name;
    bool open;
    int zoom, digitising;
    // enabled: open, save, zoom, digitise, digitised data, file information
    bool enabled[6];
  };
  // The order of the rows matters, as all run on one frame: the grid opened for the second row
  // stays open, and the last row leaves the view digitising, which the contour started after the
  // loop relies on.
  const State states[] = {
      {"nothing open", false, 0, 0, {true, false, false, true, false, false}},
      {"grid open", true, 0, 0, {true, false, true, true, false, true}},
      {"zoom mode", true, 1, 0, {true, false, true, false, false, true}},
      {"digitising", true, 0, 1, {false, false, false, true, false, true}},
  };
  const int ids[6] = {CQvMeshFrame::ID_FILE_OPEN,      CQvMeshFrame::ID_FILE_SAVE,
                      CQvMeshFrame::ID_ZOOM_TOOL,      CQvMeshFrame::ID_DIGITISE,
                      CQvMeshFrame::ID_DIGITISED_DATA, CQvMeshFrame::ID_FILE_INFO};
  const std::string path = PlateauGrid(dir / "p.gth", 1, 10, 90);
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    if (s.open && !f.Doc().IsGridOpen()) ASSERT_TRUE(f.Doc().OnOpenDocument(path));
    // Digitise is disabled in zoom mode, so the flags of the row before are cleared and the
    // commands updated before a button is triggered.
    f.View().m_bZoomMode = 0;
    f.View().m_bDigitising = 0;
    fr.UpdateCommandUI();
    // The modes are switched by their buttons.
    if (s.zoom) fr.Command(CQvMeshFrame::ID_ZOOM_TOOL)->trigger();
    if (s.digitising) f.EnterDigitising(0, dir / "d.cth");
    fr.UpdateCommandUI();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(fr.Command(ids[k])->isEnabled(), s.enabled[k]) << ids[k];
    EXPECT_EQ(fr.Command(CQvMeshFrame::ID_ZOOM_TOOL)->isChecked(), s.zoom != 0);
    EXPECT_EQ(fr.Command(CQvMeshFrame::ID_DIGITISE)->isChecked(), s.digitising != 0);
  }
  // Digitised contours make their toggle available and it ticks.
  f.NewContour("10");
  f.Press(f.PixelOf(500300, 6000300));
  f.StoreContour(CQvMeshGridView::ID_END_CONTOUR);
  f.View().OnDigitiseCommand(CQvMeshGridView::ID_EXIT_DIGITISING);
  ASSERT_EQ(f.View().m_bDigitising, 0);
  ASSERT_TRUE(f.View().HasDigitisedData());
  // Cleared first, so that the trigger has a change to make, from 0 to 1.
  f.View().m_bDigitisedShown = 0;
  fr.UpdateCommandUI();
  QAction* shown = fr.Command(CQvMeshFrame::ID_DIGITISED_DATA);
  ASSERT_TRUE(shown->isEnabled());
  shown->trigger();
  EXPECT_EQ(f.View().m_bDigitisedShown, 1);
  EXPECT_TRUE(shown->isChecked());
}

TEST(MeshToolBar, DigitisingKeepsTheWindowOpenAndTheRulersToggle) {
  plat::ScopedScriptedMessages messages;
  ToolsFrame f;
  CQvMeshFrame& fr = f.frame;
  ASSERT_NE(fr.HorzRuler(), nullptr);
  EXPECT_EQ(fr.HorzRuler()->GetDlgCtrlID(), kHorzRulerId);
  EXPECT_EQ(fr.VertRuler()->GetDlgCtrlID(), kVertRulerId);
  QAction* scales = fr.Command(CQvMeshFrame::ID_VIEW_MAPSCALES);
  fr.UpdateCommandUI();
  EXPECT_TRUE(scales->isChecked());
  scales->trigger();
  EXPECT_FALSE(fr.VertRuler()->UpdateVisibleCmd());
  EXPECT_FALSE(scales->isChecked());
  scales->trigger();
  EXPECT_TRUE(scales->isChecked());

  qvtest::TempDir dir;
  // No grid is open here; Digitise is available without one.
  f.EnterDigitising(0, dir / "d.cth");
  ASSERT_EQ(f.View().m_bDigitising, 1);
  // Drops whatever entering the mode may have reported, so that the count below covers the refused
  // close alone.
  messages->Clear();
  EXPECT_FALSE(fr.Window()->close());
  EXPECT_TRUE(fr.Window()->isVisible());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Click the right button and select exit to finish digitising");
  f.View().OnDigitiseCommand(CQvMeshGridView::ID_EXIT_DIGITISING);
  EXPECT_TRUE(fr.Window()->close());
}

TEST(MeshActiveScroll, ADragScrollsTheMapOnlyWithActiveScrollAtAZoomedScale) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ToolsFrame f;
  CQvMeshFrame& fr = f.frame;
  ASSERT_TRUE(f.Doc().OnOpenDocument(PlateauGrid(dir / "p.gth", 1, 10, 90)));
  QAction* active = fr.Command(CQvMeshFrame::ID_ACTIVE_SCROLL);
  fr.UpdateCommandUI();
  EXPECT_TRUE(active->isEnabled());
  EXPECT_FALSE(active->isChecked());
  // Drags the mouse 60 pixels left and 40 up (back: right and down) in three steps; what
  // the scroll position moved.
  auto drag = [&f](int sign = 1) {
    const plat::Point before = f.View().GetScrollPosition();
    // A sign of 1 moves the mouse left and up from (300, 300), ending at (240, 260); -1 mirrors it
    // to (360, 340).
    auto at = [sign](int dx, int dy) { return QPoint(300 - sign * dx, 300 - sign * dy); };
    // The moves that follow carry no button state, so the view can know of the drag only from this
    // press.
    f.Press(at(0, 0));
    f.MoveTo(at(20, 10));
    f.MoveTo(at(40, 30));
    f.MoveTo(at(60, 40));
    f.Release(at(60, 40));
    f.MoveTo(QPoint(100, 100));  // after the release the map stays
    const plat::Point after = f.View().GetScrollPosition();
    return plat::Point{after.x - before.x, after.y - before.y};
  };
  // Fit mode: nothing to scroll, even with active scroll on.
  active->trigger();
  EXPECT_EQ(f.View().m_bActiveScroll, 1);
  EXPECT_TRUE(active->isChecked());
  // A negative scale is the fit mode; the zoom command below makes it positive, and only then is
  // there something to scroll.
  ASSERT_LT(f.View().m_nScale, 0);
  EXPECT_EQ(drag(), (plat::Point{0, 0}));
  EXPECT_EQ(f.View().m_bDragScroll, 0);

  fr.Command(CQvMeshFrame::ID_ZOOM_FIRST)->trigger();  // 400%
  ASSERT_GT(f.View().m_nScale, 0);
  // Starting away from the origin leaves the drag room: the map follows the mouse, so 60 left and
  // 40 up takes the position from (100, 100) to (160, 140).
  f.View().ScrollToPosition({100, 100});
  EXPECT_EQ(drag(), (plat::Point{60, 40}));
  EXPECT_EQ(f.View().m_bDragScroll, 0);
  // Never before the start of the map.
  f.View().ScrollToPosition({30, 20});
  // The full drag would lead to 30 - 60 and 20 - 40, both below zero, so the position stops at (0,
  // 0) and has moved by -30 and -20.
  EXPECT_EQ(drag(-1), (plat::Point{-30, -20}));

  active->trigger();
  EXPECT_FALSE(active->isChecked());
  f.View().ScrollToPosition({100, 100});
  EXPECT_EQ(drag(), (plat::Point{0, 0}));
}

}  // namespace
