// The analysis engine on generated site, met and historical files: the whole run to the
// output rose, the input checks and their messages, the table branch in hours and
// percentages, the veer correction and the edited fits.
#include "windanalysis/mcpcalc.h"

#include "datadocs/settings/qvrosedata.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "tests/support/tempdir.h"
#include "windanalysis/mcpsheetdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

namespace {

// Hourly records "year month day hour speed direction" (speed or direction left out when
// the column is 0).
CTimeSeriesDefinition Hourly(int32_t speedColumn, int32_t directionColumn, int32_t units = 0) {
  CTimeSeriesDefinition d;
  d.Info.NoOfParameters = 6;
  d.DateFree.DateSpec = 1;
  // Columns count from 1, which is why 0 can mean "not there". In "2001 1 1 0 5.20 90.0" year,
  // month and day are columns 1 to 3, the hour is 4, the speed 5 and the direction 6.
  d.DateFree.DatePos = {0, 1, 2, 3};
  d.DateFree.TimeSpec = 1;
  d.DateFree.TimePos = {0, 4, 0, 0};
  d.Params[kTSVel1] = {speedColumn, 0, 0.0f, 100.0f, 1.0f, 0.0f};
  d.Params[kTSDir] = {directionColumn, 0, 0.0f, 360.0f, 1.0f, 0.0f};
  // A value of 1 marks the speeds as knots. The numbers in the file stay as they are and are only
  // read differently.
  d.Other.UnitsVel = units;
  return d;
}

// The text of the three input files. Site and met hold the same hours, so each site record finds
// its met record; the history covers other years.
struct Generated {
  std::string site, met, history;
};

// Met speeds and directions over days of 2001 from a fixed seed; the site speed is the met
// speed times a factor of its sector plus noise, its direction the met's plus veer.
Generated Generate(int32_t days, double veer, uint32_t seed = 7) {
  // The seed fixes the generator's sequence, but the standard leaves the distributions to the
  // library. Another library gives other speeds, so checks on this data need tolerances.
  std::mt19937 rng(seed);
  std::weibull_distribution<double> speed(2.0, 8.0);
  std::uniform_real_distribution<double> direction(0.0, 360.0);
  std::normal_distribution<double> noise(0.0, 0.3);
  Generated g;
  char line[96];
  for (int32_t day = 0; day < days; ++day)
    for (int32_t hour = 0; hour < 24; ++hour) {
      // Months of 28 days keep every date valid: day 59 becomes 4 March. The month stays within 12
      // only up to 336 days.
      const int32_t month = 1 + day / 28, dom = 1 + day % 28;
      const double v = speed(rng), a = direction(rng);
      // Twelve sectors of 30 degrees, the first centred on north: 350 gives (365 mod 360) / 30 = 0
      // and 20 gives 35 / 30 = 1. This has to agree with the sector start of -15 in the fixture's
      // Method, or the factors of neighbouring sectors would mix.
      const int32_t sector = static_cast<int32_t>(std::fmod(a + 15.0, 360.0) / 30.0);
      // The factor runs from 0.9 in sector 0 to 1.175 in sector 11. At low wind the noise can push
      // the result below zero, which is no speed, so it is cut off there.
      const double site = std::max(0.0, v * (0.9 + 0.025 * sector) + noise(rng));
      std::snprintf(line, sizeof line, "2001 %d %d %d %.2f %.1f\r\n", month, dom, hour, v, a);
      g.met += line;
      std::snprintf(line, sizeof line, "2001 %d %d %d %.2f %.1f\r\n", month, dom, hour, site,
                    std::fmod(a + veer, 360.0));
      g.site += line;
    }
  // Three times as many records as the concurrent period, drawn from the same generator but
  // independent of the met series: 60 days give 4320.
  for (int32_t i = 0; i < 3 * days * 24; ++i) {
    std::snprintf(line, sizeof line, "%d %d %d %d %.2f %.1f\r\n", 1990 + i / 8760,
                  1 + (i % 8760) / 730, 1 + (i % 730) / 25, i % 24, speed(rng), direction(rng));
    g.history += line;
  }
  return g;
}

// Sets up an analysis that runs as it stands: a historical series, twelve sectors, thirty output
// bins and no veer correction. Each test changes just the settings it is about and then calls
// Write and Calculate.
class McpCalc : public ::testing::Test {
 protected:
  McpCalc() {
    d.Files.BaseFolder = dir.Path();
    d.Files.SiteFileName = "SITE.TXT";
    d.Files.MetFileName = "MET.TXT";
    d.Files.HistFileName = "HIST.TXT";
    // 1 reads the history as a time series, 0 as a frequency table.
    d.Files.DataType = 1;
    // A first sector edge of -15 degrees and 12 sectors, the same split that Generate uses for its
    // speed factors.
    d.Method = {0, -15.0f, 12, 0, 0};
    d.Output.OutputName = "ROUT001.QVR";
    // A maximum of 30 over 30 bins makes each output bin one metre per second wide.
    d.Output.VelMaximum = 30.0f;
    d.Output.NoOfVels = 30;
    d.Output.HoursInYear = 8760;
    d.Site.Definition = Hourly(5, 6);
    d.Met.Definition = Hourly(5, 6);
    d.HistSeries.Definition = Hourly(5, 6);
    // The engine keeps the address of d, so settings changed after this line still take effect. d
    // is declared before calc and therefore outlives it.
    calc.Bind(&d);
    calc.m_progress = [this](int32_t p) { progress.push_back(p); };
  }
  void Write(const Generated& g) {
    dir.Write("SITE.TXT", g.site);
    dir.Write("MET.TXT", g.met);
    dir.Write("HIST.TXT", g.history);
  }
  // Adds up in double, because hundreds of float cells would otherwise gather rounding error.
  double TableSum() const {
    double sum = 0;
    for (const auto& row : calc.m_predicted)
      for (float v : row) sum += v;
    return sum;
  }
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVMcpSheetData d;
  CQVMcpCalc calc;
  std::vector<int32_t> progress;
};

TEST_F(McpCalc, AnalysisFromAHistoricalSeriesWritesTheRose) {
  Write(Generate(60, 0));
  ASSERT_EQ(calc.Calculate(), 1) << (msgs->Texts().empty() ? "" : msgs->Texts().back());
  // Every hour is present in both files, so all 1440 of them pair up.
  EXPECT_EQ(calc.m_nMatched, 60 * 24);
  EXPECT_EQ(calc.m_nSectors, 12);
  for (size_t s = 0; s < 12; ++s) {
    // The fit has to find the factor Generate put in, for example 1.0 in sector 4; the margin
    // takes up the noise.
    EXPECT_NEAR(calc.m_gradient[s], 0.9 + 0.025 * static_cast<double>(s), 0.03) << s;
    EXPECT_EQ(calc.m_gradient[s], calc.m_calcGradient[s]);
  }
  EXPECT_EQ(calc.m_nModified, 0);  // the question answered No
  // Whatever the length of the history, the predicted hours are scaled to the year set in
  // HoursInYear.
  EXPECT_NEAR(TableSum(), 8760, 1.0);
  // A loose bound: the generated factors average about 1.04, so the predicted mean cannot fall far
  // below the historical one.
  EXPECT_GT(calc.m_dMeanLongTerm, calc.m_dMeanHistorical * 0.9);
  EXPECT_EQ(progress.front(), 3);
  // -1 is the last report and tells the caller that the run is over.
  EXPECT_EQ(progress.back(), -1);
  CQVRoseData rose(nullptr);
  ASSERT_TRUE(rose.OnOpenDocument(dir / "ROUT001.QVR"));
  EXPECT_EQ(rose.NoOfSectors, 12);
  EXPECT_EQ(rose.NoOfWindSpeeds, 30);
  double frequencies = 0;
  for (float f : rose.m_frequency) frequencies += f;
  // The rose file holds fractions that add up to 1, not the hours of the predicted table.
  EXPECT_NEAR(frequencies, 1.0, 1e-3);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Do you want to modify the calculated gradients or intercepts");
}

TEST_F(McpCalc, EditedFitsAreUsedAndTheCalculatedOnesKept) {
  Write(Generate(30, 0));
  d.Output.VelMaximum = 80.0f;  // room for the doubled speeds
  d.Output.NoOfVels = 80;
  // The question comes up inside Calculate, so the answer has to be queued beforehand; without one
  // it counts as No.
  msgs->QueueAnswer(plat::IdYes);
  // The hook gets one gradient and one intercept per sector and changes them in place. Returning
  // true has the edited values used.
  calc.m_editFits = [](std::vector<double>& g, std::vector<double>& c) {
    EXPECT_EQ(g.size(), 12u);
    std::fill(g.begin(), g.end(), 2.0);
    std::fill(c.begin(), c.end(), 0.0);
    return true;
  };
  ASSERT_EQ(calc.Calculate(), 1);
  EXPECT_EQ(calc.m_nModified, 1);
  EXPECT_EQ(calc.m_gradient[3], 2.0);
  // The calculated fit stays beside the edited one. For sector 3 it lies near 0.975, so it cannot
  // be mistaken for 2.
  EXPECT_NE(calc.m_calcGradient[3], 2.0);
  // Every predicted speed is twice the historical one.
  EXPECT_NEAR(calc.m_dMeanPredicted, 2.0 * calc.m_dMeanHistorical, 0.02 * calc.m_dMeanHistorical);
}

TEST_F(McpCalc, InputChecksStopTheAnalysis) {
  struct Case {
    int32_t siteSpeed, siteDirection, metDirection, histUnits, headersOnly;
    const char* message;  // empty: the analysis runs
  };
  // One wind direction is enough, whichever side it is on, but both speeds are needed. The first
  // two rows therefore run through, and each of the others breaks a single rule.
  for (const Case& c :
       {Case{5, 0, 6, 0, 0, ""}, Case{5, 6, 0, 0, 0, ""},
        Case{5, 0, 0, 0, 0, "Either site or met wind direction must be specified\n\nAnalysis terminated."},
        Case{0, 6, 6, 0, 0, "Both site and met wind speeds must be specified\n\nAnalysis terminated."},
        Case{5, 6, 6, 1, 0, "Concurrent and historical data must have the same units\n\nAnalysis terminated."},
        Case{5, 6, 6, 0, 1, "The historical data holds no records\n\nAnalysis terminated."}}) {
    Generated g = Generate(20, 0);
    if (c.headersOnly) {
      g.history = "Historical series\r\n";
      // The only line is declared a header, which leaves no records. The other branch has to set
      // the count back to 0, because d is shared by all cases.
      d.HistSeries.Definition.Info.NoOfHeaders = 1;
    } else {
      d.HistSeries.Definition.Info.NoOfHeaders = 0;
    }
    Write(g);
    d.Site.Definition = Hourly(c.siteSpeed, c.siteDirection);
    d.Met.Definition = Hourly(5, c.metDirection);
    d.HistSeries.Definition.Other.UnitsVel = c.histUnits;
    msgs->Clear();
    // The cases share one output name. A rose left by an earlier case would make a failed run look
    // as if it had written one.
    std::remove((dir / "ROUT001.QVR").c_str());
    const int32_t result = calc.Calculate();
    if (*c.message == 0) {
      EXPECT_EQ(result, 1) << (msgs->Texts().empty() ? "" : msgs->Texts().back());
      EXPECT_FALSE(qvtest::ReadAll(dir / "ROUT001.QVR").empty());
      continue;
    }
    EXPECT_EQ(result, 0);
    ASSERT_FALSE(msgs->Texts().empty());
    // Only the last text is compared, since the question about the fits may come before it.
    EXPECT_EQ(msgs->Texts().back(), c.message);
    EXPECT_TRUE(qvtest::ReadAll(dir / "ROUT001.QVR").empty());  // no rose
  }
}

// A table of hours with rows of one-metre speed bins and columns of sectors.
std::string HourTable(int32_t rows, int32_t columns, double cell) {
  std::string text;
  char v[24];
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t k = 0; k < columns; ++k) {
      // Four decimals turn 104.0 / 240 into 0.4333, so 240 cells add up to 103.992 instead of 104;
      // the tolerances of the callers must allow for that.
      std::snprintf(v, sizeof v, "%.4f ", cell);
      text += v;
    }
    text += "\r\n";
  }
  return text;
}

TEST_F(McpCalc, TablesInHoursAndPercentagesAndTheirLimits) {
  Generated g = Generate(30, 0);
  Write(g);
  d.Files.DataType = 0;
  CTableDefinition& t = d.HistTable.Definition;
  t.General.NoOfParameters = 12;
  t.Orientation.DirMinimum = 0.0f;
  t.Orientation.DirLocation = 1;
  t.Orientation.VelMinimum = 0.5f;
  t.Orientation.VelLocation = 1;
  struct Case {
    int32_t rows, columns, units;
    double cell, sum, calms;
    const char* message;
  };
  // With 20 x 12 cells, 36.5 hours each make 8760. As percentages 0.4 makes 96 %, that is 8409.6
  // hours, and the missing 4 % or 350.4 hours count as calms. A total of 104 % is scaled down to
  // the full year with no calms. The last three rows go over the sector limit, go over the speed
  // limit and hold only zeros.
  for (const Case& c : {Case{20, 12, 0, 36.5, 8760, 0, ""},
                        Case{20, 12, 1, 0.4, 87.6 * 96, 350.4, ""},   // 96 %
                        Case{20, 12, 1, 104.0 / 240, 8760, 0, ""},    // 104 %
                        Case{20, 72, 0, 1, 0, 0, "The maximum number of sectors is 36.\n\nAnalysis terminated."},
                        Case{120, 12, 0, 1, 0, 0, "The maximum number of wind speed points is 100.\n\nAnalysis terminated."},
                        Case{20, 12, 0, 0, 0, 0, "The historical data holds no records\n\nAnalysis terminated."}}) {
    SCOPED_TRACE(::testing::Message() << c.rows << " x " << c.columns << " units " << c.units);
    dir.Write("HIST.TXT", HourTable(c.rows, c.columns, c.cell));
    // The number of columns has to follow the table just written, or the rows would be read in the
    // wrong lengths.
    t.General.NoOfParameters = c.columns;
    t.Units.UnitsData = c.units;
    msgs->Clear();
    const int32_t result = calc.Calculate();
    if (*c.message) {
      EXPECT_EQ(result, 0);
      ASSERT_FALSE(msgs->Texts().empty());
      EXPECT_EQ(msgs->Texts().back(), c.message);
      continue;
    }
    ASSERT_EQ(result, 1) << (msgs->Texts().empty() ? "" : msgs->Texts().back());
    EXPECT_NEAR(calc.m_core.m_fCalmHours, c.calms, 1e-2);
    // The predicted table holds the hours that are not calm (less what falls below the
    // first output bin).
    EXPECT_NEAR(TableSum(), c.sum, 0.005 * c.sum);
  }
}

// The generated veer of 30 degrees is exactly one sector, so the correction has to move each
// column of hours to the next one and change nothing else.
TEST_F(McpCalc, VeerOfOneSectorMovesEachSectorsHours) {
  Write(Generate(60, 30.0));
  d.Method.VeerCorrection = 0;
  ASSERT_EQ(calc.Calculate(), 1);
  // A copy, because the next Calculate overwrites m_predicted.
  const CMcpCore::HourTable plain = calc.m_predicted;
  // Row s gives the share of met sector s that goes to each site sector. Without the correction
  // all of it stays where it was.
  for (size_t s = 0; s < 12; ++s) EXPECT_FLOAT_EQ(calc.m_direction[s][s], 1.0f);
  d.Method.VeerCorrection = 1;
  ASSERT_EQ(calc.Calculate(), 1);
  // The remainder closes the circle: hours of sector 11 move to sector 0.
  for (size_t b = 0; b < 30; ++b)
    for (size_t s = 0; s < 12; ++s)
      EXPECT_NEAR(calc.m_predicted[b][(s + 1) % 12], plain[b][s], 1e-3) << b << " " << s;
  for (size_t s = 0; s < 12; ++s) EXPECT_FLOAT_EQ(calc.m_direction[s][(s + 1) % 12], 1.0f) << s;

  // Without a met direction the veer is refused and the analysis goes on.
  d.Met.Definition = Hourly(5, 0);
  msgs->Clear();
  ASSERT_EQ(calc.Calculate(), 1);
  // The refusal is only a message: Calculate still returns 1, the hours stay in their own sectors
  // and the rose is written.
  EXPECT_EQ(msgs->Texts().back(),
            "Both site and met wind direction must be specified\n\nVeer analysis terminated.");
  for (size_t s = 0; s < 12; ++s) EXPECT_FLOAT_EQ(calc.m_direction[s][s], 1.0f);
  EXPECT_FALSE(qvtest::ReadAll(dir / "ROUT001.QVR").empty());
}

TEST_F(McpCalc, SiteDataInKnotsShowsKnots) {
  Write(Generate(20, 0));
  // Only the unit mark changes, so the site's numbers in the file are now taken as knots.
  d.Site.Definition.Other.UnitsVel = 1;
  std::array<std::string, 4> shown;
  // Receives the four means as ready text, the site's first, in the unit of the site data.
  calc.m_showMeans = [&](const std::array<std::string, 4>& means) { shown = means; };
  ASSERT_EQ(calc.Calculate(), 1);
  char text[32];
  // Goes through float first, as the shown text does; formatting the double directly could round
  // the third decimal differently.
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(static_cast<float>(calc.m_dMeanSite)));
  EXPECT_EQ(shown[0], text);
  // A knot is 1852 metres an hour, so 10 knots are 5.144 metres per second.
  EXPECT_NEAR(calc.m_dMeanSiteMS, calc.m_dMeanSite * 1852.0 / 3600.0, 1e-9);
}



// Site, met and history away from the sector edges, so that a direction averaged by the
// reader stays in its sector.
Generated GenerateClearOfEdges(int32_t days, uint32_t seed) {
  std::mt19937 rng(seed);
  std::weibull_distribution<double> speed(2.0, 7.0);
  std::uniform_real_distribution<double> direction(0.0, 360.0);
  std::normal_distribution<double> noise(0.0, 0.4);
  // The edges lie at 15, 45 and so on up to 345. A direction closer than 0.05 to one is moved 0.1
  // away from it: 15.02 becomes 15.12 and 14.97 becomes 14.87. The result stays within 0 to 360,
  // and rounding to two decimals in the file cannot carry it over an edge.
  auto clear = [&] {
    double a = direction(rng);
    if (std::fmod(a + 15.0, 30.0) < 0.05) a += 0.1;
    if (std::fmod(a + 15.0, 30.0) > 29.95) a -= 0.1;
    return a;
  };
  Generated g;
  char line[96];
  for (int32_t day = 0; day < days; ++day)
    for (int32_t hour = 0; hour < 24; ++hour) {
      const int32_t month = 1 + day / 28, dom = 1 + day % 28;
      const double v = speed(rng), a = clear();
      const int32_t sector = static_cast<int32_t>(std::fmod(a + 15.0, 360.0) / 30.0);
      std::snprintf(line, sizeof line, "2001 %d %d %d %.3f %.2f\r\n", month, dom, hour, v, a);
      g.met += line;
      // Here the site speed is the met speed divided by the sector's factor plus 0.3, so the fits
      // get a real intercept as well as a gradient. The direction is the met's own, which means no
      // veer.
      std::snprintf(line, sizeof line, "2001 %d %d %d %.3f %.2f\r\n", month, dom, hour,
                    std::max(0.0, v / (0.9 + 0.025 * sector) + 0.3 + noise(rng)), a);
      g.site += line;
    }
  // Three years of twelve 28-day months make 3 * 336 * 24 = 24192 records.
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t day = 0; day < 336; ++day)
      for (int32_t hour = 0; hour < 24; ++hour) {
        std::snprintf(line, sizeof line, "%d %d %d %d %.3f %.2f\r\n", 1992 + y, 1 + day / 28,
                      1 + day % 28, hour, speed(rng), clear());
        g.history += line;
      }
  return g;
}

// Least squares, no veer and the history as a series, against numpy on the same files;
// the same history as a table of hours then gives the same sector totals.
TEST_F(McpCalc, PredictionMatchesNumpy) {
  Write(GenerateClearOfEdges(112, 11));
  // These values repeat the fixture's, but they have to agree with the arguments passed to the
  // script below; change both together.
  d.Method = {0, -15.0f, 12, 0, 0};
  d.Output.VelMaximum = 30.0f;
  d.Output.NoOfVels = 30;
  ASSERT_EQ(calc.Calculate(), 1);
  // Needs python3 at this path with numpy installed. Where it is absent the test fails; it is not
  // skipped.
  plat::Process python;
  const std::string out = dir / "numpy.txt";
  ASSERT_TRUE(python.Start({"/usr/bin/python3", QV_MCP_ENGINE_REFERENCE, dir.Path(), "12", "-15",
                            "8760", "30", "0", "1", out}));
  // The exit code and the result file mean something only once the script has ended.
  python.Wait(-1);
  ASSERT_EQ(python.ExitCode(), 0u);
  std::istringstream in(qvtest::ReadAll(out));
  std::string kind;
  int32_t cells = 0, sectors = 0;
  // Each result starts with its kind: G with sector, gradient and intercept, C with bin, sector
  // and hours. Any other word is taken as the long-term mean, so a new kind needs a branch of its
  // own.
  while (in >> kind) {
    if (kind == "G") {
      size_t s;
      double g, c;
      in >> s >> g >> c;
      EXPECT_NEAR(calc.m_gradient[s], g, 1e-6 * std::fabs(g)) << s;
      // The tolerance has an absolute floor, since an intercept close to zero would leave a purely
      // relative one with no room.
      EXPECT_NEAR(calc.m_intercept[s], c, std::max(1e-6 * std::fabs(c), 1e-6)) << s;
      ++sectors;
    } else if (kind == "C") {
      size_t b, s;
      double hours;
      in >> b >> s >> hours;
      EXPECT_NEAR(calc.m_predicted[b][s], hours, std::max(1e-4 * hours, 1e-3)) << b << " " << s;
      ++cells;
    } else {
      double mean;
      in >> mean;
      EXPECT_NEAR(calc.m_dMeanLongTerm, mean, 1e-4);
    }
  }
  EXPECT_EQ(sectors, 12);
  // 30 bins times 12 sectors. Without the two counts an empty or cut-off result file would pass
  // with nothing compared.
  EXPECT_EQ(cells, 360);

  // The history's hours per one-metre bin and sector as a table.
  std::array<double, 12> series{};
  // The sector totals of the series run are taken now, because the table run below overwrites
  // m_predicted.
  for (const auto& row : calc.m_predicted)
    for (size_t s = 0; s < 12; ++s) series[s] += row[s];
  std::array<std::array<double, 12>, 40> hours{};
  std::istringstream history(qvtest::ReadAll(dir / "HIST.TXT"));
  int32_t y, m, dd, h, records = 0;
  double v, a;
  while (history >> y >> m >> dd >> h >> v >> a) {
    // The bin is the speed rounded down, so 7.35 falls in bin 7; everything from 39 up goes into
    // the last of the 40 bins, which keeps the index in range.
    const size_t bin = static_cast<size_t>(std::min(std::floor(static_cast<float>(v)), 39.0f));
    // The engine's own sector function sorts the records, so table and series cannot disagree
    // about where a direction belongs.
    hours[bin][static_cast<size_t>(CMcpCore::SectorOf(static_cast<float>(a), 12, -15, 30))] += 1;
    ++records;
  }
  std::string table;
  char cell[32];
  for (const auto& row : hours) {
    for (double c : row) {
      // Counts become hours of a year: with 24192 records each one is worth 8760 / 24192 = 0.362
      // hours.
      std::snprintf(cell, sizeof cell, "%.6f ", c * 8760.0 / records);
      table += cell;
    }
    table += "\r\n";
  }
  dir.Write("HIST.TAB", table);
  d.Files.DataType = 0;
  d.Files.HistFileName = "HIST.TAB";
  CTableDefinition& t = d.HistTable.Definition;
  t.General.NoOfParameters = 12;
  t.Orientation = {0, 1, 30.0f, 0.0f, 0, 1.0f, 0.0f};
  ASSERT_EQ(calc.Calculate(), 1);
  for (size_t s = 0; s < 12; ++s) {
    double total = 0;
    for (const auto& row : calc.m_predicted) total += row[s];
    // Only the totals per sector can agree. Within a sector, binning the history into whole metres
    // shifts hours between neighbouring speeds.
    EXPECT_NEAR(total, series[s], 1e-3 * series[s]) << s;
  }
}

TEST(McpDumpPath, BesideTheRunFileInItsDumpFolder) {
  // The folder Dump goes in before the file name and the extension is replaced, not added to.
  EXPECT_EQ(CQVMcpCalc::GetDumpPath("/Proj/WindData/Run01.QVW"), "/Proj/WindData/Dump/Run01.WDU");
}

// Adds a run path and its Dump folder to the setup, so that a successful Calculate leaves a dump
// behind. A veer of one sector makes the stored direction table differ from the one for no veer,
// so a load that skipped it would show.
class McpDump : public McpCalc {
 protected:
  McpDump() {
    std::filesystem::create_directories(dir / "Dump");
    calc.m_strRunPath = dir / "WSMP001.QVW";
    Write(Generate(40, 30.0));
    d.Method.VeerCorrection = 1;
  }
  // Spelled out instead of calling GetDumpPath, so the tests also check where the engine puts the
  // file.
  std::string DumpPath() const { return dir / "Dump/WSMP001.WDU"; }
};

TEST_F(McpDump, AnAnalysisLoadsBackFromItsDump) {
  ASSERT_EQ(calc.Calculate(), 1);
  const std::string bytes = qvtest::ReadAll(DumpPath());
  ASSERT_GT(bytes.size(), 20000u);
  // The mark takes 12 bytes, its last digit being the generation. The time, such as "05-Mar-2024
  // 12:34:56", takes the next 20, so the results start at byte 32.
  EXPECT_EQ(bytes.substr(0, 12), "IIARWD01WDU3");
  // A second engine with nothing calculated: whatever agrees with calc below must have come out of
  // the file.
  CQVMcpCalc back(&d);
  // LoadDump works out the file's place from the run path, so this has to be set first.
  back.m_strRunPath = calc.m_strRunPath;
  ASSERT_EQ(back.LoadDump(), 1) << (msgs->Texts().empty() ? "" : msgs->Texts().back());
  EXPECT_EQ(back.m_nLoadedGeneration, 3);
  EXPECT_EQ(back.m_strDumpTime, calc.m_strDumpTime);
  EXPECT_EQ(back.m_nMatched, calc.m_nMatched);
  EXPECT_EQ(back.m_count, calc.m_count);
  EXPECT_EQ(back.m_gradient, calc.m_gradient);
  // Written again, the loaded results give the same bytes after the time.
  EXPECT_TRUE(back.WriteDump().substr(32) == bytes.substr(32));
  // The dump keeps the display copies as they were before the analysis rescaled them.
  EXPECT_EQ(back.m_sxyShown[3], 0.0);
  // Loading alone does not finish the display values. ScaleResults has to follow before they equal
  // those of the finished analysis.
  back.ScaleResults();
  EXPECT_EQ(back.m_sxyShown, calc.m_sxyShown);
  EXPECT_EQ(back.m_dMeanLongTermMS, calc.m_dMeanLongTermMS);
  EXPECT_EQ(back.m_predicted, calc.m_predicted);
  EXPECT_EQ(back.m_direction, calc.m_direction);
  EXPECT_EQ(back.m_core.m_nMatched, calc.m_core.m_nMatched);
  EXPECT_EQ(back.m_core.m_fPredWidth, calc.m_core.m_fPredWidth);
  std::vector<float> site, met, site2, met2;
  EXPECT_EQ(back.m_core.GetSectorPairs(4, site, met, false), calc.m_core.GetSectorPairs(4, site2, met2, false));
  EXPECT_EQ(site, site2);
  // The matched records are stored too, so the pairs of a sector can be had without reading the
  // input files again.
  EXPECT_EQ(back.m_core.m_matchedKey, calc.m_core.m_matchedKey);
  EXPECT_EQ(back.m_pRose->NoOfSectors, 12);
}

TEST_F(McpDump, ADamagedDumpLeavesTheLastAnalysis) {
  ASSERT_EQ(calc.Calculate(), 1);
  const std::string good = qvtest::ReadAll(DumpPath());
  // Overwrites four bytes of a fresh copy of the good dump, so each damaged version has a single
  // fault. memcpy is used because the offset need not be aligned for an int32_t.
  auto withInt = [&](size_t at, int32_t v) {
    std::string b = good;
    std::memcpy(&b[at], &v, 4);
    return b;
  };
  std::string magic = good;
  // The digit of the generation becomes 9, which the loader does not know.
  magic[11] = '9';
  const double before = calc.m_gradient[2];
  // Two integers overwritten with unusable values, a file cut in half, an unknown generation and
  // an empty file: all have to be refused with the same message.
  for (const std::string& bytes : {withInt(164, 40), withInt(160, 2147483647),
                                   good.substr(0, good.size() / 2), magic, std::string()}) {
    dir.Write("Dump/WSMP001.WDU", bytes);
    msgs->Clear();
    EXPECT_EQ(calc.LoadDump(), 0);
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_EQ(msgs->Texts()[0], "The dump file has been corrupted.\n\nPlease re-run the analysis");
    // LoadDump may not touch the results before the whole file has proved good; the analysis on
    // display has to survive a failed load.
    EXPECT_EQ(calc.m_gradient[2], before);
    // Still 0, as nothing has been loaded: the results come from Calculate.
    EXPECT_EQ(calc.m_nLoadedGeneration, 0);
    EXPECT_EQ(calc.m_nSectors, 12);
  }
  // The output rose gone: the dump cannot be shown.
  dir.Write("Dump/WSMP001.WDU", good);
  std::remove((dir / "ROUT001.QVR").c_str());
  msgs->Clear();
  EXPECT_EQ(calc.LoadDump(), 0);
  EXPECT_EQ(msgs->Texts().back(), "The dump file has been corrupted.\n\nPlease re-run the analysis");
  // A dump that is not there gets a message with its path, unlike one that is damaged.
  std::remove(DumpPath().c_str());
  EXPECT_EQ(calc.LoadDump(), 0);
  EXPECT_EQ(msgs->Texts().back(), "Could not open " + DumpPath());
}

TEST_F(McpDump, OlderGenerationsBuiltFieldByField) {
  ASSERT_EQ(calc.Calculate(), 1);  // the output rose the dumps name
  // Set to a known value, so it can be seen below that loading an older dump leaves it alone.
  calc.m_nUnitsSetting = 0;
  for (int generation : {1, 2}) {
    plat::Process python;
    // The script writes over the dump that Calculate has just made, so LoadDump finds the older
    // layout in the usual place.
    ASSERT_TRUE(python.Start({"/usr/bin/python3", QV_MCP_OLD_DUMPS, std::to_string(generation),
                              DumpPath()}));
    python.Wait(-1);
    ASSERT_EQ(python.ExitCode(), 0u);
    // The -1 is a marker that no loaded value replaces. It is set again for each generation.
    calc.m_sxyShown.fill(-1.0);
    ASSERT_EQ(calc.LoadDump(), 1) << generation;
    EXPECT_EQ(calc.m_nLoadedGeneration, generation);
    EXPECT_EQ(calc.m_strDumpTime, "05-Mar-2024 12:34:56");
    EXPECT_EQ(calc.m_nUnitsSetting, 0);  // no units setting before generation 3
    EXPECT_EQ(calc.m_nSiteUnit, 1);
    EXPECT_EQ(calc.m_nHistSectors, 12);
    // Knots in one metre per second, about 1.944, compared as float.
    EXPECT_FLOAT_EQ(static_cast<float>(calc.m_dUnitRatio), 3600.0f / 1852.0f);
    EXPECT_DOUBLE_EQ(calc.m_dMeanLongTerm, 6.5);
    EXPECT_DOUBLE_EQ(calc.m_dMeanLongTermMS, 3.25);
    EXPECT_EQ(calc.m_nModified, 1);
    EXPECT_EQ(calc.m_nMatched, 1200);
    EXPECT_EQ(calc.m_count[11], 100);
    EXPECT_NEAR(calc.m_gradient[5], 1.05, 1e-6);
    EXPECT_DOUBLE_EQ(calc.m_calcIntercept[5], 0.25);
    EXPECT_FLOAT_EQ(calc.m_predicted[3][2], 4.0f);
    EXPECT_FLOAT_EQ(calc.m_direction[7][7], 1.0f);
    EXPECT_EQ(calc.m_sxyShown[0], -1.0);  // the display copies wait for the view
    // Generation 1 has no such fields. Calculate filled them beforehand, so the zeros show that
    // loading clears them and does not leave values of another analysis.
    if (generation == 1) {
      EXPECT_EQ(calc.m_standardError[3], 0.0);
      EXPECT_EQ(calc.m_meanSite[3], 0.0);
      EXPECT_EQ(calc.m_sxy[3], 0.0);
      EXPECT_DOUBLE_EQ(calc.m_coefficient[3], 0.875);
    } else {
      EXPECT_DOUBLE_EQ(calc.m_standardError[3], 0.0625);
      EXPECT_DOUBLE_EQ(calc.m_meanMet[3], 7.5);
      EXPECT_DOUBLE_EQ(calc.m_sxy[3], 30.0);
    }
  }
}


TEST_F(McpDump, AnEmptyHistoryLeavesNoRoseAndNoDump) {
  dir.Write("HIST.TXT", "Historical series\r\n");
  // The one line is skipped as a header, so the series is empty.
  d.HistSeries.Definition.Info.NoOfHeaders = 1;
  EXPECT_EQ(calc.Calculate(), 0);
  EXPECT_EQ(msgs->Texts().back(), "The historical data holds no records\n\nAnalysis terminated.");
  EXPECT_TRUE(qvtest::ReadAll(dir / "ROUT001.QVR").empty());
  // A dump is written only for an analysis that ran to its end.
  EXPECT_FALSE(std::filesystem::exists(DumpPath()));
}

}  // namespace
