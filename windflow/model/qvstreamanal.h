#pragma once
// The analysis of a flow run's results: the speed-up grid normalised at the analysis
// anemometer, the profile there from the normalisation listing, the reference wind speeds
// of the wind climate, and the wind speed and power density grids by direction (or rose
// sector) and as means.
#include "datadocs/settings/qvrosedata.h"
#include "foundation/geometry/mapregion.h"
#include "terrain/grids/griddata.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CQVFlowData;
class CWTurbList;
class CQVProject;

class CQvStreamAnal {
 public:
  CQvStreamAnal();
  ~CQvStreamAnal();
  CQvStreamAnal(const CQvStreamAnal&) = delete;
  CQvStreamAnal& operator=(const CQvStreamAnal&) = delete;

  // Sets the object up for a run whose results lie in the folder (ending in a separator):
  // the anemometer speed-ups and the analysis region of the speed-up grid. False (shown)
  // when the anemometer is refused or the grid cannot be read.
  bool Init(CQVProject* project, CQVFlowData* run, const std::string& resultsFolder);
  bool CheckReferencePoint();
  bool GetAnemVels();
  // The profile at the anemometer from the normalisation listing and the reference wind
  // speeds of the climate. False (shown) on a missing listing, a zero ratio, a rose that
  // cannot be read or a wind setting it cannot use.
  bool AnalyseProfile();
  void LoadDirections();
  void SetAirDensity();
  void FreeProfileArrays();
  void FreeRows();

  // Wind speed (.FDV, .FMV) and power density (.FDW, .FMW) grids. True at once while the
  // stored grids of the kind are valid. A grid replaces the stored one only when complete;
  // false when the speed-up grid cannot be read for a level.
  bool CreateSpeedGrids();
  bool CreateWattsGrids();
  // Turbine energy of the run's turbine type at every point, by rose sector (.FDE) and in
  // total (.FME), without wakes. False without a turbine file (silently) or a project, or
  // when the yield calculation fails.
  bool CreateEnergyGrids();
  bool LoadTurbineType(CWTurbList& list);
  // The empty rose from the wind settings and the reference speeds at the run height
  // nearest the hub height.
  void FillRoseFromWind(float hubHeight);
  // Pre-release-4.2 integration of the last wind speed bin in the energy grids.
  bool m_bPre42 = false;

  // One quantity in the rows: 0 the normalised speed-up of direction n at height h, 1 the
  // wind speed, 2 the mean wind speed, 3 the power density of direction or sector n, 4 the
  // mean power density, 5 the energy of sector n, 6 the total energy. Kinds 2 to 4 are read
  // from their stored grids while these are valid; 5 and 6 make the energy grids first.
  bool GetGridData(int32_t kind, int32_t n, int32_t h);
  // One level of a stored result grid into the rows; false (silently) when it is missing.
  bool GetStoredData(const std::string& extension, int32_t level);

  std::string ResultPath(const std::string& extension) const;
  bool RoseInUse() const { return m_nSectors > 0; }

  // Results, public for the listing.
  bool m_bProfile = false, m_bStoredEnergy = false, m_bStoredWatts = false, m_bStoredSpeed = false;
  int32_t m_nHeights = 0, m_nDirections = 0, m_nSectors = 0;
  double m_dAirDensity = 1.225;
  std::vector<float> m_directions, m_sectorDirections;
  std::vector<double> m_anemVels;  // (d - 1) H + (h - 1)
  std::vector<double> m_speedRatio, m_exponent, m_upstreamZ0, m_z0;
  std::vector<std::vector<double>> m_refSpeed;  // [d][h]
  std::string m_strStamp;
  CMapRegion m_region;
  CQVRoseData m_rose;
  // The rows of the last grid asked for: nx values each, the southern row first.
  int32_t m_nx = 0, m_ny = 0;
  std::vector<std::vector<float>> m_rows;
  float m_fMin = 1e20f, m_fMax = -1e20f;

 private:
  bool OpenInputGrid(CGridData& grid, const std::string& path);
  bool ReadNormalisedLevel(CGridData& grid, int32_t n, int32_t h, std::vector<std::vector<float>>& rows);
  bool SectorLevel(int32_t sector, int32_t h, std::vector<std::vector<float>>& rows);
  bool Produce(CGridData& input, int32_t kind, int32_t n, int32_t h);
  bool CreateOutputGrid(CGridData& out, const std::string& extension, const std::vector<float>& heights,
                        int32_t m, const std::vector<float>& directions);
  // Both grids of a quantity under one progress box with the text.
  bool WriteGrids(const char* text, const char* byDirection, const char* mean, int32_t byKind,
                  int32_t meanKind, int32_t count, const std::vector<float>& directions);
  void UpdateMinMax();

  CQVProject* m_pProject = nullptr;
  CQVFlowData* m_pRun = nullptr;
  std::string m_strFolder;
};
