#pragma once
// The layout optimiser: moves the movable turbines of a layout's TURBINES group so that the
// objective (energy yield, cost of energy, or the constraint factors alone with an optional
// separation measure) is as large as possible under boundary, spacing, house, noise and
// slope limits. It prepares the constraint and yield objects, drives restarted simplex
// searches with random moves and an optional grid ("matrix") search, writes the results
// listing and finally writes the new positions back into the layout.
//
// Turbines are held in calculation order (movable first, then fixed, each in layout order);
// the search variables are the movable turbines' coordinates normalised to the overall
// limit. A run keeps one serial order (restarts, simplex, random draws, listing); only the
// work inside one evaluation is shared among cores, with the one-core result.
#include "designer/wake/qvyieldwake.h"
#include "optimisation/qvplaceboundary.h"
#include "optimisation/qvplacegrad.h"
#include "optimisation/qvplacesimplex.h"
#include "optimisation/qvplaceturbine.h"
#include "optimisation/qvplaceyield.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLayout;
class CQVLayout;
class CQVOptimData;
class CQVRoseData;
class CQvPlaceHouses;
class CWTurbList;
struct CRunRoses;
namespace qvma {
class WorkerPool;
}

class CQvPlaceCalc {
 public:
  CQvPlaceCalc();
  ~CQvPlaceCalc();
  CQvPlaceCalc(const CQvPlaceCalc&) = delete;
  CQvPlaceCalc& operator=(const CQvPlaceCalc&) = delete;

  // Inputs, owned elsewhere and set before Initialise.
  CQVOptimData* m_pData = nullptr;
  CQVLayout* m_pLayout = nullptr;
  CQVRoseData* m_pRose = nullptr;
  CWTurbList* m_pTurbines = nullptr;
  CQvPlaceHouses* m_pHouses = nullptr;  // null: no houses, factors 1
  std::string m_strProgramFolder;       // where wake.dat lies
  std::string m_strProjectFolder;       // relative flow-file names start here
  std::string m_strSiteGrid;            // the project's site height grid
  int32_t m_nRegionEast = 0, m_nRegionNorth = 0;  // the active map region's edges (parking)
  unsigned m_nThreads = 0;              // 0 every core, 1 the calling thread only

  // Installed functions of the program's view; each may be empty.
  std::function<void(const std::string&)> m_listing;  // appends whole lines
  std::function<void()> m_pump;                       // serves waiting window messages
  std::function<void(int32_t total, const std::string& text)> m_progressStart;
  std::function<void(int32_t position)> m_progressSet;
  std::function<void()> m_progressFinish;
  std::function<void(int32_t count, const float* progress, const float* value)> m_graph;
  bool m_bShowProgress = true;

  // Finds TURBINES, checks the direction count and sizes the per-run arrays; clears the
  // stop flag. False after a message.
  bool Initialise();
  // Steps of the set-up in order, stopping at the first failure (after its message).
  bool Setup();
  // 1 when the view may write back and offer to save, 0 otherwise.
  int32_t Run();
  // 0 when the final layout is valid, -1 when not.
  int32_t Optimise();
  // The objective at a normalised point (2M values): minus the constrained value over the
  // scale; 1.0 for a forbidden state.
  double Evaluate(const double* x);
  // The grid search over every movable turbine in turn: 39 x 39 cells of the overall
  // limit, each checked against the hard limits, the best kept. Pumps between batches.
  void MatrixSearch(double* x, double& f, int32_t progressOffset);
  // Writes the final positions into the layout; in OptMode 1 turbines parked outside the
  // overall limit are removed.
  void UpdateLayout();
  // With the listing switch, fills the level at every house; otherwise multiplies the
  // noise factor.
  void ComputeNoise(bool listing);

  void SetParameters();
  bool SetupTurbines();
  bool SetupDirections();
  bool ReadFlowData();
  // Reads a flow results grid for a run's overall limit and roses. False after its
  // messages ("Error reading wind flow file\n\n" + path, the limits message, the spacing
  // message of the directions).
  static bool ReadFlowFile(const std::string& path, const std::array<int32_t, 4>& limit,
                           const CRunRoses& roses, CQvPlaceFlow& flow);
  // The results path of the run's flow file.
  std::string FlowResultsPath() const;

  void Stop() { m_bStop = true; }
  bool IsStopped() const { return m_bStop; }
  void SetStop(bool on) { m_bStop = on; }

  // State after a run, read by the view and tests.
  int32_t GetTurbines() const { return m_nN; }
  int32_t GetMovable() const { return m_nM; }
  int32_t GetEvaluations() const { return m_nEvaluations; }
  double GetScale() const { return m_dScale; }
  double GetNoiseFactor() const { return m_dNoise; }
  const std::vector<int32_t>& GetEast() const { return m_ie; }
  const std::vector<int32_t>& GetNorth() const { return m_in; }
  const std::vector<double>& GetValues() const { return m_value; }
  const std::vector<double>& GetTotals() const { return m_total; }
  const std::vector<double>& GetSpacing() const { return m_spacing; }
  const std::vector<double>& GetBoundaryFactors() const { return m_boundary; }
  const std::vector<double>& GetGradientFactors() const { return m_gradient; }
  const std::vector<int32_t>& GetLayoutIndex() const { return m_layoutIndex; }
  const std::vector<float>& GetGraphProgress() const { return m_graphX; }
  const std::vector<float>& GetGraphValue() const { return m_graphY; }
  int32_t GetGraphCount() const { return m_nGraph; }
  CQvPlaceYield& GetYield() { return m_yield; }
  CQvPlaceBoundary& GetBoundary() { return m_boundaryObj; }
  CQvPlaceGrad& GetGrad() { return m_grad; }
  CQvPlaceTurbine& GetSpacingObject() { return m_spacingObj; }
  bool IsValid() const;

  bool m_bStrictBoundaries = false;
  bool m_bDebug = false;
  bool m_bSmoothing = true;
  double m_dSmoothing = 0.1;

 private:
  void Pump() {
    if (m_pump) m_pump();
  }
  void Line(const std::string& s) {
    if (m_listing) m_listing(s);
  }
  // Takes what an evaluation reads from the calculation, for a worker's own copy.
  void CopyForWorker(const CQvPlaceCalc& from);
  void Runner(size_t count, const std::function<void(size_t)>& body) const;
  double Smooth(double a) const;
  void ComputeBoundaryFactors();
  void ComputeHouseFactors();
  void ComputeGradientFactors();
  void WriteListing(double S, double Sf);
  void AddGraphPoint(double a, double value);
  bool InsideLimit(int32_t e, int32_t n) const;
  void Normalise(int32_t e, int32_t n, double& x, double& y) const;
  int32_t ToMetres(double v, bool east) const;
  double FinalValue() const;

  CLayout* m_pGroup = nullptr;
  int32_t m_nN = 0, m_nM = 0, m_nSectors = 0, m_nSteps = 0, m_nDirections = 0;
  int32_t m_nBins = 1;
  float m_fBinWidth = 3;
  std::vector<float> m_centres;
  // Parameters copied from the run file.
  int32_t m_nOptMode = 0, m_nOptType = 0, m_nCalcLevel = 0, m_nOutput = 1;
  float m_fFixedCost = 0;
  int32_t m_nMinimumTurbines = 0, m_nMaximumTurbines = 0, m_nStarts = 0, m_nCalcs = 0;
  double m_dCalcTolerance = 0, m_dRepeatTolerance = 0;
  int32_t m_nRandomStart = 0, m_nRandomStep = 0, m_nMatrixStart = 0, m_nMatrixEnd = 0;
  std::array<int32_t, 4> m_limit{};
  double m_dCentreE = 0, m_dCentreN = 0, m_dHalfW = 1, m_dHalfH = 1;
  int32_t m_nCentreE = 0, m_nCentreN = 0;

  std::vector<int32_t> m_layoutIndex;  // position (0-based) -> layout index (1-based)
  std::vector<int32_t> m_positionOf;   // layout index - 1 -> position (0-based)
  std::vector<int32_t> m_ie, m_in;
  std::vector<double> m_x, m_y;
  std::vector<float> m_hub, m_diam;
  std::vector<double> m_value, m_total, m_house, m_spacing, m_gradient, m_spare, m_boundary;
  double m_dNoise = 1, m_dScale = -1;
  int32_t m_nMode = 0, m_nRestart = 0, m_nEvaluations = 0, m_nParked = 0;
  bool m_bStop = false, m_bOutside = false, m_bBoundaryLow = false;
  bool m_bQuiet = false;  // no message pump (the matrix search pumps between its batches)
  float m_fLastYield = 0;
  double m_dLastMeasure = 0;

  std::vector<float> m_graphX, m_graphY;
  int32_t m_nGraph = 0, m_nGraphCapacity = 0, m_nGraphTotal = 1;

  CQVYieldWake m_wake;  // the wake table, held from its first read for the object's life
  CQvPlaceYield m_yield;
  CQvPlaceTurbine m_spacingObj;
  CQvPlaceGrad m_grad;
  CQvPlaceBoundary m_boundaryObj;
  CQvPlaceDistance m_distance;
  CQvPlaceSimplex m_simplex;
  std::unique_ptr<qvma::WorkerPool> m_pool;  // made by Setup for m_nThreads
};
