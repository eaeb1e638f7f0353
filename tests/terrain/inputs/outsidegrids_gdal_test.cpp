// The second family of outside grid readers against GDAL, on files GDAL's own drivers
// write (USGS DEM, CDED, Surfer) or read (MEM through JDEM), and the DXF point grid
// against OGR's DXF driver on the grid viewer's point export.
#include "cdedfixture.h"
#include "gridnodata.h"
#include "outsidegrids.h"
#include "terrain/inputs/convert/gridconvert.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/cdedgrid.h"
#include "terrain/inputs/formats/dem75grid.h"
#include "terrain/inputs/formats/dxf14grid.h"
#include "terrain/inputs/formats/memgrid.h"
#include "terrain/inputs/formats/surfgrid.h"
#include "terrain/inputs/projection/utm.h"

#include "gridviewer/genericgrid.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/gridviewer/gridexport.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/inputs/cellsampler.h"

#include <gdal.h>
#include <cpl_vsi.h>
#include <gdal_utils.h>
#include <ogr_api.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A band read whole, row 0 at the top.
struct Band {
  int nx = 0, ny = 0;
  // GDAL's affine terms: gt[0] and gt[3] are the outer corner of the top left pixel, not its
  // centre, gt[1] is the pixel width and gt[5] the row step, negative when the rows run south. The
  // centre of the first column is gt[0] + gt[1] / 2.
  double gt[6] = {};
  double noData = 0;
  // Zero when the band declares no such value; noData means something only when this is set.
  int hasNoData = 0;
  std::vector<double> v;
  // Row j counts from the top, while our readers count from the south, so callers pass ny - 1 - r
  // for our row r. Neither index is checked.
  double At(int i, int j) const { return v[static_cast<size_t>(j) * nx + i]; }
};

// Takes over the dataset and closes it whether or not the read succeeds, so callers must not use
// the handle afterwards. Null gives false, which lets the result of an open or a warp be passed
// straight in.
bool ReadBand(GDALDatasetH ds, Band& b) {
  if (!ds) return false;
  b.nx = GDALGetRasterXSize(ds);
  b.ny = GDALGetRasterYSize(ds);
  GDALGetGeoTransform(ds, b.gt);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  b.noData = GDALGetRasterNoDataValue(band, &b.hasNoData);
  b.v.resize(static_cast<size_t>(b.nx) * b.ny);
  // Window and buffer have the same size, so GDAL copies the pixels without resampling and
  // converts them to double; the two zeros ask for tightly packed values.
  const bool ok = GDALRasterIO(band, GF_Read, 0, 0, b.nx, b.ny, b.v.data(), b.nx, b.ny,
                               GDT_Float64, 0, 0) == CE_None;
  // The band handle belongs to the dataset, so closing has to wait until the pixels are copied.
  GDALClose(ds);
  return ok;
}

bool ReadBand(const std::string& path, Band& b) { return ReadBand(GDALOpen(path.c_str(), GA_ReadOnly), b); }

// The bytes of a file GDAL wrote in memory, for our readers' streams; the file is kept.
std::string MemoryFile(const std::string& path) {
  vsi_l_offset size = 0;
  // FALSE leaves the buffer with the in-memory file, hence the copy into a string, which stays
  // valid once the file is unlinked. A missing file gives an empty string.
  const GByte* data = VSIGetMemFileBuffer(path.c_str(), &size, FALSE);
  return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

// Removes the in-memory file at the end of the scope, also when a failed ASSERT returns early from
// the test.
struct MemoryFileGuard {
  std::string path;
  ~MemoryFileGuard() { VSIUnlink(path.c_str()); }
};

// gdalwarp of the file onto our nodes (pixel centres on them), bilinear without widening,
// in double precision so that our rounded heights are compared with the real value; in
// memory, as is the tile.
bool WarpOnto(const std::string& in, const std::string& out, const std::string& source,
              const std::string& target, int32_t west, int32_t south, int32_t nx, int32_t ny,
              int32_t spacing, Band& b) {
  // The -te option takes outer pixel edges, so the extent grows by half a cell on each side. With
  // west 1000, spacing 20 and 3 columns it runs from 990 to 1050, and the pixel centres fall on
  // 1000, 1020 and 1040.
  const double h = spacing / 2.0;
  // An error threshold of 0 turns off GDAL's approximated transformation, and a scale of 1 keeps
  // the bilinear kernel at its normal size where the target is coarser than the source. Pixels
  // that no source reaches hold -32767. The argv pointers below point into these strings, so the
  // vector must outlive the parsing of the options.
  const std::vector<std::string> args = {
      "-r", "bilinear", "-et", "0", "-wo", "XSCALE=1", "-wo", "YSCALE=1", "-s_srs", source,
      "-t_srs", target, "-tr", std::to_string(spacing), std::to_string(spacing), "-te",
      std::to_string(west - h), std::to_string(south - h), std::to_string(west + spacing * (nx - 1) + h),
      std::to_string(south + spacing * (ny - 1) + h), "-dstnodata", "-32767", "-ot", "Float64", "-of", "MEM"};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
  GDALDatasetH src = GDALOpen(in.c_str(), GA_ReadOnly);
  if (!src || !options) return false;
  int usage = 0;
  GDALDatasetH dst = GDALWarp(out.c_str(), nullptr, 1, &src, options, &usage);
  // After a failed warp the source is closed here and cleared, so that it is not closed a second
  // time below; ReadBand then turns the null result into false.
  if (!dst) GDALClose(src), src = nullptr;
  GDALWarpAppOptionsFree(options);
  if (src) GDALClose(src);
  return ReadBand(dst, b);
}

// Reads the tile with our reader, warps the same file onto the reader's own nodes and compares
// node by node. Each node is projected back to longitude and latitude to decide whether it lies
// inside the tile, outside it or too near the edge to judge.
TEST(OutsideGridsGdal, CdedTileAgreesWithGdalwarpInsideTheOutline) {
  GDALAllRegister();
  plat::ScopedScriptedMessages messages;
  const MemoryFileGuard tile{"/vsimem/cded_agree.dem"};
  ASSERT_TRUE(qvtest::WriteCdedTile(tile.path, -114, 50));
  CCDEDGrid g;
  std::istringstream in(MemoryFile(tile.path));
  ASSERT_EQ(g.ReadHeader(&in), 0);
  // The meridian 114 degrees west is the western limit of zone 12: (-114 + 180) / 6 + 1 = 12.
  EXPECT_EQ(g.m_nZone, 12);
  EXPECT_EQ(g.m_nSpacing, 20);
  EXPECT_EQ(g.m_nWest % 100, 0);
  EXPECT_EQ(g.m_nSouth % 100, 0);
  EXPECT_EQ(messages->Texts().back(), "The CDED data will be converted to UTM zone 12.");
  CGridRows rows;
  // The sizes come from the header, so ReadHeader has to run first; ReadData then goes on with the
  // same stream.
  ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
  int32_t count = 0;
  ASSERT_EQ(g.ReadData(&in, rows, count), 0);
  Band warp;
  // Both sides name the same ellipsoid and no datum, so the warp projects without a datum shift.
  ASSERT_TRUE(WarpOnto(tile.path, "", "+proj=longlat +ellps=GRS80",
                       "+proj=utm +zone=12 +ellps=GRS80", g.m_nWest, g.m_nSouth, g.m_nColumns,
                       g.m_nRows, 20, warp));
  ASSERT_EQ(warp.nx, g.m_nColumns);
  ASSERT_EQ(warp.ny, g.m_nRows);
  CUTM utm;
  utm.SetEllipsoid("NAD83", 6378137.0, 298.257223563);
  utm.SetZone(12);
  int inside = 0, outside = 0;
  for (int32_t r = 0; r < g.m_nRows; ++r)
    for (int32_t c = 0; c < g.m_nColumns; ++c) {
      double lon = 0, lat = 0;
      // UtmToGeographic takes the northing before the easting and returns radians.
      utm.UtmToGeographic(lon, lat, g.m_nSouth + 20.0 * r, g.m_nWest + 20.0 * c);
      // Arc seconds from the south-west corner of the tile, so both run from 0 to 900 across it.
      const double x = lon * 180 / M_PI * 3600 - g.m_dGeoWest, y = lat * 180 / M_PI * 3600 - g.m_dGeoSouth;
      const double theirs = warp.At(c, g.m_nRows - 1 - r);
      // A margin of 0.75 seconds on either side of the outline is left uncompared, because the two
      // may treat edge nodes differently. Inside it our heights are rounded to whole metres, which
      // accounts for the tolerance of 0.5.
      if (x > 0.75 && x < 900 - 0.75 && y > 0.75 && y < 900 - 0.75) {
        ++inside;
        ASSERT_NEAR(rows.Get(r, c), theirs, 0.5 + 1e-4) << c << "," << r;
      } else if (x < -0.75 || x > 900.75 || y < -0.75 || y > 900.75) {
        // Beyond GDAL's half pixel round the outline as well.
        ++outside;
        ASSERT_EQ(rows.Get(r, c), -1) << c << "," << r;
        ASSERT_EQ(theirs, -32767) << c << "," << r;
      }
    }
  // Without these counts the test would also pass if the loop had classified no node at all.
  EXPECT_GT(inside, 100000);
  EXPECT_GT(outside, 0);
}

// Reads one tile three times: with one thread, with the thread count left at 0, and with 0 plus an
// easting offset. The heights must be identical in all three, since the offset moves the frame and
// not the nodes.
TEST(OutsideGridsGdal, CdedOnAllCoresAndWithAnOffset) {
  plat::ScopedScriptedMessages messages;
  const MemoryFileGuard tile{"/vsimem/cded_cores.dem"};
  ASSERT_TRUE(qvtest::WriteCdedTile(tile.path, -114, 50));
  const std::string bytes = MemoryFile(tile.path);
  std::vector<int32_t> nodes[3];
  CCDEDGrid grids[3];
  for (int k = 0; k < 3; ++k) {
    CCDEDGrid& g = grids[k];
    g.m_nThreads = k == 0 ? 1 : 0;
    if (k == 2) {
      g.m_Transform.m_nFlag = 1;
      g.m_Transform.m_fEastOffset = 1000;
    }
    std::istringstream in(bytes);
    ASSERT_EQ(g.ReadHeader(&in), 0);
    CGridRows rows;
    ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
    int32_t count = 0;
    ASSERT_EQ(g.ReadData(&in, rows, count), 0);
    for (int32_t r = 0; r < g.m_nRows; ++r)
      for (int32_t c = 0; c < g.m_nColumns; ++c) nodes[k].push_back(rows.Get(r, c));
  }
  EXPECT_TRUE(nodes[1] == nodes[0]);
  EXPECT_TRUE(nodes[2] == nodes[0]);
  // Through the converter into a grid file, read back node for node.
  qvtest::TempDir dir;
  std::istringstream in(bytes);
  CGridConvert convert;
  // The count covers the whole rectangle, including nodes outside the tile, which hold -1.
  ASSERT_EQ(convert.ReadStream(in, 1148), grids[0].m_nColumns * grids[0].m_nRows) << convert.m_nError;
  ASSERT_TRUE(convert.WriteGrid(dir / "tile.gth"));
  CGridData written;
  ASSERT_TRUE(written.OpenGrid(dir / "tile.gth", {}, CDAFile::modeRead));
  ASSERT_EQ(written.GetNx(), grids[0].m_nColumns);
  std::vector<int16_t> row(static_cast<size_t>(written.GetNx()));
  for (int32_t r = 0; r < written.GetNy(); ++r) {
    // ReadRow numbers rows from 1, so r + 1 is our row r; the nodes were collected row after row,
    // which gives the index r * nx + c.
    ASSERT_EQ(written.ReadRow(r + 1, row.data()), written.GetNx());
    for (int32_t c = 0; c < written.GetNx(); ++c)
      ASSERT_EQ(row[static_cast<size_t>(c)], nodes[0][static_cast<size_t>(r) * written.GetNx() + c]);
  }
  EXPECT_EQ(grids[2].m_nWest, grids[0].m_nWest + 1000);
  EXPECT_EQ(grids[2].m_nEast, grids[0].m_nEast + 1000);
  EXPECT_EQ(grids[2].m_nSouth, grids[0].m_nSouth);
}

TEST(OutsideGridsGdal, CdedUnusualResolutionIsConvertedToMetres) {
  plat::ScopedScriptedMessages messages;
  const MemoryFileGuard tile{"/vsimem/cded_unusual.dem"};
  // Middle latitude 48 degrees 52.5 minutes north.
  ASSERT_TRUE(qvtest::WriteCdedTile(tile.path, -114, 49));
  std::string text = MemoryFile(tile.path);
  // The replacement has the same 12 characters as the field, so the fields after it keep their
  // columns.
  text.replace(816, 12, "2.000000E+00");
  std::istringstream in(text);
  CCDEDGrid g;
  // The question comes up inside ReadHeader, so the answer must be queued before the call.
  messages->QueueAnswer(plat::IdYes);
  EXPECT_EQ(g.ReadHeader(&in), 0);
  // Two seconds of longitude at this latitude are about 2 x 30.9 x cos 48.875 = 40.7 m, hence 41.
  EXPECT_EQ(g.m_nSpacing, 41);
  EXPECT_EQ((g.m_nEast - g.m_nWest) % 41, 0);
  // Seeking fails on a stream whose fail bit is set, so the state is cleared before going back to
  // the start.
  in.clear();
  in.seekg(0);
  CCDEDGrid no;
  messages->QueueAnswer(plat::IdNo);
  EXPECT_EQ(no.ReadHeader(&in), 15283);
}

TEST(OutsideGridsGdal, UsgsDemEqualsGdalsReadAtEveryNode) {
  GDALAllRegister();
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  const std::string dem = dir / "hill.dem";
  ASSERT_TRUE(qvtest::WriteHillRaster(dem, "USGSDEM", "EPSG:26911", 60, 50, 500000, 5550000, 30, 30,
                                      1.0 / 900, 1.0 / 700));
  Band gdal;
  ASSERT_TRUE(ReadBand(dem, gdal));
  CGridConvert convert;
  const int32_t count = convert.ReadFile(dem, 1141);
  ASSERT_GT(count, 0) << convert.m_nError;
  EXPECT_EQ(convert.m_nDx, 30);
  EXPECT_NEAR(convert.m_nWest, gdal.gt[0] + gdal.gt[1] / 2, 1e-6);
  // GDAL lays its rows out from the corners, half a row off the profile points, and adds
  // a row without data: its rows that hold data, from the south, are ours.
  std::vector<int> held;
  // Collects GDAL's rows from the bottom up, so that held[r] is the GDAL row matching our row r.
  // One value other than noData is enough to keep a row.
  for (int j = gdal.ny - 1; j >= 0; --j) {
    bool any = false;
    for (int i = 0; i < gdal.nx; ++i) any = any || gdal.At(i, j) != gdal.noData;
    if (any) held.push_back(j);
  }
  ASSERT_EQ(convert.m_nNx, gdal.nx);
  // Checked before the loop, which indexes held by our row numbers.
  ASSERT_EQ(convert.m_nNy, static_cast<int32_t>(held.size()));
  for (int32_t r = 0; r < convert.m_nNy; ++r)
    for (int32_t c = 0; c < convert.m_nNx; ++c)
      ASSERT_EQ(convert.m_Rows.Get(r, c), gdal.At(c, held[static_cast<size_t>(r)])) << c << "," << r;
  ASSERT_TRUE(convert.WriteGrid(dir / "dem.gth"));
}

TEST(OutsideGridsGdal, SurferGridOfOddCellsSampledAsGdalsBand) {
  GDALAllRegister();
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  const std::string grd = dir / "hill.grd";
  ASSERT_TRUE(qvtest::WriteHillRaster(grd, "GSAG", "EPSG:32631", 40, 30, 400000, 5600762, 25.4,
                                      25.4, 1.0 / 300, 1.0 / 250));
  qvtest::CellSampler s;
  {
    Band b;
    ASSERT_TRUE(ReadBand(grd, b));
    s.nx = b.nx, s.ny = b.ny, s.dx = b.gt[1], s.dy = -b.gt[5];
    // The sampler starts at the centre of the south-west pixel. With 30 rows of 25.4 m that row
    // lies 29.5 x 25.4 = 749.3 m below the top edge; gt[5] is negative, so it is added.
    s.x0 = b.gt[0] + b.gt[1] / 2, s.y0 = b.gt[3] + b.gt[5] * (b.ny - 0.5);
    for (int j = 0; j < b.ny; ++j)
      for (int i = 0; i < b.nx; ++i) {
        // Turns GDAL's rows over, so the sampler's values start with the southern row.
        s.values.push_back(b.At(i, b.ny - 1 - j));
        s.missing.push_back(false);
      }
  }
  CGridConvert convert;
  ASSERT_GT(convert.ReadFile(grd, 1144), 0) << convert.m_nError;
  EXPECT_EQ(convert.m_nDx, 25);
  int compared = 0;
  for (int32_t r = 0; r < convert.m_nNy; ++r)
    for (int32_t c = 0; c + 1 < convert.m_nNx; ++c) {
      double want;
      // Nodes for which the sampler has no value are skipped; the count below makes sure that
      // enough remain.
      if (!s.At(convert.m_nWest + 25.0 * c, convert.m_nSouth + 25.0 * r, want)) continue;
      ++compared;
      ASSERT_NEAR(convert.m_Rows.Get(r, c), want, 0.5 + 1e-9) << c << "," << r;
    }
  EXPECT_GT(compared, 1000);
}

TEST(OutsideGridsGdal, MemBlockAgreesWithJdemWarpedInsideTheBlock) {
  GDALAllRegister();
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  const std::string mem = dir / "block.mem";
  {
    std::ofstream out(mem, std::ios::binary);
    // Whole metres are asked for, so a height of 1513 tenths is written as 1510. The enclosing
    // block closes the stream, and so flushes the file, before it is read.
    out << qvtest::MemBlock(35 * 3600, 139 * 3600, 0, true);
  }
  CMEMGrid g;
  std::ifstream in(mem, std::ios::binary);
  ASSERT_EQ(g.ReadHeader(&in), 0);
  CGridRows rows;
  ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
  int32_t count = 0;
  ASSERT_EQ(g.ReadData(&in, rows, count), 0);
  const std::string zone = std::to_string(g.m_nZone);
  Band warp;
  ASSERT_TRUE(WarpOnto(mem, "", "+proj=longlat +ellps=bessel",
                       "+proj=utm +zone=" + zone + " +ellps=bessel", g.m_nWest, g.m_nSouth,
                       g.m_nColumns, g.m_nRows, 50, warp));
  CUTM utm;
  utm.SetEllipsoid("BESSEL", 6377397.155, 299.1528128);
  utm.SetZone(g.m_nZone);
  int inside = 0;
  for (int32_t r = 0; r < g.m_nRows; ++r)
    for (int32_t c = 0; c < g.m_nColumns; ++c) {
      double lon = 0, lat = 0;
      utm.UtmToGeographic(lon, lat, g.m_nSouth + 50.0 * r, g.m_nWest + 50.0 * c);
      const double x = lon * 180 / M_PI * 3600 - g.m_dGeoWest, y = lat * 180 / M_PI * 3600 - g.m_dGeoSouth;
      // The block spans 450 by 300 seconds with 200 values each way, so the steps are 2.25 and 1.5
      // seconds. One step is kept clear at both ends: x must lie between 2.25 and 445.5, y between
      // 1.5 and 297.
      if (x > 2.25 && x < 199 * 2.25 - 2.25 && y > 1.5 && y < 199 * 1.5 - 1.5) {
        ++inside;
        ASSERT_NEAR(rows.Get(r, c), warp.At(c, g.m_nRows - 1 - r), 0.5 + 1e-4) << c << "," << r;
      } else if (x < 0 || x > 450 || y < 0 || y > 300) {
        ASSERT_EQ(rows.Get(r, c), -1) << c << "," << r;
      }
    }
  EXPECT_GT(inside, 10000);
}

// Exports a known hill to DXF, then checks the converted grid twice: against the points OGR finds
// in the file and against the heights the grid was made from.
TEST(OutsideGridsGdal, DxfPointsAreOgrsAndFillTheExportedGrid) {
  GDALAllRegister();
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  qvtest::GridShape shape;
  shape.x0 = 1000, shape.y0 = 2000, shape.dx = shape.dy = 50;
  std::vector<std::vector<int16_t>> heights(7, std::vector<int16_t>(9));
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 9; ++i) heights[j][i] = static_cast<int16_t>(qvtest::HillHeight(i, j));
  const std::string grid = qvtest::MakeGrid(dir / "hill.gth", shape, heights);
  const std::string dxf = qvtest::ExportGrid(grid, dir / "hill.dxf", CGenericGrid::kDXF);
  // OGR's points, in the file's order.
  std::vector<double> ogr;
  {
    GDALDatasetH ds = GDALOpenEx(dxf.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    ASSERT_NE(ds, nullptr);
    OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
    OGRFeatureH f;
    while ((f = OGR_L_GetNextFeature(layer)) != nullptr) {
      OGRGeometryH geom = OGR_F_GetGeometryRef(f);
      // Points with a height have their own geometry type in OGR; wkbFlatten drops that
      // distinction so they compare equal to wkbPoint.
      if (geom && wkbFlatten(OGR_G_GetGeometryType(geom)) == wkbPoint) {
        ogr.push_back(OGR_G_GetX(geom, 0));
        ogr.push_back(OGR_G_GetY(geom, 0));
        ogr.push_back(OGR_G_GetZ(geom, 0));
      }
      // The feature belongs to the caller but its geometry does not, so the coordinates are copied
      // before the feature is destroyed.
      OGR_F_Destroy(f);
    }
    GDALClose(ds);
  }
  // Three numbers for each of the 63 nodes; this also keeps the k + 1 and k + 2 reads below in
  // range.
  ASSERT_EQ(ogr.size(), 9u * 7 * 3);
  CGridConvert convert;
  ASSERT_EQ(convert.ReadFile(dxf, 1134), 63) << convert.m_nError;
  EXPECT_EQ(convert.m_strTitle, "DXF RELEASE 14 DATA");
  EXPECT_EQ(convert.m_nNx, 9);
  EXPECT_EQ(convert.m_nNy, 7);
  for (size_t k = 0; k < ogr.size(); k += 3) {
    // The node is found from the coordinates, so the order of points in the file does not matter:
    // x = 1150 gives (1150 - 1000) / 50 = column 3.
    const int32_t c = static_cast<int32_t>(std::lround((ogr[k] - 1000) / 50));
    const int32_t r = static_cast<int32_t>(std::lround((ogr[k + 1] - 2000) / 50));
    ASSERT_EQ(convert.m_Rows.Get(r, c), std::lround(ogr[k + 2]));
  }
  // Row 0 is the south in both. The node in column 3 of row 2, for example, must hold 200 + 9 + 10
  // + 6 = 225.
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 9; ++i) ASSERT_EQ(convert.m_Rows.Get(j, i), heights[j][i]);
}

}  // namespace
