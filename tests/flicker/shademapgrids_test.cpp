// The flicker map's grids over a small hand-made map: what each file holds, and that a
// failed write leaves the grids of the earlier map as they were.
#include "flicker/shademapgrids.h"

#include "flicker/calc/shadowmapcalc.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace {

// 4 by 3 points, 2 turbines; each value tells its point and turbine.
void FillMap(CQVShadowMapCalc& map, float offset) {
  CShadowTerrain& t = map.m_Terrain;
  t.m_nGridCols = 4, t.m_nGridRows = 3;
  // The fractions make truncation visible: 413000.6 has to be stored as 413000, where rounding
  // would give 413001.
  t.m_dGridWest = 413000.6, t.m_dGridSouth = 5610000.9;
  t.m_dGridDx = 50.4, t.m_dGridDy = 50.4;
  t.m_dGridEast = t.m_dGridWest + 3 * t.m_dGridDx;
  t.m_dGridNorth = t.m_dGridSouth + 2 * t.m_dGridDy;
  map.m_nTurbines = 2;
  map.m_pTotalHours.resize(12);
  map.m_ppTurbineHours.resize(24);
  for (int32_t i = 0; i < 12; ++i) {
    map.m_pTotalHours[size_t(i)] = offset + float(i);
    // The turbines of one point lie side by side: point 4 with the second turbine is entry 4 * 2 +
    // 1 = 9 and holds offset + 204.
    for (int32_t k = 0; k < 2; ++k) map.m_ppTurbineHours[size_t(i) * 2 + k] = offset + 100.0f * (k + 1) + i;
  }
}

float ValueAt(const std::string& path, const char* type, int32_t level, int32_t row, int32_t col) {
  CGridData g;
  // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns void.
  EXPECT_TRUE(g.OpenGrid(path, type, CDAFile::modeRead)) << path;
  g.SetLevel(level);
  std::vector<float> values(size_t(g.GetNx()));
  EXPECT_EQ(g.ReadRow(row, values.data()), g.GetNx());
  // Rows and columns are counted from 1, the vector from 0.
  return values[size_t(col - 1)];
}

std::set<std::string> Names(const std::string& folder) {
  // A set frees the comparisons from the order in which the folder is listed, and a temporary file
  // left behind shows up as an extra name.
  std::set<std::string> names;
  for (const plat::DirEntry& e : plat::ListFolder(folder)) names.insert(e.name);
  return names;
}

// Fails the chosen step of one of the two grids, as a full disk or a refused move would.
struct FailingGrid : CGridData {
  std::string failExt;  // ".KGM" or ".KTM"
  bool failCreate = false;
  bool CreateGrid(const std::string& path, const std::string& type, int dataType, int32_t nx, int32_t ny,
                  int32_t nz, int32_t axisType, uint32_t headerLength, int32_t numDimensions,
                  const int32_t* dimensions) override {
    // The same factory makes both grids, so each learns only here, from its path, whether it is
    // the one to fail. The size test has to come first: on a shorter path size() - 4 would wrap
    // round and substr would throw.
    m_bMine = path.size() >= 4 && path.substr(path.size() - 4) == failExt;
    if (m_bMine && failCreate) {
      SetGridError(15114);
      return false;
    }
    return CGridData::CreateGrid(path, type, dataType, nx, ny, nz, axisType, headerLength, numDimensions,
                                 dimensions);
  }
  bool CloseGrid(bool force) override {
    // Here creating and filling the grid have worked and the failure comes at the close: the open
    // grid is dropped and false returned. A grid that is not open goes to the base class as usual.
    if (m_bMine && !failCreate && IsGridOpen()) {
      DiscardGrid();
      SetGridError(15104);
      return false;
    }
    return CGridData::CloseGrid(force);
  }
  bool m_bMine = false;
};

}  // namespace

TEST(ShadeMapGrids, BothGridsHoldTheMapRowByRowFromTheSouth) {
  qvtest::TempDir dir;
  CQVShadowMapCalc map;
  FillMap(map, 0.5f);
  const std::string run = dir / "ShadowFlicker/KHIL003.QVK";
  // The stem puts Results between the run's folder and its name and drops the extension, so that
  // each grid can add its own.
  EXPECT_EQ(ShadeMapGridStem(run), dir / "ShadowFlicker/Results/KHIL003");
  std::string message;
  ASSERT_TRUE(WriteShadeMapGrids(map, run, message)) << message;
  const std::string kgm = dir / "ShadowFlicker/Results/KHIL003.KGM";
  const std::string ktm = dir / "ShadowFlicker/Results/KHIL003.KTM";
  struct Case {
    std::string path;
    const char* type;
    int32_t levels;
  } grids[] = {{kgm, "KGM1", 1}, {ktm, "KTM1", 2}};
  for (const Case& c : grids) {
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(c.path, "", CDAFile::modeRead)) << c.path;
    const qvgd::GridHeader& h = g.Header();
    EXPECT_EQ(g.GetTypeCode(), c.type);
    // The title is the grid's path cut to 80 characters; the path of a temporary folder can be
    // longer than that.
    EXPECT_EQ(g.GetTitle(), c.path.substr(0, 80));
    EXPECT_EQ(h.nx, 4);
    EXPECT_EQ(h.ny, 3);
    EXPECT_EQ(h.nz, c.levels);
    EXPECT_EQ(h.dataType, 4);
    // Whole metres, truncated, the far corner from the spacing; the third axis counts the
    // levels.
    EXPECT_EQ(h.x0, 413000);
    EXPECT_EQ(h.y0, 5610000);
    // 413000 + 3 * 50 = 413150. Truncating the real east edge, 413151.8, would give 413151 and no
    // longer fit the stored spacing.
    EXPECT_EQ(h.x1, 413150);
    EXPECT_EQ(h.y1, 5610100);
    EXPECT_EQ(h.dx, 50);
    EXPECT_EQ(h.dy, 50);
    EXPECT_EQ(h.z0, 1);
    EXPECT_EQ(h.z1, c.levels);
    EXPECT_EQ(h.divisor, 1);
  }
  // Point i = (row - 1) * 4 + col - 1, row 1 the southern one.
  EXPECT_EQ(ValueAt(kgm, "KGM", 1, 1, 1), 0.5f);
  EXPECT_EQ(ValueAt(kgm, "KGM", 1, 1, 4), 3.5f);
  EXPECT_EQ(ValueAt(kgm, "KGM", 1, 3, 2), 9.5f);
  // The levels are the turbines. Row 2, column 1 is point 4, so level 1 holds 0.5 + 100 + 4 =
  // 104.5 and level 2 holds 204.5.
  EXPECT_EQ(ValueAt(ktm, "KTM", 1, 2, 1), 104.5f);
  EXPECT_EQ(ValueAt(ktm, "KTM", 2, 2, 1), 204.5f);
  EXPECT_EQ(ValueAt(ktm, "KTM", 2, 3, 4), 211.5f);
  EXPECT_EQ(Names(dir / "ShadowFlicker/Results"), (std::set<std::string>{"KHIL003.KGM", "KHIL003.KTM"}));
}

TEST(ShadeMapGrids, AFailedWriteKeepsTheEarlierMapsGrids) {
  // With create true the grid fails in CreateGrid, otherwise at its close. In the last case the
  // per-turbine grid is already finished when the total one fails, and its earlier file still has
  // to survive.
  struct Case {
    const char* name;
    const char* ext;
    bool create;
  } cases[] = {{"the total grid is not created", ".KGM", true},
               {"the per-turbine grid is not created", ".KTM", true},
               {"the per-turbine grid does not reach the disk", ".KTM", false},
               {"the total grid does not reach the disk after the other did", ".KGM", false}};
  for (const Case& c : cases) {
    qvtest::TempDir dir;
    const std::string run = dir / "ShadowFlicker/KSMP001.QVK";
    CQVShadowMapCalc earlier;
    FillMap(earlier, 0.25f);
    std::string message;
    ASSERT_TRUE(WriteShadeMapGrids(earlier, run, message)) << message;
    const std::string results = dir / "ShadowFlicker/Results";
    const std::string kgm = qvtest::ReadAll(results + "/KSMP001.KGM");
    const std::string ktm = qvtest::ReadAll(results + "/KSMP001.KTM");

    CQVShadowMapCalc later;
    // The values differ from the earlier map's, so a replaced file cannot pass for a kept one.
    FillMap(later, 7.0f);
    auto make = [&c] {
      auto g = std::make_unique<FailingGrid>();
      g->failExt = c.ext, g->failCreate = c.create;
      return std::unique_ptr<CGridData>(std::move(g));
    };
    EXPECT_FALSE(WriteShadeMapGrids(later, run, message, make)) << c.name;
    // rfind from position 0 matches only at the start: the message has to open with the path of
    // the grid that failed, followed by an empty line.
    EXPECT_EQ(message.rfind(results + "/KSMP001" + c.ext + "\n\n", 0), 0u) << c.name << ": " << message;
    EXPECT_EQ(qvtest::ReadAll(results + "/KSMP001.KGM"), kgm) << c.name;
    EXPECT_EQ(qvtest::ReadAll(results + "/KSMP001.KTM"), ktm) << c.name;
    EXPECT_EQ(Names(results), (std::set<std::string>{"KSMP001.KGM", "KSMP001.KTM"})) << c.name;
  }
}

TEST(ShadeMapGrids, AResultsFolderThatCannotBeMadeIsReported) {
  qvtest::TempDir dir;
  // A plain file takes the folder's name, so making the folder fails whatever rights the user has.
  dir.Write("ShadowFlicker/Results", "a file where the folder would be");
  CQVShadowMapCalc map;
  FillMap(map, 1.0f);
  std::string message;
  EXPECT_FALSE(WriteShadeMapGrids(map, dir / "ShadowFlicker/KSMP001.QVK", message));
  EXPECT_NE(message.find("Results/KSMP001.KGM\n\n"), std::string::npos) << message;
  // An empty map writes nothing.
  CQVShadowMapCalc none;
  EXPECT_FALSE(WriteShadeMapGrids(none, dir / "Other/KSMP002.QVK", message));
  EXPECT_FALSE(plat::PathExists(dir / "Other/Results/KSMP002.KGM"));
}
