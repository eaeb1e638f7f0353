#pragma once
// A grid shown as contours, one level held in memory: every row of the current level,
// the coordinate vectors of the grid's axes, and the minimum and maximum of the level
// (every value, the no-data value included). It keeps the file's path, type code and
// open mode so that it can reopen the file, lets the user pick the level of a grid of
// many levels (the wind-flow speed-up grids) and writes the rows back when it is closed
// with force. Failures are reported in message boxes when m_bShowErrors is set.
//
// A load that fails while reading rows leaves no level loaded and marks the rows
// invalid until a load succeeds; invalid rows are never written back.
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the plane dialogs are asked. The flow-grid dialog shows the values of the level
// axis and of the fourth axis (either may be absent) and answers the chosen indices; the
// general dialog shows the dimension sizes and answers a combined level.
struct PlaneChoice {
  bool flow = false;
  int32_t levelCount = 0;
  const float* levelValues = nullptr;
  int32_t fourthCount = 0;
  const float* fourthValues = nullptr;
  int32_t levelIndex = 0, fourthIndex = 0;  // in and out, from 0
  int32_t dimensionCount = 0;
  const int32_t* dimensionSizes = nullptr;
  int32_t level = 1;  // in and out, from 1
};

class CGridStore : public CGridData {
 public:
  // Shows a plane dialog; true on OK with the choice changed in place. Installed by the
  // user interface; without one the proposed level stays.
  using PlaneChooser = std::function<bool(PlaneChoice& choice)>;
  static void SetPlaneChooser(PlaneChooser chooser);

  CGridStore();
  ~CGridStore() override;

  // Opens the grid, reads its axes and level 1; returns whether the grid is open. A grid
  // that cannot be opened or whose axes cannot be read leaves the store empty; a level 1
  // that cannot be read leaves it open with no level loaded.
  bool OpenGrid(const std::string& path, const std::string& prefix, uint32_t openFlags) override;
  // Reopens the kept path with the kept prefix and open mode; the rows stay. False
  // without a path and a loaded level.
  bool ReOpen();
  // With force the axes and the rows are written back first (invalid rows are not).
  bool CloseGrid(bool force = false) override;
  // Creates the file and zeroed rows for it (valid, written on a forced close).
  bool CreateGridVersion(int version, const std::string& path, const std::string& typeCode,
                         int dataType, int32_t nx, int32_t ny, int32_t nz, int32_t axisType = 0,
                         uint32_t headerLength = 256, int32_t numDimensions = 0,
                         const int32_t* dimensions = nullptr) override;
  void SetLevel(int32_t level) override;
  using CGridData::GetScaledValueAt;
  using CGridData::GetValueAt;
  // Values from the rows in memory; 0 without rows, and 0 with the outside flag set
  // outside the covered extent.
  double GetValueAt(double x, double y) override;
  double GetScaledValueAt(double x, double y) override;

  // Allocates the vectors and zeroed rows of one level (15015 when memory runs out).
  bool CreateData();
  // CreateData, then the axis vectors; a failed read closes the grid and frees the store.
  bool LoadInfo();
  // Reads every row of the level. 15011 for a level outside the grid (nothing read, the
  // loaded level kept); a failed row read leaves no level loaded and the rows invalid.
  bool LoadData(int32_t level);
  // Writes every stored row back into the current level; false without rows, with
  // invalid rows (nothing written) or at the first failed write.
  bool SetStoreData();
  void WriteCoordinates();
  void FreeStore();
  // Lets the user pick a level (plane) and loads it; returns the loaded level (0 when
  // none). A closed grid is reopened for the load and closed again.
  int32_t SelectFlowPlane(int32_t proposed);

  bool HasRows() const { return !m_RowData.empty(); }
  bool RowsValid() const { return m_bRowsValid; }
  const void* const* GetRows() const {
    return m_ppRows.empty() ? nullptr : const_cast<const void* const*>(m_ppRows.data());
  }
  int32_t GetLevelCount() const { return std::max(GetNz(), 1); }

  std::string m_strPathName;
  int32_t m_bLevelLoaded = 0;
  int32_t m_bShowErrors = 0;
  int32_t m_nLoadedLevel = 0;
  std::string m_strTypeCode;
  uint32_t m_nOpenMode = 0;
  int32_t m_nVectorCount = 0;
  int32_t m_nLevelAxisCount = 1;
  int32_t m_nFourthAxisCount = 1;
  int32_t m_nPointCount = 0;
  float m_fMinValue = 1e20f, m_fMaxValue = -1e20f;
  std::vector<void*> m_ppRows;
  std::vector<std::vector<float>> m_ppVectors;
  float* m_pX = nullptr;
  float* m_pY = nullptr;
  float* m_pLevels = nullptr;
  float* m_pFourth = nullptr;

 private:
  void ShowGridError(const char* where) const;
  void ShowOpenFailure(const std::string& path) const;
  void WidenRange(const void* row);

  std::vector<std::vector<uint8_t>> m_RowData;
  bool m_bRowsValid = false;
};
