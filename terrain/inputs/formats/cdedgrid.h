#pragma once
// The Canadian CDED tile: a geographic grid of 1201 x 1201 elevations in arc-seconds, laid
// out as the USGS DEM. The reader picks the UTM zone of the tile's middle, lays an output
// grid on NAD83 in that zone (20 m for 1:50000 tiles, 50 m for 1:250000) and fills every
// node by bilinear interpolation in the tile held in memory, the rows on all cores.
// Nodes outside the tile are -1. With a transformation the caller's node positions are
// taken back through it before they are projected.
#include "terrain/inputs/formats/gridreader.h"

#include <cstdint>
#include <istream>
#include <vector>

class CGridRows;
class CUTM;

class CCDEDGrid : public CGridReaderBase {
 public:
  CCDEDGrid();
  virtual ~CCDEDGrid();

  // Reads record A and every profile and lays out the UTM grid. 0 on success; 15243
  // without a file, 15012 for a missing block, 15282 when not in arc-seconds, 15283 /
  // 15284 for No to an unusual resolution (and for a resolution that is not positive),
  // 15285 for profile rows not 1, 15289 for profiles other than 1201, 15288 for a profile
  // without 1201 elevations, 15286 for profiles out of order, 15290 for corners that
  // disagree with the profiles, 15244 / 15245 without elevations or with one.
  virtual int32_t ReadHeader(std::istream* file);
  // Samples the output grid (m_nWest .. m_nNorth, as the caller lays it out) into the rows;
  // countOut = columns x rows. The file is not used.
  virtual int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut);
  // The tile's height at a geographic position (radians): -1 outside the tile.
  int32_t SampleAt(double longitude, double latitude) const;
  // Lays the output grid over another extent (the caller's region): counts follow from
  // the spacing.
  void SetOutputGrid(int32_t west, int32_t south, int32_t east, int32_t north, int32_t spacing);

  unsigned m_nThreads = 0;  // cores for the sampling; 0 all, 1 one-core reference

  std::vector<int16_t> m_Profiles;  // profile p's point k at p x points + k
  int32_t m_nProfileCount = 0, m_nPointsPerProfile = 0;
  double m_dGeoWest = 0, m_dGeoSouth = 0, m_dGeoEast = 0, m_dGeoNorth = 0;  // arc-seconds
  double m_dSampleWest = 0, m_dSampleSouth = 0;
  double m_dLonRes = 0, m_dLatRes = 0, m_dHeightRes = 0;
  double m_dLonSpan = 0, m_dLatSpan = 0;
  int32_t m_nSpacing = 0;
  int32_t m_n50K = 0;
  double m_dMultiplier = 1;
  int32_t m_nMultiplier = 0;
  int32_t m_nGroundUnits = 0, m_nElevationUnits = 0;
  int32_t m_nZone = 0;

 protected:
  void ResetGeo();
  // The zone of the tile's middle and the UTM extent of its outline, rounded outward to
  // step; the message names the zone.
  void ComputeUtmExtents(CUTM& utm, const char* message, int32_t step);
  // Fills the rows from the tile through the projection (one inverse projection and one
  // look-up a node).
  void SampleRows(const CUTM& utm, CGridRows& rows);
  // Counts and extent of the output grid from the UTM extent and the spacing.
  void LayOutGrid();

 private:
  int32_t ReadProfiles(std::istream& file, int64_t& count);
};
