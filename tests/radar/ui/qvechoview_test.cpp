// The radar view over the calculated sample run: the ceiling image through the view
// against a colouring computed here from the lattice, the toggles, the status panes and
// the legend's place; and the view beside its document, holding the run that is open.
#include "radar/ui/qvechoview.h"

#include "radar/radardata.h"
#include "radar/samplerun.h"
#include "radar/ui/qvechor5doc.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "foundation/globalvars.h"
#include "mapview/ui/section/sectiondlg.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapcontour.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

class RadarView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteSampleProject(dir.Path()));
    ASSERT_TRUE(WriteSampleRadarRun(dir.Path()));
    ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    run = std::make_unique<CRadarData>(&project);
    ASSERT_TRUE(run->OnOpenDocument(dir / "Sample/Radar/SMP01.QVD"));
    // Overlapping bands: 40 m lies in both, and is drawn in the later one.
    run->NoOfCeilings = 3;
    const int32_t from[3] = {0, 20, 40}, to[3] = {40, 60, 3000};
    const uint32_t colour[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    const int32_t intensity[3] = {100, 50, 70};
    for (int b = 0; b < 3; ++b) {
      run->CeilingFrom[b] = from[b], run->CeilingTo[b] = to[b];
      run->CeilingColour[b] = colour[b], run->CeilingIntensity[b] = intensity[b];
    }
    run->NoOfCircles = 0;
    run->DrawRadius = 0;
    run->LegendShow = 0;
    view.Create(nullptr, false);
    view.GetWidget()->resize(420, 320);
    view.SetRunData(run.get());
    view.OnInitialUpdate();
    view.m_nGridMode = 0;
    view.m_bShowMarkers = 0;
    view.m_bShowCircles = 0;
    view.OnCalculateRadarCeilings();
    ASSERT_TRUE(view.AreResultsShown()) << (msgs->Texts().empty() ? "" : msgs->Texts()[0]);
  }

  // A release queued for the view's surface, ahead of a press that tracks the mouse.
  void ReleaseAt(plat::Point p) {
    QWidget* w = static_cast<QAbstractScrollArea*>(view.GetWidget())->viewport();
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(p.x, p.y),
                           QPointF(w->mapToGlobal(QPoint(p.x, p.y))), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier));
  }
  // The view drawn into an image of its client area, white below.
  QImage Paint(plat::Mapping* mapping = nullptr) {
    const plat::Rect client = view.GetClientRect();
    QImage image(client.right - client.left, client.bottom - client.top, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::DC dc(&painter);
    view.OnPrepareDC(&dc, nullptr);
    view.OnDraw(&dc);
    if (mapping) *mapping = dc.Map();
    return image;
  }

  // The colour of a lattice value as the run shows it, worked out here.
  uint32_t Expected(int32_t value) const {
    const CRadarData& r = *run;
    auto blend = [](uint32_t c, int32_t in) {
      uint32_t out = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int32_t ch = int32_t((c >> shift) & 0xFF);
        out |= uint32_t(255 + (ch - 255) * in / 100) << shift;
      }
      return out;
    };
    if (r.IsGroupDisplay()) {
      const auto& g = r.m_GroupList;
      for (int k = 0; k < g.GetGroupCount(); ++k)
        if (g.Mask[k] == value)
          return g.Show[k] && g.Style[k] == 1 ? blend(uint32_t(g.Colour[k]), g.Intensity[k])
                                              : 0xFFFFFF;
      return 0xFFFFFF;
    }
    const int32_t metres = value / 10;
    for (int b = r.NoOfCeilings - 1; b >= 0; --b)
      if (r.CeilingTo[b] > 0 && r.CeilingFrom[b] <= metres && metres <= r.CeilingTo[b])
        return blend(r.CeilingColour[b], r.CeilingIntensity[b]);
    return 0xFFFFFF;
  }

  // Every pixel inside the image's place against the lattice, by the image's own mapping
  // from pixel to easting and northing. Returns the pixels compared.
  int64_t CompareWithLattice(const QImage& screen, const plat::Mapping& m) {
    const CDIBWorld* image = view.GetCeilingImage();
    EXPECT_NE(image, nullptr);
    if (!image) return 0;
    const CRadarData& r = *run;
    const CQvEchoCalc& calc = view.GetDriver().GetCalc();
    const int32_t w = int32_t(image->m_x0), n = int32_t(image->m_y0), e = int32_t(image->m_x1),
                  s = int32_t(image->m_y1);
    int32_t lx0, ly0, lx1, ly1;
    view.m_GridRegion.ToLogical(w, n, lx0, ly0);
    view.m_GridRegion.ToLogical(e, s, lx1, ly1);
    const plat::Point a = m.LPtoDP(plat::Point{lx0, ly0}), b = m.LPtoDP(plat::Point{lx1, ly1});
    const int pw = b.x - a.x, ph = b.y - a.y;
    EXPECT_EQ(pw, image->GetWidth());
    EXPECT_EQ(ph, image->GetHeight());
    int64_t compared = 0, wrong = 0;
    for (int t = 1; t + 1 < ph; ++t) {
      const int i = ph - 1 - t;  // from the south
      const int64_t y = s + int64_t(i) * (n - s) / (ph - 1);
      const int64_t row = (y + r.Resolution / 2 - r.South) / r.Resolution;
      for (int j = 1; j + 1 < pw; ++j) {
        const int64_t x = w + int64_t(j) * (e - w) / (pw - 1);
        const int64_t col = (x + r.Resolution / 2 - r.West) / r.Resolution;
        uint32_t want = 0xFFFFFF;
        if (row >= 0 && row < calc.GetResultRows() && col >= 0 && col < calc.GetResultColumns())
          want = Expected(calc.CeilingAt(int32_t(col), int32_t(row)));
        // 0x00BBGGRR against Qt's 0xRRGGBB.
        const QRgb got = screen.pixel(a.x + j, a.y + t);
        const uint32_t bgr =
            uint32_t(qBlue(got)) << 16 | uint32_t(qGreen(got)) << 8 | uint32_t(qRed(got));
        ++compared;
        if (bgr != want && ++wrong < 5)
          ADD_FAILURE() << "pixel " << j << "," << t << " got " << std::hex << bgr << " want "
                        << want;
      }
    }
    EXPECT_EQ(wrong, 0);
    return compared;
  }

  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  std::unique_ptr<CRadarData> run;
  CQvEchoView view;
};

TEST_F(RadarView, TheCeilingImageIsTheLatticeColouredByBandsAndGroupsAtEveryZoom) {
  plat::Mapping m;
  for (double zoom : {-1.0, 2.0, 4.0}) {
    view.SetZoomScale(zoom);
    const QImage screen = Paint(&m);
    EXPECT_GT(CompareWithLattice(screen, m), 1000) << zoom;
  }
  // Group display: 1 solid, 2 not shown (white), both solid at half intensity.
  view.SetZoomScale(-1);
  run->DisplayType = 1;
  ASSERT_EQ(run->BuildGroups(), 3);
  auto& g = run->m_GroupList;
  g.Show = {1, 0, 1};
  g.Style = {1, 1, 1};
  g.Colour = {0x0000FF, 0x00FF00, 0xFF0000};
  g.Intensity = {100, 100, 50};
  view.ReloadResults();
  ASSERT_TRUE(view.AreResultsShown());
  const QImage screen = Paint(&m);
  EXPECT_GT(CompareWithLattice(screen, m), 1000);
}

TEST_F(RadarView, TogglesRepaintAndStatusReadsTheHeightGrid) {
  plat::Mapping m;
  const QImage shown = Paint(&m);
  view.OnToggleRadarMap();
  EXPECT_EQ(view.m_bShowRadarMap, 0);
  const QImage hidden = Paint();
  EXPECT_NE(shown, hidden);
  // Without the image and the overlays the region's inside is white.
  const QSize size = hidden.size();
  EXPECT_EQ(hidden.pixel(size.width() / 2, size.height() / 2) & 0xFFFFFF, 0xFFFFFFu);
  view.OnToggleRadarMap();
  view.m_bShowMarkers = 1;
  run->RadarSymbol[0] = 12;  // a filled square
  run->RadarSymbolSize[0] = 100;
  const QImage marked = Paint(&m);
  int32_t lx, ly;
  view.m_GridRegion.ToLogical(run->RadarEasting[0], run->RadarNorthing[0], lx, ly);
  const plat::Point c = m.LPtoDP(plat::Point{lx, ly});
  EXPECT_EQ(marked.pixel(c.x, c.y) & 0xFFFFFF, 0u);

  // The altitude of the radar height grid under the pointer.
  ASSERT_TRUE(view.m_bHasGridData);
  const auto panes = view.StatusTexts(c);
  EXPECT_EQ(panes[0].rfind("Scale 1:", 0), 0u) << panes[0];
  EXPECT_EQ(panes[1].rfind("Altitude  ", 0), 0u) << panes[1];
  EXPECT_NE(panes[1], "Altitude  0");
  int64_t east, north;
  view.DeviceToMap(c, &east, &north);
  char where[96];
  std::snprintf(where, sizeof where, "East  %ld,  North  %ld", long(east), long(north));
  EXPECT_EQ(panes[2], where);
  EXPECT_LE(std::labs(long(east - run->RadarEasting[0])), 30);

  // Distance and angle: due west reads 270.0.
  view.OnToggleDistanceMode();
  ReleaseAt(c);  // the drag's rubber band ends at once
  view.OnLButtonDown(c);
  const auto west = view.StatusTexts(plat::Point{c.x - 40, c.y});
  EXPECT_NE(west[2].find("Angle  270.0"), std::string::npos) << west[2];
  const auto north2 = view.StatusTexts(plat::Point{c.x, c.y - 40});
  EXPECT_NE(north2[2].find("Angle  0.0"), std::string::npos) << north2[2];

  // A right click opens the landscape section with the run's earth; a drag draws its line.
  run->RadiusKM = 6000;
  view.OnRButtonDown(c);
  qvdlg::CSectionDlg* section = view.GetSection();
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->GetWindow()->isVisible());
  EXPECT_EQ(section->m_Settings.m_nEarthRadKM, 6000);
  ReleaseAt(c);
  view.OnLButtonDown(c);
  view.OnMouseMove(plat::Point{c.x - 40, c.y}, true);
  EXPECT_EQ(section->m_nX1, east);
  EXPECT_EQ(section->m_nY1, north);
  EXPECT_LT(section->m_nX2, section->m_nX1);
  view.OnToggleDistanceMode();
  EXPECT_FALSE(section->GetWindow()->isVisible());
}

TEST_F(RadarView, AZoneIsSelectedAtItsVertexAndItsClosingVertexMovesWithTheFirst) {
  ASSERT_GT(run->m_IntZones.GetCount(), 0);
  CMapContour& zone = *run->m_IntZones.GetContour(0);
  const int32_t n = zone.m_nPoints;
  ASSERT_GT(n, 2);
  ASSERT_EQ(zone.m_Eastings[0], zone.m_Eastings[size_t(n) - 1]);  // stored closed
  view.OnToggleZones();
  plat::Mapping m;
  Paint(&m);
  int32_t lx, ly;
  view.m_GridRegion.ToLogical(zone.m_Eastings[1], zone.m_Northings[1], lx, ly);
  view.OnLButtonDown(m.LPtoDP(plat::Point{lx, ly}));
  EXPECT_EQ(view.GetSelectedZone(), &zone);
  view.OnLButtonUp(m.LPtoDP(plat::Point{lx, ly}));
  ASSERT_TRUE(view.MoveZoneVertex(zone, 0, 413700, 5611700));
  EXPECT_EQ(zone.m_Eastings[0], 413700);
  EXPECT_EQ(zone.m_Eastings[size_t(n) - 1], 413700);
  EXPECT_EQ(zone.m_Northings[size_t(n) - 1], 5611700);
  ASSERT_TRUE(view.MoveZoneVertex(zone, 1, 413000, 5611000));
  EXPECT_EQ(zone.m_Eastings[1], 413000);
  EXPECT_EQ(zone.m_Eastings[size_t(n) - 1], 413700);
  EXPECT_FALSE(view.MoveZoneVertex(zone, n, 0, 0));
  // A click away from every vertex clears the selection.
  view.OnLButtonDown(plat::Point{2, 2});
  EXPECT_EQ(view.GetSelectedZone(), nullptr);
}

TEST_F(RadarView, ASingleBackgroundMapTurnsGreyAndBack) {
  CDIBWorld map;
  ASSERT_TRUE(map.CreateImage(24, 40, 40, 2, 255, 0, 0));
  map.SetWorldFromEdges(run->West, run->North, run->East, run->South);
  const std::string path = dir / "red.png";
  ASSERT_TRUE(map.SaveWithWorld(path));
  ASSERT_TRUE(view.OpenBackgroundMap(path));
  ASSERT_TRUE(view.m_pBackgroundBitmap);
  view.OnConvertToGrey();
  EXPECT_EQ(view.m_bGrey, 1);
  EXPECT_EQ(view.m_pBackgroundBitmap->GetPixelColour(5, 5), 0x4C4C4Cu);  // red is 76
  view.OnRevertToColour();
  EXPECT_EQ(view.m_bGrey, 0);
  ASSERT_TRUE(view.m_pBackgroundBitmap);
  EXPECT_EQ(view.m_pBackgroundBitmap->GetPixelColour(5, 5), 0x0000FFu);
}

// The view shows the document's open run over the run's region, and no run once the run
// was closed or a file was refused.
TEST(RadarRunView, TheViewHoldsTheOpenRunOnlyAndTakesItsRegion) {
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  const std::string start = plat::CurrentFolder();
  ASSERT_TRUE(WriteSampleProject(dir.Path()));
  ASSERT_TRUE(WriteSampleRadarRun(dir.Path()));
  const std::string folder = dir / "Sample", module = folder + "/Radar";
  std::filesystem::create_directories(module + "/Results");
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(folder + "/Sample.QVP"));
  GetGlobalVars().SetFolder("Project", folder);
  GetGlobalVars().SetFolder("Module", module);
  {
    CQvEchoR5Doc doc(project);
    CQvEchoView view;
    view.Create(nullptr, false);
    view.GetWidget()->resize(420, 320);
    doc.AddView(&view);
    doc.SetViewCalls(&view);
    ASSERT_TRUE(doc.OnNewDocument());
    view.OnInitialUpdate();
    auto expectRegion = [&](int32_t west, int32_t south, int32_t east, int32_t north) {
      const CMapRegion& r = view.m_GridRegion;
      EXPECT_EQ(r.GetXMin(), west);
      EXPECT_EQ(r.GetYMin(), south);
      EXPECT_EQ(r.GetXMax(), east);
      EXPECT_EQ(r.GetYMax(), north);
    };
    auto expectRun = [&] {
      ASSERT_EQ(view.GetRunData(), &doc.GetRunData());
      const CRadarData& run = doc.GetRunData();
      expectRegion(run.West, run.South, run.East, run.North);
    };
    ASSERT_TRUE(doc.OnOpenDocument(module + "/SMP01.QVD"));
    expectRun();
    // A refused file leaves no run, in the document and in the view.
    const std::string bad = dir.Write("Sample/Radar/Bad.QVD", "");
    EXPECT_FALSE(doc.OnOpenDocument(bad));
    EXPECT_FALSE(doc.IsRunOpen());
    EXPECT_EQ(view.GetRunData(), nullptr);
    expectRegion(0, 0, 1000, 1000);
    ASSERT_TRUE(doc.OnOpenDocument(module + "/SMP01.QVD"));
    expectRun();
    EXPECT_TRUE(doc.OnFileClose());
    EXPECT_EQ(view.GetRunData(), nullptr);
    expectRegion(0, 0, 1000, 1000);
    doc.RemoveView(&view);
  }
  plat::SetCurrentFolder(start);
}

}  // namespace
