#include "terrain/contours/qvcontour.h"

#include "foundation/files/fieldkind.h"
#include "foundation/files/saturate.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The file version of line 2: its first three characters when the first two are digits.
int32_t VersionOf(const std::string& line) {
  // Two leading digits are required: "03 a" gives 3, while "3" or "3.1" gives 0 and so counts as
  // an old file.
  if (line.size() >= 2 && std::isdigit(static_cast<unsigned char>(line[0])) &&
      std::isdigit(static_cast<unsigned char>(line[1])))
    return std::atoi(line.substr(0, 3).c_str());
  return 0;
}

}  // namespace

CQVContour::CQVContour() = default;
CQVContour::~CQVContour() = default;

int32_t CQVContour::ReadHeader(std::istream& file) {
  Reset();
  m_nHeaderLines = 7;
  m_nTitleLine = 1;
  m_nRecordHeaderLines = 1;
  m_nValueLine = 1;
  m_nColumns = 20;
  m_nCountColumn = 0;
  m_nValueColumn = 2;
  m_nValue2Column = 3;
  m_strMarker = "-1";
  m_nMarkerFlag = 1;

  // Version 2 and later are written in counted records only: a first count of -1 there
  // ends the records, where the older marker form would take every later line for a point
  // of one contour.
  std::string line;
  int32_t version = 0;
  if (qvfmt::ReadTextLine(file, line) && qvfmt::ReadTextLine(file, line)) version = VersionOf(line);
  Rewind(file);
  // A version of 2 or more takes the errNotMarked path without counting, as if the count had found
  // no markers.
  int32_t r = version >= 2 ? int32_t{errNotMarked} : CountTerminatedRecords(file);
  if (r == errNotMarked) {
    // In the counted form the point count has its own column and no marker text applies.
    m_nCountColumn = 1;
    m_strMarker.clear();
    m_nMarkerFlag = 0;
  } else if (r != 0) {
    return r;
  }

  if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
  m_strTitle = line;

  if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
  m_nVersion = VersionOf(line);

  if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
  long dataType = 0, contourType = 0, defaultType = 0;
  double defaultValue = 0.0;
  // sscanf stops at the first field it cannot convert and the rest keep 0, so an empty line fails
  // the data type check below.
  std::sscanf(line.c_str(), "%ld %ld %lf %ld", &dataType, &contourType, &defaultValue,
              &defaultType);
  m_nDataType = qvfmt::ClampToInt32(dataType);
  m_nContourType = qvfmt::ClampToInt32(contourType);
  if (!qvfile::FieldHolds(qvfile::FieldKind::factor, defaultValue)) return errBadNumber;
  m_dDefaultValue = defaultValue;
  m_nDefaultType = qvfmt::ClampToInt32(defaultType);
  if (m_nDataType < 1 || m_nDataType > 5) return errDataType;
  if (m_nContourType < 1 || m_nContourType > 5) return errContourType;

  if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
  if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
  double west = 0, south = 0, east = 0, north = 0;
  std::sscanf(line.c_str(), "%lf %lf %lf %lf", &west, &south, &east, &north);
  // An extent no map reaches would be clamped into one that looks real.
  using qvfile::FieldHolds, qvfile::FieldKind;
  if (!FieldHolds(FieldKind::metres, west) || !FieldHolds(FieldKind::metres, south) ||
      !FieldHolds(FieldKind::metres, east) || !FieldHolds(FieldKind::metres, north))
    return errBadNumber;
  m_nWest = RoundToInt32(west);
  m_nSouth = RoundToInt32(south);
  m_nEast = RoundToInt32(east);
  m_nNorth = RoundToInt32(north);

  if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
  if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
  double originE = 0, originN = 0;
  std::sscanf(line.c_str(), "%lf %lf", &originE, &originN);
  if (!FieldHolds(FieldKind::metres, originE) || !FieldHolds(FieldKind::metres, originN))
    return errBadNumber;
  m_nOriginEasting = RoundToInt32(originE);
  m_nOriginNorthing = RoundToInt32(originN);

  // The transform works on metres that are already rounded, and its results are rounded a second
  // time.
  if (m_Transform.on) {
    m_nWest = qvfmt::RoundX(m_Transform, m_nWest);
    m_nEast = qvfmt::RoundX(m_Transform, m_nEast);
    m_nOriginEasting = qvfmt::RoundX(m_Transform, m_nOriginEasting);
    m_nSouth = qvfmt::RoundY(m_Transform, m_nSouth);
    m_nNorth = qvfmt::RoundY(m_Transform, m_nNorth);
    m_nOriginNorthing = qvfmt::RoundY(m_Transform, m_nOriginNorthing);
  }
  // Set as the last step, so no error return above sets it.
  m_nReady = 1;
  return 0;
}
