// The wind analysis results as listed and graphed, headless: the listing's lines and count
// with the veer matrix in blocks, the modified fits' columns, the heading's time, the title
// codes, and the graphs' Weibull fit and thinned direction pairs against scipy and numpy.
#include "windanalysis/mcplisting.h"

#include "datadocs/settings/qvrosedata.h"
#include "platform/messagebox.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/mcpsheetdata.h"
#include "windanalysis/rawwinddata.h"
#include "windanalysis/samplerun.h"
#include "windanalysis/winddata.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// Tries the two imports in a shell with the error output discarded; a missing interpreter or
// module gives a non-zero status. Tests that need the reference skip themselves on false instead
// of failing.
bool HaveGraphReference() {
  const std::string cmd =
      std::string(QV_SYSTEM_PYTHON3) + " -c 'import numpy, scipy.stats' 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

// Runs the reference script on a file the test has written and returns its output, one entry per
// line without line ends. An empty result means failure, so callers check the number of lines
// before reading them.
std::vector<std::string> GraphReference(const std::string& mode, const std::string& file) {
  std::vector<std::string> lines;
  const std::string cmd =
      std::string(QV_SYSTEM_PYTHON3) + " " + QV_MCP_GRAPH_REFERENCE + " " + mode + " " + file;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return lines;
  // A line longer than 255 characters would arrive in pieces and become several entries, so the
  // script has to print short lines.
  char line[256];
  while (std::fgets(line, sizeof line, p)) {
    std::string s = line;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    lines.push_back(s);
  }
  // A script that fails halfway may already have printed lines; they are dropped so that part of
  // an answer is never compared.
  if (pclose(p) != 0) lines.clear();
  return lines;
}

// A rose of n sectors of 360/n degrees from -15 with the engine's results beside it.
struct ListingFixture {
  CQVMcpSheetData d;
  CMcpResults r;
  CQVRoseData rose{nullptr};
  explicit ListingFixture(int32_t n) {
    d.Method.NoOfSectors = n;
    d.Method.StartDirection = -15.0f;
    d.Output.NoOfVels = 30;
    r.m_nSectors = n;
    rose.NoOfSectors = n;
    rose.ProfileType = 3;
    // Each sector gets 10 points and a 1 on the diagonal of the direction matrix, so n sectors
    // list 10 * n points in total and an identity veer matrix. Every rose vector needs one value
    // per sector, hence the common 0.1.
    for (int32_t k = 0; k < n; ++k) {
      rose.m_sectorStart.push_back(-15.0f + 360.0f / n * k);
      for (auto* v : {&rose.m_turbulence, &rose.m_exponent, &rose.m_z0, &rose.m_frequency,
                      &rose.m_meanSpeed, &rose.m_weibullScale, &rose.m_weibullShape})
        v->push_back(0.1f);
      r.m_count[k] = 10;
      r.m_direction[k][k] = 1.0f;
    }
  }
  // With oneBlock false the lines are those for the screen, with the matrix split into blocks;
  // with true they are those for the file, with the matrix in one piece.
  std::vector<std::string> Texts(bool oneBlock) const {
    std::vector<std::string> t;
    for (const CMcpListingLine& l : McpListingBody(d, r, rose, oneBlock)) t.push_back(l.text);
    return t;
  }
};

size_t CountLines(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
}

TEST(McpListing, TheBodyHasItsCountedLinesAndTheVeerMatrixInBlocks) {
  // The screen shows at most 12 met sectors in a block, so the number of blocks is the sectors
  // divided by 12, rounded up: 16 gives 2, 36 gives 3 and 8 gives 1.
  struct Case {
    int32_t sectors;
    size_t screenBlocks;
  };
  for (const Case c : {Case{12, 1}, Case{16, 2}, Case{36, 3}, Case{8, 1}}) {
    ListingFixture f(c.sectors);
    const std::vector<std::string> screen = f.Texts(false), file = f.Texts(true);
    // The counted number of lines must agree with the lines really built, so a line added to the
    // listing has to be added to McpListingLineCount as well.
    EXPECT_EQ(static_cast<int32_t>(screen.size()), McpListingLineCount(c.sectors, c.sectors))
        << c.sectors;
    EXPECT_EQ(CountLines(screen, "VEER CORRECTION MATRIX (x 1000)"), c.screenBlocks);
    EXPECT_EQ(CountLines(file, "VEER CORRECTION MATRIX (x 1000)"), 1u);
    // The first block's column heading holds at most 12 met sectors on screen, all in the file.
    const auto columns = [](const std::vector<std::string>& lines) {
      // Each met sector adds one bar to the heading, so counting the bars of the first heading
      // found gives the columns of the first block. Without a heading the result is 0, which fails
      // the comparison.
      for (const std::string& l : lines)
        if (l.rfind("  dir.", 0) == 0) return std::count(l.begin(), l.end(), '|');
      return std::ptrdiff_t{0};
    };
    EXPECT_EQ(columns(screen), std::min(c.sectors, 12));
    EXPECT_EQ(columns(file), c.sectors);
  }
  // The diagonal of an identity matrix lists 1000.
  ListingFixture f(12);
  const std::vector<std::string> lines = f.Texts(false);
  EXPECT_EQ(CountLines(lines, " -15.0| 1000|    0|    0|    0|    0|    0|    0|    0|    0|    0|    0|    0"), 1u);
  // Twelve sectors of 10 points make the 120.
  EXPECT_EQ(CountLines(lines, "Total points                                  ||||         120"), 1u);
}

TEST(McpListing, EditedFitsShowBothAndTheUnitsFollowTheSetting) {
  ListingFixture f(12);
  f.r.m_nModified = 1;
  f.r.m_nSiteUnit = 1;  // knots
  f.r.m_nMetUnit = 0;
  // The calculated and the edited gradient differ, so the row checked below shows which one lands
  // where: 1.250 in the Gradient column and 2.000 under Modified.
  f.r.m_gradient[0] = 2.0;
  f.r.m_calcGradient[0] = 1.25;
  f.r.m_dMeanSite = 10;
  f.r.m_dMeanSiteMS = 5.144;
  std::vector<std::string> lines = f.Texts(false);
  EXPECT_EQ(CountLines(lines, "Direction |Gradient |Intercept |Regression  |Standard   |No of       |Modified"), 1u);
  EXPECT_EQ(CountLines(lines, "                    ||(knots) |Coefficient|Error(knots)|Points  |Gradient |Intercept"), 1u);
  EXPECT_EQ(CountLines(lines, "    0.00|    1.250|     0.00|     0.0000|       0.00|       10|    2.000|     0.00"), 1u);
  EXPECT_EQ(CountLines(lines, "ANALYSIS RESULTS               (knots)     (m/s)"), 1u);
  EXPECT_EQ(CountLines(lines, "Mean of concurrent site data  : 10.000     5.144"), 1u);
  // The same results now list in m/s, the met's unit, instead of the site's knots; only the
  // setting has changed.
  f.r.m_nUnitsSetting = 0;  // on the met's units
  lines = f.Texts(false);
  EXPECT_EQ(CountLines(lines, "                    || (m/s)  |Coefficient|Error (m/s) |Points  |Gradient |Intercept"), 1u);
}

TEST(McpListing, HeadingTimeAndTitleCodes) {
  const auto h = McpListingHeading("SAMPLE", "WSMP001", "Mast", "15-Dec-2026 08:30:00");
  EXPECT_EQ(h, (std::vector<std::string>{"Project  : SAMPLE", "Run Name : WSMP001", "Title    : Mast",
                                         "Time     : 08:30:00, 15 Dec 2026", ""}));
  // A time text too short to be taken apart leaves the field empty, while the line itself stays in
  // its place as the fourth of the heading.
  EXPECT_EQ(McpListingHeading("", "", "", "short")[3], "Time     : ");
  CMcpTitleValues v;
  v.sector = 3;
  v.start = 45;
  v.end = 75;
  v.scale = 8.5;
  v.shape = 2.25;
  v.mean = 7.531;
  // The doubled backslashes put a backslash and a letter into the title, as a user would type
  // them; the result has a real line break and four spaces in their place. Capital and small codes
  // print the same number here because both draw on the same values.
  EXPECT_EQ(McpReplaceTitleCodes("S%s %b-%e A=%a/%A k=%k/%K v=%v/%V\\nnext\\tend", v),
            "S3 45.0-75.0 A=8.500/8.500 k=2.250/2.250 v=7.531/7.531\nnext    end");
}

TEST(McpGraphs, SpeedCorrelationOfASectorAndItsFitLine) {
  CMcpResults r;
  r.m_nUnitsSetting = 0;
  r.m_gradient[2] = 1.1;
  r.m_interceptShown[2] = 0.3;
  // Sector 3 is counted from 1 and so reads index 2 of the result arrays. The line runs from the
  // intercept 0.3 at speed 0 to 25 * 1.1 + 0.3 = 27.8 at the maximum speed.
  const CMcpGraphPoints g = McpSpeedCorrelation(r, 3, 25.0);
  EXPECT_DOUBLE_EQ(g.y0, 0.3);
  EXPECT_DOUBLE_EQ(g.x1, 25.0);
  EXPECT_DOUBLE_EQ(g.y1, 25.0 * 1.1 + 0.3);
  EXPECT_TRUE(g.x.empty());  // no matched pairs in an empty core
}

TEST(McpGraphs, FrequencyFitOfTheAnalysedSampleEqualsScipysWeibull) {
  if (!HaveGraphReference()) GTEST_SKIP() << "python3-numpy or python3-scipy is not installed";
  qvtest::TempDir dir;
  // The analysis runs on a copy of the samples in the temporary folder. It must come before
  // LoadDump, which reads back the results it saved.
  qvtest::CopySamples(dir);
  const std::string project = dir / "Sample";
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(AnalyseSampleWindRun(project));
  CQVMcpSheetData d;
  CWindData run(nullptr);
  run.Bind(&d);
  const std::string path = project + "/WindData/WSMP001.QVW";
  ASSERT_TRUE(run.OnOpenDocument(path));
  // The folders are set after the run document is opened, so nothing the opening puts into d can
  // replace them.
  d.Files.BaseFolder = d.Output.BaseFolder = project;
  CQVMcpCalc calc(&d);
  calc.m_strRunPath = path;
  ASSERT_EQ(calc.LoadDump(), 1);
  ASSERT_TRUE(calc.m_pRose);
  // The rose opened with the dump has its overall Weibull values for the graph of all
  // sectors, and its sectors as the analysis saved them.
  const CQVRoseData& rose = *calc.m_pRose;
  ASSERT_EQ(rose.NoOfSectors, 12);
  ASSERT_GT(rose.m_fOverallScale, 0.0f);
  // Sector 0 stands for all sectors together and takes the overall scale and shape; sectors 1 to
  // 12 are read at s - 1. The maximum speed of 1e9 keeps all 30 bins in the graph.
  for (int32_t s = 0; s <= rose.NoOfSectors; ++s) {
    const CMcpFrequencyGraph g = McpFrequency(d, calc, rose, s, 1e9);
    ASSERT_EQ(g.x.size(), 30u);
    const double a = s ? rose.m_weibullScale[s - 1] : rose.m_fOverallScale;
    const double k = s ? rose.m_weibullShape[s - 1] : rose.m_fOverallShape;
    std::ostringstream text;
    text.precision(17);
    // The reference reads three lines: scale and shape, the speeds, then the hours. Seventeen
    // digits carry a double through text unchanged, without which a tolerance of 1e-9 would test
    // the printing as well.
    text << a << ' ' << k << '\n';
    for (double x : g.x) text << x << ' ';
    text << '\n';
    for (double h : g.hours) text << h << ' ';
    text << '\n';
    dir.Write("fit.txt", text.str());
    const std::vector<std::string> want = GraphReference("weibull", dir / "fit.txt");
    ASSERT_EQ(want.size(), g.fitted.size()) << s;
    for (size_t i = 0; i < want.size(); ++i) {
      const double w = std::stod(want[i]);
      // The tolerance is relative to the expected value and shrinks to nothing at zero, so a zero
      // is asked for exactly.
      if (w == 0)
        EXPECT_EQ(g.fitted[i], 0.0) << s << ' ' << i;
      else
        EXPECT_NEAR(g.fitted[i], w, 1e-9 * std::fabs(w)) << s << ' ' << i;
    }
  }
  // Only the bins whose centre is at most the maximum speed are drawn.
  EXPECT_EQ(McpFrequency(d, calc, rose, 1, 10.0).x.size(), 10u);
  // Even the first bin's centre lies above 0.2, so the graph is empty.
  EXPECT_TRUE(McpFrequency(d, calc, rose, 1, 0.2).x.empty());
}

// The output rose's overall Weibull values, which the graph of all sectors fits to the
// predicted hours: on a table whose sectors follow Weibull distributions of their own,
// the rose document's derivation reproduced in numpy (within 2e-4: single precision and
// the gamma polynomial) and scipy's maximum-likelihood fit of the binned hours (within
// 2 % of the shape and 0.5 % of the scale: another estimator of the same distribution).
TEST(McpGraphs, OverallWeibullOfTheOutputRoseEqualsNumpysAndScipys) {
  if (!HaveGraphReference()) GTEST_SKIP() << "python3-numpy or python3-scipy is not installed";
  plat::ScopedScriptedMessages msgs;
  CRawWindData rose;
  ASSERT_TRUE(rose.SetUpRose("SMP", "Long term", 8760, 3, 0.14f, 0.1f, 0, 30, 1, 0, 12, -15));
  std::array<std::array<float, 36>, 100> table{};
  for (int s = 0; s < 12; ++s) {
    // The shares run 1/24, 2/24, 3/24 four times over and add up to 1, so the sectors divide the
    // whole year between them. The hours of bin i are the year times the share times the
    // probability of a speed between i and i + 1.
    const double A = 6.0 + 0.25 * s, k = 1.7 + 0.05 * s, share = (s % 3 + 1) / 24.0;
    for (int i = 0; i < 30; ++i)
      table[size_t(i)][size_t(s)] = static_cast<float>(
          8760 * share * (std::exp(-std::pow(i / A, k)) - std::exp(-std::pow((i + 1) / A, k))));
  }
  rose.SetHourTable(table);
  // The overall values compared below are read after this call, which has to follow SetHourTable
  // to work on the new table.
  ASSERT_TRUE(rose.ComputeSectors());
  std::ostringstream text;
  text.precision(9);
  text << rose.CensorSpeed << ' ' << rose.HoursInYear << '\n';
  for (int i = 0; i < rose.NoOfWindSpeeds; ++i) text << rose.m_binSpeed[size_t(i)] << ' ';
  text << '\n';
  for (int s = 0; s < rose.NoOfSectors; ++s) {
    for (int i = 0; i < rose.NoOfWindSpeeds; ++i) text << rose.TableValue(s, i) << ' ';
    text << '\n';
  }
  qvtest::TempDir dir;
  dir.Write("table.txt", text.str());
  const std::vector<std::string> want = GraphReference("overall", dir / "table.txt");
  ASSERT_EQ(want.size(), 2u);
  // The values start at zero, so an unreadable line makes both the expected value and its
  // tolerance zero and the comparison fails. Each line of this reference gives the shape before
  // the scale.
  double k = 0, A = 0, kMle = 0, AMle = 0;
  std::istringstream(want[0]) >> k >> A;
  std::istringstream(want[1]) >> kMle >> AMle;
  EXPECT_NEAR(rose.m_fOverallShape, k, 2e-4 * k);
  EXPECT_NEAR(rose.m_fOverallScale, A, 2e-4 * A);
  EXPECT_NEAR(rose.m_fOverallShape, kMle, 0.02 * kMle);
  EXPECT_NEAR(rose.m_fOverallScale, AMle, 0.005 * AMle);
  std::printf("overall shape %.4f scale %.4f; numpy %.4f %.4f; scipy's likelihood %.4f %.4f\n",
              double(rose.m_fOverallShape), double(rose.m_fOverallScale), k, A, kMle, AMle);
}

TEST(McpGraphs, ThinnedDirectionPairsEqualNumpysUnique) {
  if (!HaveGraphReference()) GTEST_SKIP() << "python3-numpy or python3-scipy is not installed";
  std::mt19937 rng(5);
  // The angles reach 3 degrees beyond both ends of the circle, so values below 0 and above 360 are
  // covered too.
  std::uniform_real_distribution<float> angle(-3.0f, 363.0f);
  std::vector<float> met, site;
  std::ostringstream text;
  text.precision(9);
  for (int i = 0; i < 5000; ++i) {
    met.push_back(angle(rng));
    // Every seventh pair has equal directions, which puts points on the diagonal that random draws
    // would seldom hit.
    site.push_back(i % 7 == 0 ? met.back() : angle(rng));
    text << met.back() << ' ' << site.back() << '\n';
  }
  qvtest::TempDir dir;
  dir.Write("pairs.txt", text.str());
  const std::vector<std::string> want = GraphReference("directions", dir / "pairs.txt");
  ASSERT_FALSE(want.empty());
  const CMcpGraphPoints g = McpThinDirections(met, site);
  ASSERT_EQ(g.x.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    char got[32];
    // The points are compared position by position, so they must come in the reference's order and
    // not merely form the same set.
    std::snprintf(got, sizeof got, "%d %d", static_cast<int>(g.x[i]), static_cast<int>(g.y[i]));
    EXPECT_EQ(got, want[i]) << i;
  }
  EXPECT_EQ(g.x1, 360);
}

}  // namespace
