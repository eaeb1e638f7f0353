/*
 * Checks the reader of WAsP sector files against files made up in memory. A WaspLayout describes a
 * small grid and gives A and k for a point and sector, WaspFile turns it into file text, and the
 * reader gets that text as a string stream. ReadHeader has to come first, since it settles the
 * point counts, the order and the record format by which ReadSector then fills a plane with one
 * sector's mean speeds. Those speeds are compared with the same layout's A and k, through Gamma
 * here and through scipy in the last test.
 */
#include "windflow/import/waspgrid.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/weibull.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/privatetemp.h"
#include "tests/windflow/import/importfixtures.h"
#include "tests/windflow/model/flowref.h"
#include "tests/support/tempdir.h"

namespace {

using qvtest::WaspLayout;

int32_t Header(const std::string& text, CQVWaspRSFGrid& g) {
  std::istringstream in(text);
  return g.ReadHeader(&in, false);
}

// i, j and s count from 0, while ReadSector counts sectors from 1. The layout holds A in tenths
// and k in hundredths, so A10 = 80 and K100 = 200 mean A = 8.0 and k = 2, and the mean speed is
// 8.0 x Gamma(1.5) = 7.09.
double Expected(const WaspLayout& w, int i, int j, int s) {
  const double k = w.K100(i, j, s) * 0.01;
  return w.A10(i, j, s) * 0.1 * GammaFunction(static_cast<float>(1.0 + 1.0 / k));
}

TEST(WaspReader, HeaderCasesAndCounts) {
  plat::ScopedScriptedMessages msgs;
  struct Case {
    const char* name;
    std::string header;
    int32_t error;
  };
  WaspLayout w;
  std::string records = qvtest::WaspFile(w);
  // Drops the layout's own header line, so that each case can put its header in front of the same
  // 5 x 4 points.
  records = records.substr(records.find('\n') + 1);
  const Case cases[] = {
      {"blanks", "5 4 1000.0 2000.0 25\r\n", 0},
      {"commas", "5,4,1000.0,2000.0,25\r\n", 0},
      {"spacing 25.0005", "5 4 1000.0 2000.0 25.0005\r\n", 0},
      {"spacing 25.01", "5 4 1000.0 2000.0 25.01\r\n", CQVWaspRSFGrid::errSpacing},
      {"spacing 0", "5 4 1000.0 2000.0 0\r\n", CQVWaspRSFGrid::errSpacing},
      {"one column", "1 4 1000.0 2000.0 25\r\n", CQVWaspRSFGrid::errFewColumns},
      {"one row", "5 1 1000.0 2000.0 25\r\n", CQVWaspRSFGrid::errFewRows},
      {"1e6 x 1e6 points", "1e6 1e6 1000.0 2000.0 25\r\n", CQVWaspRSFGrid::errTooLarge},
      {"origin 2 m off", "5 4 1002.0 2000.0 25\r\n", CQVWaspRSFGrid::errOrigin},
  };
  // A spacing of 25.0005 passes and is taken as 25, while 25.01 is too far from a whole number.
  // The origin 2 m off is a valid header in itself and fails only against the first record, which
  // lies at easting 1000.
  for (const Case& c : cases) {
    CQVWaspRSFGrid g;
    EXPECT_EQ(Header(c.header + records, g), c.error) << c.name;
    if (c.error) {
      EXPECT_FALSE(g.m_bHeaderRead) << c.name;
      continue;
    }
    EXPECT_EQ(g.m_nSpacing, 25) << c.name;
    // The far corner follows from origin, counts and spacing: 1000 + (5 - 1) x 25 = 1100 east and
    // 2000 + (4 - 1) x 25 = 2075 north.
    EXPECT_EQ(g.m_nEast, 1100) << c.name;
    EXPECT_EQ(g.m_nNorth, 2075) << c.name;
    EXPECT_EQ(g.m_nSectors, 12) << c.name;
    EXPECT_FLOAT_EQ(g.m_fRefHeight, 50.0f) << c.name;
    EXPECT_TRUE(g.m_bFixedFormat && g.m_bAlongRows) << c.name;
    EXPECT_EQ(g.m_strTitle, "WASP WRG DATA W=1000, S=2000, E=1100, N=2075") << c.name;
  }
  CQVWaspRSFGrid g;
  // Missing input has a code for each stage: no stream, no header line, and a good header with no
  // record after it.
  EXPECT_EQ(g.ReadHeader(nullptr, false), CQVWaspRSFGrid::errNoFile);
  EXPECT_EQ(Header("", g), CQVWaspRSFGrid::errHeader);
  EXPECT_EQ(Header("5 4 1000 2000 25\r\n", g), CQVWaspRSFGrid::errFirstRecord);
}

TEST(WaspReader, StepBetweenTheFirstRecordsAndTheSummaryQuestion) {
  plat::ScopedScriptedMessages msgs;
  WaspLayout w;
  const std::string text = qvtest::WaspFile(w);
  auto withSecondEasting = [&](const char* easting) {
    std::string t = text;
    // The inner find gives the end of the header, the outer one the end of the first record. The
    // easting fills characters 10 to 19 of a record, so the replacement has to be ten characters
    // wide or the later columns shift.
    const size_t second = t.find('\n', t.find('\n') + 1) + 1;
    t.replace(second + 10, 10, easting);
    return t;
  };
  CQVWaspRSFGrid g;
  // The second point should lie at 1000 + 25 = 1025. An easting 0.8 m off is still taken as a step
  // along the row, one 1.5 m off is not.
  EXPECT_EQ(Header(withSecondEasting("    1025.8"), g), 0);
  EXPECT_TRUE(g.m_bAlongRows);
  EXPECT_EQ(Header(withSecondEasting("    1026.5"), g), CQVWaspRSFGrid::errStep);

  w.alongColumns = true;
  EXPECT_EQ(Header(qvtest::WaspFile(w), g), 0);
  EXPECT_FALSE(g.m_bAlongRows);

  // The answer has to be queued before ReadHeader asks its question. text was made before
  // alongColumns was set, so the message speaks of rows although w now describes columns.
  msgs->QueueAnswer(plat::IdNo);
  std::istringstream in(text);
  EXPECT_EQ(g.ReadHeader(&in, true), CQVWaspRSFGrid::errDeclined);
  ASSERT_FALSE(msgs->Messages().empty());
  EXPECT_EQ(msgs->Messages().back().text,
            "The RSF data has an origin at easting 1000, northing 2000 with a grid spacing of 25\n\n"
            "There are 5 x 4 points, with a total of 20 stored along rows.\n\n"
            "There are 12 sectors for each point.\n\nDo you wish to continue?");
}

// Every point and sector of fixed and free format files, along rows and columns, read
// with the cache in memory, in a work file and without one.
TEST(WaspReader, SectorSpeedsInEveryLayoutAndCache) {
  plat::ScopedScriptedMessages msgs;
  // Variant 0 is the plain fixed format, 1 free format, 2 points stored along columns and 3
  // commas.
  for (int variant = 0; variant < 4; ++variant) {
    WaspLayout w;
    w.freeFormat = variant == 1;
    w.alongColumns = variant == 2;
    w.commas = variant == 3;
    std::istringstream in(qvtest::WaspFile(w));
    CQVWaspRSFGrid g;
    ASSERT_EQ(g.ReadHeader(&in, false), 0) << variant;
    EXPECT_EQ(g.m_bFixedFormat, !w.freeFormat) << variant;
    // Mode 0 caches in memory, mode 1 has a memory limit of 0 and so must use a work file, and
    // mode 2 passes no cache.
    for (int mode = 0; mode < 3; ++mode) {
      CQVWaspSectorCache cache;
      ASSERT_EQ(cache.Begin(int64_t{w.nx} * w.ny, w.sectors, mode == 1 ? 0 : CQVWaspSectorCache::kMemoryLimit), 0);
      EXPECT_EQ(cache.InMemory(), mode != 1);
      std::vector<float> plane(static_cast<size_t>(w.nx * w.ny));
      for (int s = 1; s <= w.sectors; ++s) {
        // The stream is not rewound between sectors or modes, so ReadSector has to find its own
        // place in it.
        ASSERT_EQ(g.ReadSector(&in, mode == 2 ? nullptr : &cache, plane.data(), s), 0) << variant << mode << s;
        // The plane is indexed row by row from the origin, also when the file stores its points
        // along columns.
        for (int j = 0; j < w.ny; ++j)
          for (int i = 0; i < w.nx; ++i)
            ASSERT_NEAR(plane[static_cast<size_t>(j * w.nx + i)], Expected(w, i, j, s - 1), 1e-5)
                << variant << " " << mode << " " << s << " " << i << " " << j;
      }
      if (mode == 1) {
        // The work file lies in a folder of this process only and goes with the cache.
        const std::string path = cache.WorkPath();
        struct stat st {};
        ASSERT_EQ(::stat(plat::PrivateTempFolder().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(path.rfind(plat::PrivateTempFolder() + "/", 0), 0u) << path;
        EXPECT_TRUE(std::filesystem::exists(path));
        // A second Begin gives up the earlier work file. path is a copy, so it still names the old
        // file here.
        cache.Begin(1, 1);
        EXPECT_FALSE(std::filesystem::exists(path));
      }
    }
  }
  // The free-format file told the user of the switch.
  bool warned = false;
  for (const auto& m : msgs->Messages()) warned |= m.text == "WAsP file may have format error - switching to free format";
  EXPECT_TRUE(warned);
}

TEST(WaspReader, ZeroShapeAndZeroScaleAndShortRecords) {
  plat::ScopedScriptedMessages msgs;
  WaspLayout w;
  w.sectors = 2;
  std::string text = qvtest::WaspFile(w);
  // Point 3 (third record): sector 1 k = 0; point 4: sector 2 A = 0.
  auto recordStart = [&](int record) {
    size_t at = 0;
    // Passes the header and then the earlier records: recordStart(0) is the first record,
    // recordStart(2) goes past three line ends to the third.
    for (int r = 0; r <= record; ++r) at = text.find('\n', at) + 1;
    return at;
  };
  // Sector blocks start at character 72 and are 13 wide, with A at offset 4 (4 characters) and k
  // at offset 8 (5 characters). The new text has the same width, so nothing after it moves.
  text.replace(recordStart(2) + 72 + 8, 5, "    0");
  text.replace(recordStart(3) + 72 + 13 + 4, 4, "   0");
  std::istringstream in(text);
  CQVWaspRSFGrid g;
  ASSERT_EQ(g.ReadHeader(&in, false), 0);
  std::vector<float> plane(20);
  ASSERT_EQ(g.ReadSector(&in, nullptr, plane.data(), 1), 0);
  // A shape of 0 would divide by zero in 1 + 1/k. The expected value is that of k = 2, as 1 + 1/2
  // = 1.5, and the point does not count as one of zero velocity.
  EXPECT_NEAR(plane[2], w.A10(2, 0, 0) * 0.1 * GammaFunction(1.5), 1e-5);
  EXPECT_EQ(g.ZeroVelocityReport(), "");
  ASSERT_EQ(g.ReadSector(&in, nullptr, plane.data(), 2), 0);
  EXPECT_EQ(plane[3], 0.0f);
  EXPECT_EQ(g.ZeroVelocityReport(), "Sector    Number of zero velocity points\n   2                   1");

  std::string shortText = qvtest::WaspFile(w);
  // The search starts before the file's final line end, so it finds the one that closes the last
  // record but one.
  const size_t last = shortText.rfind('\n', shortText.size() - 2) + 1;
  // 80 characters reach just to the end of sector 1's A (72 + 8), so its k is missing.
  shortText.resize(last + 80);
  shortText += "\r\n";
  std::istringstream cut(shortText);
  ASSERT_EQ(g.ReadHeader(&cut, false), 0);
  EXPECT_EQ(g.ReadSector(&cut, nullptr, plane.data(), 1), CQVWaspRSFGrid::errShortRecord);
  // Here the last record is gone altogether, which has a code of its own. The header still reads,
  // as the first records are intact.
  std::istringstream ended(qvtest::WaspFile(w).substr(0, last));
  ASSERT_EQ(g.ReadHeader(&ended, false), 0);
  EXPECT_EQ(g.ReadSector(&ended, nullptr, plane.data(), 1), CQVWaspRSFGrid::errEndOfFile);
}

// A x Gamma(1 + 1/k) against scipy's Weibull mean at every point and sector.
TEST(WaspReader, SectorSpeedsMatchScipyWeibullMeans) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  WaspLayout w;
  w.nx = 6;
  w.ny = 5;
  std::istringstream in(qvtest::WaspFile(w));
  CQVWaspRSFGrid g;
  ASSERT_EQ(g.ReadHeader(&in, false), 0);
  std::vector<double> pairs, ours;
  std::vector<float> plane(30);
  for (int s = 1; s <= w.sectors; ++s) {
    ASSERT_EQ(g.ReadSector(&in, nullptr, plane.data(), s), 0);
    for (int j = 0; j < w.ny; ++j)
      for (int i = 0; i < w.nx; ++i) {
        // The script takes A and k in turn and returns one mean per pair, so ref and ours run in
        // the same order of sector, row and column.
        pairs.push_back(w.A10(i, j, s - 1) * 0.1);
        pairs.push_back(w.K100(i, j, s - 1) * 0.01);
        ours.push_back(plane[static_cast<size_t>(j * w.nx + i)]);
      }
  }
  const std::vector<double> ref = flowtest::RunReference("weibullmean", pairs, dir.Path());
  ASSERT_EQ(ref.size(), ours.size());
  for (size_t n = 0; n < ref.size(); ++n) EXPECT_NEAR(ours[n] / ref[n], 1.0, 1e-4) << n;
}

}  // namespace
