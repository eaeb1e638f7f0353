/*
 * Turns a block of heights on a latitude and longitude mesh into rows of a UTM grid. ReadHeader
 * takes the corners and the marks of the records present, asks the user and lays out the target
 * grid. ReadData goes on from the next line, fills m_Profiles from the records and samples it in
 * the zone that the header left in m_nZone.
 */
#include "terrain/inputs/formats/memgrid.h"

#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/projection/utm.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int32_t errMemRows = 15291, errMemColumns = 15292, errMemRecord = 15293;
constexpr size_t kMemLine = 1012;

struct DMS {
  long d = 0, m = 0, s = 0;
  // 135 degrees 30 minutes 15 seconds gives 486000 + 1800 + 15 = 487815.
  double Seconds() const { return d * 3600.0 + m * 60.0 + s; }
};

DMS ReadDMS(const std::string& line, size_t offset) {
  DMS v;
  if (offset < line.size()) std::sscanf(line.substr(offset, 7).c_str(), "%3ld%2ld%2ld", &v.d, &v.m, &v.s);
  return v;
}

long Number(const std::string& line, size_t offset, size_t width) {
  return offset < line.size() ? std::strtol(line.substr(offset, width).c_str(), nullptr, 10) : 0;
}
}  // namespace

int32_t CMEMGrid::ReadHeader(std::istream* file) {
  ResetGeo();
  m_strPresent.clear();
  if (!file) return Fail(qvgrid::errNoFile);
  std::string line;
  if (!qvgrid::ReadLine(*file, line, kMemLine)) return Fail(qvgrid::errEndOfFile);
  const long columns = Number(line, 23, 3), rows = Number(line, 26, 3);
  if (rows > kPoints) return Fail(errMemRows);
  if (columns != kPoints) return Fail(errMemColumns);
  m_nSpacing = 50;
  m_dMultiplier = 0.1;
  m_nMultiplier = 1;
  m_dLonRes = 2.25;
  m_dLatRes = 1.5;
  const DMS south = ReadDMS(line, 29), west = ReadDMS(line, 36), north = ReadDMS(line, 43),
            east = ReadDMS(line, 50);
  const std::string question = qvgrid::Printf(
      "%s%s\n\n%s%3ld %2ld %2ld%s%3ld %2ld %2ld\n%s%3ld %2ld %2ld%s%3ld %2ld %2ld\n\n%s",
      "The MEM grid resolution is 2.25 seconds by ", "1.5 seconds\n with a height resolution of 0.1m",
      "Longitude from ", west.d, west.m, west.s, " to ", east.d, east.m, east.s, "Latitude from  ",
      south.d, south.m, south.s, " to ", north.d, north.m, north.s, "Do you wish to continue?");
  if (!qvgrid::AskYes(question)) return Fail(-1);
  m_nProfileCount = m_nPointsPerProfile = kPoints;
  // The shift is half a step, 2.25 / 2 and 1.5 / 2. The spans set below are 200 steps: 200 x 2.25
  // = 450 and 200 x 1.5 = 300 seconds.
  m_dGeoWest = west.Seconds() + 1.125;
  m_dGeoEast = east.Seconds() + 1.125;
  m_dGeoSouth = south.Seconds() + 0.75;
  m_dGeoNorth = north.Seconds() + 0.75;
  m_dSampleWest = m_dGeoWest;
  m_dSampleSouth = m_dGeoSouth;
  m_dLonSpan = 450;
  m_dLatSpan = 300;
  m_strPresent = line.size() > 225 ? line.substr(225, kPoints) : std::string();
  // Padded so that ReadBlockRecords can index all 200 marks; those the line does not reach count
  // as not present.
  m_strPresent.resize(kPoints, ' ');
  m_strTitle = "MEM DATA FOR GRID" + line.substr(0, 6);
  CUTM utm;
  utm.SetEllipsoid("BESSEL", 6377397.155, 299.1528128);
  ComputeUtmExtents(utm, "The MEM data will be converted to UTM zone%3ld.", 50);
  LayOutGrid();
  if (const int32_t e = qvgrid::CheckGridCounts(m_nColumns, m_nRows)) return Fail(e);
  // Unlike TransformExtents, which treats the four extents alike, this truncates west and south
  // but adds 0.5 to east and north first.
  if (m_Transform.m_nFlag) {
    m_nWest = m_Transform.East(m_nWest, false);
    m_nSouth = m_Transform.North(m_nSouth, false);
    m_nEast = m_Transform.East(m_nEast, true);
    m_nNorth = m_Transform.North(m_nNorth, true);
  }
  m_active = 1;
  return 0;
}

int32_t CMEMGrid::ReadBlockRecords(std::istream& file, int64_t& count) {
  std::string line;
  for (int32_t r = 1; r <= kPoints; ++r) {
    // Record 1 is the northern one and goes to index 199 of each profile, record 200 to index 0.
    const int32_t k = kPoints - r;  // rows from the south
    // An absent record has no line in the file, so nothing may be read for it; its heights become
    // 0.
    if (m_strPresent[static_cast<size_t>(r - 1)] != '1') {
      for (int32_t p = 0; p < kPoints; ++p) m_Profiles[static_cast<size_t>(p) * kPoints + k] = 0;
      continue;
    }
    if (!qvgrid::ReadLine(file, line, kMemLine)) return qvgrid::errEndOfFile;
    // Stops when marks and records fall out of step, which would put heights in the wrong row.
    if (Number(line, 6, 3) != r) return errMemRecord;
    count += kPoints;
    for (int32_t p = 0; p < kPoints; ++p) {
      const long v = Number(line, 9 + 5 * static_cast<size_t>(p), 5);
      // 1234 tenths become 123.4 and are stored as 123; -9999 is stored as 0, like an absent
      // record.
      m_Profiles[static_cast<size_t>(p) * kPoints + k] =
          v == -9999 ? 0 : static_cast<int16_t>(qvgrid::Round(static_cast<double>(v) * m_dMultiplier));
    }
  }
  return 0;
}

int32_t CMEMGrid::ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file) return 0;
  m_Profiles.assign(static_cast<size_t>(kPoints) * kPoints, 0);
  int64_t count = 0;
  if (const int32_t e = ReadBlockRecords(*file, count)) return Fail(e);
  if (count == 0) return Fail(qvgrid::errNoPoints);
  if (count == 1) return Fail(qvgrid::errTooFewNodes);
  CUTM utm;
  // The same ellipsoid as in ReadHeader, since the extents were computed on it.
  utm.SetEllipsoid("BESSEL", 6377397.155, 299.1528128);
  utm.SetZone(m_nZone);
  SampleRows(utm, rows);
  countOut = SaturateToInt32(static_cast<double>(m_nColumns) * m_nRows);
  return 0;
}
