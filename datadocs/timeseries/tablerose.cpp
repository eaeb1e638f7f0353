/*
 * Turns a frequency table into a wind rose and saves it. ConvertTableToRose reads the table, has
 * BuildTableRose fill a rose, and saves only when both succeed. BuildTableRose first settles which
 * table axis holds the directions, then converts speeds to m/s, sums the raw values, scales them
 * to hours in the year, and last derives each sector's frequency, mean speed and Weibull
 * parameters. The sums are taken before scaling because the scale depends on the grand total.
 */
#include "datadocs/timeseries/tablerose.h"

#include "datadocs/timeseries/mcptabledata.h"
#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/settings/qvrosedata.h"
#include "foundation/weibull.h"

#include <vector>

double SpeedUnitFactor(int32_t unitsVel) {
  static constexpr double kFactors[5] = {1.0, 0.5144, 0.447, 0.3048, 0.2778};
  return unitsVel >= 0 && unitsVel < 5 ? kFactors[unitsVel] : 1.0;
}

// A false return can leave the rose partly filled, as the total is tested only after the table has
// been copied; the caller must then discard it.
bool BuildTableRose(const CTableDefinition& d, const CQVMcpTableData& table,
                    const CTableRoseSettings& settings, CQVRoseData& rose, std::string* error) {
  const bool rowsAreDirections = d.Orientation.DirAlongCols == 1;
  const int32_t rows = table.m_nSamples;
  const int32_t columns = table.TableColumns();
  const int32_t sectors = rowsAreDirections ? rows : columns;
  const int32_t bins = rowsAreDirections ? columns : rows;
  if (sectors < 1 || bins < 1) {
    *error = "The table holds no rows.";
    return false;
  }
  // The sector and bin arrays below are written by index, so the limits must be tested first.
  if (sectors > CQVRoseData::kMaxSectors || bins > CQVRoseData::kMaxWindSpeeds) {
    *error = "The table has more sectors or wind speeds than a wind rose holds.";
    return false;
  }
  const double width = 360.0 / sectors;
  // Each step of DirLocation moves the start back by half a sector: 12 sectors from 0 with
  // DirLocation 1 start at -15, which centres the first one on 0.
  const double firstStart = d.Orientation.DirMinimum - width * 0.5 * d.Orientation.DirLocation;
  const int32_t profileType = settings.Profile == 0 ? 1 : settings.Profile == 1 ? 2 : 3;
  const float profileValue =
      settings.Profile == 0 ? 0.0f : settings.Profile == 1 ? settings.Z0 : settings.Exponent;
  if (!rose.CreateFromParameters(3, 3, settings.HoursInYear, sectors, settings.Turbulence / 100.0f,
                                 profileType, profileValue, 8.0f, 9.027f, 2.0f)) {
    *error = "The wind rose could not be set up.";
    return false;
  }
  const int32_t location = d.Orientation.VelLocation;
  rose.BinPosition = location == 0 ? 2 : location == 1 ? 1 : 3;
  // A height of 0, the default, leaves the rose's own reference height in place.
  if (settings.AnemometerHeight > 0) rose.ReferenceHeight = settings.AnemometerHeight;
  rose.m_header.Title = settings.Title.empty() ? table.m_strTitle : settings.Title;
  rose.m_header.Version = 0;
  rose.m_header.Access = 1;

  const double factor = SpeedUnitFactor(d.Units.UnitsVel);
  const size_t nb = static_cast<size_t>(bins);
  rose.NoOfWindSpeeds = bins;
  rose.m_binSpeed.assign(nb, 0.0f);
  rose.m_table.assign(static_cast<size_t>(sectors) * nb, 0.0f);
  std::vector<double> centre(nb);
  for (size_t i = 0; i < nb; ++i) {
    rose.m_binSpeed[i] = static_cast<float>(
        (d.Orientation.VelMinimum + static_cast<double>(i) * d.Orientation.VelBinWidth) * factor);
    // The table's speed may mark the low edge, centre or high edge of its bin. For speed 4 and
    // width 1 in m/s, locations 0, 1 and 2 give centres 4.5, 4 and 3.5.
    centre[i] = rose.m_binSpeed[i] + factor * d.Orientation.VelBinWidth / 2.0 * (1 - location);
  }
  for (size_t j = 0; j < static_cast<size_t>(sectors); ++j) {
    rose.m_sectorStart[j] = static_cast<float>(firstStart + static_cast<double>(j) * width);
    rose.m_sectorEnd[j] = static_cast<float>(rose.m_sectorStart[j] + width);
  }

  std::vector<double> sectorTotal(static_cast<size_t>(sectors), 0.0),
      speedTotal(static_cast<size_t>(sectors), 0.0);
  double grand = 0;
  for (int32_t c = 0; c < columns; ++c)
    for (int32_t r = 0; r < rows; ++r) {
      const size_t s = static_cast<size_t>(rowsAreDirections ? r : c);
      const size_t b = static_cast<size_t>(rowsAreDirections ? c : r);
      const float v = table.Value(r, c);
      // Stored sector by sector, so that the bins of one sector form the unbroken run that
      // FitWeibull is given below.
      rose.m_table[s * nb + b] = v;
      sectorTotal[s] += v;
      grand += v;
      speedTotal[s] += centre[b] * v;
    }
  // Frequencies are shares of the total: a table without any would give a rose of NaN.
  if (!(grand > 0)) {
    *error = "The values of the table add up to nothing.";
    return false;
  }

  double reference, scale;
  if (d.Units.UnitsData == 0) {
    // Calms belong to the year but to no sector: 8000 counted values and 760 calms make a
    // reference of 8760, so the table's hours add up to less than the year.
    reference = grand + d.Units.NoOfCalms;
    scale = settings.HoursInYear / reference;
  } else {
    // A table of more than 100 percent is scaled down to the year, and so is its reference:
    // against 100 its mean speeds would come out above every speed it holds.
    reference = grand > 100 ? grand : 100.0;
    scale = settings.HoursInYear / reference;
  }
  for (float& v : rose.m_table) v = static_cast<float>(v * scale);

  for (size_t s = 0; s < static_cast<size_t>(sectors); ++s) {
    const double frequency = sectorTotal[s] / grand;
    rose.m_frequency[s] = static_cast<float>(frequency);
    if (sectorTotal[s] > 0) {
      // This is the sector's average bin centre times grand / reference, so time missing from the
      // table lowers it: an average of 8 with 90 of 100 percent present becomes 7.2.
      const double mean = speedTotal[s] / (frequency * reference);
      float k = 2, A = 0;
      if (!FitWeibull(rose.BinPosition, bins, 4.0f, rose.m_binSpeed.data(),
                      rose.m_table.data() + s * nb, &k, &A))
        k = 2;
      rose.m_meanSpeed[s] = static_cast<float>(mean);
      // The scale follows from the mean and shape, not from the fitted A, so that the stored
      // parameters reproduce the mean: 7.09 with shape 2 gives about 8.0.
      rose.m_weibullScale[s] = static_cast<float>(mean / GammaFunction(1.0 + 1.0 / k));
      rose.m_weibullShape[s] = k;
    } else {
      // An empty sector would divide by zero above, so it gets zero speeds and the default shape.
      rose.m_meanSpeed[s] = rose.m_weibullScale[s] = 0;
      rose.m_weibullShape[s] = 2;
    }
  }
  return true;
}

bool ConvertTableToRose(const CTableSheetData& sheet, const CTableRoseSettings& settings,
                        std::string* summary) {
  const std::string notConverted = "The file has not been converted.\n\n";
  CQVMcpTableData table(&sheet.Definition);
  if (!table.Open(sheet.TableFile, 0)) {
    *summary = notConverted + table.GetErrorText();
    return false;
  }
  CQVRoseData rose(nullptr);
  std::string error;
  // Nothing has reached the output file yet, so a failure here leaves it untouched.
  if (!BuildTableRose(sheet.Definition, table, settings, rose, &error)) {
    *summary = notConverted + error;
    return false;
  }
  if (!rose.OnSaveDocument(settings.OutputFile)) {
    *summary = notConverted + "The wind rose could not be saved to\n" + settings.OutputFile;
    return false;
  }
  *summary = "The file has been converted.\n\n";
  return true;
}
