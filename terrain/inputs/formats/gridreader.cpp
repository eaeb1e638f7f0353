/*
 * Holds what the grid readers share: message boxes tied to error numbers, tolerant reading of
 * lines and numbers, the fit of a grid over an extent, and the transformation of extents and
 * values. The IGN and MDT readers clear their state with ResetBase, check the counts while these
 * are still wide integers, then store them as 32-bit members and transform the extents last.
 */
#include "terrain/inputs/formats/gridreader.h"

#include "platform/messagebox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace qvgrid {

int32_t CheckGridSize(int64_t columns, int64_t rows) {
  if (columns <= kMaxPointsPerSide && rows <= kMaxPointsPerSide) return 0;
  char text[256];
  std::snprintf(text, sizeof text,
                "The grid of %lld points west-east and %lld points south-north is too large.\n\n"
                "At most %lld points a side can be converted.",
                static_cast<long long>(columns), static_cast<long long>(rows),
                static_cast<long long>(kMaxPointsPerSide));
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  return errTooLarge;
}

int32_t CheckGridCounts(int64_t columns, int64_t rows) {
  if (columns < 2 || rows < 2) return errTooFewNodes;
  return CheckGridSize(columns, rows);
}

int32_t Refuse(int32_t error, const std::string& text) {
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  return error;
}

bool AskYes(const std::string& question) {
  return plat::MessageBox(question, {}, plat::Buttons::YesNo, plat::Icon::Question) ==
         plat::IdYes;
}

void Inform(const std::string& text) {
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
}

// Reads straight from the stream buffer, so eofbit has to be set by hand; in.good() then turns the
// next call away. A last line without a line end still returns true, as does an empty line.
bool ReadLine(std::istream& in, std::string& line, size_t max) {
  line.clear();
  if (!in.good()) return false;
  // Long lines are read whole and cut: a cut-off rest read as a line of its own would be a
  // point that is not in the file.
  std::streambuf* sb = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = sb->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      break;
    }
    any = true;
    if (c == '\n') break;
    if (line.size() + 1 < max) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

void Rewind(std::istream& in) {
  in.clear();
  in.seekg(0, std::ios::beg);
  in.clear();
}

// On false, value keeps its old content. Text after the number is ignored: "12abc" gives 12.
bool ParseNumber(const char* text, double& value) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool IsNoNumberWord(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == ',') ++text;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // Text with no number at all leaves end at text and returns false. A number too large for a
  // double, such as 1e999, reads as infinity and returns true.
  return end != text && !std::isfinite(v);
}

std::string Printf(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  char small[256];
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string text;
  // n leaves out the terminating zero, so 255 characters fit in small and 256 do not. The second
  // pass needs its own argument list because the first has used up args.
  if (n >= static_cast<int>(sizeof small)) {
    text.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<size_t>(n));
  } else if (n > 0) {
    text.assign(small, static_cast<size_t>(n));
  }
  va_end(again);
  return text;
}

bool ReadTextLine(std::istream& in, std::string& line, size_t max, int32_t& blankLines) {
  while (ReadLine(in, line, max)) {
    if (HasText(line)) return true;
    ++blankLines;
  }
  return false;
}

bool HasText(const std::string& text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return true;
  return false;
}

}  // namespace qvgrid

CGridFit FitGridExtent(double minEast, double minNorth, double maxEast, double maxNorth,
                       double spacing, double factor) {
  CGridFit f;
  const double s = spacing * factor;
  const int64_t sp = std::max<int64_t>(1, qvgrid::Round(s));
  int64_t w = qvgrid::Round(minEast * factor), so = qvgrid::Round(minNorth * factor);
  int64_t e = qvgrid::Round(maxEast * factor), n = qvgrid::Round(maxNorth * factor);
  if (std::fabs(s - static_cast<double>(sp)) <= 0.01) {
    // Integer division drops an incomplete last step: 1000 to 1110 at spacing 25 gives 110 / 25 +
    // 1 = 5 columns, and east comes back to 1100.
    f.columns = (e - w) / sp + 1;
    f.rows = (n - so) / sp + 1;
    e = w + (f.columns - 1) * sp;
    n = so + (f.rows - 1) * sp;
  } else {
    // Rounding may have put the edge below the first point. With spacing 2.4 and factor 1, sp is
    // 2, and minEast 10.4 rounds to 10 and moves up to 11.
    if (minEast * factor > static_cast<double>(w)) ++w;
    if (minNorth * factor > static_cast<double>(so)) ++so;
    // Goes one step past the rounded maximum, then back to the last node within reach: with west
    // at 11 and maxEast 20.4, e becomes 21 and then 19, which gives 5 columns.
    e = w + ((e - w) / sp + 1) * sp;
    while (static_cast<double>(e) > maxEast * factor + 0.01 && e > w) e -= sp;
    n = so + ((n - so) / sp + 1) * sp;
    while (static_cast<double>(n) > maxNorth * factor + 0.01 && n > so) n -= sp;
    f.columns = (e - w) / sp + 1;
    f.rows = (n - so) / sp + 1;
  }
  auto to32 = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  f.spacing = to32(sp);
  f.west = to32(w);
  f.south = to32(so);
  f.east = to32(e);
  f.north = to32(n);
  return f;
}

int32_t CheckGridFits(const CGridFit& metres, const CGridFit& hundredths) {
  if (metres.columns < 2 || metres.rows < 2 || hundredths.columns < 2 || hundredths.rows < 2)
    return qvgrid::errTooFewNodes;
  return qvgrid::CheckGridSize(std::max(metres.columns, hundredths.columns),
                               std::max(metres.rows, hundredths.rows));
}

// Does not look at m_nFlag, so TransformExtents tests it before calling. With scale 1 and offset
// 0, 1000.6 gives 1000, or 1001 with addHalf.
int32_t CGridTransform::East(double easting, bool addHalf) const {
  return SaturateToInt32(easting * m_fEastScale + m_fEastOffset + (addHalf ? 0.5 : 0.0));
}

int32_t CGridTransform::North(double northing, bool addHalf) const {
  return SaturateToInt32(northing * m_fNorthScale + m_fNorthOffset + (addHalf ? 0.5 : 0.0));
}

int32_t CGridTransform::Value(double value) const {
  // The offset comes before the scale, the reverse of East and North: value 5 with offset 10 and
  // scale 2 gives 30.
  return m_nFlag ? qvgrid::Round((value + m_fValueOffset) * m_fValueScale) : qvgrid::Round(value);
}

// Clearing m_active first means that a header which fails later leaves the reader inactive.
void CGridReaderBase::ResetBase() {
  m_active = 0;
  m_strTitle.clear();
  m_nError = 0;
  m_nWest = m_nSouth = m_nEast = m_nNorth = 0;
  m_nOriginEast = m_nOriginNorth = 0;
  m_nColumns = m_nRows = 0;
}

void CGridReaderBase::TransformExtents(bool addHalf) {
  if (!m_Transform.m_nFlag) return;
  m_nWest = m_Transform.East(m_nWest, addHalf);
  m_nEast = m_Transform.East(m_nEast, addHalf);
  m_nSouth = m_Transform.North(m_nSouth, addHalf);
  m_nNorth = m_Transform.North(m_nNorth, addHalf);
}

// Narrows the counts to 32 bits, hence the check beforehand. The origin and the fit's spacing are
// left to the caller.
void CGridReaderBase::TakeFit(const CGridFit& fit) {
  m_nWest = fit.west;
  m_nSouth = fit.south;
  m_nEast = fit.east;
  m_nNorth = fit.north;
  m_nColumns = static_cast<int32_t>(fit.columns);
  m_nRows = static_cast<int32_t>(fit.rows);
}
