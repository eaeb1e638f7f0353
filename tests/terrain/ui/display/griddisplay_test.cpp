/*
 * Checks how a grid file reaches the display and how drawing behaves inside a window. MakeGrid
 * writes a file, which is then opened through CGridStore or CGridDisplay and attached to the
 * display; the tests compare scale, levels and rows, also after a failed load. The last part puts
 * a GridView into a real frame and lets a pump hook issue commands in the middle of a paint. There
 * the log and the depth counter of the view show the order of paints, and the message list shows
 * what was refused or put off.
 */
#include "terrain/ui/display/griddisplay.h"

#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "terrain/ui/display/drawmessage.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/configfolders.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kReadWrite = CDAFile::modeReadWrite | CDAFile::shareExclusive;

// A height grid of nx x ny int16 values 50 m apart, with the value scale given.
std::string MakeGrid(const qvtest::TempDir& dir, const std::string& name, int32_t nx, int32_t ny,
                     int32_t valueScale = 1) {
  const std::string path = dir / name;
  // The checks in this function are EXPECT and not ASSERT, because ASSERT returns without a value
  // and so needs a void function.
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, "GTH1", 2, nx, ny, 1));
  EXPECT_TRUE(g.SetXYZGrid(0, 0, 1, 50 * (nx - 1), 50 * (ny - 1), 1, 50, 50, 1, nx, ny, 1, 1));
  // The scale is written straight into the header, so the grid is marked as modified by hand.
  g.Header().valueScale = valueScale;
  g.SetModified();
  // Rows are numbered from 1 to ny. The values stay between 400 and 1600 and so fit an int16.
  for (int32_t r = 1; r <= ny; ++r) {
    std::vector<int16_t> row(static_cast<size_t>(nx));
    for (int32_t i = 0; i < nx; ++i)
      row[static_cast<size_t>(i)] =
          static_cast<int16_t>(1000 + 600 * std::sin(i / 9.0) * std::cos(r / 7.0));
    EXPECT_TRUE(g.WriteRow(r, row.data()));
  }
  // Closed before the path is returned, since the tests open the file again with exclusive
  // sharing.
  EXPECT_TRUE(g.CloseGrid(true));
  return path;
}

class GridDisplayTest : public ::testing::Test {
 protected:
  qvtest::ConfigFolders folders_;
  qvtest::TempDir dir_;
};

TEST_F(GridDisplayTest, AttachingTakesTheValueScale) {
  struct Case {
    int32_t scale;
    double factor;
    int32_t scaled;
  } cases[] = {{100, 100, 1}, {-10, 0.1, 1}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    CGridStore store;
    ASSERT_TRUE(store.OpenGrid(MakeGrid(dir_, "s.gth", 30, 20, c.scale), {}, kReadWrite));
    CArrayDisplay d;
    ASSERT_TRUE(d.AttachGrid(&store));
    EXPECT_EQ(d.m_bAttached, 1);
    EXPECT_DOUBLE_EQ(d.m_dUnitFactor, c.factor);
    EXPECT_EQ(d.m_bScaled, c.scaled);
    // Stored values are divided by the factor: 1600 would show as 16 at scale 100 and as 16000 at
    // scale -10.
    EXPECT_DOUBLE_EQ(d.m_dDataMin, store.m_fMinValue / c.factor);
    EXPECT_DOUBLE_EQ(d.m_dDataMax, store.m_fMaxValue / c.factor);
    EXPECT_EQ(d.m_nEast, 50 * 29);
    EXPECT_EQ(d.m_nNorth, 50 * 19);
    // The display uses the row table of the store itself, so the store has to stay open while it
    // is attached.
    EXPECT_EQ(d.m_ppGridRows, store.GetRows());
  }
  CArrayDisplay d;
  EXPECT_FALSE(d.AttachGrid(nullptr));
  EXPECT_EQ(d.m_nError, 15011);
}

TEST_F(GridDisplayTest, ReloadingAsksBeforeResettingTheLevels) {
  const std::string path = MakeGrid(dir_, "site.gth", 40, 30);
  plat::ScopedScriptedMessages messages;
  CGridDisplay g;
  ASSERT_TRUE(g.ReloadAndResetLevels(path));
  EXPECT_TRUE(messages->Texts().empty());  // no levels yet: the defaults without asking
  EXPECT_EQ(g.m_Display.m_bAttached, 1);
  EXPECT_EQ(g.m_Display.m_bLines, 1);
  ASSERT_FALSE(g.m_Display.m_pLineLevels.empty());
  // An interval other than the default makes levels that a reset would visibly change.
  g.m_Display.m_dLineInterval = 70;
  g.m_Display.SetLevels(true);
  const std::vector<double> own = g.m_Display.m_pLineLevels;

  // The answer is queued before the call, because the question is asked and answered within it.
  messages->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(g.ReloadAndResetLevels(path));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Do you want the contour levels reset to defaults?");
  EXPECT_EQ(g.m_Display.m_pLineLevels, own);

  messages->QueueAnswer(plat::IdYes);
  ASSERT_TRUE(g.ReloadAndResetLevels(path));
  EXPECT_NE(g.m_Display.m_pLineLevels, own);
  // The interval goes back to 100 together with the levels, so the 70 set above is gone.
  EXPECT_EQ(g.m_Display.m_dLineInterval, 100);
  g.CloseGrid(false);
  EXPECT_EQ(g.m_Display.m_bAttached, 0);
  EXPECT_EQ(g.m_Display.m_ppGridRows, nullptr);
}

TEST_F(GridDisplayTest, AGridWhoseRowsCannotBeReadIsNotShown) {
  const std::string path = MakeGrid(dir_, "short.gth", 600, 10);
  CGridDisplay g;
  plat::ScopedScriptedMessages messages;
  ASSERT_TRUE(g.ReloadAndResetLevels(path));
  // A later level load that fails halfway leaves nothing to draw.
  ASSERT_TRUE(g.OpenGrid(path, {}, kReadWrite));
  g.m_Display.AttachGrid(&g);
  // A row of 600 int16 values takes 1200 bytes, so the shortened file has room for no more than
  // five of the ten rows and reading must fail partway.
  std::filesystem::resize_file(path, 256 + 1200 * 5);
  // With 0 here no level counts as loaded, so the call for level 1 has to go to the file.
  g.m_nLoadedLevel = 0;
  EXPECT_FALSE(g.LoadData(1));
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    plat::DC dc(&painter);
    CMapRegion map;
    map.SetRegion(0, 0, 50 * 599, 50 * 9);
    // The display was attached before the failed load, so this shows that it doesn't go on drawing
    // from the rows it had then.
    g.m_Display.Draw(&dc, &map, false, false, 96, 96);
  }
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
  g.CloseGrid(false);
  // Reloading it now fails: level 1 cannot be read.
  EXPECT_FALSE(g.ReloadAndResetLevels(path));
  EXPECT_FALSE(g.HasRows());
}

// ---------------------------------------------------------------- drawing while pumping

// A view that draws a grid display over its whole window and logs each paint.
class GridView : public plat::View {
 public:
  // Has to be set before the first paint, as OnDraw uses it without a check.
  CGridDisplay* grid = nullptr;
  std::vector<std::string> log;
  // depth is above 0 while OnDraw runs, and deepest would reach 2 if one paint started inside
  // another. messagesInPaint stays -1 until a paint has run with messages set, so a 0 is a real
  // count.
  int depth = 0, deepest = 0, messagesInPaint = -1;
  plat::ScriptedMessageService* messages = nullptr;
  void OnDraw(plat::DC* dc) override {
    ++depth;
    deepest = std::max(deepest, depth);
    log.push_back("paint");
    const plat::Rect client = GetClientRect();
    CMapRegion map;
    map.SetRegion(0, 0, 50 * (grid->GetNx() - 1), 50 * (grid->GetNy() - 1));
    const MapRect r = map.GetLogicalExtent();
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(r.right - r.left, r.top - r.bottom);
    dc->SetViewportExt(client.Width(), -client.Height());
    dc->SetViewportOrg(0, client.Height());
    grid->m_Display.Draw(dc, &map, false, false, 96, 96);
    // Counted after Draw but still inside the paint, so a message shown too early would be
    // included.
    if (messages) messagesInPaint = static_cast<int>(messages->Texts().size());
    log.push_back("end");
    --depth;
  }
};

// Runs the event loop until the condition holds or 5 seconds have passed. The condition is
// evaluated once more at the end, so a timeout returns false.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// A close-grid command issued while the grid is drawn is refused as during a
// calculation, and a repaint requested meanwhile comes after the paint; a message raised
// by the drawing is shown once the paint is over.
TEST_F(GridDisplayTest, CommandsWaitForTheDrawingAndRepaintsComeAfterIt) {
  const std::string path = MakeGrid(dir_, "view.gth", 300, 300);
  plat::ScopedScriptedMessages messages;
  CGridDisplay grid;
  ASSERT_TRUE(grid.ReloadAndResetLevels(path));
  GridView* view = nullptr;
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Grid (*.GTH)", ".GTH", [] { return std::make_unique<plat::Document>(); },
      [&] {
        auto v = std::make_unique<GridView>();
        v->grid = &grid;
        // The raw pointer is kept for the test, while ownership passes on with the returned
        // unique_ptr.
        view = v.get();
        return v;
      });
  plat::FrameWindow frame(std::move(tmpl));
  ASSERT_NE(view, nullptr);
  bool closed = false;
  QAction* closeGrid = frame.AddCommand(frame.Menu("&Grid"), "&Close Grid", [&] {
    grid.CloseGrid(false);
    closed = true;
  });
  int issued = 0;
  const int hook = plat::AddPumpHook([&] {
    // Acts once, on the first call that falls inside a paint. Calls outside a paint leave by the
    // first condition and don't raise issued, so issued > 0 proves that the pump ran during
    // drawing.
    if (view->depth == 0 || issued++) return;
    closeGrid->trigger();
    view->Invalidate();
    view->log.push_back("asked");
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  frame.Window()->resize(400, 300);
  frame.Show();
  // Five entries make up the expected sequence: the first paint with the request in it, then the
  // repaint as a whole.
  EXPECT_TRUE(WaitFor([&] { return view->log.size() >= 5; }));
  // The hook refers to locals of this test, so it is removed before they go.
  plat::RemovePumpHook(hook);
  EXPECT_EQ(issued > 0, true);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(grid.HasRows());
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts()[0],
            "A calculation is running.\n\nPlease wait until it has finished or stop it first.");
  ASSERT_GE(view->log.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(view->log.begin(), view->log.begin() + 5),
            (std::vector<std::string>{"paint", "asked", "end", "paint", "end"}));
  // The repaint asked for during drawing was not nested in the running paint.
  EXPECT_EQ(view->deepest, 1);
  EXPECT_FALSE(plat::IsBusy());

  // A message of a drawing in a paint waits for the paint's end.
  messages->Clear();
  view->messages = &*messages;
  grid.m_Display.m_bRegionSet = 0;
  view->Invalidate();
  EXPECT_TRUE(WaitFor([&] { return !messages->Texts().empty(); }));
  EXPECT_EQ(view->messagesInPaint, 0);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "CContourDisplay map has not been set - contact Kelmor");

  // Once the drawing is over the command runs.
  closeGrid->trigger();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(grid.HasRows());
  view->grid = nullptr;
}

}  // namespace
