/*
 * Checks the readers beneath the field imports: MeteoDyn point files, the WindSim description with
 * its velocities, the directions and heights taken from file names, and the resampling onto a
 * regular grid. WindSim goes in steps, since dtm.log gives the counts that view.geo must match and
 * the velocities are then read with those axes. Most cases damage one detail of a good text and
 * expect a particular error, with nothing usable left in the reader.
 */
#include "windflow/import/fieldgrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"
#include "tests/windflow/import/importfixtures.h"
#include "tests/windflow/model/flowref.h"

namespace {

// Returns the reader's error code, 0 for success. The stream lives only for this call, so whatever
// the checks need must already be in m.
int32_t ReadMeteoDyn(const std::string& text, CQVMeteoDyn& m) {
  std::istringstream in(text);
  return m.ReadField(&in);
}

TEST(MeteoDynReader, RowsInEitherOrderAndBlankLinesReadTheSame) {
  plat::ScopedScriptedMessages msgs;
  const std::vector<double> xs = {1000, 1050, 1100, 1150, 1200}, ys = {2000, 2040, 2080};
  CQVMeteoDyn south, north;
  ASSERT_EQ(ReadMeteoDyn(qvtest::MeteoDynField(xs, ys, 90, 50, true), south), 0);
  // The rows come northernmost first here. The northings must still end up ascending and the
  // values in the same places as in the other file.
  ASSERT_EQ(ReadMeteoDyn(qvtest::MeteoDynField(xs, {2080, 2040, 2000}, 90, 50), north), 0);
  for (const CQVMeteoDyn* m : {&south, &north}) {
    EXPECT_EQ(m->m_nWE, 5);
    EXPECT_EQ(m->m_nSN, 3);
    EXPECT_EQ(m->m_nPoints, 15);
    EXPECT_DOUBLE_EQ(m->m_dWESpacing, 50.0);
    EXPECT_DOUBLE_EQ(m->m_dSNSpacing, 40.0);
    EXPECT_EQ(m->m_pY, ys);
  }
  EXPECT_EQ(south.m_pValues, north.m_pValues);
  // Eastings run fastest, so column 2 of row 1 is 2 + 5 x 1 = 7.
  EXPECT_NEAR(south.m_pValues[2 + 5 * 1], qvtest::FieldSpeed(1100, 2040, 90, 50), 1e-6);
}

// Files that are no grid are refused before anything is allocated.
TEST(MeteoDynReader, RefusesFilesThatAreNoGrid) {
  plat::ScopedScriptedMessages msgs;
  const std::string header = "X Y Z V D T I\r\n";
  struct Case {
    const char* name;
    std::string text;
    int32_t error;
  };
  // Most of these fail on the points alone. Three points in rows of two leave a row unfinished.
  // The duplicate case has the right count for 2 x 2, but (1, 6) comes twice and (2, 6) never,
  // which a count cannot show.
  const Case cases[] = {
      {"empty file", "", qvimport::errEndOfFile},
      {"no point lines", header + "\r\n  \r\n", qvimport::errBadPoints},
      {"all on one northing", header + "1 5 0 6 0 0 0\r\n2 5 0 6 0 0 0\r\n3 5 0 6 0 0 0\r\n", qvimport::errBadPoints},
      {"one point a row", header + "1 5 0 6 0 0 0\r\n1 6 0 6 0 0 0\r\n1 7 0 6 0 0 0\r\n", qvimport::errBadPoints},
      {"not whole rows", header + "1 5 0 6 0 0 0\r\n2 5 0 6 0 0 0\r\n1 6 0 6 0 0 0\r\n", qvimport::errBadPoints},
      {"a duplicate point and a hole",
       header + "1 5 0 6 0 0 0\r\n2 5 0 6 0 0 0\r\n1 6 0 6 0 0 0\r\n1 6 0 7 0 0 0\r\n", qvimport::errBadPoints},
      // Its spacing would be no number a cell size can take.
      {"a point no map reaches",
       header + "1 5 0 6 0 0 0\r\n1e129 5 0 6 0 0 0\r\n1 6 0 6 0 0 0\r\n1e129 6 0 6 0 0 0\r\n", qvimport::errBadPoints},
  };
  for (const Case& c : cases) {
    CQVMeteoDyn m;
    EXPECT_EQ(ReadMeteoDyn(c.text, m), c.error) << c.name;
    EXPECT_EQ(m.m_nError, c.error) << c.name;
    // Only the duplicate needs the values read to be found.
    if (std::string(c.name) != "a duplicate point and a hole") {
      EXPECT_TRUE(m.m_pValues.empty()) << c.name;
    }
  }
  // A missing stream has its own code, apart from an empty file, which is errEndOfFile.
  CQVMeteoDyn m;
  EXPECT_EQ(m.ScanGrid(nullptr), qvimport::errNoFile);
}

// A speed no wind has (not a number, infinite, or beyond 1000 m/s) is refused at its point,
// which the fault names with its data line; a whole grid of speeds reads.
TEST(MeteoDynReader, ASpeedNoWindHasIsRefusedAtItsPoint) {
  plat::ScopedScriptedMessages msgs;
  const std::string header = "X Y Z V D T I\r\n";
  // -2000 is here because the limit applies to the size of the speed and not just to its upper
  // end.
  for (const char* speed : {"nan", "-nan", "inf", "1e308", "-2000"}) {
    SCOPED_TRACE(speed);
    const std::string text = header + "1 5 0 6 0 0 0\r\n2 5 0 6 0 0 0\r\n1 6 0 6 0 0 0\r\n2 6 0 " +
                             speed + " 0 0 0\r\n";
    CQVMeteoDyn m;
    EXPECT_EQ(ReadMeteoDyn(text, m), qvimport::errNotASpeed);
    // The header is not counted as a data line. Only the start is compared, since what follows is
    // the refused value.
    EXPECT_EQ(m.m_strFault.rfind("Data line 4, the point at 2.00, 6.00: the wind speed ", 0), 0u)
        << m.m_strFault;
  }
  CQVMeteoDyn m;
  // The accepted side of the limit: calm air, 999 just below 1000, and a small negative speed.
  EXPECT_EQ(ReadMeteoDyn(header + "1 5 0 6 0 0 0\r\n2 5 0 0 0 0 0\r\n1 6 0 999 0 0 0\r\n2 6 0 -3 0 0 0\r\n", m),
            0);
  EXPECT_TRUE(m.m_strFault.empty());
}

// Names match in upper or lower case, with or without a folder. 360 is folded to 0 so that north
// has one value only.
TEST(ImportNames, DirectionsAndHeightsFromFileNames) {
  int32_t d = -1;
  double h = 0;
  EXPECT_TRUE(qvimport::MeteoDynDirection("/x/Site_FIELD_360_SURFER_H80.DAT", d));
  EXPECT_EQ(d, 0);
  EXPECT_TRUE(qvimport::MeteoDynDirection("site_field_045_surfer_h50.5.dat", d));
  EXPECT_EQ(d, 45);
  // The point inside 50.5 belongs to the height, and only the last one starts the extension.
  EXPECT_TRUE(qvimport::MeteoDynHeight("site_field_045_surfer_h50.5.dat", h));
  EXPECT_DOUBLE_EQ(h, 50.5);
  EXPECT_FALSE(qvimport::MeteoDynDirection("site.dat", d));
  // WindSim heights are read as whole metres, while MeteoDyn heights may have a fraction.
  int32_t metres = 0;
  EXPECT_TRUE(qvimport::WindSimDirection("velocity_3d_360_050.vec", d));
  EXPECT_TRUE(qvimport::WindSimHeight("velocity_3d_360_050.vec", metres));
  EXPECT_EQ(d, 0);
  EXPECT_EQ(metres, 50);
  EXPECT_FALSE(qvimport::WindSimHeight("VELOCITY_3D_090", metres));
}

TEST(WindSimReaders, DtmLogKeysAndFaults) {
  qvtest::WindSimLayout w = qvtest::SmallWindSim();
  CQVWindSimGrid g;
  // The second argument overrides the x count only, so y keeps the layout's 5.
  std::istringstream log(w.dtmLog(true, 120));
  EXPECT_EQ(g.ReadDtmLog(log), "");
  EXPECT_EQ(g.m_nx, 120);
  EXPECT_EQ(g.m_ny, 5);
  EXPECT_DOUBLE_EQ(g.m_dEast, 1240.0);

  struct Case {
    const char* name;
    std::string text;
    std::string faults;
  };
  std::string negative = w.dtmLog();
  // Both texts are six characters long, so only the number changes. A value that is not accepted
  // is reported in the same words as a missing line.
  negative.replace(negative.find("1000.0"), 6, "-100.0");
  std::string one = w.dtmLog(true, 1);
  std::string huge = w.dtmLog();
  // 27 is the length of the whole search text, key and value together.
  huge.replace(huge.find("cellestoerrelsex_min = 20.0"), 27, "cellestoerrelsex_min = 1e129");
  const Case cases[] = {
      {"no antall_elementy", w.dtmLog(false), "Line containing antall_elementy (number of y elements) not found.\n"},
      {"negative west", negative, "Line containing lengdegrad_rand (xmin, xmax) not found.\n"},
      {"a cell size no map can have", huge,
       "Line containing cellestoerrelsex_min (minimum x cell size) not found.\n"},
      {"antall_elementx = 1", one, "antall_elementx and antall_elementy must be at least 2\n"},
      {"too many", w.dtmLog(true, 30000), "antall_elementx and antall_elementy must be at most 25000\n"},
  };
  // The reader already holds a good description from above, and each refusal must put that out of
  // use as well, which the view.geo attempt checks.
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    EXPECT_EQ(g.ReadDtmLog(in), "Error scanning dtm.log file - cannot proceed:\n\n" + c.faults) << c.name;
    // Nothing can be read or resampled on a refused description.
    std::istringstream geo(w.viewGeo());
    EXPECT_NE(g.ReadViewGeo(geo), "") << c.name;
    EXPECT_TRUE(g.m_x.empty()) << c.name;
  }
}

TEST(WindSimReaders, ViewGeoAxesAndHeaderChecks) {
  qvtest::WindSimLayout w = qvtest::SmallWindSim();
  CQVWindSimGrid g;
  std::istringstream log(w.dtmLog());
  ASSERT_EQ(g.ReadDtmLog(log), "");
  std::istringstream geo(w.viewGeo());
  ASSERT_EQ(g.ReadViewGeo(geo), "");
  ASSERT_EQ(g.m_x.size(), 7u);
  ASSERT_EQ(g.m_y.size(), 5u);
  EXPECT_DOUBLE_EQ(g.m_x[3], 1100.0);
  EXPECT_DOUBLE_EQ(g.m_y[4], 2140.0);

  // The reader is used again without rereading dtm.log, so a refused view.geo must leave the
  // description from dtm.log in place for the next attempt.
  std::istringstream wrong(w.viewGeo(34));
  EXPECT_EQ(g.ReadViewGeo(wrong),
            "Number of points in view.geo header (34) does not match\nthe number of points from dtm.log (7 x 5 = 35)");
  std::istringstream header("1 35\r\n");
  EXPECT_EQ(g.ReadViewGeo(header), "Input file view.geo ended in the header.");
  std::string cut = w.viewGeo();
  cut.resize(cut.size() - 40);
  // Trims back to the last whole line, so that points are missing but no number is cut in half.
  cut = cut.substr(0, cut.rfind('\n') + 1);
  std::istringstream early(cut);
  EXPECT_EQ(g.ReadViewGeo(early), "Unexpected end of input file view.geo when reading points.");
  std::string far = w.viewGeo();
  far.replace(far.find("240.000"), 7, "1e129");
  std::istringstream beyond(far);
  EXPECT_EQ(g.ReadViewGeo(beyond), "Input file view.geo holds a point beyond the reach of any map.");
  // The axes from the good read at the start must be gone after a refusal.
  EXPECT_TRUE(g.m_x.empty());
  EXPECT_EQ(CQVWindSimGrid::ViewGeoPath("/p/terrain/dtm.log"), "/p/terrain/view.geo");

  // The 99-point header on a 10 x 10 grid.
  qvtest::WindSimLayout ten;
  for (int i = 0; i < 10; ++i) {
    ten.xs.push_back(i * 30.0);
    ten.ys.push_back(i * 30.0);
  }
  std::istringstream tenLog(ten.dtmLog());
  // A new dtm.log replaces the 7 x 5 description, and the expected count is now 100.
  ASSERT_EQ(g.ReadDtmLog(tenLog), "");
  std::istringstream ninetyNine(ten.viewGeo(99));
  EXPECT_NE(g.ReadViewGeo(ninetyNine).find("(99) does not match"), std::string::npos);
}

TEST(WindSimReaders, VelocitiesWithAnOddPointCountAndCutShort) {
  qvtest::WindSimLayout w = qvtest::SmallWindSim();
  CQVWindSimGrid g;
  std::istringstream log(w.dtmLog()), geo(w.viewGeo());
  ASSERT_EQ(g.ReadDtmLog(log), "");
  ASSERT_EQ(g.ReadViewGeo(geo), "");
  CQVWindSim v;
  std::istringstream vec(w.velocities(180, 50));
  ASSERT_TRUE(v.ReadVelocities(&vec, 7, 5, g.m_x.data(), g.m_y.data()));
  // Each line holds two points, so the 35 points take room for 36. The last real one is index 34.
  ASSERT_EQ(v.m_pSpeed.size(), 36u);
  EXPECT_NEAR(v.m_pSpeed[34], qvtest::FieldSpeed(1240, 2140, 180, 50), 1e-5);
  // Index 9 is row 1, column 2 (1 x 7 + 2), the point at (1050, 2030).
  EXPECT_NEAR(v.m_pSpeed[9], qvtest::FieldSpeed(1050, 2030, 180, 50), 1e-5);
  std::istringstream cut(w.velocities(180, 50, 10));
  EXPECT_FALSE(v.ReadVelocities(&cut, 7, 5, g.m_x.data(), g.m_y.data()));
  // A file that ends early returns false without a fault text. The text is kept for a bad value,
  // so the caller can tell the two apart.
  EXPECT_TRUE(v.m_strFault.empty());
  // A component that is no number: refused on its line, its point named.
  std::string text = w.velocities(180, 50);
  const size_t second = text.find('\n') + 1;
  // With two points a line, the second line starts at point 3, and the second 12-character field
  // there is one of its components.
  text.replace(second + 12, 12, "         nan");
  std::istringstream bad(text);
  EXPECT_FALSE(v.ReadVelocities(&bad, 7, 5, g.m_x.data(), g.m_y.data()));
  EXPECT_EQ(v.m_strFault, "Line 2, point 3: the velocity component nan");
}

// Bilinear resampling against scipy's RegularGridInterpolator on uneven axes, ascending
// and descending, with output points west of the data and on its east edge.
TEST(FieldResampling, MatchesScipyOnUnevenAxes) {
  qvtest::TempDir dir;
  // Bit 0 of the order turns the eastings round and bit 1 the northings, so the four passes cover
  // every combination.
  for (int order = 0; order < 4; ++order) {
    const std::vector<double> xs = qvtest::UnevenAxis(1000, 50, 6, order & 1);
    const std::vector<double> ys = qvtest::UnevenAxis(2000, 40, 5, order & 2);
    std::vector<double> values;
    for (double y : ys)
      for (double x : xs) values.push_back(std::sin(x / 70.0) * 3 + std::cos(y / 50.0) * 2 + x * y * 1e-6);
    // The largest easting is at either end, depending on the order.
    const double east = std::max(xs.front(), xs.back());
    const int32_t x0 = 960, y0 = 1990, dx = 7, dy = 9;
    // The truncation keeps the last column on or just short of the east edge, by less than one
    // step of 7 m.
    const int32_t nc = static_cast<int32_t>((east - x0) / dx) + 1, nr = 20;
    std::vector<float> out(static_cast<size_t>(nc * nr));
    qvimport::InterpolateToGrid(xs.data(), 6, ys.data(), 5, values.data(), nc, nr, x0, y0, dx, dy, out.data());
    // The reference reads a plain list of numbers, so the order is fixed: the sizes, both axes,
    // the values with eastings fastest, then the six numbers of the output grid.
    std::vector<double> input = {6, 5};
    input.insert(input.end(), xs.begin(), xs.end());
    input.insert(input.end(), ys.begin(), ys.end());
    input.insert(input.end(), values.begin(), values.end());
    input.insert(input.end(), {double(nc), double(nr), double(x0), double(y0), double(dx), double(dy)});
    const std::vector<double> ref = flowtest::RunReference("rgi", input, dir.Path());
    // The sizes must agree before the loop indexes both arrays.
    ASSERT_EQ(ref.size(), out.size()) << order;
    for (size_t n = 0; n < ref.size(); ++n)
      ASSERT_NEAR(out[n], ref[n], 1e-6 * std::max(1.0, std::fabs(ref[n]))) << order << " " << n;
  }
  // The last easting of the data takes the last interval.
  const double xs[] = {0, 10, 20}, ys[] = {0, 10};
  const double v[] = {1, 2, 3, 4, 5, 6};
  float out[1];
  qvimport::InterpolateToGrid(xs, 3, ys, 2, v, 1, 1, 20, 0, 1, 1, out);
  EXPECT_FLOAT_EQ(out[0], 3.0f);
  // Three eastings make two intervals, 0 and 1. An answer of 2 for the last easting would need a
  // fourth value as its right end.
  EXPECT_EQ(qvimport::FindInterval(xs, 3, 20.0), 1);
  // A point west of the data still gets a valid interval, the first.
  EXPECT_EQ(qvimport::FindInterval(xs, 3, -5.0), 0);
}

}  // namespace
