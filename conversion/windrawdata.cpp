/*
 * Turns a text file of wind records into a binned wind rose and a set of run statistics.
 * SetTableDefinition, SetRecordLayout and then SetParameterLimits prepare the run. ReadStream
 * passes over the header lines and hands AccumulateRecords a callback that parses one record per
 * call. ComputeAndSave works on the table that the accumulation left.
 */
#include "conversion/windrawdata.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/textutil.h"

#include <cmath>
#include <fstream>

namespace {

// One physical line whole, without its line end; false at the end of the file.
bool ReadWholeLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return true;
}

}  // namespace

bool CWindRawData::SetTableDefinition(const std::string& title, int32_t hoursInYear, int32_t profileType,
                                      float profileValue, float turbulence, float minimum, float maximum,
                                      float width, float calm, int32_t directions) {
  if (directions < 1) return false;
  // The last argument starts the first sector half a sector before north: 12 directions give -15,
  // so that sector covers -15 to 15 degrees.
  if (!SetUpRose("", title, hoursInYear, profileType, profileValue, turbulence, minimum, maximum, width,
                 calm, directions, -180.0f / static_cast<float>(directions)))
    return false;
  m_header.Version = 0;
  m_header.Access = 1;
  if (m_fTurbulenceCensor == 0) m_fTurbulenceCensor = 5.0f;
  return true;
}

bool CWindRawData::SetRecordLayout(int32_t headerLines, int32_t titleLine, int32_t records,
                                   int32_t linesPerRecord, int32_t parameters,
                                   const int32_t (&columns)[pCount]) {
  // All checks come before the first assignment, so a refused layout leaves the earlier one whole.
  if (headerLines < 0 || titleLine < 0 || records < 0 || linesPerRecord < 1 || linesPerRecord > 100 ||
      parameters < 1 || parameters > 100)
    return false;
  for (int32_t c : columns)
    if (c < 0 || c > parameters) return false;
  m_nHeaderLines = headerLines, m_nTitleLine = titleLine, m_nRecords = records;
  m_nLinesPerRecord = linesPerRecord;
  // The extra entry lets the 1-based column numbers index directly. The columns start unused again
  // here, which drops earlier limits, so SetParameterLimits has to follow this call.
  m_columns.assign(static_cast<size_t>(parameters) + 1, Column{});
  m_parameterColumn.assign(columns, columns + pCount);
  SetColumns(records, parameters, columns[pV1], columns[pV2], columns[pSquare1], columns[pSquare2],
             columns[pDirection], columns[pTemperature], columns[pPressure]);
  return true;
}

void CWindRawData::SetParameterLimits(int32_t parameter, double minimum, double maximum, double scale,
                                      double offset) {
  if (parameter < 0 || parameter >= pCount) return;
  // A parameter with column 0 is passed over without a sign. Two parameters on one column share
  // its entry, and the later call replaces the limits of the earlier.
  const int32_t c = m_parameterColumn[static_cast<size_t>(parameter)];
  if (c < 1 || static_cast<size_t>(c) >= m_columns.size()) return;
  m_columns[static_cast<size_t>(c)] = {true, minimum, maximum, scale, offset};
}

int32_t CWindRawData::ReadFile(const std::string& path) {
  std::ifstream in;
  if (!OpenRecordFile(path, in)) return -1;
  return ReadStream(in);
}

int32_t CWindRawData::ReadStream(std::istream& in) {
  m_bLoaded = false;
  m_nObservations = m_nBinned = m_nBinnedV2 = m_nTempPres = 0;
  m_dMeanTemperature = m_dMeanPressure = m_dMeanSpeedAll = m_dMeanSpeedTable = m_dDataHours = 0;
  std::string line;
  for (int32_t k = 1; k <= m_nHeaderLines; ++k) {
    if (!ReadWholeLine(in, line)) break;
    // A title set beforehand wins, and m_strFileTitle is then left as it was.
    if (k == m_nTitleLine && m_header.Title.empty()) m_header.Title = m_strFileTitle = line;
  }
  const size_t columns = m_columns.size();
  std::vector<double> value(columns, 0.0);
  std::vector<bool> valid(columns, true);
  double temperature = 0, pressure = 0;
  // Fills one record, or returns false when no line is left. A record cut off after its first line
  // is still parsed with what it has.
  auto next = [&](Record& r) {
    std::string text;
    if (!ReadWholeLine(in, text)) return false;
    // Records of several lines are joined whole, however long.
    for (int32_t k = 1; k < m_nLinesPerRecord; ++k) {
      if (!ReadWholeLine(in, line)) break;
      text += ' ';
      text += line;
    }
    for (size_t c = 1; c < columns; ++c) {
      valid[c] = true;
      const Column& col = m_columns[c];
      if (!col.used) {
        std::string skipped;
        // The token still has to be taken off the text, or the columns after it would shift by
        // one.
        NextToken(skipped, text);
        continue;
      }
      const double v = NextTokenDouble(text);
      // A non-finite token passes no range check.
      if (!std::isfinite(v) || v < col.minimum || v > col.maximum) {
        valid[c] = false;
        value[c] = 0;
      } else {
        // The offset goes in before the scale: 50 with offset -32 and scale 0.5 becomes 9. The
        // limits above apply to the unconverted 50.
        value[c] = (v + col.offset) * col.scale;
      }
    }
    for (size_t f = 0; f < kFields; ++f) {
      const size_t c = static_cast<size_t>(m_parameterColumn[f]);
      r.value[f] = c < columns ? static_cast<float>(value[c]) : 0.0f;
      // Column 0, a parameter not in the file, counts as valid with value 0. The finite test is
      // repeated on the float, since a value that fits a double can be too large for it.
      r.valid[f] = c == 0 || (c < columns && valid[c] && std::isfinite(r.value[f]));
    }
    if (r.valid[kTemperature] && r.valid[kPressure]) {
      temperature += r.value[kTemperature];
      pressure += r.value[kPressure];
      ++m_nTempPres;
    }
    return true;
  };
  AccumulateRecords(next);
  m_nObservations = m_nRead;
  m_nBinned = m_nPlacedV1;
  m_nBinnedV2 = m_nPlacedV2;
  if (m_nTempPres >= 1) {
    m_dMeanTemperature = temperature / m_nTempPres;
    m_dMeanPressure = pressure / m_nTempPres;
  }
  if (m_fTotalHours > 0) {
    const double perRecord = m_fSampleTime / 60.0;
    double sum = 0, hours = 0, weighted = 0;
    for (int32_t s = 0; s < m_nSectors; ++s)
      for (int32_t b = 0; b < m_nBins; ++b) {
        // Cells lie bin by bin, with the sectors side by side: bin 2, sector 3 of 12 sectors is
        // cell 27.
        const size_t c = static_cast<size_t>(b) * static_cast<size_t>(m_nSectors) + static_cast<size_t>(s);
        const double h = m_v1Hours[c];
        sum += static_cast<double>(m_v1Mean[c]) * h / perRecord;
        hours += h;
        weighted += m_binSpeed[static_cast<size_t>(b)] * h;
      }
    const double all = static_cast<double>(m_nBinned) + m_nCalms;
    // Calms count as zero speed: a table mean of 8 with 900 binned records and 100 calms gives
    // 7.2.
    m_dMeanSpeedTable = hours > 0 ? weighted / hours * (m_nBinned / all) : 0.0;
    m_dMeanSpeedAll = sum / all;
    // The sample time is in minutes, so 1008 records of 10 minutes give 168 hours.
    m_dDataHours = m_fSampleTime * all / 60.0;
  }
  // Reached for empty input too, so a result of 0 tells that the run ended, not that records were
  // found.
  m_bLoaded = true;
  m_nError = 0;
  return 0;
}

// Without accumulated hours the sectors are not computed, and the rose is saved as it stands.
bool CWindRawData::ComputeAndSave(const std::string& path) {
  // The accumulation has scaled the table to the year already.
  if (m_fTotalHours > 0) {
    m_fTotalHours = static_cast<float>(HoursInYear);
    return ComputeSectors(&path);
  }
  return OnSaveDocument(path);
}

std::string CWindRawData::GetErrorText() const {
  if (m_nError < 1) return "There is no error in raw wind data";
  return GetErrorNumberText(m_nError, nullptr, "CWindRawData");
}
