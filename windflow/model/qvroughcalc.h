#pragma once
// The effect of roughness changes on the wind by the internal-boundary-layer method, one
// direction at a time: for every point of the direction's model roughness grid (".FTR", x
// downwind) the roughness lengths upwind of it give a list of changes, each change grows
// an internal boundary layer to the point, and the speed ratios of a three-layer profile
// multiply at each calculation height. The component (factor - 1) goes to ".FRU", one
// level per height.
//
// Rows go to the cores, each worker with its own change list; the stop flag of the
// driver is read once per row, and rows not reached stay zero.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CQvStreamCalc;

class CQVRoughCalc {
 public:
  struct Change {
    float x = 0;     // position along the model x axis, metres
    float z01 = 0;   // upwind roughness length
    float z02 = 0;   // downwind roughness length
    float delta = 0; // internal boundary layer height at the point; -1 drops the change
  };
  static constexpr int kSamples = 13;
  static constexpr int kChangeBlock = 300;

  CQVRoughCalc();
  ~CQVRoughCalc();
  CQVRoughCalc(const CQVRoughCalc&) = delete;
  CQVRoughCalc& operator=(const CQVRoughCalc&) = delete;

  // Fixed upstream values of the direction (distance in metres, roughness length), or none.
  void SetFixedUpstream(bool on, float distance = 0, float z0 = 0);
  // Stores the direction and the driver (its stop flag, run data and project) and limits
  // the calculation to the points over the project's site region with a margin.
  void SetDirection(float direction, CQvStreamCalc* driver);
  // Reads base + ".FTR", writes base + ".FRU". False, with the grid's error number kept
  // and "%s open errno : %d\n" shown, when the input does not open or the output cannot
  // be created or written. A stop leaves the rows not reached at zero and is no error.
  bool Calc(const std::string& base, int32_t heights, const float* z, float includedAngle);
  void Reset();
  // 0: every core; 1: the calling thread alone.
  void SetThreadCount(unsigned threads) { m_nThreads = threads; }

  // The boundary-layer height of a change at distance X (metres) upwind, single precision.
  static float BoundaryLayerHeight(float X, float z01, float z02);
  // Drops the changes overtaken by a deeper one downwind (the list's deltas set).
  static void RemoveOvertaken(std::vector<Change>& changes);
  // The speed factor at height z of the remaining changes.
  static float Factor(const std::vector<Change>& changes, float z);

  int32_t m_nError = 0;
  bool m_bComponent = true;
  bool m_bEdgeExtension = true;
  std::string m_strBase;
  CQvStreamCalc* m_pDriver = nullptr;
  bool m_bSiteTest = false;
  float m_fDirection = 0, m_fCos = 1, m_fSin = 0;
  float m_fTestXMin = 0, m_fTestXMax = 0, m_fTestYMin = 0, m_fTestYMax = 0;
  int32_t m_nXSpacing = 0, m_nYSpacing = 0;
  bool m_bFixedUpstream = false, m_bUniformEdge = false;
  float m_fFixedDistance = 0, m_fFixedZ0 = 0;
  float m_fUpstreamZ0 = 0;  // the upstream roughness length used (result)
  int32_t m_nSamples = kSamples;
  // Rows finished so far, for the progress shown while Calc runs on another thread.
  std::atomic<int32_t> m_nRowsDone{0};
  int32_t m_nRows = 0;
  float m_fSampleDistance[kSamples] = {};

 private:
  struct Rows;
  // One row's components (heights x ni); false when the stop flag was set first.
  bool ComputeRow(const Rows& rows, int32_t j, int32_t heights, const float* z, float t,
                  float* out, std::vector<Change>& changes, std::vector<float>& q,
                  float& upstream) const;
  bool ComputeDirection(const Rows& rows, class CGridData& out, int32_t heights, const float* z,
                        float includedAngle);

  unsigned m_nThreads = 0;
};
