// Files the contour viewer writes, opened by GDAL's vector drivers, and a shapefile that
// GDAL writes, opened by the viewer: the same features, vertices and levels either way.
#include "contourviewer/isolinefile.h"

#include "mapdata/formats/arcattributechoice.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "tests/contourviewer/contourfixture.h"
#include "tests/support/tempdir.h"

#include <cpl_error.h>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <string>
#include <vector>

namespace {

using qvtest::ThreeContours;
using qvtest::WriteContours;

// One feature as OGR reads it: its vertices and the values of the named fields.
struct OgrFeature {
  std::vector<double> x, y, z;
  std::vector<double> fields;
};

// The features of a layer (the first when no name is given), with the named fields.
std::vector<OgrFeature> ReadWithOgr(const std::string& path, const char* layerName,
                                    const std::vector<std::string>& fieldNames) {
  std::vector<OgrFeature> out;
  GDALAllRegister();
  // The WAsP driver's complaint about a map without a coordinate system is expected.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr,
                               nullptr);
  CPLPopErrorHandler();
  if (!ds) return out;
  OGRLayerH layer = layerName ? GDALDatasetGetLayerByName(ds, layerName) : GDALDatasetGetLayer(ds, 0);
  if (layer) {
    OGR_L_ResetReading(layer);
    while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
      OgrFeature feature;
      OGRGeometryH g = OGR_F_GetGeometryRef(f);
      const int n = g ? OGR_G_GetPointCount(g) : 0;
      for (int i = 0; i < n; ++i) {
        feature.x.push_back(OGR_G_GetX(g, i));
        feature.y.push_back(OGR_G_GetY(g, i));
        feature.z.push_back(OGR_G_GetZ(g, i));
      }
      for (const std::string& name : fieldNames) {
        const int index = OGR_F_GetFieldIndex(f, name.c_str());
        feature.fields.push_back(index >= 0 ? OGR_F_GetFieldAsDouble(f, index) : -99999);
      }
      out.push_back(feature);
      OGR_F_Destroy(f);
    }
  }
  GDALClose(ds);
  return out;
}

// Every contour of the data set against the features in order: vertex counts, positions
// (to the writer's precision) and the values the check gives.
void ExpectSameContours(const CMapConData& set, const std::vector<OgrFeature>& features,
                        double precision) {
  ASSERT_EQ(features.size(), static_cast<size_t>(set.GetCount()));
  for (int k = 0; k < set.GetCount(); ++k) {
    const CMapContour* c = set.GetContour(static_cast<size_t>(k));
    ASSERT_EQ(features[k].x.size(), static_cast<size_t>(c->m_nPoints)) << k;
    for (int p = 0; p < c->m_nPoints; ++p) {
      EXPECT_NEAR(features[k].x[p], c->m_Eastings[p], precision) << k << "," << p;
      EXPECT_NEAR(features[k].y[p], c->m_Northings[p], precision) << k << "," << p;
    }
  }
}

class IsolineOgrTest : public ::testing::Test {
 protected:
  // Opens the height file and saves it through Save As under the name chosen.
  void SaveHeightsAs(const std::string& name) {
    ASSERT_TRUE(file.ReadContourFile(dir / "h.cth"));
    choice->QueueAnswer(dir / name);
    const ContourSaveOutcome out = file.SaveDocumentAs(dir / "h.cth", false);
    ASSERT_TRUE(out.written) << name;
    EXPECT_EQ(out.path, dir / "h.cth");
  }
  void SetUp() override {
    ASSERT_TRUE(WriteContours(dir / "h.cth", 1201, 1, 1, ThreeContours()));
  }

  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice choice;
  CQvIsolineFile file;
};

TEST_F(IsolineOgrTest, DxfElevations) {
  SaveHeightsAs("h.dxf");
  const std::vector<OgrFeature> features = ReadWithOgr(dir / "h.dxf", nullptr, {});
  ExpectSameContours(file.m_ConData, features, 1e-6);
  for (int k = 0; k < file.m_ConData.GetCount(); ++k)
    for (double z : features[k].z) EXPECT_DOUBLE_EQ(z, file.m_ConData.GetContour(k)->m_dValue) << k;
}

TEST_F(IsolineOgrTest, E00ArcElevations) {
  SaveHeightsAs("h.e00");
  const std::vector<OgrFeature> features = ReadWithOgr(dir / "h.e00", "ARC", {"ELEVATION"});
  ExpectSameContours(file.m_ConData, features, 1e-6);
  for (int k = 0; k < file.m_ConData.GetCount(); ++k)
    EXPECT_DOUBLE_EQ(features[k].fields[0], file.m_ConData.GetContour(k)->m_dValue) << k;
}

TEST_F(IsolineOgrTest, WaspHeights) {
  SaveHeightsAs("h.map");
  const std::vector<OgrFeature> features = ReadWithOgr(dir / "h.map", nullptr, {"ELEVATION"});
  ExpectSameContours(file.m_ConData, features, 0.05);
  for (int k = 0; k < file.m_ConData.GetCount(); ++k)
    EXPECT_NEAR(features[k].fields[0], file.m_ConData.GetContour(k)->m_dValue, 0.05) << k;
}

// A roughness map saved by File > Save under a new name: left and right roughness.
TEST_F(IsolineOgrTest, WaspRoughness) {
  ASSERT_TRUE(WriteContours(dir / "r.map", 1241, 2, 2,
                            {{0.03, {{0, 0}, {500, 20}, {900, 400}}},
                             {0.25, {{100, 700}, {200, 800}}}}));
  msgs->QueueAnswer(plat::IdNo);  // roughness
  ASSERT_TRUE(file.ReadContourFile(dir / "r.map"));
  const ContourSaveOutcome out = file.SaveDocument(dir / "r2.map", dir / "r.map", true);
  ASSERT_TRUE(out.written);
  const std::vector<OgrFeature> features =
      ReadWithOgr(dir / "r2.map", nullptr, {"Z_LEFT", "Z_RIGHT"});
  ExpectSameContours(file.m_ConData, features, 0.05);
  for (int k = 0; k < file.m_ConData.GetCount(); ++k) {
    const CMapContour* c = file.m_ConData.GetContour(static_cast<size_t>(k));
    EXPECT_NEAR(features[k].fields[0], c->m_dValue, 1e-5) << k;
    EXPECT_NEAR(features[k].fields[1], c->m_dValue2, 1e-5) << k;
  }
}

// A shapefile that ogr2ogr made from GeoJSON, with a numeric attribute chosen as the
// height: the viewer's contours have OGR's vertices and the attribute's values.
TEST_F(IsolineOgrTest, ShapefileFromOgr2ogr) {
  const std::string json = dir.Write(
      "in.geojson",
      "{\"type\":\"FeatureCollection\",\"features\":["
      "{\"type\":\"Feature\",\"properties\":{\"NAME\":\"a\",\"LEVEL\":125.5},"
      "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[401000.25,5602000],[401010,5602020.5],"
      "[401030,5602025]]}},"
      "{\"type\":\"Feature\",\"properties\":{\"NAME\":\"b\",\"LEVEL\":130},"
      "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[401100,5602100],[401200,5602150],"
      "[401250,5602300],[401100,5602100]]}}]}");
  plat::Process ogr2ogr;
  ASSERT_TRUE(ogr2ogr.Start({"/usr/bin/ogr2ogr", "-f", "ESRI Shapefile", dir / "c.shp", json}));
  ASSERT_TRUE(ogr2ogr.Wait(60000));
  ASSERT_EQ(ogr2ogr.ExitCode(), 0u);
  qvtest::ScriptedContourDialogs dialogs;
  dialogs.representations.push_back(1);  // height
  file.SetDialogs(&dialogs);
  ScopedScriptedAttributeChoice attribute;
  attribute.QueueAnswer(2);  // LEVEL
  ASSERT_TRUE(file.ReadContourFile(dir / "c.shp"));
  ASSERT_EQ(attribute.Requests().size(), 1u);
  EXPECT_EQ(attribute.Requests()[0].names, (std::vector<std::string>{"NAME", "LEVEL"}));
  const std::vector<OgrFeature> features = ReadWithOgr(dir / "c.shp", nullptr, {"LEVEL"});
  ExpectSameContours(file.m_ConData, features, 0.0);
  for (int k = 0; k < file.m_ConData.GetCount(); ++k)
    EXPECT_DOUBLE_EQ(file.m_ConData.GetContour(k)->m_dValue, features[k].fields[0]) << k;
  EXPECT_EQ(file.m_ConData.m_nDataType, 1);
  EXPECT_EQ(file.m_ConData.m_nContourType, 1);
  EXPECT_EQ(file.m_nShapeRep, 1);
  // The reader stays for the attribute dialog until the view's reset.
  EXPECT_NE(file.m_ConData.GetShapeReader(), nullptr);
  file.ResetData();
  EXPECT_EQ(file.m_ConData.GetShapeReader(), nullptr);
  EXPECT_EQ(file.m_ConData.GetCount(), 0);
  EXPECT_EQ(file.m_bDataLoaded, 0);
}

}  // namespace
