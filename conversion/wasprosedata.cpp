/*
 * Reads a WAsP wind climate, either a histogram file or one point of a resource file, and turns it
 * into a wind rose that can be saved. The readers parse into work fields (the m_w vectors, the
 * form and the row count), and nothing of a failed read is kept. SetRoseParameters then creates
 * the rose from the loaded counts, and ComputeSectors fills its frequencies, mean speeds and
 * Weibull values. The order is therefore read, set parameters, compute and save; m_bLoaded and the
 * sector count guard the later steps.
 */
#include "conversion/wasprosedata.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/textinput.h"
#include "foundation/files/textutil.h"
#include "foundation/weibull.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// One line whole, without its line end; `ended` says whether a line feed closed it.
bool WaspRoseLine(std::istream& in, std::string& line, bool* ended = nullptr) {
  if (!std::getline(in, line)) return false;
  // getline sets eof when the text stops before a line feed, which marks a last line left open.
  if (ended) *ended = !in.eof();
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return true;
}

// The next token as a whole number, as strtol reads it; 0 when none is left.
int32_t TokenLong(std::string& text) {
  std::string token;
  if (!NextToken(token, text)) return 0;
  const long v = std::strtol(token.c_str(), nullptr, 10);
  // Values outside 32 bits are clamped instead of wrapped: where long has 64 bits, 3000000000
  // becomes 2147483647.
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}


}  // namespace

// m_nPoint is not among the fields reset here, because ReadResource needs it after the read has
// called Clear.
void CWASPRoseData::Clear() {
  m_bLoaded = false;
  m_strFileTitle.clear();
  m_nSectors = m_nRows = 0;
  m_nForm = formTable;
  m_nKind = 2;
  m_dLine2[0] = m_dLine2[1] = m_dLine2[2] = 0;
  m_dSpeedFactor = 1;
  m_dLine3Third = 0;
  m_bFrequencyLine = false;
  for (auto* v : {&m_wFrequency, &m_wScale, &m_wShape, &m_wRowSpeed, &m_wValues}) v->clear();
  m_dSum = 0;
  ResetData();
}

int32_t CWASPRoseData::ReadFile(const std::string& path, int32_t kind) {
  // Tested before Clear, so an unknown kind leaves data loaded earlier untouched.
  if (kind != kindHistogram && kind != kindResource) {
    m_nError = errKind;
    return -1;
  }
  Clear();
  std::ifstream in;
  if (!OpenTextInput(path, in, m_nError)) return -1;
  return ReadStream(in, kind);
}

int32_t CWASPRoseData::ReadStream(std::istream& in, int32_t kind) {
  if (kind != kindHistogram && kind != kindResource) {
    m_nError = errKind;
    return -1;
  }
  Clear();
  // Too short is the default error, so a reader can simply return false when lines run out. It
  // sets errKind itself for values that a rose cannot take.
  m_nError = errShort;
  if (!(kind == kindHistogram ? ReadHistogram(in) : ReadResource(in))) {
    // Nothing half read is kept.
    const int32_t error = m_nError;
    Clear();
    m_nError = error;
    return -1;
  }
  m_nKind = 2;
  m_nError = 0;
  m_bLoaded = true;
  return 0;
}

bool CWASPRoseData::ReadHistogram(std::istream& in) {
  // The number of rows is known only from the number of lines, so the text is held in memory and
  // gone through twice.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string line;
  int64_t lines = 0;
  {
    std::istringstream count(text);
    while (WaspRoseLine(count, line)) ++lines;
  }
  // Four lines come before the data: title, three reals, sectors with factors and flag, and
  // frequencies. A file of 34 lines thus has 30 rows.
  if (lines - 4 < 1) return false;
  // A number that is not finite is a value the rose cannot take.
  auto TokenReal = [this](std::string& t, double& v) {
    v = NextTokenDouble(t);
    if (std::isfinite(v)) return true;
    m_nError = errKind;
    return false;
  };
  std::istringstream f(text);
  if (!WaspRoseLine(f, m_strFileTitle)) return false;
  if (!WaspRoseLine(f, line)) return false;
  for (double& v : m_dLine2)
    if (!TokenReal(line, v)) return false;
  if (!WaspRoseLine(f, line)) return false;
  m_nSectors = TokenLong(line);
  if (!TokenReal(line, m_dSpeedFactor) || !TokenReal(line, m_dLine3Third)) return false;
  // The flag picks the form: 2 is Weibull values, -1 a table cumulated from the top, 1 one
  // cumulated from the bottom. Other values mean a plain table.
  const int32_t flag = TokenLong(line);
  // Counts from the file size the tables: they must fit a rose.
  if (m_nSectors < 1 || m_nSectors > kMaxSectors || lines - 4 > kMaxWindSpeeds + 1) {
    m_nError = errKind;
    return false;
  }
  const size_t n = static_cast<size_t>(m_nSectors);
  // Equal shares, such as 1/12 for 12 sectors, stand when the file gives no frequencies.
  m_wFrequency.assign(n, 1.0f / static_cast<float>(m_nSectors));
  if (!WaspRoseLine(f, line)) return false;
  size_t first = 0;
  while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first]))) ++first;
  // A line whose first visible character is a digit holds the frequencies. Another line is passed
  // over as text, but it still counts among the four.
  m_bFrequencyLine = first < line.size() && std::isdigit(static_cast<unsigned char>(line[first]));
  if (m_bFrequencyLine)
    for (float& v : m_wFrequency) {
      double p;
      if (!TokenReal(line, p)) return false;
      // Percent to fraction: 12.5 becomes 0.125.
      v = static_cast<float>(p * 0.01);
    }
  if (flag == 2) {
    m_wScale.assign(n, 0.0f);
    m_wShape.assign(n, 0.0f);
    for (std::vector<float>* values : {&m_wScale, &m_wShape}) {
      if (!WaspRoseLine(f, line)) return false;
      for (float& v : *values) {
        double x;
        if (!TokenReal(line, x)) return false;
        v = static_cast<float>(x);
      }
    }
    m_nForm = formWeibull;
    m_nRows = 0;
    return true;
  }
  m_nRows = static_cast<int32_t>(lines - 4);
  const size_t rows = static_cast<size_t>(m_nRows);
  m_wRowSpeed.assign(rows, 0.0f);
  m_wValues.assign(rows * n, 0.0f);
  for (size_t r = 0; r < rows; ++r) {
    if (!WaspRoseLine(f, line)) return false;
    double speed;
    if (!TokenReal(line, speed)) return false;
    m_wRowSpeed[r] = static_cast<float>(speed * m_dSpeedFactor);
    for (size_t s = 0; s < n; ++s) {
      double v;
      if (!TokenReal(line, v)) return false;
      // Per mille of the sector: with its frequency, hours of the year.
      if (m_bFrequencyLine) v = m_wFrequency[s] * 8.76 * v;
      // 8.76 is 8760 hours over 1000, so a sector frequency of 0.1 and a value of 50 give 0.1 *
      // 8.76 * 50 = 43.8 hours. Without a frequency line the value is kept as read.
      m_wValues[r * n + s] = static_cast<float>(v);
    }
  }
  if (flag == -1) {
    // Cumulative from the top: each row less the next, at the next row's speed.
    for (size_t r = 0; r + 1 < rows; ++r) {
      // Going upwards leaves the next row still cumulative when it is subtracted: 100, 60, 10
      // become 40 and 50. The last row has no next one and is dropped below.
      for (size_t s = 0; s < n; ++s) m_wValues[r * n + s] -= m_wValues[(r + 1) * n + s];
      m_wRowSpeed[r] = m_wRowSpeed[r + 1];
    }
    --m_nRows;
    m_wRowSpeed.resize(rows - 1);
    m_wValues.resize((rows - 1) * n);
  } else if (flag == 1) {
    // Going downwards leaves the previous row still cumulative: 10, 60, 100 become 10, 50, 40. Row
    // 0 is already right.
    for (size_t r = rows - 1; r >= 1; --r)
      for (size_t s = 0; s < n; ++s) m_wValues[r * n + s] -= m_wValues[(r - 1) * n + s];
  }
  // The earlier test let one extra row through because the form cumulated from the top loses one.
  // The other forms are held to the real limit here.
  if (m_nRows > kMaxWindSpeeds) {
    m_nError = errKind;
    return false;
  }
  m_dSum = 0;
  for (float v : m_wValues) m_dSum += v;
  m_nForm = formTable;
  return true;
}

// Counts just the lines of at least 228 characters, line feed included, until it reaches point
// m_nPoint. If the file has fewer, the read fails as too short.
bool CWASPRoseData::ReadResource(std::istream& in) {
  if (m_nPoint < 1) return false;
  std::string line;
  int32_t found = 0;
  bool ended = false;
  for (;;) {
    if (!WaspRoseLine(in, line, &ended)) return false;
    // The line feed counts towards a data line's length.
    const size_t length = line.size() + (ended ? 1 : 0);
    if (length >= 228 && ++found == m_nPoint) break;
  }
  // The fields sit at fixed columns. The length test above guarantees at least 227 characters, so
  // these substr positions lie within the line.
  m_strFileTitle = line.substr(0, 10) + " X,Y,Z = " + line.substr(10, 28);
  const double height = std::atof(line.substr(38, 5).c_str());
  m_nSectors = std::atoi(line.substr(69, 3).c_str());
  if (!std::isfinite(height) || m_nSectors < 1 || m_nSectors > kMaxSectors) {
    m_nError = errKind;
    return false;
  }
  // Same place as the third real of a histogram file, so SetRoseParameters finds the reference
  // height there for both kinds.
  m_dLine2[2] = height;
  const size_t n = static_cast<size_t>(m_nSectors);
  m_wFrequency.assign(n, 0.0f);
  m_wScale.assign(n, 0.0f);
  m_wShape.assign(n, 0.0f);
  std::string rest = line.substr(72);
  for (size_t s = 0; s < n; ++s) {
    // Scaled whole numbers: 83, 75 and 210 give a frequency of 0.083, a scale of 7.5 and a shape
    // of 2.1. Missing tokens read as 0.
    m_wFrequency[s] = static_cast<float>(TokenLong(rest) * 0.001);
    m_wScale[s] = static_cast<float>(TokenLong(rest) * 0.1);
    m_wShape[s] = static_cast<float>(TokenLong(rest) * 0.01);
  }
  m_nForm = formWeibull;
  m_nRows = 0;
  return true;
}

bool CWASPRoseData::SetRoseParameters(const std::string& title, int32_t hoursInYear, int32_t profileType,
                                      float profileValue, float turbulence) {
  if (!m_bLoaded) return false;
  if (!CreateFromParameters(m_nForm, 2, hoursInYear, m_nSectors, turbulence, profileType, profileValue, 8.0f,
                            9.027f, 2.0f, m_nRows))
    return false;
  // Position 3 makes ComputeSectors take each row's speed as the upper edge of its bin.
  BinPosition = 3;
  ReferenceHeight = static_cast<float>(m_dLine2[2]);
  m_header.Title = title.empty() ? m_strFileTitle : title;
  m_header.Version = 0;
  m_header.Access = 1;
  return true;
}

bool CWASPRoseData::ComputeSectors() {
  if (!m_bLoaded || NoOfSectors != m_nSectors) return false;
  const size_t n = static_cast<size_t>(m_nSectors);
  if (m_nForm == formWeibull) {
    for (size_t s = 0; s < n; ++s) {
      m_frequency[s] = m_wFrequency[s];
      m_weibullScale[s] = m_wScale[s];
      m_weibullShape[s] = m_wShape[s];
      // A shape of 0 or less has no mean.
      m_meanSpeed[s] =
          m_wShape[s] > 0 ? static_cast<float>(m_wScale[s] * GammaFunction(1.0 + 1.0 / m_wShape[s])) : 0.0f;
    }
    return true;
  }
  if (GetRoseLayout() != formTable) return false;
  const size_t rows = static_cast<size_t>(m_nRows);
  NoOfWindSpeeds = m_nRows;
  m_binSpeed = m_wRowSpeed;
  m_table.assign(n * rows, 0.0f);
  // A table with more hours than the year is scaled down, 9000 hours by 8760 / 9000. One with
  // fewer is left as it is.
  const double factor = m_dSum > HoursInYear ? HoursInYear / m_dSum : 1.0;
  std::vector<double> hours(n, 0.0), speedHours(n, 0.0);
  for (size_t r = 0; r < rows; ++r) {
    const double speed = m_wRowSpeed[r];
    // Position 2 takes the speed as the lower edge and extends the last bin by the width before
    // it: after 19, a last speed of 20 gives 20.5. Position 3 starts the first bin at 0. Otherwise
    // the speed is the centre.
    double centre = speed;
    if (BinPosition == 2)
      centre = r + 1 < rows ? 0.5 * (speed + m_wRowSpeed[r + 1])
                            : (rows > 1 ? 1.5 * speed - 0.5 * m_wRowSpeed[r - 1] : speed);
    else if (BinPosition == 3)
      centre = r > 0 ? 0.5 * (m_wRowSpeed[r - 1] + speed) : 0.5 * speed;
    for (size_t s = 0; s < n; ++s) {
      const double h = m_wValues[r * n + s] * factor;
      // The work values run row by row, the rose's table sector by sector, so that FitWeibull gets
      // one sector as a continuous run.
      m_table[s * rows + r] = static_cast<float>(h);
      hours[s] += h;
      speedHours[s] += centre * h;
    }
  }
  for (size_t s = 0; s < n; ++s) {
    m_frequency[s] = static_cast<float>(hours[s] / HoursInYear);
    m_weibullShape[s] = 2.0f;
    if (hours[s] > 0) {
      const double mean = speedHours[s] / hours[s];
      float k = 2, A = 0;
      // The fit supplies the shape, with 2 if it fails. The scale is then derived from the mean
      // instead of taken from A, so that scale and shape reproduce the table's mean speed.
      if (!FitWeibull(BinPosition, m_nRows, 4.0f, m_binSpeed.data(), m_table.data() + s * rows, &k, &A)) k = 2;
      m_meanSpeed[s] = static_cast<float>(mean);
      m_weibullScale[s] = static_cast<float>(mean / GammaFunction(1.0 + 1.0 / k));
      m_weibullShape[s] = k;
    } else {
      // A sector without hours has no mean to divide out; it keeps the shape of 2 set above.
      m_meanSpeed[s] = m_weibullScale[s] = 0;
    }
  }
  return true;
}

bool CWASPRoseData::ComputeAndSave(const std::string& path) {
  if (!ComputeSectors()) return false;
  return OnSaveDocument(path);
}

std::string CWASPRoseData::GetErrorText() const {
  if (m_nError < 1) return "There is no error in rose data";
  return GetErrorNumberText(m_nError, nullptr, "CWASPRoseData");
}
