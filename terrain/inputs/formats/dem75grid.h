#pragma once
// The USGS 7.5-minute DEM: a type A header record, then one type B record per profile (a
// column of elevations from the south), in blocks of 1024 characters. The data must form
// a regular grid in metres; each profile becomes one column of the rows. Coordinates are
// taken as they stand (UTM metres in normal products).
#include "terrain/inputs/formats/gridreader.h"

#include <cstdint>
#include <istream>
#include <vector>

class CGridRows;

class CDEM75Grid : public CGridReaderBase {
 public:
  // Reads record A, scans the profiles and reports the grid. 0 on success; 15243 without a
  // file, 15012 for a missing block, 15274 for No to the feet question, 15275 for No to the
  // resolution question, a resolution that is not positive or a spacing that does not
  // divide the extent, 15277 for profile rows other than 1, 15278 for profiles out of
  // order, 15244 without elevations, 15245 for one elevation or fewer than two columns or
  // rows, 15251 for more than 25000 a side (after a message).
  int32_t ReadHeader(std::istream* file);
  // Reads the profiles into the columns of the rows; countOut counts the elevations. 15012
  // for a missing block, 15279 for a profile beyond the north edge.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut);

  int32_t m_nSpacing = 0;
  double m_dMultiplier = 1;
  int32_t m_nMultiplier = 0;
  int32_t m_nGroundUnits = 0, m_nElevationUnits = 0;
  int32_t m_nProfiles = 0;
  double m_dWest = 0, m_dSouth = 0, m_dEast = 0, m_dNorth = 0;
  double m_dEastRes = 0, m_dNorthRes = 0, m_dVerticalRes = 0;
  std::vector<int16_t> m_Profile;

 private:
  int32_t ReadRecordA(std::istream& file, std::string& block);
  int32_t ScanProfiles(std::istream& file, int64_t& count);
  int32_t ReadProfile(std::istream& file, int64_t& count);
};
