// The new grid's Initialise (union, rounding to centimetres, whole spacings), the checks
// on OK, the refusal of a grid no file can hold, and a build with its coverage warning.
#include "gridviewer/gridnew.h"

#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "terrain/grids/qvmapcover.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qvtest::GridShape;
using qvtest::MakeGrid;

// A 2 x 2 grid from (x0, y0) in millimetres at the spacings in millimetres.
std::string Square(const qvtest::TempDir& dir, const std::string& name, const char* type,
                   int32_t x0, int32_t y0, int32_t dx, int32_t dy) {
  GridShape s;
  s.type = type;
  // Header coordinates are divided by this, so 50000 stands for 50 m. With two points each way the
  // grid reaches one spacing beyond x0 and y0.
  s.divisor = 1000;
  s.x0 = x0, s.y0 = y0, s.dx = dx, s.dy = dy;
  return MakeGrid<int16_t>(dir / name, s, {{1, 2}, {3, 4}});
}

TEST(GridNew, InitialiseRoundsAndFitsWholeSpacings) {
  qvtest::TempDir dir;
  const struct {
    const char* name;
    std::vector<std::vector<int32_t>> grids;  // x0, y0, dx, dy in mm
    // The smallest spacing of all the files is the one expected. In the second case the union runs
    // from 1000 to 1990; 990 m holds 39 whole steps of 25 m, or 975 m, so east becomes 1975. In
    // the third, 30 m holds one step of 20 m in each direction.
    double west, south, east, north, spacing;
    std::string message;
  } cases[] = {
      {"rounding to centimetres, no adjustment",
       {{1000004, 0, 50000, 50000}, {1949996, 0, 50000, 50000}},
       1000,
       0,
       2000,
       50,
       50,
       ""},
      {"east cut back to whole spacings",
       {{1000000, 0, 25000, 25000}, {1960000, 0, 30000, 25000}},
       1000,
       0,
       1975,
       25,
       25,
       "East has been adjusted to ensure east-west is a multiple of grid spacing."},
      {"north cut back too",
       {{0, 0, 20000, 20000}, {0, 0, 30000, 30000}},
       0,
       0,
       20,
       20,
       20,
       "East has been adjusted to ensure east-west is a multiple of grid spacing.\n\nNorth has "
       "been adjusted to ensure north-south is a multiple of grid spacing."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ScopedScriptedMessages messages;
    CQVGridNew dlg;
    // Numbers the files of one case so that they do not overwrite each other; the next case starts
    // at 0 again and replaces them.
    int k = 0;
    for (const auto& g : c.grids)
      dlg.m_Files.push_back(
          Square(dir, "g" + std::to_string(k++) + ".gth", "GTH1", g[0], g[1], g[2], g[3]));
    ASSERT_TRUE(dlg.OnInitMapRegion());
    // Exact comparison is meant: 1000.004 must come out as 1000, and the east edge, 1949.996 + 50,
    // as 2000.
    EXPECT_EQ(dlg.m_dWest, c.west);
    EXPECT_EQ(dlg.m_dSouth, c.south);
    EXPECT_EQ(dlg.m_dEast, c.east);
    EXPECT_EQ(dlg.m_dNorth, c.north);
    EXPECT_EQ(dlg.m_dSpacing, c.spacing);
    EXPECT_EQ(dlg.m_strTypeCode, "GTH1");
    if (c.message.empty()) {
      EXPECT_TRUE(messages->Texts().empty());
    } else {
      // Two adjustments are reported in one message, not in two.
      ASSERT_EQ(messages->Texts().size(), 1u);
      EXPECT_EQ(messages->Texts()[0], c.message);
    }
  }
  // No files: the start values.
  CQVGridNew empty;
  ASSERT_TRUE(empty.OnInitMapRegion());
  EXPECT_EQ(empty.m_dEast, 1000);
  EXPECT_EQ(empty.m_dSpacing, 50);
}

TEST(GridNew, InitialiseTakesOneKindAndScalesThirtyTwoBitInputs) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  const std::string h1 = Square(dir, "a.gth", "GTH1", 0, 0, 10000, 10000);
  const std::string h2 = Square(dir, "b.gth", "GTH2", 0, 0, 10000, 10000);
  const std::string r1 = Square(dir, "c.gtr", "GTR1", 0, 0, 10000, 10000);
  CQVGridNew dlg;
  dlg.m_Files = {h1, h2};
  EXPECT_TRUE(dlg.OnInitMapRegion());
  // GTH1 and GTH2 count as one kind, and two 16-bit files leave the scale at 1.
  EXPECT_EQ(dlg.m_nDataScale, 1);
  dlg.m_Files = {h1, r1};
  // A value that neither file would give, so that a refused call which still wrote to the fields
  // would show.
  dlg.m_dEast = 777;
  EXPECT_FALSE(dlg.OnInitMapRegion());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "The grid files must be of the same data type.\n\nFile " + r1 +
                                      " is a GTR1 data file.\n\nThe previous are GTH1 files.");
  EXPECT_EQ(dlg.m_dEast, 777);  // fields unchanged

  GridShape s;
  s.dataType = 3;
  // The element type must match data type 3, since WriteRow takes the row as raw values of that
  // type.
  const std::string i32 = MakeGrid<int32_t>(dir / "i.gth", s, {{1, 2}, {3, 4}});
  dlg.m_Files = {h1, i32};
  EXPECT_TRUE(dlg.OnInitMapRegion());
  // One 32-bit file among the inputs is enough to raise the scale to 100.
  EXPECT_EQ(dlg.m_nDataScale, 100);
}

TEST(GridNew, ChecksOnOkInOrder) {
  // Builds a fresh dialog for each case, so a change cannot carry over to the next and the result
  // comes from the one thing changed. The test creates neither named file; ValidateOK accepts the
  // dialog without them.
  auto valid = [] {
    CQVGridNew d;
    d.m_strFileName = "/tmp/x.gth";
    d.m_Files = {"a.gth"};
    d.m_dWest = 0, d.m_dEast = 100, d.m_dSouth = 0, d.m_dNorth = 100, d.m_dSpacing = 10;
    return d;
  };
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(CQVGridNew&);
    // The value ValidateOK returns: 0 when the entries are accepted, otherwise the number of the
    // entry refused. The default values share 2031 for heights and roughness.
    int id;
    const char* message;
  } cases[] = {
      {"valid", [](CQVGridNew&) {}, 0, nullptr},
      {"no file name", [](CQVGridNew& d) { d.m_strFileName.clear(); }, 2020,
       "File name must be specified"},
      {"no based-on file", [](CQVGridNew& d) { d.m_Files.clear(); }, 2026,
       "Based on file name must be specified"},
      {"east not above west", [](CQVGridNew& d) { d.m_dEast = 0; }, 2024,
       "East must be greater than West"},
      {"north not above south", [](CQVGridNew& d) { d.m_dNorth = -1; }, 2025,
       "North must be greater than South"},
      {"spacing 0", [](CQVGridNew& d) { d.m_dSpacing = 0; }, 2029,
       "Grid spacing must be greater than zero"},
      {"spacing under half a centimetre", [](CQVGridNew& d) { d.m_dSpacing = 0.004; }, 2029,
       "Grid spacing must be greater than zero"},
      {"height default below -999", [](CQVGridNew& d) { d.m_dDefault = -1000; }, 2031,
       "The default height value must be an integer and at least -999 (missing value)"},
      {"roughness default 0", [](CQVGridNew& d) { d.m_bRoughness = true; }, 2031,
       "The default roughness value must be greater than zero"},
      {"roughness default unused",
       [](CQVGridNew& d) { d.m_bRoughness = true, d.m_bSetMissing = 0; }, 0, nullptr},
      {"roughness minimum 0",
       [](CQVGridNew& d) { d.m_bRoughness = true, d.m_dDefault = 0.03, d.m_bSetMinimum = 1; }, 2033,
       "The minimum roughness value must be greater than zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ScopedScriptedMessages messages;
    CQVGridNew d = valid();
    c.change(d);
    EXPECT_EQ(d.ValidateOK(), c.id);
    // A null message marks the accepted cases, which must also stay silent. The roughness default
    // is one of them once m_bSetMissing is 0, since the value is then not used.
    if (c.message) {
      ASSERT_EQ(messages->Texts().size(), 1u);
      EXPECT_EQ(messages->Texts()[0], c.message);
    } else {
      EXPECT_TRUE(messages->Texts().empty());
    }
  }
  CQVGridNew d = valid();
  EXPECT_TRUE(d.CanOK());
  d.m_dSpacing = 0;
  EXPECT_FALSE(d.CanOK());
  // A zero spacing blocks OK but not Initialise, which works the spacing out from the files.
  EXPECT_TRUE(d.CanInitialise());
}

TEST(GridNew, AGridNoFileCanHoldIsRefusedAtOnce) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQVGridNew d;
  d.m_Files = {Square(dir, "a.gth", "GTH1", 0, 0, 10000, 10000)};
  d.m_strFileName = dir / "big.gth";
  // 100000 m at 0.01 m is 10^7 steps, so with both ends counted there are 10000001 points each
  // way, the number the message has to give.
  d.m_dWest = 0, d.m_dSouth = 0, d.m_dEast = 100000, d.m_dNorth = 100000;
  d.m_dSpacing = 0.01;  // 10^7 x 10^7 points
  // The steady clock does not jump when the system time is set, so the time limit below measures
  // real duration.
  const auto start = std::chrono::steady_clock::now();
  bool shown = false;
  EXPECT_FALSE(d.BuildGrid([&](const CQVMapCover&, const CMapRegion&) { shown = true; }));
  // No coverage walk: it would take hours.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(shown);
  ASSERT_EQ(messages->Texts().size(), 1u);
  // rfind with position 0 tests just the start of the text, leaving the rest of the message free
  // to change.
  EXPECT_EQ(messages->Texts()[0].rfind("A grid of 10000001 x 10000001 points is too large", 0), 0u)
      << messages->Texts()[0];
  EXPECT_FALSE(std::filesystem::exists(d.m_strFileName));
}

TEST(GridNew, BuildMergesTheFilesAndWarnsOfUncoveredPoints) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  // Decimetres over (0, 0)-(40, 40) at 10 m; the new grid reaches 20 m further east.
  GridShape s;
  s.type = "GTH2";
  s.valueScale = 10;
  std::vector<std::vector<int16_t>> rows(5, std::vector<int16_t>(5));
  // Each point gets its own value, 1000 + 10 i + j, so a shifted, swapped or flipped row or column
  // would show in the comparison below.
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) rows[size_t(j)][size_t(i)] = int16_t(1000 + 10 * i + j);
  CQVGridNew d;
  d.m_Files = {MakeGrid<int16_t>(dir / "a.gth", s, rows)};
  ASSERT_TRUE(d.OnInitMapRegion());
  // Set after OnInitMapRegion, which would otherwise put east back to the file's 40 m. The columns
  // at 50 and 60 m are then uncovered: 2 x 5 rows are the 10 points of the warning.
  d.m_dEast = 60;
  // In metres; at value scale 10 it is stored as 500.
  d.m_dDefault = 50;
  d.m_strFileName = dir / "new.gth";
  int shown = 0;
  // The callback receives the coverage along with the warning. One input file gives one rectangle,
  // and the region reaches the new east edge, 60 m or 6000 cm.
  ASSERT_TRUE(d.BuildGrid([&](const CQVMapCover& cover, const CMapRegion& region) {
    ++shown;
    EXPECT_EQ(cover.GetRects().size(), 1u);
    EXPECT_EQ(region.GetXMaxCM(), 6000);
  }));
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("10 points in the site map region are not in the\n", 0), 0u)
      << messages->Texts()[0];

  CGridData out;
  ASSERT_TRUE(out.OpenGrid(d.m_strFileName, {}, CDAFile::modeRead));
  EXPECT_EQ(out.GetTypeCode(), "GTH2");
  EXPECT_EQ(out.GetNx(), 7);
  EXPECT_EQ(out.GetNy(), 5);
  EXPECT_EQ(out.Header().valueScale, 10);  // decimetres stay decimetres
  EXPECT_EQ(out.GetTitle(), "West=0.00,South=0.00,East=60.00,North=40.00");
  for (int32_t j = 0; j < 5; ++j) {
    std::vector<int16_t> row(7);
    // Rows are numbered from 1, and ReadRow returns the number of values read, here the full width
    // of 7.
    ASSERT_EQ(out.ReadRow(j + 1, row.data()), 7);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(row[size_t(i)], rows[size_t(j)][size_t(i)]) << i << "," << j;
    EXPECT_EQ(row[5], 500);  // the default height where no file reaches
    EXPECT_EQ(row[6], 500);
  }
}

}  // namespace

namespace {

TEST(GridNew, RoughnessFilesBuildARoughnessGridAndNotAHeightGrid) {
  qvtest::TempDir dir;
  GridShape s;
  s.type = "GTR1";
  // Roughness is stored in ten-thousandths: 300 is 0.03 and 1000 is 0.1.
  s.valueScale = 10000;
  s.noData = -1;
  const std::string rough =
      MakeGrid<int16_t>(dir / "r.gtr", s, {{300, 300, 1000}, {300, 500, 1000}, {300, 300, 300}});
  const struct {
    const char* name;
    bool roughness;
    bool built;
  } cases[] = {{"roughness filter", true, true}, {"height filter", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ScopedScriptedMessages messages;
    CQVGridNew d;
    d.m_Files = {rough};
    ASSERT_TRUE(d.OnInitMapRegion());
    // Set after Initialise, which accepts the file in both cases; the mismatch with a height grid
    // is left for BuildGrid to find.
    d.m_bRoughness = c.roughness;
    d.m_dEast = 30;  // one column beyond the file
    d.m_dDefault = 0.05;
    d.m_strFileName = dir / (std::string(c.name) + ".grd");
    // An empty callback is allowed: the roughness grid is built without one although it has
    // uncovered points.
    EXPECT_EQ(d.BuildGrid({}), c.built);
    ASSERT_FALSE(messages->Texts().empty());
    if (!c.built) {
      // The last message is taken because others may come before the error. The failed build must
      // also leave no file behind.
      EXPECT_EQ(messages->Texts().back().rfind("Error creating new file : ", 0), 0u)
          << messages->Texts().back();
      EXPECT_FALSE(std::filesystem::exists(d.m_strFileName));
      continue;
    }
    CGridData out;
    ASSERT_TRUE(out.OpenGrid(d.m_strFileName, {}, CDAFile::modeRead));
    EXPECT_EQ(out.GetTypeCode(), "GTR1");
    EXPECT_EQ(out.Header().valueScale, 10000);
    std::vector<int16_t> row(4);
    ASSERT_EQ(out.ReadRow(2, row.data()), 4);
    // The middle row of the file, 300 500 1000, is copied unchanged. The final 500 is the default,
    // 0.05 x 10000, in the column at 30 m that the file does not reach.
    EXPECT_EQ(row, (std::vector<int16_t>{300, 500, 1000, 500}));
  }
}

}  // namespace
