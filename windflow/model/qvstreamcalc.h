#pragma once
// One wind-flow calculation of a run: for every direction the project's height (and
// roughness) grid becomes the direction's rotated, blended model grid, the spectral model
// or the internal-boundary-layer method solves it, and its components combine into a
// speed-up grid; after the last direction the speed-ups are resampled onto the site
// region into the run's site velocity grid with its normalisation listing.
//
// The heavy steps run on a runner thread over every core (or one, for reference runs)
// while the calling thread pumps the installed interface at most every 30 ms; messages
// raised on the runner are shown on the calling thread when the step ends.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CQVFlowData;
class CQVProject;
class CGridData;
class QvStreamModel;

// What the calculation asks of the user interface. Pumping and progress do nothing by
// default; messages go to the message box.
class CQvStreamCalcUI {
 public:
  virtual ~CQvStreamCalcUI() = default;
  virtual void StartProgress(const std::string& caption, int64_t range) {}
  virtual void MoveProgress(int64_t position, const std::string& text) {}
  virtual void EndProgress() {}
  // Dispatches pending window messages; a stop command sets the driver's stop flag here.
  virtual void Pump() {}
  virtual void ShowMessage(const std::string& text);
};

class CQvStreamCalc {
 public:
  // The run document is not owned; the project is the document's.
  explicit CQvStreamCalc(CQVFlowData* data);
  CQvStreamCalc();
  ~CQvStreamCalc();
  CQvStreamCalc(const CQvStreamCalc&) = delete;
  CQvStreamCalc& operator=(const CQvStreamCalc&) = delete;

  void SetRunData(CQVFlowData* data);
  void SetProject(CQVProject* project) { m_pProject = project; }
  CQVFlowData* GetRunData() const { return m_pRunData; }
  CQVProject* GetProject() const { return m_pProject; }
  // Null gives back the default.
  void SetUI(CQvStreamCalcUI* ui) { m_pUI = ui ? ui : &m_DefaultUI; }
  // 0: every core; 1: one thread, for reference runs.
  void SetThreadCount(unsigned threads);
  void Stop() { m_nStop.store(1); }
  void ClearStop() { m_nStop.store(0); }
  bool IsStopped() const { return m_nStop.load() != 0; }
  // Shows a message now on the calling thread, or when the runner's step ends.
  void ShowMessage(const std::string& text);

  // Turns a project grid ("GTH" heights, "GTR" roughness) into the model grid of the
  // direction ("FTH1" or "FTR1"), blended towards the edge value when asked, and writes the
  // derived scales into the run document. False (shown) when a grid does not open or
  // cannot be written, or when stopped.
  bool PrepareModelGrid(const std::string& source, const std::string& model, float direction,
                        bool roughness, bool blend);
  void SetModelParameters();
  // Solves direction index (1-based) of the run. False when the model or the roughness
  // calculation failed (shown) or when stopped.
  bool RunDirection(const std::string& runBase, int32_t index, float direction);
  // The direction's speed-up grid (".FVV") from its components. False (shown) when a
  // component or the height listing is missing, or the grid could not be written.
  bool CombineComponents(const std::string& runBase);
  // The site velocity grid (outputBase + ".FTV") and normalisation listing (".FRF") from
  // every direction's speed-up grid, each level divided by its value at the run's
  // anemometer (at the grid's centre when the anemometer lies off it); the run base of direction d is firstRunBase with the
  // three characters ending at `position` (1-based) replaced by d in three digits. True
  // only when every level was written; otherwise the earlier files stay as they were.
  bool SiteVel(const std::string& outputBase, const std::string& firstRunBase, size_t position);

  // Opens base + extension as a grid of any type; false and "%s open errno : %d\n" shown.
  bool OpenFlowGrid(CGridData& grid, const std::string& base, const std::string& extension);
  // The a_t (fifth) and a_r (sixth) values of the first nk lines of the height listing.
  bool ReadHeightListing(const std::string& runBase, int32_t nk, std::vector<float>& at,
                         std::vector<float>& ar);

  QvStreamModel& Model() { return *m_pModel; }
  const std::vector<float>& UpstreamZ0() const { return m_upstreamZ0; }

  // Region bounds of the last preparation: half-extents and 0-based indices.
  struct RegionBounds {
    float xIn = 0, xOut = 0, yIn = 0, yOut = 0;
    int32_t colLowOut = 0, colLowIn = 0, colHighIn = 0, colHighOut = 0;
    int32_t rowLowOut = 0, rowLowIn = 0, rowHighIn = 0, rowHighOut = 0;
  };
  const RegionBounds& Bounds() const { return m_bounds; }
  int32_t m_nNormalise = 1;

 private:
  struct Stats {
    float minimum = 0, maximum = 0;
    double meanLn = 0;
  };
  // Runs work on the runner thread, pumping here until it ends; with a caption, progress
  // shows done() out of range.
  void RunOnWorker(const std::function<void()>& work, const std::string& caption = {},
                   int64_t range = 0, const std::function<int64_t()>& done = {});
  void FlushMessages();
  void SetRegionBounds(bool blend, float x0, float y0);
  void BlendSquareRegion(std::vector<float>& v, float edge, float minimum, Stats& stats) const;
  void BlendCircularRegion(std::vector<float>& v, float edge, float x0, float y0) const;
  bool CombineLevel(CGridData& hu, CGridData& hv, CGridData* ru, CGridData& out, int32_t level,
                    float at, float ar);

  std::unique_ptr<QvStreamModel> m_pModel;
  CQVProject* m_pProject = nullptr;
  CQVFlowData* m_pRunData = nullptr;
  std::atomic<int> m_nStop{0};
  std::vector<float> m_upstreamZ0;
  RegionBounds m_bounds;
  CQvStreamCalcUI m_DefaultUI;
  CQvStreamCalcUI* m_pUI = &m_DefaultUI;
  unsigned m_nThreads = 0;
  std::atomic<bool> m_bRunning{false};
  std::thread::id m_caller;
  std::mutex m_queueMutex;
  std::vector<std::string> m_queued;
};
