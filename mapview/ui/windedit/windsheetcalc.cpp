/*
 * Holds the calculations behind the wind sheets, apart from any window. For a frequency table,
 * RepresentativeSpeeds turns the bin speeds into one speed per bin, and ComputeTableSector uses
 * these with a sector's hours to get its mean, shape and scale. The other functions pick the sheet
 * kind, check count cells and word the refusals and print ranges.
 */
#include "mapview/ui/windedit/windsheetcalc.h"

#include "datadocs/settings/qvrosedata.h"
#include "foundation/weibull.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qvwind {

int32_t SheetKind(const CQVRoseData& data) {
  const int32_t layout = data.GetRoseLayout();
  // The step flag wins over whatever rose layout the document reports.
  if (data.m_nStep || layout == kWindSteps) return kWindSteps;
  if (layout == kRayleigh || layout == kFrequencyTable) return layout;
  return kWeibull;
}

namespace {

std::string SheetLimitText(const char* rule, double limit) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%s\n%s %.4f", "Invalid data entry.", rule, limit);
  return buf;
}

}  // namespace

std::string GreaterThanText(double limit) {
  return SheetLimitText("Value should be greater than ", limit);
}

std::string NotLessThanText(double limit) {
  return SheetLimitText("Value should not be less than ", limit);
}

std::string BetweenText(int32_t low, int32_t high) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%s\n%s %ld and %ld", "Invalid data entry.",
                "Value should be between ", static_cast<long>(low), static_cast<long>(high));
  return buf;
}

bool CountFromCell(double value, int32_t max, int32_t& count) {
  // With a maximum of 200, 11.7 counts as 12, 11.5 as 11, and 200.7 is refused. The range is
  // tested before the cast, which would be undefined for a huge value or NaN.
  const double v = value + 0.4;
  if (!(v >= 1.0 && v < max + 1.0)) return false;
  count = static_cast<int32_t>(v);
  return true;
}

bool WeibullMeanFactor(double shape, double& factor) {
  if (!(shape >= 0.01)) return false;
  const double g = GammaFunction(1.0 + 1.0 / shape);
  if (!std::isfinite(g)) return false;
  factor = g;
  return true;
}

std::vector<double> RepresentativeSpeeds(int32_t binPosition, const std::vector<float>& sp) {
  const size_t n = sp.size();
  std::vector<double> out(n);
  for (size_t i = 0; i < n; ++i) {
    double v = sp[i];
    // Speeds 4, 6, 8 give 5, 7, 9 as bin starts, the last bin being taken as wide as the one
    // before, and 2, 5, 7 as bin ends. A single bin start keeps its own speed.
    if (binPosition == 2) {
      if (i + 1 < n)
        v = (double(sp[i]) + sp[i + 1]) / 2;
      else if (i > 0)
        v = 1.5 * sp[i] - 0.5 * sp[i - 1];
    } else if (binPosition == 3) {
      v = i == 0 ? sp[0] / 2.0 : (double(sp[i - 1]) + sp[i]) / 2;
    }
    out[i] = v;
  }
  return out;
}

TableSector ComputeTableSector(int32_t binPosition, float censorSpeed,
                               const std::vector<float>& speeds,
                               const std::vector<double>& representative,
                               const std::vector<float>& hours, double hoursInYear,
                               double frequency) {
  TableSector out;
  const size_t m = std::min({speeds.size(), representative.size(), hours.size()});
  for (size_t j = 0; j < m; ++j) out.hoursSpeedSum += double(hours[j]) * representative[j];
  // The divisor is the sector's share of the year: 8760 hours at a frequency of 0.1 are 876 hours,
  // so a sum of 6132 gives a mean of 7.
  out.mean = frequency > 0 && hoursInYear > 0 ? out.hoursSpeedSum / (hoursInYear * frequency) : 0;
  float k = 2, A = 0;
  FitWeibull(binPosition, static_cast<int32_t>(m), censorSpeed, speeds.data(), hours.data(), &k,
             &A);
  out.shape = k;
  double factor = 0;
  // The fitted scale A is not used. Deriving the scale from the mean keeps the two consistent:
  // shape 2 has a factor of about 0.886, so a mean of 8 gives about 9.03. Without a usable factor
  // the scale stays 0.
  if (WeibullMeanFactor(out.shape, factor)) out.scale = out.mean / factor;
  return out;
}

std::string PrintRangeText(int32_t kind, int32_t n, int32_t m) {
  char buf[40];
  if (kind == kRayleigh || kind == kWindSteps) {
    std::snprintf(buf, sizeof buf, "A5:I%d", static_cast<int>(26 + n));
    return buf;
  }
  const int lastRow = kind == kFrequencyTable ? 32 + m : 30;
  // Sector n stands in column "C" + n. Four sectors would end at G and are widened to K, 12 end at
  // O, and 36 pass Z and become AM. The int holds values past "Z" until 26 is taken off.
  int letter = 'C' + n;
  if (letter < 'K') letter = 'K';
  if (letter > 'Z')
    std::snprintf(buf, sizeof buf, "A5:A%c%d", static_cast<char>(letter - 26), lastRow);
  else
    std::snprintf(buf, sizeof buf, "A5:%c%d", static_cast<char>(letter), lastRow);
  return buf;
}

}  // namespace qvwind
