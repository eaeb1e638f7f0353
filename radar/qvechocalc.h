#pragma once
// The radar ceiling of one radar over a run's region: at every node of the result lattice
// the lowest height above the ground at which a target is in line of sight of the radar,
// over the project's terrain, with earth curvature and refraction and the run's
// interference zones. Heights are whole millimetres; ceilings are tenths of a metre from
// 0 to 32000 (3200 m and above, or no ceiling).
//
// The height lattice is anchored at the region's West and South and reaches out by whole
// result steps to every radar (and every zone when their walls are tested), so result
// nodes lie on height nodes for any region. Columns are swept on worker threads, each
// writing only its own column; messages, progress, the stop request and files stay on the
// calling thread, which pumps the host's events meanwhile.
#include "radar/maxheightpyramid.h"
#include "radar/wedgehorizon.h"
#include "terrain/grids/stagedgrid.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

class CMapContour;
class CMapRegion;
class CQVMapCover;
class CQVProject;
class CRadarData;

// What the calculation asks of the program around it; every call comes on the thread that
// called Initialise or Run.
class IEchoCalcHost {
public:
  virtual ~IEchoCalcHost() = default;
  // The coverage of the height region by the height files, after the uncovered-points
  // warning and before the question whether to go on.
  virtual void ShowCoverage(CQVMapCover& cover, const CMapRegion& region) {}
  virtual void StartProgress(const std::string& text, int32_t range) {}
  virtual void StepProgress(int32_t position) {}
  virtual void EndProgress() {}
  // Dispatches pending events; a Stop command may arrive here.
  virtual void Pump() {}
};

// Curvature and refraction in the working frame: a height at distance d from the
// reference point gets w - d^2 / (k 2R) metres added.
struct EarthCurvature {
  bool use = false;
  double w = 0;       // metres
  double k = 1.0;     // refraction factor
  double twoR = 0;    // earth diameter, metres
  double At(double d2) const { return use ? w - d2 / (k * twoR) : 0.0; }
};

class CQvEchoCalc {
public:
  static constexpr int32_t kScale = 10;       // result units per metre
  static constexpr int16_t kNoCeiling = 32000;
  // Lattices beyond these are refused before anything is allocated.
  static constexpr int64_t kMaxAxis = 1000000;
  static constexpr int64_t kMaxNodes = int64_t{1} << 28;
  // Slopes from the radar in whole steps of 2^-24, rounded up; beyond +-128 the largest
  // value (no bound) or the least.
  static constexpr double kSlopeStep = qvradar::kSlopeStep;
  static int32_t SlopeUnits(double slope) { return qvradar::SlopeUnits(slope); }

  CQvEchoCalc();
  virtual ~CQvEchoCalc();
  CQvEchoCalc(const CQvEchoCalc&) = delete;
  CQvEchoCalc& operator=(const CQvEchoCalc&) = delete;

  void SetRunData(CRadarData* run, CQVProject* project) { m_pRun = run, m_pProject = project; }
  void SetHost(IEchoCalcHost* host) { m_pHost = host; }
  // Worker threads of the sweep; 0 (the default) uses every core.
  void SetThreadCount(unsigned threads) { m_nThreads = threads; }
  // The horizon sweep round the radar (the default), the walk of every point over the blocks
  // of the height pyramid, or cut by cut; the ceilings are the same. Set before Initialise,
  // which builds what the walk reads.
  void SetWalkMode(qvradar::WalkMode mode) { m_eWalk = mode; }
  size_t GetPyramidBytes() const { return m_Pyramid.Bytes() + m_Horizon.Bytes(); }
  // Columns a worker sweeps together, side by side.
  static constexpr int32_t kSweepBlock = 8;
  // Asks a running sweep to stop; workers finish the block of columns they are in.
  void Stop() { m_bStop = true; }
  // The stop question's answer: a No after a Yes withdraws the request.
  void SetStopRequest(bool stop) { m_bStop = stop; }
  bool IsRunning() const { return m_bRunning; }

  // Frees every lattice.
  void Reset();
  // The lattices and working heights for the run's current radar (SelectRadar). Refuses,
  // with a message, a missing run or project, resolutions below 1, a radar resolution
  // below or not a multiple of the height resolution, East <= West or North <= South, a
  // lattice too large, and a failed allocation; asks before going on without height files
  // and (first radar only) when height files leave points uncovered. False on refusal, a
  // No answer or a failed height grid; also while a sweep runs.
  bool Initialise(bool firstRadar);
  // Sweeps every result column; true unless stopped (or not initialised, or running).
  bool Run(const std::string& progressText);

  // Writes the ceilings as a "RAD1" grid at name.temporary, titled with name.path (value
  // scale 1 with bit 0 of the group flag, else 10). False when the lattice is empty or the
  // file cannot be written.
  bool WriteResultGrid(const StagedGridName& name, int32_t groupFlag) const;
  bool WriteResultGrid(const std::string& path, int32_t groupFlag) const {
    return WriteResultGrid(StagedGridName::InPlace(path), groupFlag);
  }
  // Reads a "RAD1" grid into the ceilings; false when it cannot be opened or is not of
  // the lattice's size.
  bool ReadResultGrid(const std::string& path);
  // Combines the radars' result grids: the minimum ceiling, or with DisplayType bit 0 the
  // mask of radars meeting the group Ceiling. Per-radar circle limits when eastings,
  // northings and radii are given, else the common radius (0: none). A file that cannot
  // be opened (message) or is of another size ends it with false.
  bool MergeResults(int32_t radars, const std::vector<std::string>& files, int32_t displayType,
                    int32_t ceilingType, int32_t ceiling, const int32_t* eastings,
                    const int32_t* northings, const int32_t* radii, int32_t commonRadius);
  // Every radar's ceiling at the points (tenths; 32000 outside the region or a circle),
  // out[p * radars + k], from the run's result files and circle limits. False (message)
  // when a file cannot be opened, or is of another size.
  bool CeilingsAtPoints(const std::vector<int32_t>& eastings, const std::vector<int32_t>& northings,
                        std::vector<int32_t>& out);
  // The ceilings lattice sized from the run's region (every value 0); false when the
  // region or resolution is refused.
  bool PrepareResultLattice();

  // The ground height of each vertex (metres, bilinear over the millimetre heights; beyond
  // the lattice the nearest edge) plus the curvature term at its distance from the
  // reference point.
  static void InterpolateVertexHeights(const std::vector<int32_t>& heights, int32_t nx, int32_t ny,
                                       const std::vector<int32_t>& xs, const std::vector<int32_t>& ys,
                                       const CMapContour& zone, double refE, double refN,
                                       const EarthCurvature& earth, std::vector<double>& out);

  // Lattices for readers and tests. Heights and zone heights are row-major, row 0 south.
  int32_t GetHeightColumns() const { return m_nxH; }
  int32_t GetHeightRows() const { return m_nyH; }
  const std::vector<int32_t>& GetHeightEastings() const { return m_xH; }
  const std::vector<int32_t>& GetHeightNorthings() const { return m_yH; }
  const std::vector<int32_t>& GetHeights() const { return m_H; }
  const std::vector<int32_t>& GetZoneHeights() const { return m_Z; }
  int32_t GetResultColumns() const { return m_nxR; }
  int32_t GetResultRows() const { return m_nyR; }
  const std::vector<int32_t>& GetResultEastings() const { return m_xR; }
  const std::vector<int32_t>& GetResultNorthings() const { return m_yR; }
  const std::vector<int16_t>& GetCeilings() const { return m_C; }
  std::vector<int16_t>& GetCeilings() { return m_C; }
  int16_t CeilingAt(int32_t column, int32_t row) const { return m_C[size_t(row) * m_nxR + column]; }
  const EarthCurvature& GetEarth() const { return m_Earth; }
  // Columns swept by the last Run.
  int32_t GetColumnsDone() const { return m_nDone; }
  // Cuts and block looks the last Run made.
  int64_t GetTests() const { return m_nTests; }
  // Points whose sight lines the last Run walked (all of them but in the horizon sweep, which
  // walks only those whose ceiling its values leave in doubt).
  int64_t GetWalked() const { return m_nWalked; }

private:
  bool CheckRegion(bool quiet) const;
  bool BuildHeightRegion(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const;
  bool CheckCoverage(const CMapRegion& region);
  bool MakeHeights(const CMapRegion& region);
  void ApplyZonesAndCurvature();
public:
  // The grid lines of one direction the line of sight crosses, from the point's line toward
  // the radar's cell: cut k (0 ..) is line from + step (k + 1), at share (k + 1) of the way
  // from the point to the radar, its ratio the point's distance from the radar over the
  // line's. Lines within 1 m of the radar, the last ones, are not cut. Made as they are
  // read, so that a point's walk touches no table of its own.
  struct Cuts {
    const int32_t* axis = nullptr;
    int32_t from = 0, step = 1, count = 0;
    double radar = 0, toPoint = 0, share = 0, perShare = 0;
    int32_t Line(int32_t k) const { return from + step * (k + 1); }
    double Along(int32_t k) const { return (k + 1) * share; }
    const double* ratios = nullptr;  // Ratio(0 ..), where they are kept
    double Ratio(int32_t k) const { return ratios ? ratios[k] : toPoint / (radar - axis[Line(k)]); }
  };
  // Where a ray grazed the terrain: family 1 a grid column, 2 a grid row, 0 nowhere.
  struct WalkHint {
    int32_t family = 0, line = 0;
    int32_t wedge = -1;  // the previous point's wedge round the radar
  };

private:
  static Cuts MakeCuts(const std::vector<int32_t>& axis, int32_t from, int32_t radarCell, double radar);
  // The highest ray over the cuts of the grid columns and rows between point (x, y) and the
  // radar, at least S. Over blocks, the cuts near hint (where the previous point's best ray
  // grazed) come first and hint is moved to this point's; at 3200 m and above the walk may
  // end early (the ceiling is capped there). Adds the cuts and looks made to tests.
  double Walk(const Cuts& columnCuts, const Cuts& rowCuts, double x,
              double y, double Tr, double S, WalkHint& hint, int64_t& tests) const;
  // Columns I0 .. I1 - 1, at most kSweepBlock of them.
  void SweepColumns(int32_t I0, int32_t I1);
  // Every point by the horizon sweep round the radar; false when stopped.
  bool SweepHorizon();
  void SlopeRow(int32_t j, int32_t* out) const;
  double WallCeiling(double x, double y, double Tr) const;
  bool OpenResult(const std::string& path, class CGridData& grid, const char* failText) const;

  CRadarData* m_pRun = nullptr;
  CQVProject* m_pProject = nullptr;
  IEchoCalcHost* m_pHost = nullptr;
  unsigned m_nThreads = 0;
  qvradar::WalkMode m_eWalk = qvradar::WalkMode::Sweep;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bRunning{false};
  std::atomic<int32_t> m_nDone{0};
  std::atomic<int64_t> m_nTests{0};
  std::atomic<int64_t> m_nWalked{0};
  // The horizon sweep's lines done, of m_nLines.
  std::atomic<int64_t> m_nSwept{0};
  int64_t m_nLines = 1;

  int32_t m_nxH = 0, m_nyH = 0;
  std::vector<int32_t> m_xH, m_yH;
  std::vector<int32_t> m_H;  // working heights, mm
  std::vector<int32_t> m_Ht;  // the same column by column, for the column walk's reads
  qvradar::MaxHeightPyramid m_Pyramid;  // over the slopes from the radar (SlopeRow)
  qvradar::WedgeHorizon m_Horizon;      // the same slopes round the radar, wedge by wedge
  std::vector<int32_t> m_Z;  // zone heights, mm (zones in force)
  int32_t m_nxR = 0, m_nyR = 0;
  std::vector<int32_t> m_xR, m_yR;
  std::vector<int16_t> m_C;
  std::vector<Cuts> m_RowCuts;  // the row walk's cuts of each result row, for every column
  std::vector<double> m_InverseX, m_InverseY;  // 1 / (radar - line) of each grid line
  double m_HeightBound = 0;  // the largest working height, metres
  EarthCurvature m_Earth;
  bool m_bZones = false;
  bool m_bWalls = false;
  // Per zone: its vertex wall tops (vertex heights plus the zone's height), metres.
  std::vector<std::vector<double>> m_WallTops;
  // The sweep's radar: position, altitude in the working frame, cell.
  double m_E = 0, m_N = 0, m_Zr = 0;
  int32_t m_i0 = 0, m_j0 = 0;
  int32_t m_f = 1, m_b = 0, m_c = 0;
};
