/*
 * Reads, holds and writes a set of contours. ReadFile picks the reader by format; each record
 * becomes a contour with points and an extent, is appended, and is then registered, which either
 * drops it at the clip window or widens the set's extent and level range. Appending and
 * registering also decide which contour is current, and closing works on that one. Writing goes
 * through an output that takes effect only on commit. File and format failures leave their number
 * in m_nError, which a later success does not reset.
 */
#include "terrain/contours/mapconlist.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/saturate.h"
#include "foundation/files/textutil.h"
#include "mapdata/formats/textoutput.h"
#include "platform/messagebox.h"
#include "terrain/contours/qvcontour.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <limits>

namespace {

// Plain comparisons also work for negative char values, for which std::isspace is undefined.
bool IsTrailingSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimRight(std::string s) {
  while (!s.empty() && IsTrailingSpace(s.back())) s.pop_back();
  return s;
}

// The single-precision 0.0049 widened to double, as the suite's writer adds it.
const double kPointBias = static_cast<double>(0.0049f);

}  // namespace

CMapConList::CMapConList() = default;
CMapConList::~CMapConList() = default;

// The limits start reversed, low sides high and high sides low, so that the first registered
// contour replaces all four.
void CMapConList::ResetExtent() {
  m_nWest = m_nSouth = kEmptyLow;
  m_nEast = m_nNorth = kEmptyHigh;
}

void CMapConList::Clear() {
  m_FileList.clear();
  m_Contours.clear();
  // The pointer refers to a contour the list owned, so it must not outlive the clearing.
  m_pCurrent = nullptr;
  m_strTitle.clear();
  m_nOriginEasting = m_nOriginNorthing = 0;
  ResetExtent();
  ResetLevelRange();
  m_GenReader.Reset();
}

const char* CMapConList::DataTypeName(int32_t dataType) {
  switch (dataType) {
    case dtHeight:
      return "Height";
    case dtRoughness:
      return "Roughness";
    case dtFeature:
      return "Feature";
    case dtBoundary:
      return "Boundary";
    default:
      return "Unknown";
  }
}

const char* CMapConList::ContourTypeName(int32_t contourType) {
  switch (contourType) {
    case ctNormal:
      return "normal";
    case ctStepped:
      return "stepped";
    case ctRegion:
      return "region";
    case ctPolyline:
      return "polyline";
    case ctPoint:
      return "point";
    default:
      return "";
  }
}

std::string CMapConList::OutputTitle() const {
  std::string title = TrimRight(m_strTitle);
  // A generated title read back from a file, such as "Height data type with normal contour type",
  // holds both phrases and is built afresh, so it follows the present types.
  size_t a = title.find("data type with", 1);
  size_t b = title.find("contour type", 1);
  if (title.empty() || (a != std::string::npos && b != std::string::npos)) {
    title = std::string(DataTypeName(m_nDataType)) + " data type with " +
            ContourTypeName(m_nContourType) + " contour type";
  }
  return title;
}

void CMapConList::TrimTitle() { m_strTitle = TrimRight(m_strTitle); }

// The returned pointer survives later growth of the list, because growth moves the owning pointers
// and not the contours.
CMapContour* CMapConList::AddContour(std::unique_ptr<CMapContour> contour) {
  m_Contours.push_back(std::move(contour));
  m_pCurrent = m_Contours.back().get();
  return m_pCurrent;
}

// Two separate tests, not an else: from the empty range 1e20 to -1e20 the first value has to set
// both ends. A NaN fails both and changes nothing.
void CMapConList::WidenLevels(double value) {
  if (value < m_dLowLevel) m_dLowLevel = value;
  if (value > m_dHighLevel) m_dHighLevel = value;
}

bool CMapConList::OutputName(const std::string& fileName, int32_t sourceFile, std::string& name) {
  if (!fileName.empty()) {
    name = fileName;
    return true;
  }
  size_t i = sourceFile < 1 ? 0 : static_cast<size_t>(sourceFile - 1);
  if (i >= m_FileList.size() || m_FileList[i].empty()) {
    m_nError = errNoFileName;
    return false;
  }
  name = m_FileList[i];
  return true;
}

int32_t CMapConList::WriteFile(const std::string& fileName, int32_t format, int32_t sourceFile) {
  if (format != fmtOwn) {
    m_nError = errFormat;
    return 0;
  }
  std::string name;
  if (!OutputName(fileName, sourceFile, name)) return 0;
  if (m_Contours.empty()) {
    m_nError = errNothingToWrite;
    return 0;
  }
  // Compared in upper case; the file itself is written with the name as given.
  std::string upper = name;
  MakeUpper(upper);
  // Tests the last three letters, not the extension, so "roadmap" is refused as well. The message
  // is the only report here; m_nError keeps its earlier value.
  if (upper.size() >= 3 && upper.compare(upper.size() - 3, 3, "MAP") == 0) {
    plat::MessageBox("Incorrect MAP output - contact Kelmor");
    return 0;
  }
  CFileOutput out;
  if (!out.Begin(name)) {
    // Falls back to the generic cause when the output gives no positive one, since GetErrorText
    // takes numbers below 1 as no error.
    m_nError = out.Cause() > 0 ? out.Cause() : plat::CauseGeneric;
    return 0;
  }
  TrimTitle();
  WriteContourFile(out, sourceFile);
  // WriteContourFile returns 1 regardless, so a failed print shows up only here.
  if (!out.Commit()) {
    m_nError = out.Cause() > 0 ? out.Cause() : plat::CauseGeneric;
    return 0;
  }
  return 1;
}

int32_t CMapConList::WriteContourFile(CTextOutput& file, int32_t sourceFile) {
  file.Printf("%s\n", OutputTitle().c_str());
  file.Write("02DATATYPE   CONTYPE    DEFVAL   DEFTYPE\n");
  file.Printf("%10d %9d %9.4f %9d\n", m_nDataType, m_nContourType, m_dDefaultValue, m_nDefaultType);
  file.Write("      WEST     SOUTH      EAST     NORTH\n");
  // This is the extent of the whole set, even when only one source file's contours are written.
  file.Printf("%10d %9d %9d %9d\n", m_nWest, m_nSouth, m_nEast, m_nNorth);
  file.Write("    WEORIG    SNORIG\n");
  file.Printf("%10d %9d\n", m_nOriginEasting, m_nOriginNorthing);
  for (const auto& c : m_Contours) {
    if (sourceFile >= 1 && c->m_nSourceFile != sourceFile) continue;
    // The count written comes from the arrays and not from m_nPoints, so it matches the point
    // lines that follow.
    size_t n = std::min(c->m_Eastings.size(), c->m_Northings.size());
    // High part 12 and low part 345 give 120345. The product is formed in 64 bits because a high
    // part above 214748 would overflow 32.
    int64_t code = static_cast<int64_t>(c->m_nFeatureHigh) * 10000 + c->m_nFeatureLow;
    file.Printf("%10zu %9.4f %9.4f %9.4f %9.4f %" PRId64 " %d %d %d %d\n", n, c->m_dValue,
                c->m_dValue2, c->m_dValue3, c->m_dValue4, code, c->m_nAttribute1, c->m_nAttribute2,
                c->m_nAttribute3, c->m_nAttribute4);
    // Points are written relative to the origin. The bias leaves a value of two decimals unchanged
    // (1234.57 becomes 1234.5749 and prints as 1234.57) but lifts 1234.561 to 1234.57.
    for (size_t i = 0; i < n; ++i)
      file.Printf("%12.2f %11.2f\n", c->m_Eastings[i] - m_nOriginEasting + kPointBias,
                  c->m_Northings[i] - m_nOriginNorthing + kPointBias);
  }
  return 1;
}

int32_t CMapConList::ReadFile(const std::string& fileName, int32_t format, bool append,
                              int32_t lowestFreeType, int32_t highestFreeType) {
  if (format != fmtOwn && format != fmtGeneric) {
    m_nError = errFormat;
    return -1;
  }
  // Appending to an empty set counts as a fresh read and clears as well.
  if (!(append && !m_Contours.empty())) Clear();
  // Added before reading because the readers take the list's size as the 1-based source number of
  // their contours.
  m_FileList.push_back(fileName);
  // Clear keeps both types, so these are earlier settings. A fresh read of the own format replaces
  // them from the file's header; the generic reader leaves them alone.
  if (m_nContourType <= 0 || (append && m_nDataType <= 0)) {
    if (plat::MessageBox("Data and/or contour type not set.  Continue?", {}, plat::Buttons::YesNo,
                         plat::Icon::Question) != plat::IdYes)
      return -1;
  }
  std::ifstream in;
  if (int32_t cause = OpenTextForRead(fileName, in)) {
    m_nError = cause;
    return -1;
  }
  m_nFormat = format;
  if (format == fmtOwn) return ReadContourFile(in, append, lowestFreeType, highestFreeType);
  return ReadGenericContourFile(in);
}

int32_t CMapConList::ReadContourFile(std::istream& file, bool append, int32_t lowestFreeType,
                                     int32_t highestFreeType) {
  CQVContour reader;
  if (m_Transform.on) reader.m_Transform = m_Transform;
  if (int32_t r = reader.ReadHeader(file)) {
    m_nError = r;
    return -1;
  }
  m_nFileVersion = reader.m_nVersion;
  if (append && !m_Contours.empty()) {
    // A negative lowest type, or a file type inside the free range, skips both checks. With a
    // range of 3 to 4, a feature file may join a height set, but a roughness file fails with
    // 15204.
    if (lowestFreeType >= 0 &&
        (reader.m_nDataType < lowestFreeType || reader.m_nDataType > highestFreeType)) {
      if (reader.m_nDataType != m_nDataType) {
        m_nError = errDataType;
        return -1;
      }
      if (reader.m_nContourType != m_nContourType) {
        m_nError = errContourType;
        return -1;
      }
    }
    if (reader.m_dDefaultValue != m_dDefaultValue)
      plat::MessageBox(
          "The default value is different in the file being appended.\nThe value in the "
          "original will be used.");
    // Title, types, default value and origin stay the set's own; only the extent is merged.
    m_nWest = std::min(m_nWest, reader.m_nWest);
    m_nSouth = std::min(m_nSouth, reader.m_nSouth);
    m_nEast = std::max(m_nEast, reader.m_nEast);
    m_nNorth = std::max(m_nNorth, reader.m_nNorth);
  } else {
    m_strTitle = reader.m_strTitle;
    m_nDataType = reader.m_nDataType;
    m_nContourType = reader.m_nContourType;
    m_dDefaultValue = reader.m_dDefaultValue;
    m_nDefaultType = reader.m_nDefaultType;
    // The header's extent is the starting point and registering only widens it, so contours
    // dropped by the clip window do not shrink it.
    m_nWest = reader.m_nWest;
    m_nSouth = reader.m_nSouth;
    m_nEast = reader.m_nEast;
    m_nNorth = reader.m_nNorth;
    m_nOriginEasting = reader.m_nOriginEasting;
    m_nOriginNorthing = reader.m_nOriginNorthing;
  }
  const int32_t source = static_cast<int32_t>(m_FileList.size());
  // Points are relative to the origin of the file being read, which for an appended
  // file need not be the set's.
  const double originE = reader.m_nOriginEasting - (m_Transform.on ? m_Transform.xOffset : 0.0);
  // With an origin of 300000 and an offset of 500, each northing gets 299500 added.
  const double originN = reader.m_nOriginNorthing - (m_Transform.on ? m_Transform.yOffset : 0.0);
  while (reader.m_nReady) {
    int32_t count = 0;
    double value = 0.0, value2 = 0.0;
    // On an error the contours appended so far stay in the set, although -1 is returned.
    if (int32_t e = reader.ReadRecordHeader(file, count, value, value2)) {
      m_nError = e;
      return -1;
    }
    // A count below 1 ends the list normally.
    if (count < 1) break;
    auto contour = std::make_unique<CMapContour>(value, count);
    contour->m_nContourType = m_nContourType;
    contour->m_dValue2 = value2;
    contour->m_nSourceFile = source;
    contour->m_dValue5 = reader.GetColumn(6);
    int first;
    // Columns count from 1, starting with the point count. From version 2 the code and four
    // attributes fill columns 6 to 10, as WriteContourFile lays them out; older records start them
    // at 3, or at 4 for a stepped record of eight numbers.
    if (m_nFileVersion >= 2) {
      contour->m_dValue3 = reader.GetColumn(4);
      contour->m_dValue4 = reader.GetColumn(5);
      first = 6;
    } else {
      first = (m_nContourType == ctStepped && reader.m_nNumbersRead == 8) ? 4 : 3;
    }
    int32_t col[5];
    for (int i = 0; i < 5; ++i) col[i] = RoundToInt32(reader.GetColumn(first + i));
    if (m_nDataType == dtFeature) {
      contour->m_nFeatureHigh = col[0] / 10000;
      contour->m_nFeatureLow = col[0] % 10000;
    }
    // Code 30000 has low part 0, so its attributes are read; code 30012 keeps the defaults from
    // Init. Data other than features always get here with 0.
    if (contour->m_nFeatureLow == 0) {
      contour->m_nAttribute1 = col[1];
      contour->m_nAttribute2 = col[2];
      contour->m_nAttribute4 = col[4];
      contour->m_nAttribute3 = (col[1] == 0 && col[3] == 0) ? 1 : col[3];
    }
    if (!reader.ReadPoints(file, count, contour->m_Eastings, contour->m_Northings)) {
      m_nError = errEndOfFile;
      return -1;
    }
    for (double& e : contour->m_Eastings) e += originE;
    for (double& n : contour->m_Northings) n += originN;
    // Calculated after the origin is added, since the clip window and the set's extent are
    // compared with absolute coordinates.
    contour->CalcExtents();
    CMapContour* c = AddContour(std::move(contour));
    // Registering must come first: on 0 the contour has been deleted and c must not be read.
    // Closing repeats an existing point, so the extent stays right.
    if (RegisterContour(value, value2, m_Contours.size() - 1) &&
        (m_nContourType == ctRegion || c->m_nFeatureLow >= 100 || c->m_nAttribute1 > 0))
      CloseContour();
  }
  return GetCount();
}

// Covers the two levels and the points, not values 3 to 5 or the heights. An empty set gives true.
bool CMapConList::AllFinite() const {
  auto finite = [](double v) { return std::isfinite(v); };
  for (const auto& c : m_Contours) {
    if (!std::isfinite(c->m_dValue) || !std::isfinite(c->m_dValue2) ||
        !std::all_of(c->m_Eastings.begin(), c->m_Eastings.end(), finite) ||
        !std::all_of(c->m_Northings.begin(), c->m_Northings.end(), finite))
      return false;
  }
  return true;
}

int32_t CMapConList::ReadGenericContourFile(std::istream& file) {
  // This reader is a member and keeps its state between reads until Clear resets it, unlike the
  // local reader of the own format.
  if (m_Transform.on) m_GenReader.m_Transform = m_Transform;
  if (int32_t r = m_GenReader.ReadHeader(file)) {
    m_nError = r;
    return -1;
  }
  m_strTitle = m_GenReader.m_strTitle;
  const int32_t source = static_cast<int32_t>(m_FileList.size());
  while (m_GenReader.m_nReady) {
    int32_t count = 0;
    double value = 0.0, value2 = 0.0;
    if (int32_t e = m_GenReader.ReadRecordHeader(file, count, value, value2)) {
      m_nError = e;
      return -1;
    }
    if (count < 1) break;
    auto contour = std::make_unique<CMapContour>(value, count);
    // Without a second level the value is zeroed, matching what the constructor stored.
    if (m_nContourType == ctNormal) {
      value2 = 0.0;
    } else {
      contour->m_nContourType = m_nContourType;
      contour->m_dValue2 = value2;
    }
    contour->m_nSourceFile = source;
    if (!m_GenReader.ReadPoints(file, count, contour->m_Eastings, contour->m_Northings)) {
      m_nError = errEndOfFile;
      return -1;
    }
    contour->CalcExtents();
    AddContour(std::move(contour));
    RegisterContour(value, value2, m_Contours.size() - 1);
  }
  return GetCount();
}

void CMapConList::WidenExtent(const CMapContour& c) {
  // Whole metres that hold every point: below zero, truncation would cut the westernmost
  // and southernmost points off.
  if (c.m_dMaxEasting > m_nEast) m_nEast = FloorToInt32(c.m_dMaxEasting + 0.999);
  if (c.m_dMinEasting < m_nWest) m_nWest = FloorToInt32(c.m_dMinEasting);
  if (c.m_dMaxNorthing > m_nNorth) m_nNorth = FloorToInt32(c.m_dMaxNorthing + 0.999);
  if (c.m_dMinNorthing < m_nSouth) m_nSouth = FloorToInt32(c.m_dMinNorthing);
}

int32_t CMapConList::RegisterContour(double value, double secondValue, size_t position) {
  if (position >= m_Contours.size()) return 0;
  CMapContour* c = m_Contours[position].get();
  m_pCurrent = c;
  // Compares bounding boxes only, so a contour that touches or overlaps the window is kept whole.
  // With an east limit of 1000, a minimum easting of 1000 stays and 1000.5 goes.
  if (m_nClip && (c->m_dMinEasting > m_nClipEast || c->m_dMaxEasting < m_nClipWest ||
                  c->m_dMinNorthing > m_nClipNorth || c->m_dMaxNorthing < m_nClipSouth)) {
    // Deletes the contour and moves later ones down a position, so pointers to it and stored
    // positions after it no longer hold.
    m_Contours.erase(m_Contours.begin() + static_cast<std::ptrdiff_t>(position));
    m_pCurrent = nullptr;
    return 0;
  }
  WidenExtent(*c);
  // A normal contour's second value is usually an unused 0, which would stretch a range of 50 to
  // 80 down to 0.
  if (m_nContourType != ctNormal) WidenLevels(secondValue);
  WidenLevels(value);
  return 1;
}

// Does nothing after a clipped contour, when no contour is current. The ends are compared exactly,
// so four distinct corners become five points, while a single point already counts as closed.
void CMapConList::CloseContour() {
  CMapContour* c = m_pCurrent;
  if (!c || c->m_Eastings.empty() || c->m_Northings.empty()) return;
  if (c->m_Eastings.front() == c->m_Eastings.back() &&
      c->m_Northings.front() == c->m_Northings.back())
    return;
  c->m_Eastings.push_back(c->m_Eastings.front());
  c->m_Northings.push_back(c->m_Northings.front());
  // Heights grow only when present, to stay in step with the points.
  if (!c->m_Heights.empty()) c->m_Heights.push_back(c->m_Heights.front());
  c->m_nPoints = static_cast<int32_t>(c->m_Eastings.size());
}

void CMapConList::SetDefaultValue(double value) {
  if (m_nDataType == dtHeight && value < 0.0)
    value = 0.0;
  else if (m_nDataType == dtRoughness && value < 0.0001)
    value = 0.0001;
  m_dDefaultValue = value;
}

std::string CMapConList::GetErrorText() const {
  if (m_nError < 1) return "There is no error in contour data";
  return GetErrorNumberText(m_nError, "", "CMapConList");
}
