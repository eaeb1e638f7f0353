#pragma once
// The visibility sweep of one wind farm: for every observer point of a square grid around
// the ZVI centre, how many turbines, turbine points or wind farms an eye there sees over
// the terrain, with earth curvature, refraction and the exclusion zones (raised ground and
// walls). Observer rows are shared out over the cores; each row gets the same arithmetic
// as on one core, so the grid is identical bit for bit whatever the thread count.
//
// Messages, files and progress stay on the calling thread, which pumps at most every
// 30 ms through the installed user-interface hooks.
#include "radar/maxheightpyramid.h"
#include "terrain/grids/stagedgrid.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGridData;
class CLayout;
class CMapRegion;
class CQVMapCover;
class CQVLayout;
class CQVProject;
class CZVIData;
class ExcBlock;
struct EarthCurvature;

// What the calculation asks of the user interface. The default does nothing: no progress,
// no pumping, the coverage regions go unseen.
class CSightCalcUI {
 public:
  virtual ~CSightCalcUI() = default;
  virtual void StartProgress(const std::string& caption, int64_t range) {}
  virtual void MoveProgress(int64_t position, const std::string& text) {}
  virtual void EndProgress() {}
  // Dispatches pending window messages; a stop command sets the stop flag from here.
  virtual void Pump() {}
  // Shows the rectangles the height files cover and the calculation square, after the
  // uncovered-points warning and before the question whether to go on.
  virtual void ShowCoverage(const CQVMapCover& cover, const CMapRegion& square) {}
};

class CQvSightCalc {
 public:
  // Observer points inside an exclusion zone of positive height, while a calculation runs.
  static constexpr int32_t kInsideZone = -32000;
  static constexpr int32_t kStoredCountLimit = 32767;

  explicit CQvSightCalc(CQVProject* project);
  ~CQvSightCalc();
  CQvSightCalc(const CQvSightCalc&) = delete;
  CQvSightCalc& operator=(const CQvSightCalc&) = delete;

  void SetRunData(CZVIData* data) { m_pRunData = data; }
  void SetLayout(CQVLayout* layout) { m_pLayout = layout; }
  void SetBlockIndex(const ExcBlock* index) { m_pBlocks = index; }
  // Null gives back the silent default.
  void SetUI(CSightCalcUI* ui) { m_pUI = ui ? ui : &m_DefaultUI; }
  // 0: every core; 1: the calling thread alone.
  void SetThreadCount(unsigned threads) { m_nThreads = threads; }
  // Each turbine point's horizon sweep over the observers (the default), every sight line
  // over the blocks of the height pyramid, or crossing by crossing; the counts are the same.
  void SetWalkMode(qvradar::WalkMode mode) { m_eWalk = mode; }

  void FreeArrays();
  // Turbines, geometry, calculation square, result grid and the ZVI height grid built from
  // the project's height files. Every failure is shown and gives false.
  bool InitCalculation(bool checkCoverage);
  // The same with the heights taken from an open 32-bit millimetre grid over the square
  // (the height grid a previous InitCalculation built, or one a caller made). A writable
  // grid gets the rows that zones raise written back, as the built one does.
  bool InitCalculationFromGrid(CGridData& heights);
  // The sweep of every turbine into the result grid. False when stopped; negative cells
  // are 0 either way.
  bool CalculateZVI(const std::string& caption);
  // Writes the "ZVI1" grid at name.temporary, titled with name.path; counts above 32767
  // are stored as 32767 and shown once. False (shown) when the grid did not reach its name.
  bool WriteResultGrid(const StagedGridName& name);
  bool WriteResultGrid(const std::string& path) {
    return WriteResultGrid(StagedGridName::InPlace(path));
  }
  bool ReadResultGrid(const std::string& path);
  // Sums (or, with bit 0 of the display type, ORs the wind farms' bits of) the files; bit 1
  // keeps cells the main wind farm does not see at 0. The optional circles limit each
  // file's additions. False when a file does not open or its origin, spacing or size
  // differs from the first's.
  bool MergeResultGrids(const std::vector<std::string>& paths, int32_t displayType,
                        const int32_t* eastings = nullptr, const int32_t* northings = nullptr,
                        const int32_t* radii = nullptr);
  // Set from any thread: the running calculation stops within one observer row per worker
  // (the horizon sweep: within one line of its sectors).
  void Stop() { m_nStop.store(true); }
  bool IsStopped() const { return m_nStop.load(); }

  // Results and lattice, read by the display, the statistics and the tests.
  int32_t GetResultColumns() const { return m_nResultCols; }
  int32_t GetResultRows() const { return m_nResultRows; }
  int32_t GetResult(int32_t column, int32_t row) const { return m_Result[row][column]; }
  const std::vector<int32_t>& GetResultEastings() const { return m_ResultX; }
  const std::vector<int32_t>& GetResultNorthings() const { return m_ResultY; }
  int32_t GetHeightColumns() const { return m_nHeightCols; }
  int32_t GetHeightRows() const { return m_nHeightRows; }
  // Height point in millimetres, zone-raised and curvature-corrected.
  int32_t GetHeightMM(int32_t column, int32_t row) const { return m_Heights[row][column]; }
  const std::vector<int32_t>& GetHeightEastings() const { return m_HeightX; }
  const std::vector<int32_t>& GetHeightNorthings() const { return m_HeightY; }
  int32_t GetTurbineCount() const { return m_nTurbines; }
  double GetTurbineGroundHeight(int32_t n) const { return m_TurbineGround[n]; }
  // Curvature constants of the last load: c, e and f.
  double GetCurveC() const { return m_dCurveC; }
  double GetCurveE() const { return m_dCurveE; }
  double GetCurveF() const { return m_dCurveF; }
  // Lines of sight tested, and grid lines they crossed, in the last calculation.
  int64_t GetSightLinesTested() const { return m_nSightLines; }
  int64_t GetCrossings() const { return m_nCrossings.load(); }
  // Crossing tests and block tests made by the last calculation.
  int64_t GetTests() const { return m_nTests.load(); }
  // Bytes of the height pyramid.
  size_t GetPyramidBytes() const { return m_Pyramid.Bytes(); }
  // Observer rows finished by the last calculation (the horizon sweep, which takes a turbine
  // point over every row at once: the rows' worth of the points it finished).
  int32_t GetRowsDone() const { return m_nRowsDone.load(); }
  // Sight lines the last calculation walked (all that it tested, but in the horizon sweep,
  // which walks only those whose verdict its values leave in doubt).
  int64_t GetWalked() const { return m_nWalked.load(); }
  // Whether the last write stored a count above the limit.
  bool WasCapped() const { return m_bCapped; }

 private:
  struct Point;
  // Runs an initialisation step; running out of memory is shown and gives false.
  bool Guarded(const std::function<bool()>& step);
  bool CheckResolutions();
  bool ReadTurbineLocations(CLayout* group);
  bool GetTurbineGeom(CLayout* group);
  bool CreateCalcRegion(const std::string& path, bool checkCoverage);
  bool AllocateResultGrid();
  bool CreateHeightGrid(const std::string& path);
  bool LoadHeights(CGridData& grid);
  EarthCurvature Curvature() const;
  void SetTurbineGroundHeights();
  void SetZoneVertexHeights();
  bool TurbinesPrepared(CLayout*& group);
  std::vector<Point> TurbinePoints() const;
  void SweepRow(int32_t resultRow, const std::vector<Point>& points, std::vector<int32_t>& work);
  // The horizon sweep of every point; a turbine's points are counted together, turbines
  // side by side on the cores where there are enough of them, else each point's sweep over
  // the cores in turn.
  void SweepPoints(const std::vector<Point>& points);
  // Which observers see a turbine's points: a bit per result node and point, each row in
  // whole words: the sweeps of all cores at once share the memory bus, and a turbine's
  // marks in bits stay in the core's own cache.
  struct SeenBits {
    int32_t words = 0, rows = 0;  // words per row, rows per point
    std::vector<uint64_t> bits;
    void Reset(int32_t columns, int32_t resultRows, size_t planes) {
      words = (columns + 63) / 64, rows = resultRows;
      bits.assign(planes * size_t(rows) * size_t(words), 0);
    }
    const uint64_t* Row(size_t plane, int32_t r) const {
      return bits.data() + (plane * size_t(rows) + size_t(r)) * size_t(words);
    }
    uint64_t* Row(size_t plane, int32_t r) { return bits.data() + (plane * size_t(rows) + size_t(r)) * size_t(words); }
  };
  // Marks plane `plane` of seen for each observer that sees point p over the terrain, by the
  // horizon sweep round the point on up to `threads` cores; false when stopped. Sets used
  // false, leaving seen as it was, where the sweep cannot stand for the walk (a point
  // outside the lattice, or one whose own grid lines may hide it). bound is the largest
  // height of the lattice, metres.
  bool SweepVisibility(const Point& p, size_t plane, SeenBits& seen, unsigned threads, double bound, bool& used);
  // The counts of one observer row for the points first .. last - 1 (one turbine's): plane
  // pi - first of seen where swept has it, else the walk.
  void CountRow(int32_t resultRow, const std::vector<Point>& points, size_t first, size_t last,
                const SeenBits& seen, uint32_t swept, std::vector<int32_t>& work);
  bool WallsClear(const Point& p, double xo, double yo, double zo) const;
  // Where a line met the terrain: family 1 a grid column, 2 a grid row, 0 nowhere.
  struct SightHint {
    int32_t family = 0, line = 0;
  };
  // With walls false the zone walls are left out.
  bool SightClear(int32_t i, int32_t j, const Point& p, double kx, double ky,
                  int64_t& crossings, int64_t& tests, SightHint& hint, bool walls = true) const;
  bool IsBlockedByZoneScan(double tx, double ty, double zt, double xo, double yo, double zo) const;
  bool IsBlockedByZoneBlocks(double tx, double ty, double zt, double xo, double yo,
                             double zo) const;
  bool ResetResultGrid(CGridData& grid);

  CQVProject* m_pProject;
  CZVIData* m_pRunData = nullptr;
  CQVLayout* m_pLayout = nullptr;
  const ExcBlock* m_pBlocks = nullptr;
  CSightCalcUI m_DefaultUI;
  CSightCalcUI* m_pUI = &m_DefaultUI;
  unsigned m_nThreads = 0;
  qvradar::WalkMode m_eWalk = qvradar::WalkMode::Sweep;
  std::atomic<bool> m_nStop{false};

  int32_t m_nTurbines = 0;
  int32_t m_nMeanEast = 0, m_nMeanNorth = 0;
  std::vector<int32_t> m_TurbineX, m_TurbineY;
  std::vector<double> m_TurbineGround, m_HubHeight, m_Diameter;

  int32_t m_nHeightCols = 0, m_nHeightRows = 0;
  std::vector<int32_t> m_HeightX, m_HeightY;
  std::vector<std::vector<int32_t>> m_Heights;   // millimetres, one spare value per row
  std::vector<double> m_HeightsM;  // the same in metres, row after row, for the march
  std::vector<int32_t> m_HeightsT;  // millimetres column after column, for the horizon sweep
  double m_dPerCellX = 1, m_dPerCellY = 1;
  qvradar::MaxHeightPyramid m_Pyramid;
  double m_dCurveC = 1, m_dCurveE = 0, m_dCurveF = 0;

  int32_t m_nResultCols = 0, m_nResultRows = 0;
  std::vector<int32_t> m_ResultX, m_ResultY;
  std::vector<std::vector<int32_t>> m_Result;  // 32-bit counts
  int64_t m_nSightLines = 0;
  std::atomic<int64_t> m_nCrossings{0};
  std::atomic<int64_t> m_nTests{0};
  std::atomic<int64_t> m_nWalked{0};
  std::atomic<int32_t> m_nRowsDone{0};
  bool m_bCapped = false;
};
