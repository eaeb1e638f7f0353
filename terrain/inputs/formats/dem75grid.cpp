/*
 * Takes a USGS DEM in two passes over the same stream. ReadHeader reads record A, has ScanProfiles
 * run through the profiles for their extent, checks that extent, spacing and profile count agree,
 * and sets m_active last. ReadData then rewinds and has ReadProfile decode one profile at a time
 * into m_Profile, which it copies to one column of the rows. ReadHeader must succeed first, since
 * ReadData works from its counts, south edge and multiplier.
 */
#include "terrain/inputs/formats/dem75grid.h"

#include "platform/messagebox.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/demblocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
constexpr int32_t errFeet = 15274, errDemResolution = 15275, errDemProfileRows = 15277,
                  errDemProfileOrder = 15278, errBeyondNorth = 15279;
// A profile's first block gives 144 characters to its header, which leaves room for 146 elevations
// of six characters; a further block holds 170. ReadProfile steps through the blocks by the same
// layout, so the two must change together.
constexpr int32_t kFirstValues = 146, kMoreValues = 170;

// The further blocks of a profile of m elevations.
int64_t FurtherBlocks(int64_t m) {
  // Rounds up: 146 elevations need no further block, 147 to 316 need one and 317 need two.
  return m <= kFirstValues ? 0 : (m - kFirstValues + kMoreValues - 1) / kMoreValues;
}
}  // namespace

int32_t CDEM75Grid::ReadRecordA(std::istream& file, std::string& block) {
  if (!qvdem::ReadBlock(file, block)) return qvgrid::errEndOfFile;
  // Starts at 150 so that the title text at the front, which ReadHeader copies, keeps its letters
  // D.
  qvdem::ReplaceExponents(block, 150);
  return 0;
}

int32_t CDEM75Grid::ReadHeader(std::istream* file) {
  ResetBase();
  m_nSpacing = m_nMultiplier = m_nGroundUnits = m_nElevationUnits = m_nProfiles = 0;
  m_dMultiplier = 1;
  m_Profile.clear();
  if (!file) return Fail(qvgrid::errNoFile);
  std::string a;
  if (const int32_t e = ReadRecordA(*file, a)) return Fail(e);
  long ground = 0, elevation = 0, profileRows = 0, profileColumns = 0;
  std::sscanf(qvdem::Field(a, 528, 12).c_str(), "%ld %ld", &ground, &elevation);
  m_nGroundUnits = static_cast<int32_t>(ground);
  m_nElevationUnits = static_cast<int32_t>(elevation);
  if (m_nGroundUnits == 1 &&
      !qvgrid::AskYes(std::string("The DEM data east and north coordinates are specified as feet.\n") +
                      "You can continue and/or attempt to transform to a metric grid system." +
                      "\n\nDo you wish to continue?"))
    return Fail(errFeet);
  m_dEastRes = qvdem::FieldDouble(a, 816, 12);
  m_dNorthRes = qvdem::FieldDouble(a, 828, 12);
  m_dVerticalRes = qvdem::FieldDouble(a, 840, 12);
  m_nSpacing = qvgrid::Round(m_dEastRes);
  // Elevations are stored as multiples of this resolution: at 0.1 a stored 1234 becomes 123 in
  // ReadProfile. Near 1 the flag stays 0 and values pass through unscaled.
  if (std::fabs(m_dVerticalRes - 1.0) > 0.001) {
    m_dMultiplier = m_dVerticalRes;
    m_nMultiplier = 1;
  }
  std::sscanf(qvdem::Field(a, 852, 12).c_str(), "%ld %ld", &profileRows, &profileColumns);
  if (profileRows != 1) return Fail(errDemProfileRows);
  // Bounded here because the count drives the loop in ScanProfiles.
  if (profileColumns < 0 || profileColumns > qvgrid::kMaxPointsPerSide)
    return Fail(qvgrid::CheckGridSize(profileColumns, 0) ? qvgrid::errTooLarge : qvgrid::errTooFewNodes);
  m_nProfiles = static_cast<int32_t>(profileColumns);
  if (m_strTitle.empty()) m_strTitle = "DEM 7.5 MINUTE DATA FOR " + a.substr(0, 40);

  int64_t count = 0;
  // The extent comes from the profiles, not from record A, so the scan has to precede the summary
  // and the checks below.
  if (const int32_t e = ScanProfiles(*file, count)) return Fail(e);
  if (count == 0) return Fail(qvgrid::errNoPoints);

  std::string summary = qvgrid::Printf(
      "%s%15.6lf%s%15.6lf%s%10.6lf%s\n%s%15.6lf%s%15.6lf%s%10.6lf%s\n%s%.3lf%s\n", "West  = ",
      m_dWest, "m,   East  = ", m_dEast, "m,   grid spacing = ", m_dEastRes, "m", "South = ",
      m_dSouth, "m,   North = ", m_dNorth, "m,   grid spacing = ", m_dNorthRes, "m",
      "with a height resolution of ", m_dVerticalRes, "m");
  // m_nSpacing is the east resolution rounded to whole metres, so 30.0 both ways passes quietly
  // while 28.5, or a north resolution that differs from the east one, brings up the question.
  if (std::fabs(m_dEastRes - m_nSpacing) > 1e-6 || std::fabs(m_dNorthRes - m_nSpacing) > 1e-6) {
    summary += "\nNormally the USGS grid is exactly 30m or 10m and 1 or 0.1 height resolution.";
    summary += "\n\nDo you wish to continue?";
    if (!qvgrid::AskYes(summary)) return Fail(errDemResolution);
  } else {
    qvgrid::Inform(summary);
  }
  // The counts below divide by both resolutions and the extents by the spacing.
  if (m_dEastRes <= 0 || m_dNorthRes <= 0 || m_nSpacing <= 0) return Fail(errDemResolution);

  const double qx = (m_dEast - m_dWest) / m_dEastRes + 1, qy = (m_dNorth - m_dSouth) / m_dNorthRes + 1;
  // Written as a negated "less than" so that a NaN fails too; the limit also keeps the rounded
  // counts within int32.
  if (!(std::fabs(qx) < 1e9) || !(std::fabs(qy) < 1e9)) return Fail(errDemResolution);
  const int64_t columns = qvgrid::Round(qx), rows = qvgrid::Round(qy);
  // An extent of 10020 at 30 gives 335 columns; one of 10000 gives 334.33 and is refused.
  if (std::fabs(qx - static_cast<double>(columns)) > 0.001) {
    plat::MessageBox("The grid spacing does not divide exactly into the East / West distance.", {},
                     plat::Buttons::Ok, plat::Icon::Exclamation);
    return Fail(errDemResolution);
  }
  if (std::fabs(qy - static_cast<double>(rows)) > 0.001) {
    plat::MessageBox("The grid spacing does not divide exactly into the North / South distance.",
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return Fail(errDemResolution);
  }
  // ReadData stores the profiles in file order as columns 0, 1, 2 and so on, so there must be
  // exactly one for each column.
  if (columns != m_nProfiles) {
    plat::MessageBox(
        "The number of columns in the header does not agree with\nthat calculated from North / "
        "South distance and grid spacing.",
        {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return Fail(errDemResolution);
  }
  if (count == 1 || columns < 2 || rows < 2) return Fail(qvgrid::errTooFewNodes);
  if (const int32_t e = qvgrid::CheckGridSize(columns, rows)) return Fail(e);
  m_nColumns = static_cast<int32_t>(columns);
  m_nRows = static_cast<int32_t>(rows);
  m_nWest = m_nOriginEast = qvgrid::Round(m_dWest);
  m_nSouth = m_nOriginNorth = qvgrid::Round(m_dSouth);
  // East and north are rebuilt from the counts and the whole-metre spacing, so the extent always
  // fits the grid.
  m_nEast = SaturateToInt32(static_cast<double>(m_nWest) + static_cast<double>(m_nColumns - 1) * m_nSpacing);
  m_nNorth = SaturateToInt32(static_cast<double>(m_nSouth) + static_cast<double>(m_nRows - 1) * m_nSpacing);
  // Only the extent is transformed; the origin keeps the file's own coordinates.
  if (m_Transform.m_nFlag) {
    m_nWest = m_Transform.East(m_nWest, false);
    m_nSouth = m_Transform.North(m_nSouth, false);
    m_nEast = m_Transform.East(m_nEast, true);
    m_nNorth = m_Transform.North(m_nNorth, true);
  }
  m_Profile.assign(static_cast<size_t>(m_nRows), -1);
  m_active = 1;
  return 0;
}

// Reads just the header of each profile and widens the extent by it, starting from an inverted
// extent that the first profile replaces. It needs m_nProfiles and both horizontal resolutions
// from record A.
int32_t CDEM75Grid::ScanProfiles(std::istream& file, int64_t& count) {
  m_dWest = m_dSouth = 1e40;
  m_dEast = m_dNorth = -1e40;
  std::string block;
  for (int32_t i = 1; i <= m_nProfiles; ++i) {
    if (!qvdem::ReadBlock(file, block)) return qvgrid::errEndOfFile;
    qvdem::ReplaceExponents(block, 0);
    // Profiles must be numbered 1, 2, 3 and so on, because their position in the file later
    // decides their column.
    if (qvdem::FieldLong(block, 6, 6) != i) return errDemProfileOrder;
    const int64_t m = qvdem::FieldLong(block, 12, 6);
    const int64_t n = qvdem::FieldLong(block, 18, 6);
    if (m < 0 || m > qvgrid::kMaxPointsPerSide) return qvgrid::CheckGridSize(0, m ? m : 0) ? qvgrid::errTooLarge : qvgrid::errTooFewNodes;
    count += m;
    const double e = qvdem::FieldDouble(block, 24, 24), nn = qvdem::FieldDouble(block, 48, 24);
    m_dWest = std::min(m_dWest, e);
    m_dEast = std::max(m_dEast, e + static_cast<double>(n - 1) * m_dEastRes);
    m_dSouth = std::min(m_dSouth, nn);
    m_dNorth = std::max(m_dNorth, nn + static_cast<double>(m - 1) * m_dNorthRes);
    // The remaining elevations are passed over unread, which leaves the stream at the next
    // profile's first block.
    for (int64_t k = FurtherBlocks(m); k > 0; --k)
      if (!qvdem::ReadBlock(file, block)) return qvgrid::errEndOfFile;
  }
  return 0;
}

int32_t CDEM75Grid::ReadProfile(std::istream& file, int64_t& count) {
  // A profile may start above the south edge or end below the north one; the rows it doesn't reach
  // keep -1.
  std::fill(m_Profile.begin(), m_Profile.end(), static_cast<int16_t>(-1));
  std::string block;
  if (!qvdem::ReadBlock(file, block)) return qvgrid::errEndOfFile;
  qvdem::ReplaceExponents(block, 0);
  const int64_t m = std::max(0, qvdem::FieldLong(block, 12, 6));
  count += m;
  const double northing = qvdem::FieldDouble(block, 48, 24);
  // The profile's own start sets its first row: 90 m above the south edge at a resolution of 30 is
  // row 3.
  const int64_t row = qvgrid::Round((northing - m_dSouth) / m_dNorthRes);
  // Tested before anything is stored, as m_Profile has exactly m_nRows entries; a start below the
  // south edge gives the same error.
  if (row < 0 || row + m > m_nRows) return errBeyondNorth;
  size_t offset = 144;
  for (int64_t k = 0; k < m; ++k) {
    // After 146 values the offset is 144 + 146 x 6 = 1020, so the next value comes from the start
    // of a new block.
    if (offset > 1019) {
      if (!qvdem::ReadBlock(file, block)) return qvgrid::errEndOfFile;
      offset = 0;
    }
    const int16_t v = qvdem::FieldShort(block, offset);
    offset += 6;
    // Scaling can leave the int16 range, so the result is clamped: 20000 at a resolution of 2 is
    // held at 32767.
    m_Profile[static_cast<size_t>(row + k)] =
        m_nMultiplier ? static_cast<int16_t>(std::clamp(qvgrid::Round(v * m_dMultiplier), -32768, 32767)) : v;
  }
  return 0;
}

int32_t CDEM75Grid::ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file) return 0;
  qvgrid::Rewind(*file);
  std::string a;
  // Record A is read again only to move the stream to the first profile.
  if (const int32_t e = ReadRecordA(*file, a)) return Fail(e);
  int64_t count = 0;
  for (int32_t c = 0; c < m_nColumns; ++c) {
    if (const int32_t e = ReadProfile(*file, count)) return Fail(e);
    for (int32_t r = 0; r < m_nRows; ++r) {
      const double v = m_Profile[static_cast<size_t>(r)];
      // Negative values, among them the -1 of an empty node, skip both the unit conversion and the
      // transformation.
      if (v < 0) {
        rows.Set(r, c, static_cast<int32_t>(v));
        continue;
      }
      // Feet become metres before the transformation sees the height: 1000 becomes 304.8.
      const double metres = m_nElevationUnits == 1 ? v * 0.3048 : v;
      rows.Set(r, c, m_Transform.Value(metres));
    }
  }
  countOut = SaturateToInt32(static_cast<double>(count));
  return 0;
}
