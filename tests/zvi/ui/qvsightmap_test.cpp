// The ZVI map over a run whose stored ".ZVI" holds a known pattern: the display drawn
// through the view against a colouring worked out here from the file's own bytes, and
// the exclusion zones edited with mouse events on the view's surface (digitised, exported
// and appended, refused, dragged, raised and deleted), with what each edit leaves of the
// stored results.
#include "zvi/ui/qvsightview.h"

#include "zvi/ui/qvsightr5doc.h"
#include "zvi/zvidata.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"
#include "terrain/grids/griddata.h"
#include "tests/radar/ui/map/echomapmouse.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/zvi/sightfixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// No channel is zero, so a colour ANDed with it still shows: red 0xFF0000 becomes 0xC80000, while
// white leaves the background as it is.
constexpr uint32_t kBackground = 0xC8E6FA;  // 0xRRGGBB, a pale blue with every channel set

// The stored grid as this test reads it: the 256-byte header's record layout and sizes,
// then one record of little-endian int16 values per row from the south.
struct StoredGrid {
  // Cells lie row after row from the south, so row r starts at r * nx. Nothing is range-checked:
  // callers keep c below nx and r below ny.
  int32_t nx = 0, ny = 0;
  std::vector<int16_t> cells;
  int16_t At(int32_t c, int32_t r) const { return cells[size_t(r) * nx + c]; }
};

// Reads the bytes without CGridData, so the check does not lean on the class that wrote them. A
// file shorter than its header, or one that ends inside the cells, gives a grid with nx and ny of
// 0, which the size checks in the caller catch.
StoredGrid ReadStoredGrid(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  StoredGrid g;
  if (bytes.size() < 256) return g;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    // Going from the highest byte down puts the first byte lowest: 15 00 00 00 in hex reads as 21.
    for (int k = 3; k >= 0; --k) v = v << 8 | bytes[at + size_t(k)];
    return v;
  };
  // The record length is taken from the file rather than worked out as 2 * nx, so rows padded to a
  // longer record are still found.
  const uint32_t header = u32(116), record = u32(120);
  g.nx = int32_t(u32(168)), g.ny = int32_t(u32(172));
  for (int32_t r = 0; r < g.ny; ++r)
    for (int32_t c = 0; c < g.nx; ++c) {
      const size_t at = header + size_t(r) * record + size_t(c) * 2;
      // Tests the second byte of the cell, since both are read on the next line.
      if (at + 1 >= bytes.size()) return {};
      g.cells.push_back(int16_t(bytes[at] | bytes[at + 1] << 8));
    }
  return g;
}

// The pattern: blocks of 3 x 3 cells counting 0 to 4.
int16_t Pattern(int c, int r) { return int16_t((c / 3 + r / 3) % 5); }

// SetUp puts a project on disk and joins a document to a view; a test then calls WriteAndOpen to
// get a run with a shown result. Messages, file choices and menus are scripted for the whole test,
// so an answer has to be queued before the action that asks for it.
class ZviMap : public ::testing::Test {
 protected:
  void SetUp() override {
    // Put back in TearDown, which runs before the members, and with them the temporary folder, are
    // destroyed.
    start = plat::CurrentFolder();
    project = zvitest::MakeProject(dir);
    const zvitest::Hills hills(5, 0, 0, 1200, 10, 60, 3);
    project->m_heightFiles = {zvitest::WriteHeightGrid(dir / "hills.gth", 0, 0, 25, 49, hills)};
    zvitest::WriteLayout(project.get(), dir / "wf.qvl", {{500, 520}, {560, 610}, {700, 650}});
    // Dates the layout well before the result that WriteAndOpen writes later, so their order does
    // not hang on the resolution of file times.
    fs::last_write_time(dir / "wf.qvl", fs::file_time_type::clock::now() - std::chrono::hours(2));
    module = dir / "ZVI";
    // WriteAndOpen creates its grid and the copy in here, so the folder must exist first.
    fs::create_directories(module + "/Results");
    GetGlobalVars().SetFolder("Project", dir.Path());
    GetGlobalVars().SetFolder("Module", module);
    runPath = module + "/RUN1.QVZ";
    resultPath = module + "/Results/RUN1.ZVI";
    copyPath = module + "/Results/RUN1.Z00";
    doc = std::make_unique<CQvSightR5Doc>(*project);
    view = std::make_unique<CQvSightView>(*project);
    view->Create(nullptr, false);
    view->GetWidget()->resize(520, 440);
    doc->AddView(view.get());
    doc->SetViewCalls(view.get());
    ASSERT_TRUE(doc->OnNewDocument());
    // Takes the menu choices in order. With the queue empty it returns 0, no choice, so a menu a
    // test did not plan for closes instead of waiting.
    view->SetMenuChoice([this] {
      if (choices.empty()) return 0;
      const int id = choices.front();
      choices.pop_front();
      return id;
    });
  }
  void TearDown() override {
    // The view leaves the document before either is destroyed. Both were built on the project,
    // which is declared ahead of them and therefore outlives them.
    doc->RemoveView(view.get());
    view.reset();
    doc.reset();
    plat::SetCurrentFolder(start);
  }

  // The run file with one square zone, its ".ZVI" of the pattern and its ".Z00" copy,
  // then opened: the stored result is shown.
  void WriteAndOpen(int32_t excBoundary) {
    {
      // The ASSERT macros used here return from the function, so it has to stay void. The inner
      // block ends this run's life before the document opens the file it saved.
      CZVIData run(project.get());
      run.SetProjectName(project->GetProjectName());
      run.CentreEast = run.CentreNorth = 600;
      run.Radius = run.RadiusCalc = 500, run.Resolution = 50, run.HeightResolution = 25;
      // The square is the centre 600 plus and minus the radius 500. At 50 m that is 1000 / 50 + 1
      // = 21 points a side, the size of the grid written below.
      run.West = run.South = 100, run.East = run.North = 1100;
      run.Shape = 0;
      run.Farms.resize(1);
      run.Farms[0].LayoutFile = "wf.qvl";
      run.Farms[0].UseSpecifiedGeom = 1;
      run.NoOfGroups = 4;
      run.Groups[0] = {1, 1, 100, 0x0000FF};
      run.Groups[1] = {2, 2, 60, 0x00FF00};
      run.Groups[2] = {3, 4, 30, 0xFF0000};
      run.Groups[3] = {4, 4, 100, 0x00FFFF};  // later than group 3: takes the 4s
      run.LegendShow = 0;
      run.CircleRadii.clear();
      run.DrawAtRadius = 0;
      // With 0 the zones do not count in the run and editing them leaves the result alone; the
      // other values used in these tests make an edit drop it.
      run.ExcBoundary = excBoundary;
      run.PrepareZoneSet();
      // The second value, 20, is the zone's height. Five points make a square because the last
      // repeats the first.
      auto zone = std::make_unique<CMapContour>(0.0, 20.0, 5, CMapConList::ctRegion);
      zone->AllocatePoints();
      zone->m_Eastings = {300, 450, 450, 300, 300};
      zone->m_Northings = {300, 300, 450, 450, 300};
      // The extents come from the coordinates, so this follows their filling.
      zone->CalcExtents();
      // The list takes ownership; zone is null from here on.
      run.m_Zones.AddContour(std::move(zone));
      run.UpdateZoneExtents();
      ASSERT_TRUE(run.OnSaveDocument(runPath, true));
    }
    CGridData g;
    ASSERT_TRUE(g.CreateGridVersion(1, resultPath, "ZVI1", 2, 21, 21, 1));
    g.SetXYZGrid(100, 100, 1, 1100, 1100, 1, 50, 50, 1, 21, 21, 1, 1);
    for (int r = 0; r < 21; ++r) {
      int16_t row[21];
      for (int c = 0; c < 21; ++c) row[c] = Pattern(c, r);
      // WriteRow counts rows from 1, Pattern from 0, with row 0 the southernmost.
      g.WriteRow(r + 1, row);
    }
    g.SetModified();
    ASSERT_TRUE(g.CloseGrid(true));
    // The copy is of the run file, not of the grid, and is made after the save so that the two are
    // identical when the document opens the run.
    fs::copy_file(runPath, copyPath, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(doc->OnOpenDocument(runPath));
    ASSERT_TRUE(view->IsZVILoaded()) << ::testing::PrintToString(messages->Texts());
    view->OnInitialUpdate();
    // Grid, markers and circles are switched off so that they do not draw over the pixels compared
    // with the cell colours.
    view->m_nGridMode = 0;
    view->m_bShowMarkers = 0;
    view->m_bShowCircles = 0;
    // Messages from opening are dropped, so a test counts only those its own actions raise.
    messages->Clear();
  }
  CZVIData& Run() { return doc->GetRunData(); }

  // Draws the view into an image of the client's size, already filled with the background because
  // the result is combined with what lies beneath it. The mapping is copied after drawing, so a
  // caller can turn pixels back into metres exactly as they were drawn. Format_RGB32 keeps 0xFF in
  // the top byte, which readers mask off.
  QImage Paint(plat::Mapping* mapping = nullptr) {
    const plat::Rect client = view->GetClientRect();
    QImage image(client.right - client.left, client.bottom - client.top, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(kBackground));
    QPainter painter(&image);
    plat::DC dc(&painter);
    view->OnPrepareDC(&dc, nullptr);
    view->OnDraw(&dc);
    if (mapping) *mapping = dc.Map();
    return image;
  }
  // Map metres of a device point under a mapping.
  void ToMap(const plat::Mapping& m, double px, double py, double& east, double& north) const {
    // Device coordinates are cut to whole pixels before they are mapped to logical units, then
    // scaled to metres and shifted by the region's origin.
    const plat::Point lp = m.DPtoLP(plat::Point{int(px), int(py)});
    const CMapRegion& region = view->m_GridRegion;
    east = lp.x * region.GetMetresPerUnit() + region.GetOriginX();
    north = lp.y * region.GetMetresPerUnit() + region.GetOriginY();
  }
  plat::Point Device(double east, double north) { return echotest::DeviceOf(*view, east, north); }
  void Send(QEvent::Type type, plat::Point p, Qt::MouseButton button,
            Qt::KeyboardModifiers keys = Qt::NoModifier) {
    echotest::SendMouse(*view, type, p, button, keys);
  }
  void Click(plat::Point p, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers keys = Qt::NoModifier) {
    echotest::ClickAt(*view, p, button, keys);
  }
  // Call it before the click that brings up the height dialog.
  static void AnswerHeight(const char* height) {
    echotest::AnswerZoneHeight("Exclusion Zone Height", height);
  }
  // A closed square contour set of the kinds, in the suite's own format.
  std::string WriteContours(const std::string& name, int32_t dataType, int32_t contourType,
                            double height) {
    // The square from 700 to 900 lies clear of the zone at 300 to 450 that WriteAndOpen makes. The
    // height goes in the second value, and 0 gives a zone without height.
    CMapConList set;
    set.m_nDataType = dataType;
    set.m_nContourType = contourType;
    auto c = std::make_unique<CMapContour>(0.0, height, 5, contourType);
    c->AllocatePoints();
    c->m_Eastings = {700, 900, 900, 700, 700};
    c->m_Northings = {700, 700, 900, 900, 700};
    c->CalcExtents();
    set.AddContour(std::move(c));
    // The set has extents of its own besides those of the contour, filled in by hand here.
    set.m_nWest = 700, set.m_nEast = 900, set.m_nSouth = 700, set.m_nNorth = 900;
    const std::string path = dir / name;
    // ASSERT macros cannot be used in a function that returns a value, hence EXPECT.
    EXPECT_EQ(set.WriteFile(path, CMapConList::fmtOwn, 0), 1);
    return path;
  }
  void ClearZones() {
    // References to zones taken earlier must not be used after this. The list's data type stays as
    // it was.
    Run().m_Zones.m_Contours.clear();
    Run().UpdateZoneExtents();
  }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, module, runPath, resultPath, copyPath;
  std::unique_ptr<CQVProject> project;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  std::unique_ptr<CQvSightR5Doc> doc;
  std::unique_ptr<CQvSightView> view;
  // Used up from the front by the menu function installed in SetUp.
  std::deque<int> choices;
};

// The colour of a cell as the run shows it, worked out here; white for none.
uint32_t CellColour(const CZVIData& r, const StoredGrid& g, int32_t c, int32_t row) {
  const int32_t v = g.At(c, row);
  int found = -1;
  // The search runs to the end, so the last matching group wins: a count of 4 fits both 3 to 4 and
  // 4 to 4 and takes the later one's colour. A count of 0 fits none of the groups.
  for (int k = 0; k < r.NoOfGroups; ++k)
    if (r.Groups[k].To > 0 && r.Groups[k].From <= v && v <= r.Groups[k].To) found = k;
  if (found < 0) return 0xFFFFFF;
  // Offsets in cells from the middle one: 21 / 2 = 10, so they run from -10 to 10.
  const int64_t dc = c - g.nx / 2, dr = row - g.ny / 2;
  const int64_t rho = r.Radius;
  if (r.Shape == 1) {
    // The circle's diameter in cells. For radius 500 and resolution 50 it is 1001 / 50 + 1 = 21,
    // and 21 * 21 / 4 = 110: the offset (10, 3) with 109 is inside, (10, 4) with 116 outside.
    const int64_t a = (2 * rho + 1) / r.Resolution + 1;
    if (dc * dc + dr * dr > a * a / 4) return 0xFFFFFF;
  }
  const CZVICountGroup& grp = r.Groups[found];
  int32_t fade = 0;
  if (r.Decay > 0) {
    const double d = std::sqrt(double(dc * dc + dr * dr)) * r.Resolution;
    // The fade grows in proportion to distance and stays at Decay from the radius outwards. With
    // Decay 40, a cell 5 columns from the middle is 250 m away and fades by 40 * 250 / 500 = 20
    // percent. The comparison also keeps a radius of 0 from being divided by.
    fade = d < rho ? int32_t(r.Decay * d / rho) : r.Decay;
  }
  uint32_t out = 0;
  // Red sits in the low byte of the group colour and in the high byte of the result, so the two
  // shifts run in opposite directions: 0x0000FF comes out as 0xFF0000.
  for (int shift = 16; shift >= 0; shift -= 8) {  // 0x00BBGGRR in, 0xRRGGBB out
    const int32_t ch = int32_t((grp.Colour >> (16 - shift)) & 0xFF);
    // Lightening and fading are two separate integer steps, each cutting its fraction, and merging
    // them could change the last digit. A channel of 0 at intensity 60 gives 255 - 153 = 102; a
    // fade of 20 then makes it (8160 + 5100) / 100 = 132.
    const int32_t lit = 255 - (255 - ch) * grp.Intensity / 100;
    out |= uint32_t((lit * (100 - fade) + 255 * fade) / 100) << shift;
  }
  return out;
}

// Every pixel is mapped back to metres and sorted into outside the region, inside it, or too near
// its edge to judge. Outside must be plain background; inside must equal the cell's colour ANDed
// with the background.
TEST_F(ZviMap, TheStoredResultIsColouredOverTheBackgroundByAnd) {
  WriteAndOpen(3);
  const StoredGrid stored = ReadStoredGrid(resultPath);
  ASSERT_EQ(stored.nx, 21);
  ASSERT_EQ(stored.ny, 21);
  const struct {
    const char* name;
    int32_t shape, decay;
  } cases[] = {{"square", 0, 0}, {"circular", 1, 0}, {"circular faded", 1, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CZVIData& r = Run();
    // Shape and decay are changed on the open run without reopening it, so each Paint has to draw
    // from their present values.
    r.Shape = c.shape;
    r.Decay = c.decay;
    plat::Mapping m;
    const QImage image = Paint(&m);
    // Cells are centred on the grid points, so the first begins half a cell before the region: 600
    // - 500 - 25 = 75, and column 0 covers 75 to 125.
    const double west = r.CentreEast - r.RadiusCalc - r.Resolution / 2;
    const double south = r.CentreNorth - r.RadiusCalc - r.Resolution / 2;
    double e0, n0, e1, n1;
    ToMap(m, 0, 0, e0, n0);
    ToMap(m, 10, 10, e1, n1);
    // Measured over ten pixels to even out the rounding to whole logical units.
    const double perPixel = std::abs(e1 - e0) / 10;
    ASSERT_GT(perPixel, 0);
    // A pixel under 6.25 m means more than eight to a 50 m cell, which leaves some in the middle
    // once 2.5 are dropped at each border.
    ASSERT_LT(perPixel, r.Resolution / 8.0);
    const double margin = 2.5 * perPixel;
    int64_t compared = 0, outside = 0, coloured = 0, wrong = 0;
    for (int py = 0; py < image.height(); ++py)
      for (int px = 0; px < image.width(); ++px) {
        double east, north;
        ToMap(m, px, py, east, north);
        const QRgb got = image.pixel(px, py) & 0xFFFFFF;
        const bool inRegion = east > r.West + margin && east < r.East - margin &&
                              north > r.South + margin && north < r.North - margin;
        // Not simply the opposite of inRegion: pixels within the margin of the region's edge are
        // neither, and are skipped.
        const bool offRegion = east < r.West - margin || east > r.East + margin ||
                               north < r.South - margin || north > r.North + margin;
        if (offRegion) {
          ++outside;
          if (got != kBackground) ++wrong;
          continue;
        }
        if (!inRegion) continue;
        const double fc = (east - west) / r.Resolution, fr = (north - south) / r.Resolution;
        // Floor, not a plain cast, so that a place just west or south of the grid gives -1 and not
        // cell 0.
        const int32_t col = int32_t(std::floor(fc)), row = int32_t(std::floor(fr));
        // Away from cell borders only: the image samples the cells at its own pixels.
        if ((fc - col) * r.Resolution < margin || (col + 1 - fc) * r.Resolution < margin ||
            (fr - row) * r.Resolution < margin || (row + 1 - fr) * r.Resolution < margin)
          continue;
        uint32_t want = 0xFFFFFF;
        if (col >= 0 && col < stored.nx && row >= 0 && row < stored.ny)
          want = CellColour(r, stored, col, row);
        // Counted before the AND, after which an uncoloured cell is no longer white.
        if (want != 0xFFFFFF) ++coloured;
        want &= kBackground;
        ++compared;
        // Each mismatch raises wrong, but the message is written only while fewer than five have
        // been counted, to keep a failing run readable.
        if (got != want && wrong++ < 5)
          ADD_FAILURE() << "pixel " << px << "," << py << " cell " << col << "," << row
                        << std::hex << " got " << got << " want " << want;
      }
    EXPECT_EQ(wrong, 0);
    // These minimums stop the test from passing when hardly anything was compared, as with an
    // empty drawing.
    EXPECT_GT(compared, 20000);
    EXPECT_GT(outside, 1000);
    EXPECT_GT(coloured, compared / 4);
  }
}

TEST_F(ZviMap, AZoneDigitisedWithThreeClicksExportsAndAppendsIntoAnEmptyList) {
  WriteAndOpen(3);
  ClearZones();
  view->OnDigitiseZones();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("You can now add exclusion zones.\n\n", 0), 0u);
  EXPECT_NE(messages->Texts()[0].find("start, end and close exclusion zones.\n"), std::string::npos);
  EXPECT_EQ(Run().m_Zones.m_nDataType, CMapConList::dtBoundary);
  EXPECT_TRUE(view->m_bDigitising);
  EXPECT_FALSE(view->m_bShowZVI);
  QWidget* surface = static_cast<QAbstractScrollArea*>(view->GetWidget())->viewport();
  ASSERT_TRUE(view->OnSetCursor());
  EXPECT_EQ(surface->cursor().shape(), Qt::CrossCursor);
  // Again while digitising: how to finish.
  messages->Clear();
  view->OnDigitiseZones();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Click the right button and select exit to finish");
  // A zone closed right after New has no points and is not kept.
  choices = {CQvEchoMapView::ID_NEW_ZONE};
  // The click opens the menu, New takes the choice queued above, and the dialog it brings up takes
  // this height.
  AnswerHeight("10");
  Click(Device(500, 500));
  ASSERT_TRUE(view->IsZoneOpen());
  // Closing a zone shows the menu again, so a second choice, 0, is queued to dismiss it.
  choices = {CQvEchoMapView::ID_CLOSE_ZONE, 0};
  Click(Device(500, 500), Qt::RightButton);
  EXPECT_FALSE(view->IsZoneOpen());
  EXPECT_EQ(Run().m_Zones.GetCount(), 0);
  // No zone open: a left click shows the menu, whose New asks for the height.
  choices = {CQvEchoMapView::ID_NEW_ZONE};
  AnswerHeight("35.5");
  Click(Device(500, 500));
  ASSERT_TRUE(view->IsZoneOpen());
  const double e[3] = {500, 800, 650}, n[3] = {500, 520, 850};
  for (int k = 0; k < 3; ++k) Click(Device(e[k], n[k]));
  ASSERT_EQ(view->DigitisedPoints().Count(), 3);
  // Close and save shows the menu again; a right press elsewhere closes it and, passed on
  // to the view as X11 does, opens it at its own point, where Exit is chosen.
  std::vector<plat::Point> shownAt;
  int menus = 0;
  // Replaces the queue from SetUp. It holds references to locals, so no menu may be shown once
  // this test's body has ended. The second call presses the right button while its own menu is
  // still up, which is why the view has to cope with being re-entered and show a third menu
  // afterwards.
  view->SetMenuChoice([&] {
    shownAt.push_back(view->MenuPoint());
    switch (menus++) {
      case 0: return int(CQvEchoMapView::ID_CLOSE_ZONE);
      case 1: view->OnRButtonDown(Device(700, 700)); return 0;
      default: return int(CQvEchoMapView::ID_EXIT_ZONES);
    }
  });
  Click(Device(600, 600), Qt::RightButton);
  ASSERT_EQ(shownAt.size(), 3u);
  EXPECT_EQ(shownAt[2], Device(700, 700));
  EXPECT_FALSE(view->m_bDigitising);
  EXPECT_TRUE(view->m_bShowZVI);
  ASSERT_TRUE(view->OnSetCursor());
  EXPECT_EQ(surface->cursor().shape(), Qt::ArrowCursor);
  view->m_bZoomMode = 1;
  ASSERT_TRUE(view->OnSetCursor());
  EXPECT_EQ(surface->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(surface->cursor().hotSpot(), QPoint(11, 11));
  view->m_bZoomMode = 0;
  ASSERT_EQ(Run().m_Zones.GetCount(), 1);
  EXPECT_EQ(Run().NoOfExcZones, 1);
  const CMapContour& zone = *Run().m_Zones.GetContour(0);
  // Three clicks and a closing point that repeats the first.
  ASSERT_EQ(zone.m_nPoints, 4);
  EXPECT_EQ(zone.m_Eastings[3], zone.m_Eastings[0]);
  EXPECT_EQ(zone.m_Northings[3], zone.m_Northings[0]);
  // Clicks fall on whole pixels, so the metres come back only to within a pixel or so.
  EXPECT_NEAR(zone.m_Eastings[1], 800, 5);
  EXPECT_NEAR(zone.m_Northings[2], 850, 5);
  EXPECT_DOUBLE_EQ(zone.m_dValue, 0);  // the height is the second value
  EXPECT_DOUBLE_EQ(zone.m_dValue2, 35.5);
  EXPECT_TRUE(doc->IsModified());
  // Exit needs a recalculation: the stored result has gone with its copy.
  EXPECT_FALSE(view->IsZVILoaded());
  EXPECT_FALSE(plat::PathExists(copyPath));

  const std::string path = dir / "zones.ctb";
  files->QueueAnswer(path);
  // Written to a file and read back into an emptied list, the zone must return with its four
  // points and its height.
  doc->OnExportExclusionZones();
  ClearZones();
  Run().m_Zones.m_nDataType = CMapConList::dtHeight;  // an empty list of any kind
  messages->Clear();
  files->QueueAnswer(path);
  view->OnAppendZonesFromFile();
  // The text is streamed only if the check fails, and then there is one to read.
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_EQ(files->Requests().back().filter, "Quorvane boundary file (*.CTB)|*.CTB||");
  ASSERT_EQ(Run().m_Zones.GetCount(), 1);
  EXPECT_EQ(Run().NoOfExcZones, 1);
  EXPECT_EQ(Run().m_Zones.m_nDataType, CMapConList::dtBoundary);
  EXPECT_EQ(Run().m_Zones.GetContour(0)->m_nPoints, 4);
  EXPECT_DOUBLE_EQ(Run().m_Zones.GetContour(0)->m_dValue2, 35.5);
}

// The data type is judged before the contour type: height contours fail on both counts and get the
// first message, while boundary lines get the second. Roughness and feature regions are accepted
// and leave the list as boundary data.
TEST_F(ZviMap, OnlyBoundaryLikeRegionFilesAppendAsZones) {
  WriteAndOpen(3);
  const struct {
    const char* name;
    int32_t dataType, contourType;
    bool empty;
    const char* message;  // null: appended
  } cases[] = {
      {"height contours", CMapConList::dtHeight, CMapConList::ctNormal, false,
       "The file being appended is not an exclusion zone file."},
      {"height contours, empty list", CMapConList::dtHeight, CMapConList::ctNormal, true,
       "The file being appended is not an exclusion zone file."},
      {"height regions", CMapConList::dtHeight, CMapConList::ctRegion, true,
       "The file being appended is not an exclusion zone file."},
      {"boundary lines", CMapConList::dtBoundary, CMapConList::ctNormal, false,
       "The file being appended is not of region contour type."},
      {"roughness regions", CMapConList::dtRoughness, CMapConList::ctRegion, false, nullptr},
      {"feature regions", CMapConList::dtFeature, CMapConList::ctRegion, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.empty) ClearZones();
    // Read afresh because the list carries over from case to case unless the case empties it.
    const int32_t before = Run().m_Zones.GetCount();
    const std::string path = WriteContours("kind.ctb", c.dataType, c.contourType, 15);
    messages->Clear();
    files->QueueAnswer(path);
    view->OnAppendZonesFromFile();
    if (c.message) {
      ASSERT_EQ(messages->Texts().size(), 1u);
      EXPECT_EQ(messages->Texts()[0], c.message);
      EXPECT_EQ(Run().m_Zones.GetCount(), before);
    } else {
      EXPECT_TRUE(messages->Texts().empty());
      EXPECT_EQ(Run().m_Zones.GetCount(), before + 1);
      EXPECT_EQ(Run().m_Zones.m_nDataType, CMapConList::dtBoundary);
    }
    EXPECT_EQ(Run().NoOfExcZones, Run().m_Zones.GetCount());
  }
  // Zones without height: one height given to all of them.
  const std::string flat = WriteContours("flat.ctb", CMapConList::dtBoundary, CMapConList::ctRegion, 0);
  // Only the flat zone is counted in the message; those appended above have a height of 15.
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);
  AnswerHeight("12.3456");
  ASSERT_TRUE(view->AppendZonesFrom(flat));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "1 exclusion zones have zero height.\n\n"
            "Do you want to specify a height for all these zones?.");
  // Appended zones go to the end of the list.
  const CMapContour& last = *Run().m_Zones.GetContour(size_t(Run().m_Zones.GetCount() - 1));
  // The typed 12.3456 loses its last digit without rounding, which would have given 12.346.
  EXPECT_DOUBLE_EQ(last.m_dValue2, 12.345);
  EXPECT_DOUBLE_EQ(last.m_dValue, 0);
}

// Each kind of edit is made twice, once with zones counting in the run and once with ExcBoundary
// 0, where the result must stay.
TEST_F(ZviMap, ZoneEditsAfterARunDropTheResultOnlyWhileZonesCount) {
  enum Edit { Delete, Height, Drag, Append };
  const struct {
    Edit edit;
    int32_t excBoundary;
    bool kept;
  } cases[] = {{Delete, 3, false}, {Height, 1, false}, {Drag, 3, false}, {Append, 2, false},
               {Delete, 0, true},  {Height, 0, true},  {Drag, 0, true},  {Append, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "edit " << c.edit << " ExcBoundary " << c.excBoundary);
    // Writes run, result and copy anew, so a copy dropped by the previous case is back.
    WriteAndOpen(c.excBoundary);
    ASSERT_TRUE(plat::IsPlainFile(copyPath));
    ASSERT_EQ(Run().m_Zones.GetCount(), 1);
    view->m_bShowZones = 1;
    // Refers to a contour the run's list owns. After OnDeleteZone it no longer exists, so the
    // Delete case compares its address beforehand and does not touch it again.
    CMapContour& zone = *Run().m_Zones.GetContour(0);
    const plat::Point vertex = Device(zone.m_Eastings[0], zone.m_Northings[0]);
    switch (c.edit) {
      case Delete:
        Click(vertex);
        ASSERT_EQ(view->GetSelectedZone(), &zone);
        view->OnDeleteZone();
        // The only zone gone: nothing selected, no zone counted.
        EXPECT_EQ(view->GetSelectedZone(), nullptr);
        EXPECT_EQ(Run().NoOfExcZones, 0);
        break;
      case Height:
        Click(vertex);
        ASSERT_EQ(view->GetSelectedZone(), &zone);
        AnswerHeight("77");
        Click(vertex, Qt::RightButton);
        EXPECT_DOUBLE_EQ(zone.m_dValue2, 77);
        EXPECT_EQ(view->GetSelectedZone(), &zone);
        break;
      case Drag: {
        Send(QEvent::MouseButtonPress, vertex, Qt::LeftButton, Qt::ShiftModifier);
        // Device y grows downwards, so 10 pixels less moves the vertex north.
        Send(QEvent::MouseButtonRelease, {vertex.x + 20, vertex.y - 10}, Qt::LeftButton,
             Qt::ShiftModifier);
        // The first vertex takes the closing one with it.
        EXPECT_GT(zone.m_Eastings[0], 300 + 20);
        EXPECT_GT(zone.m_Northings[0], 300 + 10);
        EXPECT_EQ(zone.m_Eastings[4], zone.m_Eastings[0]);
        EXPECT_EQ(zone.m_Northings[4], zone.m_Northings[0]);
        // The extents must follow the drag: the east side stays at 450 unless the vertex has
        // passed it.
        EXPECT_EQ(zone.m_dMaxEasting, std::max(450.0, zone.m_Eastings[0]));
        break;
      }
      case Append:
        // The zone has a height of 9, so there is no question about zero heights to answer.
        ASSERT_TRUE(view->AppendZonesFrom(
            WriteContours("more.ctb", CMapConList::dtBoundary, CMapConList::ctRegion, 9)));
        EXPECT_EQ(Run().NoOfExcZones, 2);
        break;
    }
    EXPECT_TRUE(doc->IsModified());
    // Dropping the result removes the copy and unloads the display, while the ".ZVI" itself stays
    // on disk in either case.
    EXPECT_EQ(plat::IsPlainFile(copyPath), c.kept);
    EXPECT_EQ(view->IsZVILoaded(), c.kept);
    EXPECT_TRUE(plat::IsPlainFile(resultPath));
  }
}

}  // namespace

namespace {

TEST_F(ZviMap, TheLegendMovedIsKeptInTheRunFileAndExportsBesideTheMap) {
  WriteAndOpen(3);
  CZVIData& r = Run();
  r.LegendShow = 1;
  r.LegendWest = 150, r.LegendNorth = 1050;
  const int16_t version = r.m_header.Version;
  // Drawing builds the legend's bitmap and sets its rectangle, both needed below.
  Paint();
  CQvSightLegend& legend = view->GetLegend();
  ASSERT_FALSE(legend.m_Bitmap.IsNull());
  const plat::Rect before = legend.m_rect;
  // The legend is moved by hand first and OnLegendMoved is then given the old rectangle, as after
  // a finished drag.
  legend.m_rect = plat::Rect{before.left + 60, before.top + 40, before.right + 60, before.bottom + 40};
  view->OnLegendMoved(before);
  EXPECT_TRUE(doc->IsModified());
  // Sixty pixels right must come to over 100 m east, and forty down to over 50 m south.
  EXPECT_GT(r.LegendWest, 150 + 100);
  EXPECT_LT(r.LegendNorth, 1050 - 50);
  // The run file took the new place at once, its revision unchanged.
  CZVIData back(project.get());
  // A second run object reads the file, so the values compared come from disk and not from the
  // open document.
  ASSERT_TRUE(back.OnOpenDocument(runPath));
  EXPECT_EQ(back.LegendWest, r.LegendWest);
  EXPECT_EQ(back.LegendNorth, r.LegendNorth);
  EXPECT_EQ(back.m_header.Version, version);
  EXPECT_EQ(r.GetPathName(), runPath);

  const std::string map = dir / "map.png";
  ASSERT_TRUE(view->ExportMapTo(map, false, true));
  EXPECT_TRUE(plat::IsPlainFile(map));
  EXPECT_TRUE(plat::IsPlainFile(dir / "mapLeg.png"));
  // Exporting the legend to its own file must not leave it switched off in the view.
  EXPECT_EQ(r.LegendShow, 1);
}

}  // namespace
