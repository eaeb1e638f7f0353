/*
 * Turns the results of a wind analysis into text lines for a listing and into point sets for
 * graphs. The listing takes names and sector geometry from the sheet data, fitted values from
 * CMcpResults and the long-term sector values from the rose data; its lines carry a flag that
 * marks table rows, whose cells are separated by "|". The graph functions build the speed
 * correlation, the thinned direction scatter and the frequency distribution with its Weibull
 * curve. The functions keep no state and change none of their inputs, while sector arguments count
 * from 1 and 0 stands for all sectors in the frequency graph.
 */
#include "windanalysis/mcplisting.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvrosedata.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/mcpsheetdata.h"

#include <algorithm>
#include <cmath>
#include <utility>

using qvdd::Fmt;

namespace {

// Zero for an index outside the vector, so a rose whose arrays are shorter than its sector count
// still prints complete rows.
float At(const std::vector<float>& v, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0.0f;
}

// Makes any number a valid subscript: -1 becomes 0, and anything too large becomes the last
// sector.
size_t Sector(int32_t s) {
  return static_cast<size_t>(std::clamp(s, 0, static_cast<int32_t>(CMcpResults::kSectors) - 1));
}

void Replace(std::string& text, const std::string& code, const std::string& value) {
  // The search goes on behind the inserted value, so a value that itself contained the code would
  // not be expanded again and the loop always ends.
  for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + value.size()))
    text.replace(at, code.size(), value);
}

}  // namespace

std::string McpUnitLabel(int32_t unit) {
  // In the order of the unit codes, the same as the factors in CMcpCore::m_unitFactor. Each label
  // is seven characters wide, so headings built from them keep their width in every unit.
  static const char* const kLabels[] = {" (m/s) ", "(knots)", " (mph) ", " (fps) ", " (kph) "};
  return kLabels[std::clamp(unit, 0, 4)];
}

int32_t McpDisplayUnit(const CMcpResults& r) {
  // McpSpeedCorrelation tests the same setting to scale its points, so labels and points agree
  // only while both read it the same way.
  return r.m_nUnitsSetting != 0 ? r.m_nSiteUnit : r.m_nMetUnit;
}

std::vector<std::string> McpListingHeading(const std::string& projectName,
                                           const std::string& runFileName,
                                           const std::string& title,
                                           const std::string& dumpTime) {
  // The pieces are cut at fixed offsets, which needs the full 20 characters; with a shorter time
  // the label stands alone.
  std::string time = "Time     : ";
  // "15-Dec-2026 08:30:00" as "08:30:00, 15 Dec 2026".
  if (dumpTime.size() >= 20)
    time += dumpTime.substr(12, 8) + ", " + dumpTime.substr(0, 2) + " " + dumpTime.substr(3, 3) +
            " " + dumpTime.substr(7, 4);
  return {"Project  : " + projectName, "Run Name : " + runFileName, "Title    : " + title, time, ""};
}

std::vector<CMcpListingLine> McpListingBody(const CQVMcpSheetData& d, const CMcpResults& r,
                                            const CQVRoseData& rose, bool oneVeerBlock) {
  std::vector<CMcpListingLine> out;
  // Both helpers append one line. The flag is false for running text and true for lines that
  // belong to a table, including the blank ones around it.
  auto plain = [&](std::string t) { out.push_back({std::move(t), false}); };
  auto columns = [&](std::string t) { out.push_back({std::move(t), true}); };
  plain("INPUT DATA FILES");
  plain("Concurrent site data   : " + d.Files.SiteFileName);
  plain("Concurrent met data    : " + d.Files.MetFileName);
  plain("Historical met data    : " + d.Files.HistFileName);
  plain("");
  plain("OUTPUT FILE");
  plain("Wind distribution data : " + d.Output.OutputName);
  plain("");

  // When the user has changed the fit, the first gradient and intercept columns show the
  // calculated values and two extra columns show those in use. Otherwise the values in use are the
  // only ones listed.
  const bool modified = r.m_nModified != 0;
  const std::string unit = McpUnitLabel(McpDisplayUnit(r));
  columns("CORRELATION BASED ON MET STATION DIRECTION");
  columns(modified ? "Direction |Gradient |Intercept |Regression  |Standard   |No of       |Modified"
                   : "Direction |Gradient |Intercept |Regression  |Standard   |No of");
  columns("                    ||" + unit + " |Coefficient|Error" + unit +
          (modified ? "|Points  |Gradient |Intercept" : "|Points"));
  long total = 0;
  // The sheet supplies the angles, while the number of rows comes from the results. With 12
  // sectors starting at 0 the first centre is 0.5 x 360 / 12 = 15 and the last 345. A sector count
  // of zero or less is taken as 1 in the division.
  const int32_t n = d.Method.NoOfSectors;
  for (int32_t i = 0; i < std::min(r.m_nSectors, static_cast<int32_t>(CMcpResults::kSectors)); ++i) {
    const size_t s = Sector(i);
    const double centre = (i + 0.5) * 360.0 / (n > 0 ? n : 1) + d.Method.StartDirection;
    const long points = r.m_count[s];
    total += points;
    if (modified)
      columns(Fmt("%8.2f|%9.3f|%9.2f|%11.4f|%11.2f|%9ld|%9.3f|%9.2f", centre, r.m_calcGradient[s],
                  r.m_calcInterceptShown[s], r.m_coefficient[s], r.m_standardErrorShown[s], points,
                  r.m_gradient[s], r.m_interceptShown[s]));
    else
      columns(Fmt("%8.2f|%9.3f|%9.2f|%11.4f|%11.2f|%9ld", centre, r.m_gradient[s],
                  r.m_interceptShown[s], r.m_coefficient[s], r.m_standardErrorShown[s], points));
  }
  columns(Fmt("Total points                                  ||||%12ld", total));
  columns("");

  const int32_t c = std::clamp(r.m_nSiteUnit, 0, 4);
  // In m/s one column is enough; for any other unit each mean is listed in that unit and again in
  // m/s.
  if (c == 0) {
    plain("ANALYSIS RESULTS                 (m/s)");
    plain(Fmt("Mean of concurrent site data  :%7.3f", r.m_dMeanSite));
    plain(Fmt("Mean of concurrent met data   :%7.3f", r.m_dMeanMet));
    plain(Fmt("Mean of long term prediction  :%7.3f", r.m_dMeanLongTerm));
    plain(Fmt("Mean of input historical data :%7.3f", r.m_dMeanHistorical));
  } else {
    plain("ANALYSIS RESULTS               " + McpUnitLabel(c) + "     (m/s)");
    plain(Fmt("Mean of concurrent site data  :%7.3f%10.3f", r.m_dMeanSite, r.m_dMeanSiteMS));
    plain(Fmt("Mean of concurrent met data   :%7.3f%10.3f", r.m_dMeanMet, r.m_dMeanMetMS));
    plain(Fmt("Mean of long term prediction  :%7.3f%10.3f", r.m_dMeanLongTerm, r.m_dMeanLongTermMS));
    plain(Fmt("Mean of input historical data :%7.3f%10.3f", r.m_dMeanHistorical,
              r.m_dMeanHistoricalMS));
  }
  plain("");

  plain("SECTOR DATA FOR LONG TERM PREDICTION");
  const bool logarithmic = rose.ProfileType == 2;
  columns(logarithmic
              ? "Sector |Sector|Turbulence     |Z0 |Frequency     |Mean  |Weibull  |Weibull"
              : "Sector |Sector|Turbulence|Exponent|Frequency     |Mean  |Weibull  |Weibull");
  columns("Number  |Start    |(%)   |             |(%)      |Wind    |Scale    |Shape");
  columns("        |Angle    |      |             |        |Speed   |Factor   |Factor");
  const int32_t sectors = rose.NoOfSectors;
  for (int32_t k = 0; k < sectors; ++k) {
    // Type 2 lists the roughness values and type 3 the exponents; any other type prints 0.
    const double profile = rose.ProfileType == 2 ? At(rose.m_z0, k)
                           : rose.ProfileType == 3 ? At(rose.m_exponent, k)
                                                   : 0.0;
    columns(Fmt("%4ld|%9.2f|%9.3f|%9.4f|%9.3f|%9.3f|%9.3f|%9.3f", static_cast<long>(k + 1),
                At(rose.m_sectorStart, k), At(rose.m_turbulence, k) * 100.0, profile,
                At(rose.m_frequency, k) * 100.0, At(rose.m_meanSpeed, k),
                At(rose.m_weibullScale, k), At(rose.m_weibullShape, k)));
  }

  // By default the matrix is split into blocks of 12 met columns so that lines stay short: 16
  // sectors give one block of 12 columns and one of 4. Every block repeats all site rows.
  const int32_t block = oneVeerBlock ? std::max(sectors, 1) : 12;
  for (int32_t first = 0; first < sectors; first += block) {
    const int32_t last = std::min(sectors, first + block);
    columns("");
    columns("VEER CORRECTION MATRIX (x 1000)");
    columns("  Site    |Met direction (start)");
    std::string heading = "  dir.";
    for (int32_t m = first; m < last; ++m) heading += Fmt("|%5.1f", At(rose.m_sectorStart, m));
    columns(heading);
    for (int32_t site = 0; site < sectors; ++site) {
      std::string line = Fmt("%6.1f", At(rose.m_sectorStart, site));
      // Rows are site sectors and columns met sectors, but the table is indexed [met][site], hence
      // the swapped subscripts. The cast cuts off decimals: a share of 0.0837 is printed as 83.
      for (int32_t m = first; m < last; ++m)
        line += Fmt("|%5ld", static_cast<long>(r.m_direction[Sector(m)][Sector(site)] * 1000.0f));
      columns(line);
    }
  }
  return out;
}

int32_t McpListingLineCount(int32_t outputSectors, int32_t correlationSectors) {
  const int32_t n = outputSectors;
  // Has to follow McpListingBody line for line. The 23 are its fixed lines, and each block of 12
  // met columns adds four heading lines and n site rows. For 16 output and 12 correlation sectors:
  // 16 + 20 x 2 + 12 + 23 = 91. The heading lines of McpListingHeading are not included, nor is
  // the single-block layout counted for more than 12 sectors.
  return n + (n + 4) * ((n + 11) / 12) + correlationSectors + 23;
}

CMcpGraphPoints McpSpeedCorrelation(const CMcpResults& r, int32_t sector, double maxSpeed) {
  CMcpGraphPoints g;
  const size_t s = Sector(sector - 1);
  // The fitted line needs only its two ends, with met speed along x and site speed along y. A
  // gradient of 1.1, an intercept of 0.5 and a maximum of 20 give the line from (0, 0.5) to (20,
  // 22.5).
  g.x0 = 0;
  g.y0 = r.m_interceptShown[s];
  g.x1 = maxSpeed;
  g.y1 = maxSpeed * r.m_gradient[s] + r.m_interceptShown[s];
  std::vector<float> site, met;
  r.m_core.GetSectorPairs(sector - 1, site, met, r.m_nUnitsSetting != 0);
  g.x.assign(met.begin(), met.end());
  g.y.assign(site.begin(), site.end());
  return g;
}

CMcpGraphPoints McpThinDirections(const std::vector<float>& met, const std::vector<float>& site) {
  std::vector<std::pair<int, int>> pairs;
  const size_t n = std::min(met.size(), site.size());
  pairs.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // Rounds to whole degrees: 12.4 becomes 12 and 12.5 becomes 13. 360.4 is kept as 360, whereas
    // 360.5 becomes 361 and is left out.
    const double x = std::trunc(met[i] + 0.5), y = std::trunc(site[i] + 0.5);
    if (x < 0 || x > 360 || y < 0 || y > 360) continue;
    pairs.emplace_back(static_cast<int>(x), static_cast<int>(y));
  }
  // std::unique removes only neighbouring duplicates, so the sort has to come first. What remains
  // is at most 361 x 361 points, however long the series was.
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  CMcpGraphPoints g;
  for (const auto& [x, y] : pairs) {
    g.x.push_back(x);
    g.y.push_back(y);
  }
  g.x1 = g.y1 = 360;
  return g;
}

CMcpGraphPoints McpDirectionCorrelation(const CMcpResults& r) {
  std::vector<float> site, met;
  // GetMatchedDirections returns site before met, but McpThinDirections takes met first, since met
  // is the x axis.
  r.m_core.GetMatchedDirections(site, met);
  return McpThinDirections(met, site);
}

std::vector<double> McpWeibullFit(const std::vector<double>& centres,
                                  const std::vector<double>& hours, double scale, double shape) {
  const size_t n = std::min(centres.size(), hours.size());
  double total = 0;
  for (size_t i = 0; i < n; ++i) total += hours[i];
  std::vector<double> fitted(n, 0.0);
  // Written as negated comparisons so that a NaN parameter also ends here, with a curve of zeros.
  if (!(scale > 0) || !(shape > 0)) return fitted;
  double lo = 0;
  for (size_t i = 0; i < n; ++i) {
    // The upper edge is halfway to the next centre; the last bin reaches as far above its centre
    // as half the gap below it, and a single bin runs from 0 to twice its centre. Centres 0.5, 1.5
    // and 2.5 give edges 1, 2 and 3.
    const double hi = i + 1 < n ? (centres[i] + centres[i + 1]) / 2
                      : n > 1  ? centres[i] + (centres[i] - centres[i - 1]) / 2
                               : 2 * centres[i];
    // The hours of a bin are the total times the difference of the Weibull distribution at its
    // edges. With scale 8, shape 2 and 1000 hours, the bin from 7 to 8 gets 1000 x (0.465 -
    // 0.368), about 97. Once the power at the upper edge reaches 80 the bin is set to 0.
    const double power = std::pow(hi / scale, shape);
    fitted[i] = power >= 80 ? 0.0
                            : total * (std::exp(-std::pow(lo / scale, shape)) - std::exp(-power));
    lo = hi;
  }
  return fitted;
}

CMcpFrequencyGraph McpFrequency(const CQVMcpSheetData& d, const CMcpResults& r,
                                const CQVRoseData& rose, int32_t sector, double maxSpeed) {
  // The sheet's bin count is limited to the rows the table really has, and a negative one gives an
  // empty graph.
  const int32_t bins = std::clamp(d.Output.NoOfVels, 0, static_cast<int32_t>(r.m_predicted.size()));
  const double b = d.Output.VelInterval, m = d.Output.VelMinimum;
  std::vector<double> centres, hours;
  for (int32_t i = 0; i < bins; ++i) {
    centres.push_back(i * b + m + b / 2);
    const auto& row = r.m_predicted[static_cast<size_t>(i)];
    double h = 0;
    if (sector > 0) {
      h = row[Sector(sector - 1)];
    } else {
      for (int32_t s = 0; s < std::min(rose.NoOfSectors, static_cast<int32_t>(row.size())); ++s)
        h += row[static_cast<size_t>(s)];
    }
    hours.push_back(h);
  }
  const double scale = sector > 0 ? At(rose.m_weibullScale, sector - 1) : rose.m_fOverallScale;
  const double shape = sector > 0 ? At(rose.m_weibullShape, sector - 1) : rose.m_fOverallShape;
  // Fitted over all bins before the speed limit is applied, so a smaller maxSpeed shortens the
  // curve without changing its total or its heights.
  const std::vector<double> fitted = McpWeibullFit(centres, hours, scale, shape);
  CMcpFrequencyGraph g;
  for (size_t i = 0; i < centres.size(); ++i) {
    if (centres[i] > maxSpeed) continue;
    g.x.push_back(centres[i]);
    g.hours.push_back(hours[i]);
    g.fitted.push_back(fitted[i]);
  }
  return g;
}

std::string McpReplaceTitleCodes(const std::string& in, const CMcpTitleValues& v) {
  std::string t = in;
  // The inserted texts are plain numbers without a percent sign, so no later replacement can hit
  // them.
  Replace(t, "%s", Fmt("%ld", v.sector));
  Replace(t, "%b", Fmt("%.1lf", v.start));
  Replace(t, "%e", Fmt("%.1lf", v.end));
  for (const char* code : {"%a", "%A"}) Replace(t, code, Fmt("%.3lf", v.scale));
  for (const char* code : {"%k", "%K"}) Replace(t, code, Fmt("%.3lf", v.shape));
  for (const char* code : {"%v", "%V"}) Replace(t, code, Fmt("%.3lf", v.mean));
  // The title holds a backslash and a letter as two typed characters; they become a real line
  // break here, and four spaces for the tab below.
  Replace(t, "\\n", "\n");
  Replace(t, "\\t", "    ");
  return t;
}
