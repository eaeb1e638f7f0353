#pragma once
// The linearised spectral model of flow over terrain and roughness changes, one wind
// direction per Run: the height and roughness fields of the direction's model grids
// (x downwind) are transformed once, each wave number's response at each calculation
// height comes from closed transfer functions with an inner-layer depth per wave number
// and K0 of complex argument, and three components are transformed back per height:
// terrain along-wind (FHU), terrain cross-wind (FHV) and roughness along-wind (FRU).
//
// The spectra stay in memory (about 20 MB at 1024 x 1024) and their rows, the depth
// table and the transforms are shared out over the cores; the result is identical to
// one core's. Run pumps nothing and shows its messages through the installed message
// function (a message box by default), so that a caller running it on a worker thread
// can show them on its own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "windflow/model/bessel.h"
#include "windflow/model/qvstreamrunfiles.h"

class QvStreamModel {
 public:
  static constexpr int kMaxPoints = 1024;
  static constexpr int kMaxHeights = 20;

  QvStreamModel();
  ~QvStreamModel();
  QvStreamModel(const QvStreamModel&) = delete;
  QvStreamModel& operator=(const QvStreamModel&) = delete;

  void SetUp(const std::string& runName, const std::string& title, int ni, int nj, float lx,
             float ly, float h, float l, float amplz0, float z0l, float z0u, int nk,
             const float* heights);
  // True when the direction was solved and its component grids written. Every failure
  // keeps the error record (GetErrorText) and gives false; the solve's own errors first
  // show "Error".
  bool Run(float direction, const std::string& runBase);
  std::string GetErrorText() const;
  int32_t SetError(int32_t number, const std::string& message, const std::string& routine);

  // 0: every core; 1: the calling thread alone.
  void SetThreadCount(unsigned threads) { m_nThreads = threads; }
  // Where messages go; null gives back the message box.
  void SetMessageFunction(std::function<void(const std::string&)> show);
  void ShowMessage(const std::string& text) const;

  // The inner-layer depth (non-dimensional) for a = 2/k and b; false with "No
  // convergence" after 100 Newton steps (the record is not touched: callers on several
  // threads collect the failures).
  bool InnerLayerDepth(double a, double b, float& depth) const;

  // Heights finished in the running direction, for progress shown from another thread.
  int HeightsDone() const { return m_nHeightsDone.load(); }

  QvStreamRunFiles& RunFiles() { return *m_pRunFiles; }
  Bessel& GetBessel() { return *m_pBessel; }

  // Parameters, as the run listing names them.
  int NI = 0, NJ = 0, NK = 0;
  std::vector<float> heights;
  float Lx = 0, Ly = 0;
  int NPRNT = 0, IF0 = 5, IU = 4, ICOS = 0;
  float BIGL = 0, SMALH = 0, VONKAR = 0.4f, Z0L = 0, AMPLZ0 = 1, Z0U = 0;
  float EPSILONT = 0, EPSILONR = 0, GU = 0;
  float X0 = 0, XN = 0, Y0 = 0, YN = 0, DX = 0, DY = 0;
  std::string m_strRunName, m_strTitle;

  int32_t m_nError = 0;
  std::string m_strMessage, m_strRoutine;

 private:
  bool Init();
  void Solve();
  bool LoadInputs(std::vector<float>& terrain, std::vector<float>& roughness);
  void SolveRow(int row, float zeta, const float* t, const float* r, float* uh, float* vh,
                float* ur) const;
  bool TransformBack(std::vector<float>& spectrum, int component, int level);
  bool TerrainOn() const { return SMALH != 0.0f; }
  bool RoughnessOn() const { return AMPLZ0 != 1.0f; }

  std::unique_ptr<Bessel> m_pBessel;
  std::unique_ptr<QvStreamRunFiles> m_pRunFiles;
  std::function<void(const std::string&)> m_fnShow;
  unsigned m_nThreads = 0;
  std::atomic<int> m_nHeightsDone{0};
  float m_dkx = 0, m_dky = 0, m_z0 = 0, m_zu = 0, m_pi = 0;
  std::vector<float> m_depth;  // (NI/2) x (NJ/2 + 1), index (m - 1) + n NI/2
};
