// A run calculated through the view's Run command and shown again when its run file is
// reopened, with the document between them; a new run calculated at once, and an opened
// run drawn over its own region.
#include "zvi/ui/qvsightview.h"

#include "zvi/ui/qvsightr5doc.h"

#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "tests/radar/ui/rundocfixture.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/zvi/sightfixture.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Lists the result row by row, so two results can be compared in one step. With three columns, the
// cell in column 1 of row 2 stands at index 2 * 3 + 1 = 7.
std::vector<int32_t> Cells(CQvSightCalc& calc) {
  std::vector<int32_t> v;
  for (int32_t r = 0; r < calc.GetResultRows(); ++r)
    for (int32_t c = 0; c < calc.GetResultColumns(); ++c) v.push_back(calc.GetResult(c, r));
  return v;
}

TEST(ZviView, CalculatedRunIsShownAgainWhenReopened) {
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  const std::string start = plat::CurrentFolder();
  auto project = zvitest::MakeProject(dir);
  const zvitest::Hills hills(5, 0, 0, 1200, 10, 60, 3);
  // Forty-nine points at a spacing of 25 span 48 * 25 = 1200, so the heights reach beyond the
  // run's square from 100 to 1100 on all sides.
  project->m_heightFiles = {zvitest::WriteHeightGrid(dir / "hills.gth", 0, 0, 25, 49, hills)};
  zvitest::WriteLayout(project.get(), dir / "wf.qvl", {{500, 520}, {560, 610}, {700, 650}});
  // The layout is made two hours old, so the results calculated below are clearly newer than it,
  // whatever the resolution of file times.
  fs::last_write_time(dir / "wf.qvl", fs::file_time_type::clock::now() - std::chrono::hours(2));
  const std::string module = dir / "ZVI";
  fs::create_directories(module + "/Results");
  GetGlobalVars().SetFolder("Project", dir.Path());
  GetGlobalVars().SetFolder("Module", module);
  {
    CZVIData run(project.get());
    run.SetProjectName(project->GetProjectName());
    // Centre 600 and radius 500 give the square from 100 to 1100, which is also the display
    // rectangle set below.
    run.CentreEast = run.CentreNorth = 600;
    run.Radius = run.RadiusCalc = 500, run.Resolution = 50, run.HeightResolution = 25;
    run.West = run.South = 100, run.East = run.North = 1100;
    run.Farms.resize(1);
    run.Farms[0].LayoutFile = "wf.qvl";
    run.Farms[0].UseSpecifiedGeom = 1;
    run.NoOfGroups = 1;
    run.Groups[0] = {1, 100, 100, 0xFF};
    ASSERT_TRUE(run.OnSaveDocument(module + "/RUN1.QVZ", true));
  }
  plat::ScopedScriptedMessages messages;
  // Declared outside the block, so the cells outlive the first document and view and can be
  // compared with the reopened result.
  std::vector<int32_t> calculated;
  {
    // The first document and view end with this block. The second pair starts with nothing in
    // memory and has to take the result from disk.
    CQvSightR5Doc doc(*project);
    CQvSightView view(*project);
    doc.AddView(&view);
    doc.SetViewCalls(&view);
    // The first new document is the empty start-up one, made without a dialog; the run is opened
    // after it.
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.OnOpenDocument(module + "/RUN1.QVZ"));
    // Nothing is loaded yet, so the loaded state below must come from the calculation.
    EXPECT_FALSE(view.GetRunControl()->IsZVILoaded());
    view.OnCalculateZVI();
    ASSERT_TRUE(view.GetRunControl()->IsZVILoaded()) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(plat::PathExists(module + "/Results/RUN1.Z00"));
    EXPECT_FALSE(doc.IsModified());
    calculated = Cells(view.GetCalc());
    // The counts of the shown result: every cell inside the square is counted once.
    EXPECT_GT(view.GetVisibility().total, 0);
    // The view is declared after the document and so destroyed before it. It is taken off first,
    // or the document would keep a pointer to a view that is gone.
    doc.RemoveView(&view);
  }
  CQvSightR5Doc doc(*project);
  CQvSightView view(*project);
  doc.AddView(&view);
  doc.SetViewCalls(&view);
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(doc.OnOpenDocument(module + "/RUN1.QVZ"));
  // No calculation was started on this view: a loaded result can come only from the stored files.
  EXPECT_TRUE(view.GetRunControl()->IsZVILoaded()) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(Cells(view.GetCalc()), calculated);
  doc.RemoveView(&view);
  plat::SetCurrentFolder(start);
}

// Confirms the run-data sheet with the values it is given.
class ConfirmingSheet : public IQvSightSheet {
 public:
  // Without an edit function the answer is false, a cancelled sheet.
  bool Run(int32_t, CZVIData& run, bool) override { return edit && edit(run); }
  std::function<bool(CZVIData&)> edit;
};

// A run over the hills around the layout: one wind farm, every count from 1 up red.
void SetRunOverHills(CZVIData& run) {
  run.CentreEast = run.CentreNorth = 600;
  run.Radius = run.RadiusCalc = 500, run.Resolution = 50, run.HeightResolution = 25;
  run.West = run.South = 100, run.East = run.North = 1100;
  run.Shape = 0;
  run.Farms.resize(1);
  run.Farms[0].LayoutFile = "wf.qvl";
  run.Farms[0].UseSpecifiedGeom = 1;
  run.NoOfGroups = 1;
  // The other groups colour nothing (the sheet's store counts them all).
  run.Groups.fill({0, 0, 100, 0});
  // The colour value has red in its lowest byte, so 0x0000FF here is the 0xFF0000 that the drawn
  // image is checked for.
  run.Groups[0] = {1, 1000, 100, 0x0000FF};
  // Legend and circles are off, so nothing covers the cells whose colours are read.
  run.LegendShow = 0;
  run.CircleRadii.clear();
  run.DrawAtRadius = 0;
}

// The same hills and layout as in the test above, with a view that is really drawn. Program sets
// up document and view; ExpectRunRegion and ExpectResultDrawn then check where the run lies on the
// map and what colours its cells get.
class ZviRunShown : public ::testing::Test {
 protected:
  void SetUp() override {
    start = plat::CurrentFolder();
    project = zvitest::MakeProject(dir);
    const zvitest::Hills hills(5, 0, 0, 1200, 10, 60, 3);
    project->m_heightFiles = {zvitest::WriteHeightGrid(dir / "hills.gth", 0, 0, 25, 49, hills)};
    zvitest::WriteLayout(project.get(), dir / "wf.qvl", {{500, 520}, {560, 610}, {700, 650}});
    fs::last_write_time(dir / "wf.qvl", fs::file_time_type::clock::now() - std::chrono::hours(2));
    module = dir / "ZVI";
    fs::create_directories(module + "/Results");
    GetGlobalVars().SetFolder("Project", dir.Path());
    GetGlobalVars().SetFolder("Module", module);
    // The run names the layout as plain wf.qvl, so the current folder is set to the one that holds
    // it.
    plat::SetCurrentFolder(dir.Path());
  }
  void TearDown() override { plat::SetCurrentFolder(start); }

  // A document with its view on screen, its new-file dialog and sheet scripted, past the
  // start-up document.
  struct Program {
    // The document must exist before the view is added to it, and both before the first new
    // document, which reports to the view. That first call uses up the start-up case, so the next
    // OnNewDocument goes through the scripted dialog and sheet.
    explicit Program(CQVProject& project) : doc(project), view(project) {
      view.Create(nullptr, false);
      view.GetWidget()->resize(420, 420);
      doc.AddView(&view);
      doc.SetViewCalls(&view);
      // The document owns the dialog and the sheet; the plain pointers are kept so that a test can
      // script them after they are handed over.
      auto n = std::make_unique<qvtest::ScriptedNewDialog>();
      newDialog = n.get();
      doc.SetNewDialog(std::move(n));
      auto s = std::make_unique<ConfirmingSheet>();
      sheet = s.get();
      doc.SetSheet(std::move(s));
      EXPECT_TRUE(doc.OnNewDocument());
      view.OnInitialUpdate();
      // Only the result is drawn over the white map.
      view.m_nGridMode = 0;
      view.m_bShowMarkers = 0;
      view.m_bShowCircles = 0;
    }
    // The view is destroyed before the document, being declared after it, so it is taken off while
    // both still exist.
    ~Program() { doc.RemoveView(&view); }
    CQvSightR5Doc doc;
    CQvSightView view;
    qvtest::ScriptedNewDialog* newDialog = nullptr;
    ConfirmingSheet* sheet = nullptr;
  };

  // The view's map region is the run's display rectangle.
  static void ExpectRunRegion(CQvSightView& view, const CZVIData& run) {
    const CMapRegion& region = view.m_GridRegion;
    // The view has to use its own region, filled from the run, and not point at one held
    // elsewhere.
    EXPECT_EQ(view.m_pMapRegion, &region);
    EXPECT_EQ(region.GetXMin(), run.West);
    EXPECT_EQ(region.GetYMin(), run.South);
    EXPECT_EQ(region.GetXMax(), run.East);
    EXPECT_EQ(region.GetYMax(), run.North);
  }
  // The view drawn; every cell of the result grid at its centre: red where it counts a
  // turbine, white where none is seen. Returns the counted cells.
  static int ExpectResultDrawn(CQvSightView& view) {
    const plat::Rect client = view.GetClientRect();
    // The image has the size of the client area, so a device point is also a pixel position in it.
    QImage image(client.right - client.left, client.bottom - client.top, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::DC dc(&painter);
    // This sets the mapping that OnDraw draws with and that LPtoDP uses below to find the cells
    // again.
    view.OnPrepareDC(&dc, nullptr);
    view.OnDraw(&dc);
    const CZVIData& run = *view.GetRunData();
    CQvSightCalc& calc = view.GetCalc();
    // Cells are centred on the grid points, so the edge lies half a cell further out: 600 - 500 -
    // 25 = 75. Column 0 then has its centre at 75 + 0.5 * 50 = 100, column 1 at 150.
    const double west = run.CentreEast - run.RadiusCalc - run.Resolution / 2;
    const double south = run.CentreNorth - run.RadiusCalc - run.Resolution / 2;
    int counted = 0, wrong = 0;
    for (int32_t r = 1; r + 1 < calc.GetResultRows(); ++r)
      for (int32_t c = 1; c + 1 < calc.GetResultColumns(); ++c) {
        const double east = west + (c + 0.5) * run.Resolution;
        const double north = south + (r + 0.5) * run.Resolution;
        // Centres on the border count as outside, since a pixel there may or may not be covered by
        // the drawing.
        if (east <= run.West || east >= run.East || north <= run.South || north >= run.North)
          continue;
        int32_t lx = 0, ly = 0;
        // Two steps lead to the pixel: from map coordinates to logical ones through the region,
        // then to device points through the prepared mapping.
        view.m_GridRegion.ToLogical(east, north, lx, ly);
        const plat::Point p = dc.Map().LPtoDP(plat::Point{lx, ly});
        if (!image.rect().contains(p.x, p.y)) continue;
        // The mask removes the alpha byte, which an RGB32 image reports as 0xFF.
        const QRgb got = image.pixel(p.x, p.y) & 0xFFFFFF;
        const QRgb want = calc.GetResult(c, r) > 0 ? 0xFF0000 : 0xFFFFFF;
        if (calc.GetResult(c, r) > 0) ++counted;
        // The counter goes up for every wrong cell, but only the first four are printed, so a
        // failed picture does not flood the log.
        if (got != want && ++wrong < 5)
          ADD_FAILURE() << "cell " << c << "," << r << " got " << std::hex << got << " want "
                        << want;
      }
    EXPECT_EQ(wrong, 0);
    // The caller asks for more than 0, because a white picture of a result without any counted
    // cell would otherwise pass.
    return counted;
  }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, module;
  std::unique_ptr<CQVProject> project;
  plat::ScopedScriptedMessages messages;
};

TEST_F(ZviRunShown, ANewRunIsCalculatedAndDrawnOverItsRegion) {
  Program p(*project);
  p.newDialog->reply.name = "NEW1";
  p.newDialog->reply.title = "New run";
  p.sheet->edit = [](CZVIData& run) {
    SetRunOverHills(run);
    return true;
  };
  // The run file is expected right after this call, before anything is calculated.
  ASSERT_TRUE(p.doc.OnNewDocument());
  ASSERT_TRUE(p.doc.IsRunOpen());
  EXPECT_TRUE(plat::IsPlainFile(module + "/NEW1.QVZ"));
  ASSERT_EQ(p.view.GetRunData(), &p.doc.GetRunData());
  ExpectRunRegion(p.view, p.doc.GetRunData());
  p.view.OnCalculateZVI();
  ASSERT_TRUE(p.view.IsZVILoaded()) << ::testing::PrintToString(messages->Texts());
  EXPECT_TRUE(plat::IsPlainFile(module + "/Results/NEW1.ZVI"));
  EXPECT_GT(ExpectResultDrawn(p.view), 0);
}

TEST_F(ZviRunShown, AnOpenedRunTakesItsRegionAndItsCalculationIsDrawn) {
  {
    // Saved and gone before the program starts, so the document knows the run from its file alone.
    CZVIData run(project.get());
    run.SetProjectName(project->GetProjectName());
    SetRunOverHills(run);
    ASSERT_TRUE(run.OnSaveDocument(module + "/RUN2.QVZ", true));
  }
  Program p(*project);
  // The empty start-up view: the 1000 m square.
  EXPECT_EQ(p.view.GetRunData(), nullptr);
  EXPECT_EQ(p.view.m_GridRegion.GetXMax(), 1000);
  ASSERT_TRUE(p.doc.OnOpenDocument(module + "/RUN2.QVZ"));
  ASSERT_EQ(p.view.GetRunData(), &p.doc.GetRunData());
  ExpectRunRegion(p.view, p.doc.GetRunData());
  p.view.OnCalculateZVI();
  ASSERT_TRUE(p.view.IsZVILoaded()) << ::testing::PrintToString(messages->Texts());
  EXPECT_GT(ExpectResultDrawn(p.view), 0);
  // Closed, the view lets go of the run and its region.
  ASSERT_TRUE(p.doc.OnFileClose());
  EXPECT_EQ(p.view.GetRunData(), nullptr);
  // With the run open this edge was at 1100, so 1000 shows that the region has gone back to the
  // empty view's square.
  EXPECT_EQ(p.view.m_GridRegion.GetXMax(), 1000);
}

}  // namespace
