/*
 * Turns a run's height files into one archive of terrain tiles that a master node pages in. Write
 * loads a single height grid and hands it to BuildTile on several threads. It then works on one
 * thread: each mesh is encoded to osgb bytes, scrambled, and given a paging node that carries its
 * bounds. The master is written first but needs every tile's bounds, so the encoded tiles wait in
 * memory until it is done. TileName ties each paging node to its archive member, so both must keep
 * using it.
 */
#include "scene3d/engine/terrain/terrainarchivewriter.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "foundation/threading/parallelfor.h"
#include "mapdata/archive/maparchiveio.h"
#include "platform/files.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/terrain/qvreadstreambufcallback.h"
#include "scene3d/engine/terrain/qvterrainarchive.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/PagedLOD>
#include <osgDB/Registry>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kWriterWhere = "TerrainArchiveWriter::Write()";
// Larger databases are not ones a run of the suite makes; refusing them keeps a damaged
// run from asking for gigabytes.
constexpr int64_t kMostPosts = int64_t(1) << 28;

// False when the osgb plugin is not found, the write fails or nothing comes out; bytes is assigned
// only after a successful write.
bool EncodeNode(const osg::Node& node, std::string& bytes) {
  osgDB::ReaderWriter* osgb = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  if (!osgb) return false;
  std::ostringstream out(std::ios::out | std::ios::binary);
  if (!osgb->writeNode(node, out).success()) return false;
  bytes = out.str();
  return !bytes.empty();
}

// Red is in the top byte and alpha in the lowest: 0xFF800040 gives about (1.0, 0.502, 0.0, 0.251).
osg::Vec4 TileColour(uint32_t rgba) {
  return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f,
          ((rgba >> 8) & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f};
}

}  // namespace

// Both counts stay 0 for a cell size or region that is not positive, which Write refuses.
void TerrainArchiveWriter::CellCount(const CQvReliefData& run, int32_t& cols, int32_t& rows) {
  cols = rows = 0;
  if (!(run.CellSize > 0)) return;
  const double width = double(run.MapEast) - run.MapWest, height = double(run.MapNorth) - run.MapSouth;
  if (width <= 0 || height <= 0) return;
  // A part cell counts as a whole one: 1050 m in cells of 100 m gives 11 columns, the last
  // reaching past the region's edge. The 1e-9 stops rounding noise just above a whole quotient
  // from adding a column, and the 1e6 limit keeps the cast within int32_t.
  cols = static_cast<int32_t>(std::min(1e6, std::ceil(width / run.CellSize - 1e-9)));
  rows = static_cast<int32_t>(std::min(1e6, std::ceil(height / run.CellSize - 1e-9)));
}

// Three digits are a minimum, not a limit: (7, 12) gives T007_012.osgb and column 1234 prints in
// full.
std::string TerrainArchiveWriter::TileName(int32_t col, int32_t row) {
  char name[32];
  std::snprintf(name, sizeof name, "T%03d_%03d.osgb", col, row);
  return name;
}

// Only the last extension is replaced, so a path ending in area.v2.dat gives area.v2.osgb.
std::string TerrainArchiveWriter::MasterName(const std::string& archivePath) {
  return std::filesystem::path(archivePath).stem().string() + ".osgb";
}

// XOR is its own inverse, so a second call with the same key word restores the bytes. Each call
// starts again at the same key position, so every member can be decoded by itself.
void TerrainArchiveWriter::Scramble(std::string& bytes, uint32_t keyWord) {
  const int32_t start = static_cast<int32_t>(keyWord >> 16);
  // The test is on the start before the modulo: 0 leaves the bytes plain, while 209 scrambles from
  // key position 0.
  if (start == 0) return;
  static const auto key = BuildTerrainKey();
  int32_t pos = start % kTerrainKeyLength;
  for (char& c : bytes) {
    c = static_cast<char>(static_cast<uint8_t>(c) ^ key[pos]);
    if (++pos == kTerrainKeyLength) pos = 0;
  }
}

// Needs a TerrainSize of at least 2, since step divides by n - 1; Write checks this before any
// tile is built.
osg::Node* TerrainArchiveWriter::BuildTile(const CQvReliefData& run, const QVHeightGrid& grid,
                                           int32_t col, int32_t row) {
  const int32_t n = run.TerrainSize;
  // n posts span n - 1 steps: 101 posts over 100 m stand 1 m apart. A tile's last column of posts
  // therefore lies on the first column of its eastern neighbour.
  const double step = run.CellSize / (n - 1);
  const double x0 = col * run.CellSize, y0 = row * run.CellSize;
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
  vertices->reserve(size_t(n) * n);
  normals->reserve(size_t(n) * n);
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t i = 0; i < n; ++i) {
      const double x = x0 + i * step, y = y0 + j * step;
      const double z = grid.GetHeight(x, y);
      // Central differences read the shared grid one step to either side, past the tile's own edge
      // if need be, so neighbouring tiles get matching normals along their common edge.
      const double gx = (grid.GetHeight(x + step, y) - grid.GetHeight(x - step, y)) / (2 * step);
      const double gy = (grid.GetHeight(x, y + step) - grid.GetHeight(x, y - step)) / (2 * step);
      // The surface z = f(x, y) has the upward normal (-gx, -gy, 1); a slope of 1 to the east
      // gives about (-0.707, 0, 0.707).
      osg::Vec3 normal(static_cast<float>(-gx), static_cast<float>(-gy), 1.0f);
      normal.normalize();
      vertices->push_back(osg::Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
      normals->push_back(normal);
    }
  }
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(vertices.get());
  geometry->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
  colours->push_back(TileColour(run.DefaultColour));
  geometry->setColorArray(colours.get(), osg::Array::BIND_OVERALL);
  osg::ref_ptr<osg::DrawElementsUInt> triangles = new osg::DrawElementsUInt(GL_TRIANGLES);
  triangles->reserve(size_t(n - 1) * (n - 1) * 6);
  for (int32_t j = 0; j + 1 < n; ++j) {
    for (int32_t i = 0; i + 1 < n; ++i) {
      // Posts are numbered row by row from the south-west. With n = 3, i = 1 and j = 0, the
      // corners are 1, 2, 4 and 5, giving triangles (1, 2, 5) and (1, 5, 4), both
      // counter-clockwise from above.
      const GLuint a = GLuint(j * n + i), b = a + 1, c = a + GLuint(n), d = c + 1;
      // Split along the (0, 0)-(1, 1) diagonal, as the height lookup's triangles are.
      triangles->push_back(a), triangles->push_back(b), triangles->push_back(d);
      triangles->push_back(a), triangles->push_back(d), triangles->push_back(c);
    }
  }
  geometry->addPrimitiveSet(triangles.get());
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName(TileName(col, row));
  geode->addDrawable(geometry.get());
  // Gives up the local reference without deleting the node, which would otherwise die on return.
  return geode.release();
}

bool TerrainArchiveWriter::Write(const CQvReliefData& run, const std::string& dataFolder,
                                 const std::string& path) {
  // Reset first, so that a failed call reports no tiles.
  m_nTiles = 0;
  const std::string target = path.empty() ? MakeFullPath(dataFolder, run.OutputFile) : path;
  int32_t cols = 0, rows = 0;
  CellCount(run, cols, rows);
  // The first cast makes the whole product 64-bit. With 64 x 64 cells, 256 posts a side come to
  // exactly 2^28 and pass, while 257 are refused.
  if (target.empty() || cols <= 0 || rows <= 0 || run.TerrainSize < 2 ||
      int64_t(cols) * rows * run.TerrainSize * run.TerrainSize > kMostPosts) {
    GetErrorList().SetError(10025, target.c_str(), kWriterWhere);
    return false;
  }

  QVHeightGrid grid;
  grid.m_strBaseFolder = dataFolder;
  std::vector<std::string> files;
  for (const std::string& h : run.HeightFiles) files.push_back(MakeFullPath(dataFolder, h));
  QVCurvature curvature;
  curvature.m_bCurvature = run.UseCurvature;
  curvature.m_bRefraction = run.UseRefraction;
  curvature.m_nRadiusKM = run.RadiusKM;
  curvature.m_dRefractCoeff = run.RefractCoeff;
  curvature.m_dHeightShift = run.HeightShift;
  if (!grid.LoadRegion(files, run.MapWest, run.MapSouth, run.MapEast, run.MapNorth, curvature))
    return false;
  grid.m_dDefaultHeight = run.DefaultHeight;
  // Between posts the database is bilinear.
  for (auto& tile : grid.m_Tiles) tile->m_bInterpolate = false;

  std::error_code ec;
  // With an error code this overload does not throw for a folder it cannot make; ec is not read,
  // and Begin below decides whether the target can be written.
  std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
  // Staged beside the old database, which stays as it was until the new one is complete.
  plat::StagedFile staged;
  qvma::MapArchiveIO io;
  // The header stores the same key word that Scramble uses on the members, so the two must not
  // differ.
  io.SetHeaderValue(static_cast<int32_t>(m_nKeyWord));
  if (!staged.Begin(target) || !io.OpenCreate(staged.Path(), QVTerrainArchive::kIdent)) {
    GetErrorList().SetError(10025, target.c_str(), kWriterWhere);
    return false;
  }
  // The archive is closed before its staged file is abandoned. Returning false lets each step
  // below end with a single return.
  const auto fail = [&] {
    io.Close(true);
    staged.Abandon();
    GetErrorList().SetError(10025, target.c_str(), kWriterWhere);
    return false;
  };

  // The master pages in every tile; tiles are written after it in cell order.
  // Tiles are built on every core (each from the shared, read-only grid), then coded in
  // cell order on this thread, so the bytes do not depend on the thread count.
  const size_t count = size_t(cols) * size_t(rows);
  // Each k fills only its own slot, so the threads need no lock. With 4 columns, k = 6 is column
  // 2, row 1.
  std::vector<osg::ref_ptr<osg::Node>> built(count);
  qvma::ParallelFor(count, [&](size_t k) {
    built[k] = BuildTile(run, grid, int32_t(k % size_t(cols)), int32_t(k / size_t(cols)));
  }, m_nThreads);
  osg::ref_ptr<osg::Group> master = new osg::Group;
  std::vector<std::string> tiles;
  for (size_t k = 0; k < count; ++k) {
    const int32_t col = int32_t(k % size_t(cols)), row = int32_t(k / size_t(cols));
    const osg::BoundingSphere bound = built[k]->getBound();
    std::string bytes;
    if (!EncodeNode(*built[k], bytes)) return fail();
    // Frees the mesh as soon as its bytes and bounds are taken, so that meshes and encoded tiles
    // do not all pile up together.
    built[k] = nullptr;
    Scramble(bytes, m_nKeyWord);
    tiles.push_back(std::move(bytes));
    osg::ref_ptr<osg::PagedLOD> page = new osg::PagedLOD;
    // The page has no child yet to work out a bound from, so it is given the built tile's centre
    // and radius.
    page->setCenterMode(osg::LOD::USER_DEFINED_CENTER);
    page->setCenter(bound.center());
    page->setRadius(bound.radius());
    page->setFileName(0, TileName(col, row));
    // The range is open to the largest float, so distance does not rule a tile out.
    page->setRange(0, 0.0f, FLT_MAX);
    master->addChild(page.get());
  }
  std::string masterBytes;
  if (!EncodeNode(*master, masterBytes)) return fail();
  Scramble(masterBytes, m_nKeyWord);
  const std::string masterName = MasterName(target);
  if (!io.WriteMemberBytes(masterName, masterBytes)) return fail();
  for (int32_t k = 0; k < int32_t(tiles.size()); ++k) {
    if (!io.WriteMemberBytes(TileName(k % cols, k / cols), tiles[size_t(k)])) return fail();
  }
  // The info member names the master and, unlike the nodes, does not go through Scramble here.
  if (!io.WriteMemberBytes(QVTerrainArchive::kInfoMember, EncodeTerrainArchiveInfo(0, masterName)))
    return fail();
  // Closing comes before the commit, so the finished archive is what replaces the target. The
  // archive has already been closed here, so this path does not use fail.
  if (!io.Close(true) || !staged.Commit()) {
    staged.Abandon();
    GetErrorList().SetError(10025, target.c_str(), kWriterWhere);
    return false;
  }
  m_nTiles = int32_t(tiles.size());
  return true;
}
