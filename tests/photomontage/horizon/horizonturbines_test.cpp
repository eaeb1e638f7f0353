#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/horizon/turbineschematic.h"

#include "tests/photomontage/horizon/horizonfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using hztest::RecordingSink;

TEST(TurbineSchematic, ScaledForA20MetreRotorIsTheFixedOneAndTwoBladesStandOpposite) {
  CTurbineSchematic fixed, scaled;
  fixed.YawAngle = scaled.YawAngle = 0;
  fixed.BuildSchematic();
  scaled.BuildScaledSchematic(20, 40);
  ASSERT_EQ(fixed.m_nVertices, scaled.m_nVertices);
  EXPECT_EQ(fixed.m_nVertices, 83 + 27 + 31 + 4);
  for (int32_t v = 15; v <= fixed.m_nLastHubDisc; ++v) {
    EXPECT_NEAR(fixed.m_X[v], scaled.m_X[v], 1e-6) << v;
    EXPECT_NEAR(fixed.m_Y[v], scaled.m_Y[v], 1e-6) << v;
    EXPECT_NEAR(fixed.m_Z[v], scaled.m_Z[v], 1e-6) << v;
  }
  // The nacelle's front face looks towards the viewer, its rear face away.
  EXPECT_NEAR(fixed.m_NY[9], -1, 1e-6);
  EXPECT_NEAR(fixed.m_NY[10], 1, 1e-6);
  // It grows with the rotor as (r + 20) / 40 of its fixed size in metres.
  CTurbineSchematic big;
  big.YawAngle = 0;
  big.BuildScaledSchematic(60, 100);
  EXPECT_NEAR(big.m_Y[15] * 60, fixed.m_Y[15] * 20 * (60 + 20) / 40.0, 1e-4);

  CTurbineSchematic two;
  two.YawAngle = 0;
  two.NumBlades = 2;
  two.BuildSchematic();
  EXPECT_EQ(two.m_nBlades, 2);
  const int32_t b1 = two.m_nBeforeBlade + 1, b2 = b1 + 9;
  for (int k = 0; k < 4; ++k) {  // the points in the rotor plane
    EXPECT_NEAR(two.m_X[b2 + k], -two.m_X[b1 + k], 1e-6);
    EXPECT_NEAR(two.m_Z[b2 + k], -two.m_Z[b1 + k], 1e-6);
  }
  // Yaw turns everything but the tower about the vertical.
  CTurbineSchematic yawed;
  yawed.YawAngle = 90;
  yawed.BuildSchematic();
  EXPECT_NEAR(yawed.m_X[15], fixed.m_Y[15], 1e-6);
  EXPECT_NEAR(yawed.m_X[0], fixed.m_X[0], 1e-6);
}

TEST(TurbineClip, OutlinesCollapseOntoTheTerrainLine) {
  const int32_t sx[3] = {-100, 0, 100}, sy[3] = {0, 0, 0};
  // A square straddling the line: the lower corners move onto the crossings.
  int32_t x[5] = {-10, 10, 10, -10, -10}, y[5] = {10, 10, -10, -10, 10};
  CHorizonModel::ClipPolygonToTerrain(5, x, y, sx, sy, false);
  for (int j = 0; j < 5; ++j) EXPECT_GE(y[j], 0) << j;
  EXPECT_EQ(x[2], 10);
  EXPECT_EQ(x[3], -10);
  EXPECT_EQ(y[2], 0);
  // Wholly below: it vanishes into the middle point.
  int32_t bx[4] = {-5, 5, 5, -5}, by[4] = {-1, -1, -9, -9};
  CHorizonModel::ClipPolygonToTerrain(4, bx, by, sx, sy, false);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(std::make_pair(bx[j], by[j]), std::make_pair(0, 0));
  // Marking hidden turbines lifts the hidden part onto the line.
  int32_t mx[4] = {-5, 5, 5, -5}, my[4] = {-1, -1, -9, -9};
  CHorizonModel::ClipPolygonToTerrain(4, mx, my, sx, sy, true);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(my[j], 0);
}

// A flat plain with a 60 m hill between the viewpoint and a second turbine.
class HorizonTurbines : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hztest::MakeGrid(dir / "t.gth", 81, 81, 0, 0, 50, [](double x, double y) {
      return std::max(0.0, 60 - std::hypot(x - 2000, y - 3000) * 0.2);
    }));
    m.UseCurvature = 0;
    m.ViewEasting = 2000;
    m.ViewNorthing = 500;
    m.ViewEyeHeight = 2;
    m.ViewDirection = 0;
    m.ViewIncAngle = 60;
    m.ViewPitch = 0;
    hztest::Prepare(m, grid, dir / "t.gth");
    CHorizonModel::Turbine a, b;
    a.e = 2600, a.n = 1500, a.hub = 60, a.diameter = 50;  // in the open
    b.e = 2000, b.n = 3800, b.hub = 40, b.diameter = 40;  // behind the hill
    m.m_Turbines = {a, b};
    m.UpdateTurbineHeights();
  }
  qvtest::TempDir dir;
  CGridData grid;
  CHorizonModel m;
};

TEST_F(HorizonTurbines, ScreeningPlacementAndOrder) {
  EXPECT_EQ(m.m_Turbines[0].screen, -1);
  // Behind the hill the screen reaches the hill's line of sight extended to the turbine.
  EXPECT_GT(m.m_Turbines[1].screen, 60);
  EXPECT_LT(m.m_Turbines[1].screen, 60 * 3300 / 2500.0 + 1);
  // The marker vertex 3 m above the hub (and its own 1.2) lies where atan2 and the slope
  // put it.
  bool visible = false;
  ASSERT_TRUE(m.PlaceTurbine(0, visible, 1));
  EXPECT_TRUE(visible);
  const CTurbineSchematic& s = m.m_Schematic;
  const int32_t top = s.m_nVertices - 2;
  const double de = 600, dn = 1000, d = std::hypot(de, dn);
  EXPECT_NEAR(s.m_PX[top], std::atan2(de, dn) * CHorizonModel::kUnitsPerRadian, 1);
  EXPECT_NEAR(s.m_PY[top], (60 + 3 + 1.2 - 2) / d * CHorizonModel::kUnitsPerRadian, 1);
  // The tower's foot, between vertices 6 and 7, stands on the ground (the projection
  // rounds negative angles towards zero).
  EXPECT_NEAR((s.m_PY[6] + s.m_PY[7]) / 2.0, -2 / d * CHorizonModel::kUnitsPerRadian, 1.5);
  EXPECT_NEAR((s.m_PX[6] + s.m_PX[7]) / 2.0, std::atan2(de, dn) * CHorizonModel::kUnitsPerRadian, 1);
  m.SortTurbinesByDistance();
  EXPECT_EQ(m.m_TurbineOrder, (std::vector<int32_t>{1, 0}));
}

TEST_F(HorizonTurbines, HiddenTurbinesAreLeftOutUnlessMarked) {
  m.m_Turbines[1].hub = 10;  // well below the hill's line
  m.UpdateTurbineHeights();
  RecordingSink clipped;
  m.DrawTurbines(clipped, 1);
  RecordingSink all;
  m.DrawTurbines(all, 0);
  EXPECT_GT(all.fills.size(), clipped.fills.size());
  EXPECT_FALSE(clipped.fills.empty());
  m.MarkTurbineHidden = 1;
  RecordingSink marked;
  m.DrawTurbines(marked, 1);
  EXPECT_EQ(marked.fills.size(), all.fills.size());
  EXPECT_EQ(marked.penKind, CHorizonSink::penTurbine);
}

}  // namespace

namespace {

// Widths of 100 units a character, heights 200.
class LabelSink : public RecordingSink {
 public:
  std::vector<std::tuple<int32_t, int32_t, std::string>> texts;
  void Text(int32_t x, int32_t y, const std::string& t) override { texts.emplace_back(x, y, t); }
};

TEST_F(HorizonTurbines, MarkersRiseToSpreadIdentifiersNearTheTop) {
  // A third turbine beside the first, and one far outside the view.
  CHorizonModel::Turbine c = m.m_Turbines[0], far = m.m_Turbines[0];
  c.e += 10;
  far.e = 2000 + 3000, far.n = 500 + 100;  // about 88 degrees east
  m.m_Turbines[0].ident = 7, m.m_Turbines[1].ident = 8;
  c.ident = 9, far.ident = 10;
  m.m_Turbines.push_back(c);
  m.m_Turbines.push_back(far);
  m.m_LabelTexts = {"T%I", "", "", ""};
  m.ShowIdentLabel = 1;
  m.UpdateTurbineHeights();
  m.m_bShowTurbines = 0;
  LabelSink sink;
  m.DrawTurbines(sink, 1);
  bool visible;
  int32_t x0, y0, x1, y1;
  EXPECT_FALSE(m.GetLabelAnchor(3, visible, x0, y0, x1, y1));
  // The turbine behind the hill is hidden to its rotor top: no identifier.
  ASSERT_EQ(sink.texts.size(), 2u);
  EXPECT_EQ(std::get<2>(sink.texts[0]), "T7");
  EXPECT_EQ(std::get<2>(sink.texts[1]), "9");
  // Identifiers in one row near the top, apart by at least their widths and the gap.
  const int32_t row = m.m_nWinTop - m.m_Schematic.PercentEnd * m.m_nWinHeight / 100 + 200;
  for (const auto& t : sink.texts) EXPECT_EQ(std::get<1>(t), row);
  // ("T%I" measures three characters on the surface, the gap one seven.)
  EXPECT_GE(std::abs(std::get<0>(sink.texts[1]) - std::get<0>(sink.texts[0])), (300 + 100) / 2 + 100);
  // Each marker leaves its turbine's anchor and ends under its identifier.
  ASSERT_TRUE(m.GetLabelAnchor(0, visible, x0, y0, x1, y1));
  EXPECT_EQ(std::get<0>(sink.segments.front()), x0);
  EXPECT_EQ(std::get<1>(sink.segments.front()), y0);
  EXPECT_EQ(std::get<2>(sink.segments[1]), m.m_Turbines[0].labelPos);
  EXPECT_EQ(sink.penKind, CHorizonSink::penMarker);
}

}  // namespace

namespace {

TEST_F(HorizonTurbines, TheFirstColourClassWinsAndTheSelectedTurbineOverridesIt) {
  m.m_bColourClasses = 1;
  m.m_Classes[0].first = 2, m.m_Classes[0].last = 2;
  m.m_Classes[1].first = 1, m.m_Classes[1].last = 2;
  m.MarkTurbineHidden = 1;
  m.ShowMarker = m.ShowIdent = 0;
  auto turbinePens = [&] {
    RecordingSink sink;
    m.DrawTurbines(sink, 1);
    std::vector<uint32_t> out;
    for (const auto& [kind, colour] : sink.pens)
      if (kind == CHorizonSink::penTurbine && (out.empty() || out.back() != colour)) out.push_back(colour);
    return out;
  };
  // Farthest first: turbine 2 in class 1's red, then turbine 1 in class 2's green.
  EXPECT_EQ(turbinePens(), (std::vector<uint32_t>{0x0000FF, 0x00C000}));
  m.m_nSelectedTurbine = 2;
  EXPECT_EQ(turbinePens(), (std::vector<uint32_t>{m.TurbSelected, 0x00C000}));
}

}  // namespace

namespace {

TEST(HorizonFarmLabels, ExtentsCrossNorthAndOverlappingFarmsStackInLevels) {
  qvtest::TempDir dir;
  ASSERT_TRUE(hztest::MakeGrid(dir / "flat.gth", 41, 41, 0, 0, 50, [](double, double) { return 0.0; }));
  CGridData grid;
  CHorizonModel m;
  m.UseCurvature = 0;
  m.ViewEasting = 1000, m.ViewNorthing = 100, m.ViewEyeHeight = 2;
  m.ViewDirection = 0, m.ViewIncAngle = 60, m.ViewPitch = 0;
  hztest::Prepare(m, grid, dir / "flat.gth");
  std::vector<CHorizonModel::Turbine> turbines;
  auto add = [&](double bearing, int32_t farm, int32_t ident) {
    CHorizonModel::Turbine t;
    const double b = bearing * 0.0174532925199433;
    t.e = 1000 + 1500 * std::sin(b), t.n = 100 + 1500 * std::cos(b);
    t.hub = 60, t.diameter = 60, t.farm = farm, t.ident = ident;
    turbines.push_back(t);
  };
  add(-10, 0, 1), add(10, 0, 2);  // either side of north
  add(0, 1, 1), add(5, 1, 2);     // inside the first farm's directions
  add(25, 2, 1);                  // apart
  m.FillTurbines(turbines);
  const std::string names[3] = {"Main", "North", "East"};
  m.SetFarmNames(3, names);
  m.ShowUmbrella = 1;
  m.AllowOverlap = 1;  // labels straight above their turbines
  m.m_bShowTurbines = 0;
  LabelSink sink;
  m.DrawTurbines(sink, 1);
  ASSERT_EQ(m.m_FarmLabels.size(), 3u);
  const auto& main = m.m_FarmLabels[0];
  EXPECT_NEAR(main.start, -5000, 60);
  EXPECT_NEAR(main.end, 5000, 60);
  EXPECT_EQ(main.level, 0);
  EXPECT_EQ(m.m_FarmLabels[1].level, 1);
  EXPECT_EQ(m.m_FarmLabels[2].level, 0);
  // Three names, the second one level higher; three brackets of three lines.
  ASSERT_EQ(sink.texts.size(), 3u);
  EXPECT_EQ(std::get<2>(sink.texts[1]), "North");
  EXPECT_GT(std::get<1>(sink.texts[1]), std::get<1>(sink.texts[0]));
  EXPECT_EQ(std::get<1>(sink.texts[2]), std::get<1>(sink.texts[0]));
  EXPECT_EQ(sink.segments.size(), 9u);
}

}  // namespace

namespace {

// A surface with the smooth-text mode (or refusing it, as one with a vector device does):
// its lines and texts recorded apart from the plain ones; smooth texts measure twice as
// wide as plain ones.
class SmoothSink : public LabelSink {
 public:
  bool offers = true, on = false;
  struct Line {
    std::vector<std::pair<int32_t, int32_t>> pts;
    uint32_t colour;
  };
  std::vector<Line> lines;
  std::vector<std::tuple<int32_t, int32_t, std::string, bool>> smoothTexts;
  std::vector<bool> opaque;  // the plain texts' background
  bool BeginSmooth() override { return on = offers; }
  void EndSmooth() override { on = false; }
  void SmoothPolyline(const int32_t* x, const int32_t* y, int32_t n, uint32_t colour, int32_t) override {
    EXPECT_TRUE(on);
    lines.push_back({{}, colour});
    for (int32_t i = 0; i < n; ++i) lines.back().pts.emplace_back(x[i], y[i]);
  }
  void SmoothText(int32_t x, int32_t y, const std::string& t, uint32_t, const uint32_t* back) override {
    EXPECT_TRUE(on);
    smoothTexts.emplace_back(x, y, t, back && *back == 0x30C090);
  }
  int32_t SmoothTextWidth(const std::string& t) override { return 200 * static_cast<int32_t>(t.size()); }
  void SetTextBackground(uint32_t colour, bool o) override { background = o && colour == 0x30C090; }
  void Text(int32_t x, int32_t y, const std::string& t) override {
    LabelSink::Text(x, y, t);
    opaque.push_back(background);
  }

 private:
  bool background = false;
};

// The smooth-text mode draws the same markers as one line each and the identifiers as
// smooth text on their background, spread by the wider smooth widths; a surface without
// it (a vector device) gets the plain drawing.
TEST_F(HorizonTurbines, SmoothTextDrawsTheSameLabelsAntiAliasedWhereTheSurfaceHasIt) {
  CHorizonModel::Turbine c = m.m_Turbines[0];
  c.e += 10;
  m.m_Turbines.push_back(c);
  for (int32_t i = 0; i < 3; ++i) m.m_Turbines[i].ident = 7 + i;
  m.UpdateTurbineHeights();
  m.m_bShowTurbines = 0;
  m.TextBackColour = 0x30C090;
  SmoothSink plain;
  m.DrawTurbines(plain, 1);
  ASSERT_EQ(plain.texts.size(), 2u);
  EXPECT_EQ(plain.opaque, (std::vector<bool>{true, true}));
  m.m_bSmoothText = 1;
  SmoothSink refused;
  refused.offers = false;
  m.DrawTurbines(refused, 1);
  EXPECT_EQ(refused.segments, plain.segments);
  EXPECT_TRUE(refused.lines.empty() && refused.smoothTexts.empty());
  SmoothSink smooth;
  m.DrawTurbines(smooth, 1);
  EXPECT_FALSE(smooth.on);
  EXPECT_TRUE(smooth.segments.empty());
  EXPECT_TRUE(smooth.texts.empty());
  ASSERT_EQ(smooth.smoothTexts.size(), 2u);
  ASSERT_EQ(smooth.lines.size(), 2u);
  // Same anchors and rows; the labels stand farther apart for the wider smooth widths.
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(std::get<2>(smooth.smoothTexts[k]), std::get<2>(plain.texts[k]));
    EXPECT_EQ(std::get<1>(smooth.smoothTexts[k]), std::get<1>(plain.texts[k]));
    EXPECT_TRUE(std::get<3>(smooth.smoothTexts[k]));
    const auto& l = smooth.lines[k].pts;
    ASSERT_GE(l.size(), 2u);
    ASSERT_LE(l.size(), 3u);
    EXPECT_EQ(l.front().first, std::get<0>(plain.segments[k * 2]));
    EXPECT_EQ(l.back().first, std::get<0>(smooth.smoothTexts[k]));
    EXPECT_EQ(smooth.lines[k].colour, m.Marker);
  }
  const auto apart = [](const auto& a, const auto& b) { return std::abs(std::get<0>(a) - std::get<0>(b)); };
  EXPECT_GT(apart(smooth.smoothTexts[0], smooth.smoothTexts[1]), apart(plain.texts[0], plain.texts[1]));
  // Without the background switch no box is asked for.
  m.SpecTextBackColour = 0;
  SmoothSink bare;
  m.DrawTurbines(bare, 1);
  ASSERT_EQ(bare.smoothTexts.size(), 2u);
  EXPECT_FALSE(std::get<3>(bare.smoothTexts[0]));
}

}  // namespace
