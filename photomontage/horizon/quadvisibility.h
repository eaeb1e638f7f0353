#pragma once
// Per grid cell, whether the terrain faces the viewer: the unit normal and mean height of
// every cell (corrected for curvature relative to the viewpoint) and a byte telling
// whether the cell faces the eye by more than the ridge visibility angle. A grid edge is
// a ridge where a facing cell meets one facing away beyond it. CQuadVisibility works at
// the grid's resolution and keeps one CQuadStepVis per coarse step of the adaptive walk.
#include <cstdint>
#include <memory>
#include <vector>

class CHorizonModel;

// The five arrays of one resolution, cells in rows.
struct CQuadCells {
  int32_t cols = 0, rows = 0;
  std::vector<float> nx, ny, nz, mean;
  std::vector<uint8_t> facing;
  bool Allocate(int32_t c, int32_t r);
  void Free();
};

class CQuadStepVis {
 public:
  CQuadStepVis(const CHorizonModel* view, int32_t step);
  // Aligns to the viewpoint's cell, computes the normals when the viewpoint moved and
  // the facing bytes when it or the eye height changed. False when memory ran out.
  bool Update();
  bool IsRidgeEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t vx, int32_t vy) const;
  int32_t GetStep() const { return m_nStep; }
  int32_t m_nC0 = 0, m_nC1 = 0, m_nR0 = 0, m_nR1 = 0;
  CQuadCells m_Cells;

 private:
  const CHorizonModel* m_pView;
  int32_t m_nStep;
  bool m_bNormals = false, m_bBytes = false;
  int32_t m_nVE = 0, m_nVN = 0;
  double m_dEye = 0;
};

class CQuadVisibility {
 public:
  explicit CQuadVisibility(const CHorizonModel* view) : m_pView(view) {}
  // Step 1 updates the full-resolution arrays, another step its coarse object (made on
  // first use). On memory failure "Memory allocation error setting visibility arrays"
  // is shown, the arrays are freed and every ridge test answers false.
  void PrepareVisibility(int32_t step);
  // False when no arrays exist for the step.
  bool IsRidgeEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t vx, int32_t vy,
                   int32_t step) const;
  void ReleaseVisibility();
  int32_t GetStepCount() const { return static_cast<int32_t>(m_Steps.size()); }
  const CQuadCells& Cells() const { return m_Cells; }
  const CQuadStepVis* GetStepVis(int32_t step) const;

 private:
  const CHorizonModel* m_pView;
  CQuadCells m_Cells;
  bool m_bNormals = false, m_bBytes = false;
  int32_t m_nVE = 0, m_nVN = 0;
  double m_dEye = 0;
  // Grows as the walk needs further steps.
  std::vector<std::unique_ptr<CQuadStepVis>> m_Steps;
};

// Normals and mean heights of cells whose corners lie step nodes apart, the first corner
// of cell (a, b) at node (c0 + a·step, r0 + b·step); then the facing bytes with each
// cell's reference point the centre of its first fine cell. Rows in parallel.
void ComputeCellNormals(const CHorizonModel& view, CQuadCells& cells, int32_t c0, int32_t r0,
                        int32_t step, int32_t usedCols, int32_t usedRows);
void ComputeFacing(const CHorizonModel& view, CQuadCells& cells, int32_t c0, int32_t r0,
                   int32_t step, int32_t usedCols, int32_t usedRows);
