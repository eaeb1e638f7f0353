#pragma once
// The results of a wind analysis as its view lists and graphs them: the listing's heading
// and body lines with the column separators of each, its line count, the unit labels, the
// points of the correlation graphs, the frequency bins with their Weibull fit and the
// graph titles with their codes. Functions of the run data, the engine's results and the
// output rose, so the view only draws them.
#include <cstdint>
#include <string>
#include <vector>

class CQVRoseData;
struct CMcpResults;
struct CQVMcpSheetData;

struct CMcpListingLine {
  std::string text;
  bool separators = false;  // "|" is a column separator
};

// " (m/s) ", "(knots)", " (mph) ", " (fps) ", " (kph) " by the speed-unit code.
std::string McpUnitLabel(int32_t unit);
// The display unit: the site's while the units setting is on, else the met's.
int32_t McpDisplayUnit(const CMcpResults& r);

// Project, run name, title and time of the analysis, then a blank line.
std::vector<std::string> McpListingHeading(const std::string& projectName,
                                           const std::string& runFileName,
                                           const std::string& title,
                                           const std::string& dumpTime);
// The body: input and output files, the correlation per sector, the four means, the sector
// data of the output rose and the veer matrix, in blocks of 12 met sectors unless
// oneVeerBlock (the export).
std::vector<CMcpListingLine> McpListingBody(const CQVMcpSheetData& d, const CMcpResults& r,
                                            const CQVRoseData& rose, bool oneVeerBlock);
// n + (n + 4) x ((n + 11) / 12) + s + 23, n the output sectors and s the correlation ones.
int32_t McpListingLineCount(int32_t outputSectors, int32_t correlationSectors);

// The points of a correlation graph and its fit line from (x0, y0) to (x1, y1).
struct CMcpGraphPoints {
  std::vector<double> x, y;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// Type 1: the matched speed pairs of a sector (1-based) in display units, with the fit
// line from 0 to the maximum site speed.
CMcpGraphPoints McpSpeedCorrelation(const CMcpResults& r, int32_t sector, double maxSpeed);
// Type 2: each whole-degree (met, site) direction pair inside 0 to 360 once, ordered by
// met then site direction, with the line from (0, 0) to (360, 360).
CMcpGraphPoints McpDirectionCorrelation(const CMcpResults& r);
CMcpGraphPoints McpThinDirections(const std::vector<float>& met, const std::vector<float>& site);

// A frequency graph: bin centres, hours and the Weibull fit's hours of the bins drawn.
struct CMcpFrequencyGraph {
  std::vector<double> x, hours, fitted;
};
// The bins' fitted hours: H x (exp(-(lo/A)^k) - exp(-(hi/A)^k)), 0 where (hi/A)^k reaches 80.
std::vector<double> McpWeibullFit(const std::vector<double>& centres,
                                  const std::vector<double>& hours, double scale, double shape);
// Type 3 for an output sector (1-based), type 4 (sector 0) for the total; only bins whose
// centre is at most the maximum site speed. The total takes the rose's overall Weibull
// values, which its speed distribution sets.
CMcpFrequencyGraph McpFrequency(const CQVMcpSheetData& d, const CMcpResults& r,
                                const CQVRoseData& rose, int32_t sector, double maxSpeed);

// A title's codes replaced: %s sector, %b and %e its start and end, %a/%A Weibull scale,
// %k/%K shape, %v/%V mean, the written "\n" a line break and "\t" four blanks.
struct CMcpTitleValues {
  long sector = 0;
  double start = 0, end = 0, scale = 0, shape = 0, mean = 0;
};
std::string McpReplaceTitleCodes(const std::string& text, const CMcpTitleValues& v);
