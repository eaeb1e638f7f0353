/*
 * Turns time series records into a wind rose: hours by speed bin and sector, with mean speed,
 * turbulence, Weibull values and shear for each sector. SetUpRose comes first, as it lays out the
 * bins; the columns, heights and reader must be in place before ReadSiteFile or ReadSiteStream.
 * These feed records to AccumulateRecords, which fills the cell tables, copies the hours into the
 * rose's m_table and calls ComputeSectors. SetHourTable can then replace those hours with a
 * computed table, after which ComputeSectors is called again, with a path to save the rose.
 * m_fTotalHours links the steps: it sets the scaling to a year, and 0 means there is nothing to
 * compute.
 */
#include "windanalysis/rawwinddata.h"

#include "datadocs/timeseries/timeseries.h"
#include "windanalysis/directions.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/textinput.h"
#include "foundation/weibull.h"
#include "platform/files.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>

namespace {

// Speeds at or below this are not divided by when turbulence is formed.
constexpr float kFloatEpsilon = 1.1920929e-7f;
constexpr double kDoubleEpsilon = 2.220446049250313e-16;
// The dimensions of the table SetHourTable takes, speed bins first.
constexpr int32_t kTableBins = 100, kTableSectors = 36;

// Index i with edge[i] <= v < edge[i + 1], the last bin including its top edge; -1 outside.
int32_t FindBin(const std::vector<float>& edge, double v) {
  // The negated comparisons also turn away NaN, which would pass a plain v < front or v > back
  // test.
  if (edge.size() < 2 || !(v >= edge.front()) || !(v <= edge.back())) return -1;
  // upper_bound finds the first edge above v, so a value on an edge belongs to the bin starting
  // there: with edges 0, 1, 2 a speed of 1 gives bin 1. For 2 no edge is above, the index comes
  // out as 2 and the min brings it back to 1.
  const auto it = std::upper_bound(edge.begin(), edge.end(), static_cast<float>(v));
  const int32_t i = static_cast<int32_t>(it - edge.begin()) - 1;
  return std::min(i, static_cast<int32_t>(edge.size()) - 2);
}

}  // namespace

CRawWindData::CRawWindData(CQVProject* project) : CQVRoseData(project) {}

CRawWindData::~CRawWindData() { FreeTables(); }

void CRawWindData::FreeTables() {
  for (auto* t : {&m_v1Mean, &m_v1Turbulence, &m_v1Hours, &m_v1WithV2Hours, &m_v2Mean,
                  &m_v2Turbulence, &m_v2Hours, &m_speedEdge, &m_sectorEdge})
    t->clear();
}

bool CRawWindData::SetUpRose(const std::string& projectId, const std::string& title,
                             int32_t hoursInYear, int32_t profileType, float profileValue,
                             float turbulence, float minimum, float maximum, float width,
                             float calmThreshold, int32_t sectors, float firstSector) {
  // The old tables go before the arguments are tested, so after a false return there are no bins
  // and ComputeSectors refuses to run.
  FreeTables();
  m_nDataComputed = 0;
  m_nBins = m_nSectors = 0;
  m_fTotalHours = 0;
  if (!(width > 0.0f) || !std::isfinite(minimum) || !std::isfinite(maximum) || sectors < 1 ||
      sectors > kTableSectors)
    return false;
  const double span = (static_cast<double>(maximum) - minimum) / width;
  if (!(span >= 0.0) || span > kMaxWindSpeeds) return false;
  int32_t m = static_cast<int32_t>(span);
  // A remainder above 0.01 gets a full bin, so the top edge can lie past maximum: 0 to 10.5 by 1
  // makes 11 bins ending at 11.
  if (maximum - (m * width + minimum) > 0.01f) ++m;
  if (m < 1 || m > kMaxWindSpeeds) return false;

  // Must come before the loops below, which write m_binSpeed, m_sectorStart and m_sectorEnd by
  // index without sizing them.
  CreateEmptyTable(hoursInYear, sectors, turbulence, profileType, profileValue, 8.0f, 9.027f, 2.0f,
                   m);
  BinPosition = 1;
  m_header.Title = title;
  SetProjectName(projectId);
  m_nBins = m;
  m_nSectors = sectors;
  m_fCalmThreshold = calmThreshold;

  const size_t cells = static_cast<size_t>(m) * static_cast<size_t>(sectors);
  for (auto* t : {&m_v1Mean, &m_v1Turbulence, &m_v1Hours, &m_v1WithV2Hours, &m_v2Mean,
                  &m_v2Turbulence, &m_v2Hours})
    t->assign(cells, 0.0f);
  m_speedEdge.resize(static_cast<size_t>(m) + 1);
  // Each edge is worked out from minimum rather than from the edge before it, so rounding does not
  // build up over many bins.
  for (int32_t i = 0; i <= m; ++i) m_speedEdge[static_cast<size_t>(i)] = minimum + i * width;
  for (int32_t i = 0; i < m; ++i)
    m_binSpeed[static_cast<size_t>(i)] = m_speedEdge[static_cast<size_t>(i)] + width / 2;
  const float sectorWidth = 360.0f / sectors;
  m_sectorEdge.resize(static_cast<size_t>(sectors) + 1);
  for (int32_t i = 0; i < sectors; ++i) {
    const size_t k = static_cast<size_t>(i);
    m_sectorStart[k] = firstSector + i * sectorWidth;
    m_sectorEnd[k] = m_sectorStart[k] + sectorWidth;
    m_sectorEdge[k] = m_sectorStart[k];
  }
  // Set from the first edge and not by adding widths, so the edges span a full 360 even where 360
  // / sectors is not exact. SectorBin relies on that span.
  m_sectorEdge[static_cast<size_t>(sectors)] = m_sectorEdge[0] + 360.0f;
  return true;
}

void CRawWindData::SetColumns(int32_t maxRecords, int32_t parameters, int32_t v1, int32_t v2,
                              int32_t dev1, int32_t dev2, int32_t direction, int32_t temperature,
                              int32_t pressure) {
  m_nMaxRecords = maxRecords;
  m_nParameters = parameters;
  // The order must match the field indices such as kV1 and kDirection. Column 0 means the quantity
  // is not measured.
  m_column = {v1, v2, dev1, dev2, direction, temperature, pressure};
  m_current = Record{};
}

int32_t CRawWindData::SpeedBin(float v) const { return FindBin(m_speedEdge, v); }

int32_t CRawWindData::SectorBin(float direction) const {
  if (m_sectorEdge.size() < 2) return -1;
  // Brings the direction into the 360 degrees starting at the first edge: with a first edge of
  // -15, 350 lies 365 above it, which folds to 5, giving -10 and sector 0.
  const double folded =
      m_sectorEdge.front() + qvwind::FloorMod(direction, m_sectorEdge.front(), 360.0);
  return FindBin(m_sectorEdge, folded);
}

bool CRawWindData::OpenRecordFile(const std::string& path, std::ifstream& in) {
  return OpenTextInput(path, in, m_nError);
}

int32_t CRawWindData::ReadSiteFile(const std::string& path) {
  std::ifstream in;
  if (!OpenRecordFile(path, in)) return -1;
  return ReadSiteStream(in);
}

int32_t CRawWindData::ReadSiteStream(std::istream& in) {
  if (!m_pReader) {
    m_nError = CTimeSeries::kErrLayout;
    return -1;
  }
  CTimeSeries& reader = *m_pReader;
  const bool header = reader.ReadHeaderLines(in);
  std::string line;
  std::vector<int32_t> flags;
  // If the header lines fail, the source ends at once and the run is computed over no records.
  AccumulateRecords([&](Record& r) {
    if (!header || !reader.ReadRecord(in, line)) return false;
    reader.ParseRecord(line, flags);
    for (size_t f = 0; f < kFields; ++f) {
      const int32_t c = m_column[f];
      // An unmeasured quantity counts as a valid 0; otherwise a run without V2 or deviations would
      // lose every record to the validity test in AccumulateRecords.
      if (c == 0) {
        r.value[f] = 0;
        r.valid[f] = true;
      } else if (c > 0 && c <= reader.m_nColumns &&
                 static_cast<size_t>(c) < reader.m_current.size()) {
        r.value[f] = reader.m_current[static_cast<size_t>(c)];
        r.valid[f] = flags[static_cast<size_t>(c)] != 0;
      } else {
        // A negative column or one past the record's end is invalid, which drops the record if it
        // is a speed, deviation or direction. Temperature and pressure are not tested there.
        r.value[f] = 0;
        r.valid[f] = false;
      }
    }
    return true;
  });
  return 0;
}

void CRawWindData::AccumulateRecords(const RecordSource& next) {
  for (auto* t : {&m_v1Mean, &m_v1Turbulence, &m_v1Hours, &m_v1WithV2Hours, &m_v2Mean,
                  &m_v2Turbulence, &m_v2Hours})
    std::fill(t->begin(), t->end(), 0.0f);
  m_nRead = m_nCalms = m_nPlacedV1 = m_nPlacedV2 = 0;
  m_fTotalHours = 0;
  const bool hasV2 = m_column[kV2] != 0;
  // Form 1 gives the standard deviation, which is squared. Otherwise the value is a mean square:
  // 101 at a speed of 10 leaves a variance of 101 - 100 = 1. Rounding can push that below zero,
  // hence the max, as a root is taken later.
  auto variance = [this](float deviation, float v) {
    if (m_nDeviationForm == 1) return deviation * deviation;
    return std::max(deviation - v * v, 0.0f);
  };
  while (m_nMaxRecords == 0 || m_nRead < m_nMaxRecords) {
    Record& r = m_current;
    r = Record{};
    if (!next(r)) break;
    if (r.valid[kDirection] && r.valid[kV1] && r.valid[kV2] && r.valid[kDev1] && r.valid[kDev2]) {
      const float v1 = r.value[kV1], v2 = r.value[kV2];
      // Calms get no cell but still count in the total hours, whereas a speed outside the bins
      // counts in neither.
      if (v1 < m_fCalmThreshold) {
        ++m_nCalms;
      } else {
        const int32_t bin = SpeedBin(v1), sector = SectorBin(r.value[kDirection]);
        if (bin >= 0 && sector >= 0) {
          const size_t c = Cell(bin, sector);
          m_v1Mean[c] += v1;
          if (v1 > kFloatEpsilon) m_v1Turbulence[c] += variance(r.value[kDev1], v1) / (v1 * v1);
          m_v1Hours[c] += 1;
          ++m_nPlacedV1;
          // V2 goes into its own speed bin but into V1's sector. m_v1WithV2Hours marks V1's cell
          // for the same record, so the shear later compares both heights over the same records.
          const int32_t bin2 = hasV2 ? SpeedBin(v2) : -1;
          if (bin2 >= 0) {
            const size_t c2 = Cell(bin2, sector);
            m_v2Mean[c2] += v2;
            if (v2 > kFloatEpsilon) m_v2Turbulence[c2] += variance(r.value[kDev2], v2) / (v2 * v2);
            m_v2Hours[c2] += 1;
            m_v1WithV2Hours[c] += 1;
            ++m_nPlacedV2;
          }
        }
      }
    }
    // Unusable records count too, so m_nMaxRecords limits the records read, not those placed.
    ++m_nRead;
  }
  // Otherwise m_fTotalHours stays 0 and ComputeSectors returns false.
  if (m_nPlacedV1 > 0 && (!hasV2 || m_nPlacedV2 > 0)) {
    const float perRecord = m_fSampleTime / 60.0f;
    for (size_t c = 0; c < m_v1Hours.size(); ++c) {
      if (m_v1Hours[c] > 0) {
        // m_v1Hours still holds a record count here, so the means must be taken before it is
        // turned into hours. With 10 minute samples perRecord is 1/6, and 12 records become 2
        // hours.
        m_v1Mean[c] /= m_v1Hours[c];
        // The sum is of squared intensities, so this is their root mean square.
        m_v1Turbulence[c] = std::sqrt(m_v1Turbulence[c] / m_v1Hours[c]);
        m_v1Hours[c] *= perRecord;
      }
      m_v1WithV2Hours[c] *= perRecord;
      if (m_v2Hours[c] > 0) {
        m_v2Mean[c] /= m_v2Hours[c];
        m_v2Turbulence[c] = std::sqrt(m_v2Turbulence[c] / m_v2Hours[c]);
        m_v2Hours[c] *= perRecord;
      }
    }
    // Calms are included, so once scaled to a year the table falls short of HoursInYear by their
    // share.
    m_fTotalHours = m_fSampleTime * static_cast<float>(m_nPlacedV1 + m_nCalms) / 60.0f;
  }
  // The measured hours are the rose's table, sector by sector.
  for (int32_t s = 0; s < m_nSectors; ++s)
    for (int32_t b = 0; b < m_nBins; ++b)
      m_table[static_cast<size_t>(s) * static_cast<size_t>(NoOfWindSpeeds) +
              static_cast<size_t>(b)] = m_v1Hours[Cell(b, s)];
  ComputeSectors();
  m_nDataComputed = 1;
  m_nError = 0;
}

// The source is indexed by bin then sector while m_table runs sector by sector, so the indices
// swap. Cells beyond the source's size become 0.
void CRawWindData::SetHourTable(const std::array<std::array<float, 36>, 100>& table) {
  for (int32_t s = 0; s < m_nSectors; ++s)
    for (int32_t b = 0; b < m_nBins; ++b)
      m_table[static_cast<size_t>(s) * static_cast<size_t>(NoOfWindSpeeds) +
              static_cast<size_t>(b)] = b < kTableBins && s < kTableSectors
                                            ? table[static_cast<size_t>(b)][static_cast<size_t>(s)]
                                            : 0.0f;
  // The hours given are taken as a full year's, which makes the scale in ComputeSectors 1.
  m_fTotalHours = static_cast<float>(HoursInYear);
}

// Scales m_table in place without changing m_fTotalHours, so unless the scale is 1 the table must
// be filled afresh before another call. With an output path, turbulence and shear are kept from
// the earlier call, except that a sector without hours gets turbulence 0.
bool CRawWindData::ComputeSectors(const std::string* outputPath) {
  if (DistributionType != 3 || !(m_fTotalHours > 0) || m_nBins < 1 || NoOfWindSpeeds != m_nBins ||
      NoOfSectors != m_nSectors)
    return false;
  const bool hasTurbulence = m_column[kDev1] != 0, hasV2 = m_column[kV2] != 0;
  // With 876 hours measured and a year of 8760 the scale is 10, so a cell of 2 hours becomes 20.
  const double scale = HoursInYear / static_cast<double>(m_fTotalHours);
  std::vector<float> column(static_cast<size_t>(m_nBins));
  for (int32_t s = 0; s < m_nSectors; ++s) {
    const size_t sk = static_cast<size_t>(s);
    double hours = 0, speedSum = 0, turbSum = 0, censored = 0;
    double v2Hours = 0, v2Sum = 0, v1v2Hours = 0, v1v2Sum = 0;
    for (int32_t b = 0; b < m_nBins; ++b) {
      const size_t t = sk * static_cast<size_t>(NoOfWindSpeeds) + static_cast<size_t>(b);
      const double centre = m_binSpeed[static_cast<size_t>(b)];
      const double cell = m_table[t] * scale;
      m_table[t] = static_cast<float>(cell);
      column[static_cast<size_t>(b)] = m_table[t];
      hours += cell;
      speedSum += centre * cell;
      const size_t c = Cell(b, s);
      // Weighted by hours, and only over bins whose centre reaches the censor speed, so light
      // winds do not dominate the sector's turbulence.
      if (hasTurbulence && centre >= m_fTurbulenceCensor) {
        turbSum += m_v1Turbulence[c] * cell;
        censored += cell;
      }
      if (hasV2) {
        const double h2 = m_v2Hours[c] * scale, h12 = m_v1WithV2Hours[c] * scale;
        v2Hours += h2;
        v2Sum += centre * h2;
        v1v2Hours += h12;
        v1v2Sum += centre * h12;
      }
    }
    // Both sums count the same records in the same sector, so they should differ by rounding
    // alone.
    if (hasV2 && std::fabs(v2Hours - v1v2Hours) > 0.01)
      plat::MessageBox(
          "Error calculating exponents - the hours for V1 and V2 are not equal.\n\n"
          "Please contact Kelmor.\n\nThe calculation will be completed.");
    m_frequency[sk] = static_cast<float>(hours / HoursInYear);
    float k = 2.0f;
    if (hours > 0) {
      if (!outputPath && hasTurbulence)
        m_turbulence[sk] = censored > 0 ? static_cast<float>(turbSum / censored) : 0.0f;
      const double mean = speedSum / hours;
      m_meanSpeed[sk] = static_cast<float>(mean);
      float A = 0;
      FitWeibull(1, m_nBins, m_fWeibullMinimum, m_binSpeed.data(), column.data(), &k, &A);
      // Only the fitted shape is used; the fitted A is dropped and the scale is derived so that
      // the distribution keeps the table's mean. A mean of 8 with k = 2 gives 8 / 0.886 = 9.03.
      m_weibullScale[sk] = static_cast<float>(mean / GammaFunction(1.0 + 1.0 / k));
    } else {
      m_turbulence[sk] = 0;
      m_meanSpeed[sk] = 0;
      m_weibullScale[sk] = 0;
    }
    m_weibullShape[sk] = k;

    if (!outputPath && hasV2) {
      m_exponent[sk] = 0;
      const double mean1 = v1v2Hours > 0 ? v1v2Sum / v1v2Hours : 0.0;
      const double mean2 = v2Hours > 0 ? v2Sum / v2Hours : 0.0;
      const double h1 = m_fHeight1, h2 = m_fHeight2;
      // Keeps the logarithms and divisions below defined. When it fails the exponent stays 0 and
      // m_z0 is not touched.
      if (v2Hours > 0 && v1v2Hours > 0 && mean1 > 0 && mean2 > 0 && h1 > 0 && h2 > 0 && h1 != h2) {
        const double r = mean1 / mean2;
        // Power law between the heights: means of 8 at 40 and 6.5 at 10 give r = 1.231 and log
        // 1.231 / log 4 = 0.15.
        const double exponent = std::log10(r) / std::log10(h1 / h2);
        m_exponent[sk] = static_cast<float>(exponent);
        // Speed that does not rise with height fits no logarithmic profile, and r = 1 would divide
        // by zero below, so the smallest roughness is used.
        if (exponent <= kFloatEpsilon || std::fabs(r - 1.0) < kDoubleEpsilon) {
          m_z0[sk] = 0.0001f;
        } else {
          // Solves r = ln(h1/z0) / ln(h2/z0) for ln z0. The example above gives about -3.70, a z0
          // of 0.025. The limits keep z0 between 0.0001 and 3.2, whose logarithms are about -9.21
          // and 1.163.
          const double K = (r * std::log(h2) - std::log(h1)) / (r - 1.0);
          m_z0[sk] = K > 1.163 ? 3.2f : K < -9.21 ? 0.0001f : static_cast<float>(std::exp(K));
        }
      }
    }
  }
  // The graph of all sectors fits the overall values to the same table.
  CalcOverallDistribution();
  if (!outputPath) return true;
  // A null path means compute only, while an empty one is an error, reported after the sector
  // values have already been updated.
  if (outputPath->empty()) {
    plat::MessageBox("No output file name has been specified");
    return false;
  }
  return OnSaveDocument(*outputPath);
}

void CRawWindData::SetHeights(float first, float second) {
  m_fHeight1 = first;
  m_fHeight2 = second;
  // A height of 0 or less leaves the rose's reference height alone. Both heights must be set
  // before the records are read, as the shear is computed at the end of that pass.
  if (first > 0) ReferenceHeight = first;
}

std::string CRawWindData::GetErrorText() const {
  if (m_nError < 1) return "There is no error in raw wind data";
  return GetErrorNumberText(m_nError, nullptr, "CRawWindData");
}
