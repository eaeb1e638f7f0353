// The arbitrary XYZ reader against GDAL's gridding of the same points: inverse distance
// to the power 1 over the 8 nearest points within three input spacings. Where the 8
// nearest points of a node lie inside that circle, both pick the same points and weigh them
// alike, so the stored value is GDAL's rounded to the metre.
#include "gridnodata.h"
#include "surveypoints.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/arbgrid.h"

#include "platform/messagebox.h"

#include <gdal.h>
#include <gdal_utils.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// GDAL's grid of the reader's points over the reader's nodes (pixel centres on the nodes).
std::vector<double> GdalNodes(const CArbGrid& g, double radius, bool& ok) {
  ok = false;
  GDALAllRegister();
  GDALDriverH memory = GDALGetDriverByName("Memory");
  if (!memory) return {};
  GDALDatasetH points = GDALCreate(memory, "points", 0, 0, 0, GDT_Unknown, nullptr);
  OGRLayerH layer = GDALDatasetCreateLayer(points, "points", nullptr, wkbPoint25D, nullptr);
  for (const CArbGrid::Point& p : g.m_Points) {
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGRGeometryH pt = OGR_G_CreateGeometry(wkbPoint25D);
    OGR_G_SetPoint(pt, 0, p.east, p.north, p.value);
    OGR_F_SetGeometryDirectly(f, pt);
    EXPECT_EQ(OGR_L_CreateFeature(layer, f), OGRERR_NONE);
    OGR_F_Destroy(f);
  }
  const double s = g.m_nGridSpacing;
  const std::string algorithm =
      "invdistnn:power=1:max_points=8:nodata=-1e30:radius=" + std::to_string(radius);
  const std::string txe0 = std::to_string(g.m_nOriginEast - s / 2),
                    txe1 = std::to_string(g.m_nOriginEast + (g.m_nColumns - 0.5) * s),
                    tye0 = std::to_string(g.m_nOriginNorth - s / 2),
                    tye1 = std::to_string(g.m_nOriginNorth + (g.m_nRows - 0.5) * s),
                    cols = std::to_string(g.m_nColumns), rows = std::to_string(g.m_nRows);
  const char* argv[] = {
      "-of",      "MEM",        "-ot",        "Float64", "-a",         algorithm.c_str(),
      "-txe",     txe0.c_str(), txe1.c_str(), "-tye",    tye0.c_str(), tye1.c_str(),
      "-outsize", cols.c_str(), rows.c_str(), nullptr};
  GDALGridOptions* options = GDALGridOptionsNew(const_cast<char**>(argv), nullptr);
  int usageError = 0;
  GDALDatasetH out = GDALGrid("", points, options, &usageError);
  GDALGridOptionsFree(options);
  GDALClose(points);
  if (!out) return {};
  double gt[6];
  GDALGetGeoTransform(out, gt);
  std::vector<double> band(static_cast<size_t>(g.m_nColumns) * g.m_nRows);
  ok = GDALRasterIO(GDALGetRasterBand(out, 1), GF_Read, 0, 0, g.m_nColumns, g.m_nRows, band.data(),
                    g.m_nColumns, g.m_nRows, GDT_Float64, 0, 0) == CE_None;
  GDALClose(out);
  // Our rows count from the south, whatever way up GDAL laid its raster out.
  std::vector<double> nodes(band.size());
  for (int32_t p = 0; p < g.m_nRows; ++p) {
    const double y = gt[3] + (p + 0.5) * gt[5];
    const int32_t r = static_cast<int32_t>(std::lround((y - g.m_nOriginNorth) / s));
    if (r < 0 || r >= g.m_nRows) {
      ok = false;
      return {};
    }
    std::copy_n(band.begin() + static_cast<ptrdiff_t>(p) * g.m_nColumns, g.m_nColumns,
                nodes.begin() + static_cast<ptrdiff_t>(r) * g.m_nColumns);
  }
  return nodes;
}

// The distance of the node's eighth nearest point.
double EighthNearest(const CArbGrid& g, double e, double n) {
  std::vector<double> d;
  d.reserve(g.m_Points.size());
  for (const CArbGrid::Point& p : g.m_Points) d.push_back(std::hypot(p.east - e, p.north - n));
  std::nth_element(d.begin(), d.begin() + 7, d.end());
  return d[7];
}

TEST(ArbitraryXyzGridGdal, NodesMatchGdalsInverseDistanceGrid) {
  plat::ScopedScriptedMessages messages;
  struct Case {
    const char* name;
    bool alongEast, zigzag;
  } cases[] = {{"zigzag rows", true, true}, {"columns south to north", false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::istringstream in(qvtest::Survey(36, 44, 25, k.alongEast, k.zigzag, 7, 11));
    CArbGrid g;
    g.m_nQuiet = 1;
    ASSERT_EQ(g.ReadHeader(&in), 0);
    const double s = g.m_nGridSpacing;
    CGridRows rows;
    ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
    ASSERT_EQ(g.ReadData(rows), 0);

    const double radius = 3 * std::min(g.m_dEastStep, g.m_dNorthStep);
    bool ok = false;
    const std::vector<double> gdal = GdalNodes(g, radius, ok);
    ASSERT_TRUE(ok);
    int compared = 0;
    for (int32_t r = 0; r < g.m_nRows; ++r)
      for (int32_t c = 0; c < g.m_nColumns; ++c) {
        const int32_t ours = rows.Get(r, c);
        if (ours == qvtest::kGridNoData) continue;
        const double e = g.m_nOriginEast + c * s, n = g.m_nOriginNorth + r * s;
        if (EighthNearest(g, e, n) >= radius - 1e-6) continue;
        ++compared;
        EXPECT_NEAR(ours, gdal[static_cast<size_t>(r) * g.m_nColumns + c], 0.5 + 1e-6)
            << c << "," << r;
      }
    // Most nodes of a dense survey are compared.
    EXPECT_GT(compared, g.m_nColumns * g.m_nRows * 3 / 4);
  }
}

}  // namespace
