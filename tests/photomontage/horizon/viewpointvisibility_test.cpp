// The viewpoint list's blade-tip and nacelle counts and nearest turbine, checked against
// gdal_viewshed on the same terrain, and the viewpoint listing's text in its three modes.
#include "photomontage/data/viewpointlisting.h"

#include "datadocs/viewpoint.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "tests/photomontage/horizon/horizonfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Flat at 100 m with a ridge 200 m higher across the west part of the view.
double Terrain(double x, double y) { return (y >= 2000 && y <= 2100 && x <= 2500) ? 300.0 : 100.0; }

// 161 nodes at 25 m span 0 to 4000 m both ways.
constexpr int32_t kNodes = 161, kStep = 25;

// The same terrain as an ArcInfo ASCII grid whose cell centres are the suite grid's nodes.
void WriteAsciiGrid(const std::string& path) {
  // The header gives the corner of the lower left cell, not its centre: -12.5 puts the first
  // centre at 0.
  std::ofstream out(path);
  out << "ncols " << kNodes << "\nnrows " << kNodes << "\nxllcorner " << -kStep / 2.0 << "\nyllcorner "
      << -kStep / 2.0 << "\ncellsize " << kStep << "\n";
  // An ASCII grid starts with its northernmost row, so j runs downwards.
  for (int32_t j = kNodes - 1; j >= 0; --j) {
    for (int32_t i = 0; i < kNodes; ++i) out << Terrain(i * kStep, j * kStep) << (i + 1 < kNodes ? " " : "\n");
  }
}

// gdal_viewshed from the observer; the values at the points (255 visible).
std::vector<int> Viewshed(const qvtest::TempDir& dir, int32_t ox, int32_t oy, double eye, double target,
                          const std::vector<CHorizonModel::Turbine>& points) {
  // A failed command gives an empty list, which the caller's size checks turn into a test failure.
  const std::string out = dir / "view.tif", pts = dir / "points.txt", vals = dir / "values.txt";
  char cmd[2048];
  // Both heights are above the ground, and -cc 0 switches off the curvature correction to match
  // UseCurvature = 0 in the model.
  std::snprintf(cmd, sizeof cmd, "gdal_viewshed -q -ox %d -oy %d -oz %.3f -tz %.3f -cc 0 '%s' '%s'", ox, oy, eye,
                target, (dir / "dem.asc").c_str(), out.c_str());
  if (std::system(cmd) != 0) return {};
  {
    // The inner block closes the stream, so the points are on disk before gdallocationinfo reads
    // them.
    std::ofstream p(pts);
    for (const auto& t : points) p << t.e << " " << t.n << "\n";
  }
  std::snprintf(cmd, sizeof cmd, "gdallocationinfo -valonly -geoloc '%s' < '%s' > '%s'", out.c_str(), pts.c_str(),
                vals.c_str());
  if (std::system(cmd) != 0) return {};
  std::ifstream in(vals);
  std::vector<int> v;
  for (int x; in >> x;) v.push_back(x);
  return v;
}

// Each viewpoint is counted three ways: by the model, by gdal_viewshed and by fixed numbers, so an
// error shared by the two tools would still show.
TEST(ViewpointVisibility, CountsAgreeWithGdalViewshedAndTheNearestIsTruncated) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  const std::string gridPath = dir / "dem.GTH";
  ASSERT_TRUE(hztest::MakeGrid(gridPath, kNodes, kNodes, 0, 0, kStep, Terrain));
  WriteAsciiGrid(dir / "dem.asc");
  CGridData grid;
  CHorizonModel m;
  m.UseCurvature = 0;
  m.UseRefraction = 0;
  m.ViewEasting = 1000, m.ViewNorthing = 500, m.ViewEyeHeight = 2;
  hztest::Prepare(m, grid, gridPath);
  // The nacelle is tested at 150 m above the ground and the blade tip at 150 + 300 / 2 = 300 m.
  const float hub = 150, diameter = 300;
  const int32_t at[][2] = {{1000, 2300}, {1200, 3300}, {3800, 2800}, {500, 1500},
                           {2200, 2400}, {1800, 3900}, {1500, 2250}};
  std::vector<CHorizonModel::Turbine> turbines;
  int32_t ident = 1;
  for (const auto& p : at) {
    CHorizonModel::Turbine t;
    // The farm is taken after ident has been incremented: turbine 1 gets 2 % 2 = 0 and turbine 2
    // gets 3 % 2 = 1.
    t.e = p[0], t.n = p[1], t.hub = hub, t.diameter = diameter, t.ident = ident++, t.farm = ident % 2;
    turbines.push_back(t);
  }
  m.FillTurbines(turbines);
  struct View {
    int32_t e, n;
    double eye;
    int32_t tips, nacelles;
  };
  // Tips and nacelles as the margins of at least 30 m leave them, whichever tool counts.
  const View views[] = {{1000, 500, 2.0, 5, 2}, {2000, 800, 10.0, 5, 2}, {3500, 3800, 2.0, 7, 6}};
  // The model is lent to the computation, so its own viewpoint is kept here to check that it is
  // put back.
  const int32_t eastBefore = m.ViewEasting;
  const double eyeBefore = m.m_dEyeHeight;
  for (const View& w : views) {
    SCOPED_TRACE(std::to_string(w.e) + ", " + std::to_string(w.n));
    CViewPoint v;
    v.ViewEasting = w.e, v.ViewNorthing = w.n, v.ViewEyeHeight = w.eye;
    const CViewpointVisibility r = ComputeViewpointVisibility(m, v);
    const std::vector<int> tips = Viewshed(dir, w.e, w.n, w.eye, hub + diameter / 2, turbines);
    const std::vector<int> nacelles = Viewshed(dir, w.e, w.n, w.eye, hub, turbines);
    ASSERT_EQ(tips.size(), turbines.size());
    ASSERT_EQ(nacelles.size(), turbines.size());
    int32_t gdalTips = 0, gdalNacelles = 0, nearest = 10000000, nearestIdent = 0, nearestFarm = 0;
    for (size_t i = 0; i < turbines.size(); ++i) {
      gdalTips += tips[i] == 255;
      gdalNacelles += nacelles[i] == 255;
      // The cast cuts the fraction off: from (2000, 800) the nearest is turbine 7 at 1533.8 m,
      // reported as 1533.
      const int32_t d = static_cast<int32_t>(std::hypot(turbines[i].e - w.e, turbines[i].n - w.n));
      // The strict comparison keeps the first of equally near turbines. Farms are reported from 1,
      // which leaves 0 for no turbine.
      if (d < nearest) nearest = d, nearestIdent = turbines[i].ident, nearestFarm = turbines[i].farm + 1;
    }
    EXPECT_EQ(r.BladeTips, gdalTips);
    EXPECT_EQ(r.Nacelles, gdalNacelles);
    EXPECT_EQ(r.BladeTips, w.tips);
    EXPECT_EQ(r.Nacelles, w.nacelles);
    EXPECT_EQ(r.MinDistance, nearest);
    EXPECT_EQ(r.NearestTurbine, nearestIdent);
    EXPECT_EQ(r.NearestFarm, nearestFarm);
  }
  // The view's own viewpoint state is back as it was.
  EXPECT_EQ(m.ViewEasting, eastBefore);
  EXPECT_DOUBLE_EQ(m.m_dEyeHeight, eyeBefore);

  // The viewpoint's own turbine size where it asks for it; no turbines: all zero.
  CViewPoint small;
  small.ViewEasting = 1000, small.ViewNorthing = 500, small.ViewEyeHeight = 2;
  // The tip is now 10 + 10 / 2 = 15 m above the ground, so just turbines 3 and 4, which the ridge
  // does not hide, still count.
  small.UseSpecGeom = 1, small.TurbineHuhHeight = 10, small.TurbineDiameter = 10;
  EXPECT_EQ(ComputeViewpointVisibility(m, small).BladeTips, 2);
  // With no turbines the large starting distance of a nearest search must not reach the result.
  m.FillTurbines({});
  const CViewpointVisibility none = ComputeViewpointVisibility(m, small);
  EXPECT_EQ(none.MinDistance, 0);
  EXPECT_EQ(none.NearestFarm, 0);
  EXPECT_EQ(none.NearestTurbine, 0);
}

// Keeps the items that carry text, with a wrapped item's prefix put back. Other kinds, such as
// TableOff, are dropped, so the indexes used below count text lines alone.
std::vector<std::string> Texts(const std::vector<CListingItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items)
    if (i.kind == CListingItem::Line || i.kind == CListingItem::Raw) out.push_back(i.text);
    else if (i.kind == CListingItem::Wrapped) out.push_back(i.firstPrefix + i.text);
  return out;
}

TEST(ViewpointListing, ModesAndFlagsGiveTheirLines) {
  plat::ScopedScriptedMessages msgs;
  CQvWireData wire(nullptr);
  CViewPoint* v = wire.SetDefaultViewpoint();
  v->Ident = 7, v->ViewEasting = 410600, v->ViewNorthing = 5610900, v->ViewEyeHeight = 1.6;
  v->ViewIncAngle = 40, v->ViewDirection = 46.4f, v->ViewPitch = 0, v->Title = "Lane";
  v->UseTarget = 1, v->TargetEasting = 411000, v->TargetNorthing = 5611300;
  v->UseSpecGeom = 0;
  wire.m_header.Title = "Views";
  // The values are all different so that a swapped column shows: 6 tips, 4 nacelles, 1234 m, farm
  // 1, turbine 3.
  const std::vector<CViewpointVisibility> vis = {{6, 4, 1234, 1, 3}};
  CViewpointListingOptions o;
  o.Mode = 0;
  o.Visibility = true;
  std::vector<std::string> lines = Texts(ViewpointListingBody(wire, vis, o));
  // Seven header lines come before the first viewpoint; the views' title among them is checked on
  // its own.
  const std::vector<std::string> body0(lines.begin() + 7, lines.end());
  EXPECT_EQ(body0, (std::vector<std::string>{
                       "VIEWPOINT 7", "Title              : Lane",
                       "Viewpoint easting  :   410600   Northing     :  5610900   Height       :   1.60",
                       "Included angle     :    40.00   Direction    :    46.40   Pitch angle  :   0.00",
                       "Target easting     :   411000   Northing     :  5611300",
                       "Turbine geometry specification is not used",
                       "Visible nacelles   :        4   Blade tips   :        6",
                       "Minimum distance   :     1234   to wind farm :        1   turbine      :      3", ""}));
  EXPECT_EQ(lines[3], "Title              : Views");
  o.Tabs = true;
  lines = Texts(ViewpointListingBody(wire, vis, o));
  // Seven header lines plus index 2 of the body; the distance line is 7 + 7 = 14 in the same way.
  EXPECT_EQ(lines[9], "Viewpoint easting :\t410600\tNorthing :\t5610900\tHeight :\t1.60");
  EXPECT_EQ(lines[14], "Minimum distance :\t1234\tto wind farm :\t1\tturbine :\t3");
  o.Tabs = false;
  o.Mode = 1;
  // Without the data, the direction, target and geometry lines go, while the position and the
  // visibility lines stay.
  o.Data = false;
  lines = Texts(ViewpointListingBody(wire, vis, o));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()),
            (std::vector<std::string>{"VIEWPOINT 7", "Title              : Lane", "Viewpoint easting  : 410600",
                                      "Viewpoint northing : 5610900", "Visible nacelles   : 4",
                                      "Visible blade tips : 6", "Minimum distance   : 1234",
                                      "Nearest wind farm  : 1", "Nearest turbine    : 3", ""}));
  o.Mode = 2;
  o.Data = true;
  // The items are kept as well as their texts, because the closing TableOff has no text and would
  // be lost.
  const auto items = ViewpointListingBody(wire, vis, o);
  EXPECT_EQ(items.back().kind, CListingItem::TableOff);
  lines = Texts(items);
  EXPECT_EQ(lines.back(), "  7|  410600| 5610900|   1.6|  46.40|    40.00|   0.00|     6|       4|     1234|       1|       3   |Lane");
  // Line counts given for the pages: n(7 + 2v - 3(1 - d)) in mode 0, plus the header lines.
  o.Mode = 0;
  // With visibility and data both on, v = 1 and d = 1, so a viewpoint takes 7 + 2 - 0 = 9 lines.
  EXPECT_EQ(ViewpointListingLineCount(3, o, 2, 0), 3 * 9 + 2 + 1 + 5);
  o.Mode = 1, o.Data = false, o.Visibility = false;
  // Five lines each: the mode 1 listing above has ten, and five of those are visibility lines.
  EXPECT_EQ(ViewpointListingLineCount(2, o, 1, 1), 2 * 5 + 7);
  // The directory is dropped and the extension is matched in either case; an earlier dot in the
  // name stays.
  EXPECT_EQ(ViewpointListingFileName("/a/b/Hill.VPT"), "Hill.WVX");
  EXPECT_EQ(ViewpointListingFileName("Hill.old.vpt"), "Hill.old.WVX");
}

}  // namespace
