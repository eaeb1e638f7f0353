/*
 * Writes an open grid to a text file in two passes over its rows. Export begins the output;
 * ExportTo picks the writer, then commits or abandons. Each writer first calls ScanValues, which
 * settles extents, spacing, value range, scale and decimals, and then reads the rows again through
 * ReadValues, directly or by way of WalkValidPoints. The value multiplier is 1 during the scan and
 * takes the header's scale after it, so the range members are in real units only once ScanValues
 * has returned. Missing points travel as NaN in m_Values, and the writers decide how they appear.
 */
#include "gridviewer/genericgrid.h"

#include "mapdata/formats/arce00output.h"
#include "mapdata/formats/dxfoutput.h"
#include "mapdata/formats/textoutput.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Copies the bytes out because the row buffer promises no alignment for T.
template <typename T>
double LoadAs(const uint8_t* bytes, int32_t i) {
  T v;
  std::memcpy(&v, bytes + static_cast<size_t>(i) * sizeof(T), sizeof v);
  return static_cast<double>(v);
}

double DecodeStored(int dataType, const uint8_t* bytes, int32_t i) {
  switch (dataType) {
    case 1: return LoadAs<uint8_t>(bytes, i);
    case 2: return LoadAs<int16_t>(bytes, i);
    case 3: return LoadAs<int32_t>(bytes, i);
    case 4: return LoadAs<float>(bytes, i);
    case 5: return LoadAs<double>(bytes, i);
    default: return 0.0;
  }
}

bool IsIntegerType(int dataType) { return dataType >= 1 && dataType <= 3; }

// "%.<d>lf" with the digit clamped to lo..hi.
std::string FixedFormat(int decimals, int lo, int hi) {
  // The clamp also keeps negative counts out of the format: RealDecimals gives 6 - 8 = -2 for a
  // largest value of 1e8.
  return "%." + std::to_string(std::clamp(decimals, lo, hi)) + "lf";
}

std::string Formatted(const std::string& format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format.c_str(), v);
  return text;
}

}  // namespace

CGenericGrid::CGenericGrid(CGridData* grid) : m_pGrid(grid) {}

int CGenericGrid::IntegerDecimals(int32_t scale) {
  int decimals = 0;
  while (scale >= 10) {
    scale /= 10;
    ++decimals;
  }
  return decimals;
}

// With lowest not above highest, the larger of highest and -lowest is the largest magnitude. A
// range of -1234.5 to 80 gives 1234.5, divided three times to reach 1.2345, hence 6 - 3 = 3
// decimals. Infinity is turned away first because dividing it by ten would never end the loop.
int CGenericGrid::RealDecimals(double lowest, double highest) {
  double m = std::max(highest, -lowest);
  if (!(m > 0.0) || !std::isfinite(m)) return 9;
  int e = 0;
  if (m >= 1.0) {
    while (m >= 10.0) {
      m /= 10.0;
      ++e;
    }
  } else {
    while (m < 10.0) {
      m *= 10.0;
      --e;
    }
  }
  return 6 - e;
}

void CGenericGrid::ScanDoubles(const double* values, int32_t n, double& lowest, double& highest) {
  for (int32_t i = 0; i < n; ++i) {
    if (!std::isfinite(values[i])) continue;
    lowest = std::min(lowest, values[i]);
    highest = std::max(highest, values[i]);
  }
}

double CGenericGrid::Stored(int32_t i) const { return DecodeStored(m_nDataType, m_Row.data(), i); }

// Takes the value as stored, before scaling, since m_dNoData is in stored units. A NaN no-data
// value is caught by the finite test, as NaN never equals itself.
bool CGenericGrid::IsMissing(double stored) const {
  return !std::isfinite(stored) || (m_bHasNoData && stored == m_dNoData);
}

bool CGenericGrid::ReadValues(int32_t row) {
  if (m_pGrid->ReadRow(row, m_Row.data()) != m_nColumns) {
    plat::MessageBox("Could not read row " + std::to_string(row) + " of the grid.", {},
                     plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  for (int32_t i = 0; i < m_nColumns; ++i) {
    const double v = Stored(i);
    m_Values[static_cast<size_t>(i)] =
        IsMissing(v) ? std::numeric_limits<double>::quiet_NaN() : v * m_dValueMultiplier;
  }
  return true;
}

bool CGenericGrid::ScanValues() {
  const qvgd::GridHeader& hdr = m_pGrid->Header();
  m_nDataType = m_pGrid->GetDataType();
  m_nColumns = m_pGrid->GetNx();
  m_nRows = m_pGrid->GetNy();
  m_dWest = m_pGrid->GetX0();
  m_dEast = m_pGrid->GetX1();
  m_dSouth = m_pGrid->GetY0();
  m_dNorth = m_pGrid->GetY1();
  // Back to stored units for the scan: ApplyScales multiplies the range afterwards, so a
  // multiplier left from an earlier export would count twice.
  m_dValueMultiplier = 1.0;
  m_nValueScale = 0;
  if (m_nDataType < 1 || m_nDataType > 5 || m_nColumns < 1 || m_nRows < 1) {
    plat::MessageBox("Grid file is not open.");
    return false;
  }
  // A single row or column has no spacing of its own: the header's holds.
  m_dDx = m_nColumns > 1 ? (m_dEast - m_dWest) / (m_nColumns - 1) : m_pGrid->GetDx();
  // The extents are the first and last points, not cell edges, so 5 rows from 0 to 100 lie 25
  // apart.
  m_dDy = m_nRows > 1 ? (m_dNorth - m_dSouth) / (m_nRows - 1) : m_pGrid->GetDy();
  if (!(m_dDx != 0.0) || !(m_dDy != 0.0) || !std::isfinite(m_dDx) || !std::isfinite(m_dDy)) {
    plat::MessageBox("The grid has no spacing between its points.");
    return false;
  }

  m_bHasNoData = m_pGrid->GetNoData() != 0;
  uint8_t noData[8];
  m_pGrid->GetRawNoDataBytes(noData);
  // Decoded like the values themselves, so a float no-data value is widened to double just as they
  // are and the equality test in IsMissing can match.
  m_dNoData = DecodeStored(m_nDataType, noData, 0);
  // The larger of the header's row length and the decoded width, so that Stored stays inside the
  // buffer. A negative row length counts as 0, as it would become a huge size once cast.
  const size_t rowBytes = std::max<size_t>(static_cast<size_t>(std::max(hdr.rowLength, 0)),
                                           static_cast<size_t>(m_nColumns) *
                                               static_cast<size_t>(m_pGrid->GetValueSize()));
  m_Row.assign(rowBytes, 0);
  m_Values.assign(static_cast<size_t>(m_nColumns), 0.0);

  const bool integer = IsIntegerType(m_nDataType);
  double lowest = integer ? 1000000000.0 : 1e100;
  double highest = integer ? -1000000000.0 : -1e100;
  m_bValid = false;
  for (int32_t r = 1; r <= m_nRows; ++r) {
    if (!ReadValues(r)) return false;
    for (double v : m_Values) {
      if (std::isnan(v)) continue;
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
      m_bValid = true;
    }
  }
  // Without a valid point the range still holds its starting limits, which must not reach the file
  // headers.
  if (!m_bValid) lowest = highest = 0.0;
  m_dLowest = lowest;
  m_dHighest = highest;

  // Has to precede RealDecimals, which needs the range in real units. Integer grids take their
  // decimals from the scale instead: 100 gives 2, and a negative scale gives 0.
  ApplyScales();
  m_nValueDecimals = integer ? (hdr.valueScale > 0 ? IntegerDecimals(hdr.valueScale) : 0)
                             : RealDecimals(m_dLowest, m_dHighest);
  m_nCoordDecimals = IntegerDecimals(hdr.divisor);
  return true;
}

// A positive scale divides and a negative one multiplies: a stored 1234 becomes 12.34 at scale 100
// and 12340 at scale -10. Scales from -1 to 1 leave the values alone. The cast comes before the
// minus sign so that the lowest int32 does not overflow.
void CGenericGrid::ApplyScales() {
  const int32_t s = m_pGrid->Header().valueScale;
  if (s >= 2) {
    m_dValueMultiplier = 1.0 / s;
    m_nValueScale = s;
  } else if (s <= -2) {
    m_dValueMultiplier = -static_cast<double>(s);
    m_nValueScale = s;
  }
  m_dLowest *= m_dValueMultiplier;
  m_dHighest *= m_dValueMultiplier;
  // The scan ran at multiplier 1; from here rows read in real units.
}

// The coordinates advance in the loop headers, so a skipped point still moves x on by one spacing.
template <typename Emit>
bool CGenericGrid::WalkValidPoints(Emit emit) {
  double y = m_dSouth;
  for (int32_t r = 1; r <= m_nRows; ++r, y += m_dDy) {
    if (!ReadValues(r)) return false;
    double x = m_dWest;
    for (int32_t i = 0; i < m_nColumns; ++i, x += m_dDx) {
      const double v = m_Values[static_cast<size_t>(i)];
      if (!std::isnan(v)) emit(x, y, v);
    }
  }
  return true;
}

bool CGenericGrid::WriteXYZ(CTextOutput& file) {
  if (!ScanValues()) return false;
  const std::string c = FixedFormat(m_nCoordDecimals, 3, 9);
  const std::string format = c + " " + c + " " + FixedFormat(m_nValueDecimals, 1, 9) + "\n";
  return WalkValidPoints(
      [&](double x, double y, double v) { file.Printf(format.c_str(), x, y, v); });
}

bool CGenericGrid::WriteSurfer(CTextOutput& file) {
  if (!ScanValues()) return false;
  const std::string c = FixedFormat(m_nCoordDecimals, 3, 9);
  const std::string v = FixedFormat(m_nValueDecimals, 0, 9);
  file.Printf("DSAA\n%d %d\n", m_nColumns, m_nRows);
  file.Printf((c + " " + c + "\n").c_str(), m_dWest, m_dEast);
  file.Printf((c + " " + c + "\n").c_str(), m_dSouth, m_dNorth);
  file.Printf((v + " " + v + "\n").c_str(), m_dLowest, m_dHighest);
  // Rows go out from the south, matching the header's lowest y first. Lines break after every
  // tenth value and a blank line ends the row: 23 columns give lines of 10, 10 and 3, while 20
  // columns need no extra break.
  const std::string value = v + " ";
  std::string line;
  for (int32_t r = 1; r <= m_nRows; ++r) {
    if (!ReadValues(r)) return false;
    line.clear();
    for (int32_t i = 0; i < m_nColumns; ++i) {
      const double z = m_Values[static_cast<size_t>(i)];
      line += std::isnan(z) ? std::string("1.70141e+38 ") : Formatted(value, z);
      if (i % 10 == 9) line += '\n';
    }
    if (m_nColumns % 10 != 0) line += '\n';
    line += '\n';
    file.Write(line);
  }
  return true;
}

bool CGenericGrid::WriteDXF(CTextOutput& file) {
  if (!ScanValues()) return false;
  CDXFOutput dxf;
  dxf.m_pFile = &file;
  dxf.m_strTitle = m_strTitle;
  dxf.m_strComment = m_strPath;
  dxf.m_dXMin = m_dWest;
  dxf.m_dYMin = m_dSouth;
  dxf.m_dZMin = m_dLowest;
  dxf.m_dXMax = m_dEast;
  dxf.m_dYMax = m_dNorth;
  dxf.m_dZMax = m_dHighest;
  dxf.m_nLayerCount = 1;
  dxf.m_nCurrentLayer = 1;
  // The title, extents and layer numbers are set on the writer object before its header and tables
  // are written.
  dxf.WriteHeader();
  dxf.WriteTables();
  file.Write("  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");
  if (!WalkValidPoints([&](double x, double y, double v) { dxf.WritePoint(x, y, v); }))
    return false;
  file.Write("  0\nENDSEC\n  0\nEOF\n");
  return true;
}

bool CGenericGrid::WriteArcInfoASCII(CTextOutput& file) {
  if (!ScanValues()) return false;
  const std::string c = FixedFormat(m_nCoordDecimals, 3, 9);
  file.Printf("ncols         %d\nnrows         %d\n", m_nColumns, m_nRows);
  // The format wants the outer corner of the corner cell, half a spacing outside the first point:
  // a west point of 1000 with spacing 50 gives 975.
  file.Printf(("xllcorner     " + c + "\n").c_str(), m_dWest - m_dDx / 2);
  file.Printf(("yllcorner     " + c + "\n").c_str(), m_dSouth - m_dDy / 2);
  // Oblong cells need both sizes; readers that know only one then refuse the grid.
  const std::string dx = Formatted(c, m_dDx), dy = Formatted(c, m_dDy);
  // Compares the printed sizes, so a rounding difference too small to show in the file still
  // counts as square.
  if (dx == dy)
    file.Write("cellsize      " + dx + "\n");
  else
    file.Write("dx            " + dx + "\ndy            " + dy + "\n");
  file.Write("nodata_value  -9999\n");
  const std::string value = FixedFormat(m_nValueDecimals, 0, 9) + " ";
  std::string line;
  // This format starts with the northern row, while row 1 of the grid is the southern one.
  for (int32_t r = m_nRows; r >= 1; --r) {
    if (!ReadValues(r)) return false;
    line.clear();
    for (double z : m_Values) line += std::isnan(z) ? std::string("-9999 ") : Formatted(value, z);
    line += '\n';
    file.Write(line);
  }
  return true;
}

bool CGenericGrid::WriteE00(CTextOutput& file) {
  if (!ScanValues()) return false;
  CARCE00Output e00;
  e00.m_pFile = &file;
  e00.SetFileName(m_strPath);
  e00.m_strTitle = m_strTitle;
  // Corners are the outer cell edges, as E00 readers take them.
  e00.m_dXMin = m_dWest - m_dDx / 2;
  e00.m_dYMin = m_dSouth - m_dDy / 2;
  e00.m_dXMax = m_dEast + m_dDx / 2;
  e00.m_dYMax = m_dNorth + m_dDy / 2;
  e00.m_dZMin = m_dLowest;
  e00.m_dZMax = m_dHighest;
  // Rounds and then clamps, because scaling can leave the 32-bit range: a stored 2000000000 at
  // scale -10 becomes 20000000000 and is written as 2147483647.
  auto toInt = [](double v) {
    return static_cast<int32_t>(std::clamp(std::llround(v), -2147483646LL, 2147483647LL));
  };
  e00.m_nZMin = toInt(m_dLowest);
  e00.m_nZMax = toInt(m_dHighest);
  // A positive scale divides and can leave fractions, so such a grid is written as real although
  // its stored type is an integer. A negative scale keeps whole numbers whole.
  const bool integerGrid = IsIntegerType(m_nDataType) && m_nValueScale <= 0;

  file.Write("EXP  0 " + m_strPath + "\nGRD  2\n");
  e00.WriteGridHeader(m_nColumns, m_nRows, m_dDx, m_dDy, integerGrid);
  std::vector<int32_t> ints(integerGrid ? static_cast<size_t>(m_nColumns) : 0);
  for (int32_t r = m_nRows; r >= 1; --r) {
    if (!ReadValues(r)) return false;
    if (integerGrid) {
      for (int32_t i = 0; i < m_nColumns; ++i) {
        const double v = m_Values[static_cast<size_t>(i)];
        ints[static_cast<size_t>(i)] = std::isnan(v) ? CARCE00Output::kGridNoData : toInt(v);
      }
      e00.WriteIntegerRow(ints.data(), m_nColumns);
    } else {
      e00.WriteRealRow(m_Values.data(), m_nColumns);
    }
  }
  file.Write("EOG\nLOG  2\n");
  // Keeps the title's first line only; without a line break, find returns npos and substr takes
  // the whole title.
  const std::string log = m_strTitle.substr(0, m_strTitle.find('\n'));
  file.Write((log.empty() ? m_strPath : log) + "\n~\nEOL\nIFO  3\n");
  e00.WriteValueTable();
  e00.WriteBND();
  file.Write("EOI\nEOS\n");
  return true;
}

bool CGenericGrid::Export(const std::string& path, int code) {
  if (!m_pGrid || !m_pGrid->IsGridOpen()) {
    plat::MessageBox("Grid file is not open.");
    return false;
  }
  CFileOutput out;
  if (!out.Begin(path)) {
    plat::MessageBox("Could not open for saving :" + path);
    return false;
  }
  return ExportTo(out, path, code);
}

bool CGenericGrid::ExportTo(CFileOutput& out, const std::string& path, int code) {
  if (!m_pGrid || !m_pGrid->IsGridOpen()) {
    // The caller has already begun this output, so it is abandoned here too, not just after a
    // failed writer.
    out.Abandon();
    plat::MessageBox("Grid file is not open.");
    return false;
  }
  // A path or title set beforehand wins; the DXF and E00 writers put both into the file.
  if (m_strPath.empty()) m_strPath = path;
  if (m_strTitle.empty()) m_strTitle = m_pGrid->GetTitle();
  bool ok = true;
  switch (code) {
    case kXYZ: ok = WriteXYZ(out); break;
    case kSurfer: ok = WriteSurfer(out); break;
    case kDXF: ok = WriteDXF(out); break;
    case kArcInfoASCII: ok = WriteArcInfoASCII(out); break;
    case kE00: ok = WriteE00(out); break;
    default: break;
  }
  // The writer has already shown its message, so none is added here.
  if (!ok) {
    out.Abandon();
    return false;
  }
  if (!out.Commit()) {
    plat::MessageBox("Could not write the file " + path + ".", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  return true;
}
