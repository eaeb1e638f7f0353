/*
 * Decides which grid edges are ridges as seen from the viewpoint, in two cached stages.
 * ComputeCellNormals fills normals and mean heights, which depend on the viewpoint's position
 * through the curvature correction; ComputeFacing turns them into bytes and also needs the eye
 * height. PrepareVisibility, or Update for a coarse step, reruns just the stages whose inputs
 * changed, and IsRidgeEdge then merely compares two neighbouring bytes. After a change of
 * viewpoint or eye height PrepareVisibility therefore has to run for a step before edges of that
 * step are tested.
 */
#include "photomontage/horizon/quadvisibility.h"

#include "foundation/threading/parallelfor.h"
#include "photomontage/horizon/horizonmodel.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kRidgeDegToRad = 0.0174532925199433;

// The curvature drop grows with the square of the distance from the viewpoint, so one node gets
// another height when the viewpoint moves; that is why a move invalidates the normals.
double Corrected(const CHorizonModel& v, int32_t col, int32_t row) {
  const double de = v.m_ColEasting[col] - v.ViewEasting;
  const double dn = v.m_RowNorthing[row] - v.ViewNorthing;
  return v.m_dHeightOffset - (de * de + dn * dn) * v.m_dCurvatureFactor +
         v.m_Heights[row][col] / 1000.0;
}

bool AllocFailed(CQuadCells& cells) {
  cells.Free();
  plat::MessageBox("Memory allocation error setting visibility arrays");
  return false;
}

}  // namespace

bool CQuadCells::Allocate(int32_t c, int32_t r) {
  if (c < 1 || r < 1) return false;
  const size_t n = static_cast<size_t>(c) * static_cast<size_t>(r);
  try {
    nx.assign(n, 0.0f);
    ny.assign(n, 0.0f);
    nz.assign(n, 0.0f);
    mean.assign(n, 0.0f);
    facing.assign(n, 0);
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  // The size is set only once all five arrays exist, so cols == 0 can serve as the mark for "no
  // arrays".
  cols = c;
  rows = r;
  return true;
}

void CQuadCells::Free() {
  nx = {};
  ny = {};
  nz = {};
  mean = {};
  facing = {};
  cols = rows = 0;
}

void ComputeCellNormals(const CHorizonModel& view, CQuadCells& cells, int32_t c0, int32_t r0,
                        int32_t step, int32_t usedCols, int32_t usedRows) {
  const double dx = view.m_dDx * step, dy = view.m_dDy * step;
  const double c = 2.0 * dx * dy;
  if (c < 0) plat::MessageBox("c3 < 0");
  qvma::ParallelFor(
      static_cast<size_t>(usedRows),
      [&](size_t b) {
        const int32_t i = r0 + static_cast<int32_t>(b) * step;
        for (int32_t a = 0; a < usedCols; ++a) {
          const int32_t j = c0 + a * step;
          const double sw = Corrected(view, j, i), nw = Corrected(view, j, i + step);
          const double se = Corrected(view, j + step, i), ne = Corrected(view, j + step, i + step);
          // The cross product of the cell's diagonals (dx, dy, d1) and (-dx, dy, d2) gives the
          // normal without splitting the cell into triangles. With dx = dy = 10, west corners at 0
          // and east corners at 10, d1 = 10 and d2 = -10 give (-200, 0, 200): a slope rising
          // eastwards leans west.
          const double d1 = ne - sw, d2 = nw - se;
          double x = dy * (d2 - d1), y = -dx * (d1 + d2), z = c;
          const double len = std::sqrt(x * x + y * y + z * z);
          if (len > 0) x /= len, y /= len, z /= len;
          // The row stride is cells.cols, not usedCols: coarse arrays are allocated wider than the
          // part in use. Each task writes only its own row b, so the rows need no lock.
          const size_t k = b * static_cast<size_t>(cells.cols) + static_cast<size_t>(a);
          cells.nx[k] = static_cast<float>(x);
          cells.ny[k] = static_cast<float>(y);
          cells.nz[k] = static_cast<float>(z);
          cells.mean[k] = static_cast<float>((sw + nw + se + ne) / 4);
        }
      },
      view.m_nThreads);
}

void ComputeFacing(const CHorizonModel& view, CQuadCells& cells, int32_t c0, int32_t r0,
                   int32_t step, int32_t usedCols, int32_t usedRows) {
  // dot / len is the cosine between normal and sight line, hence the sine of the angle at which
  // the line meets the cell's plane. For a limit of 5 degrees (0.087) a cell met at 3 degrees
  // (0.052) gets 0, as does one seen from behind, where the value is negative.
  const double limit = std::sin(view.m_nRidgeDef[1] * kRidgeDegToRad);
  const double e0 = view.m_ColEasting.empty() ? 0 : view.m_ColEasting[0];
  const double n0 = view.m_RowNorthing.empty() ? 0 : view.m_RowNorthing[0];
  qvma::ParallelFor(
      static_cast<size_t>(usedRows),
      [&](size_t b) {
        const double cn = (r0 + static_cast<int32_t>(b) * step + 0.5) * view.m_dDy + n0;
        for (int32_t a = 0; a < usedCols; ++a) {
          const size_t k = b * static_cast<size_t>(cells.cols) + static_cast<size_t>(a);
          const double ce = (c0 + a * step + 0.5) * view.m_dDx + e0;
          const double vx = view.ViewEasting - ce, vy = view.ViewNorthing - cn;
          const double vz = view.m_dEyeHeight - cells.mean[k];
          const double len = std::sqrt(vx * vx + vy * vy + vz * vz);
          const double dot = cells.nx[k] * vx + cells.ny[k] * vy + cells.nz[k] * vz;
          cells.facing[k] = len > 0 && dot / len > limit ? 1 : 0;
        }
      },
      view.m_nThreads);
}

CQuadStepVis::CQuadStepVis(const CHorizonModel* view, int32_t step) : m_pView(view), m_nStep(step) {}

bool CQuadStepVis::Update() {
  const CHorizonModel& v = *m_pView;
  const int32_t cellCols = v.m_nColumns - 1, cellRows = v.m_nRows - 1;
  if (m_Cells.cols == 0) {
    // Sized for the largest number of coarse cells whatever the alignment offset, so a moved
    // viewpoint never needs a new allocation.
    if (!m_Cells.Allocate(cellCols / m_nStep + 2, cellRows / m_nStep + 2)) return AllocFailed(m_Cells);
    m_bNormals = m_bBytes = false;
  }
  const bool moved = !m_bNormals || m_nVE != v.ViewEasting || m_nVN != v.ViewNorthing;
  if (moved) {
    int32_t vc = 0, vr = 0;
    v.GetNearestCell(v.ViewEasting, v.ViewNorthing, vc, vr);
    // The remainder puts a coarse node exactly on the viewpoint's cell. With vc = 37, step 8 and
    // 100 cell columns, m_nC0 is 5, the nodes run 5, 13, 21, 29, 37 and on, and m_nC1 is 5 + 8 *
    // 11 = 93, so the far corners stay inside the grid.
    m_nC0 = vc % m_nStep;
    m_nC1 = m_nC0 + m_nStep * ((cellCols - m_nC0) / m_nStep);
    m_nR0 = vr % m_nStep;
    m_nR1 = m_nR0 + m_nStep * ((cellRows - m_nR0) / m_nStep);
    ComputeCellNormals(v, m_Cells, m_nC0, m_nR0, m_nStep, (m_nC1 - m_nC0) / m_nStep,
                       (m_nR1 - m_nR0) / m_nStep);
    m_nVE = v.ViewEasting;
    m_nVN = v.ViewNorthing;
    m_bNormals = true;
    // Bytes made from the old normals are stale even if the eye height is unchanged.
    m_bBytes = false;
  }
  if (!m_bBytes || m_dEye != v.m_dEyeHeight) {
    ComputeFacing(v, m_Cells, m_nC0, m_nR0, m_nStep, (m_nC1 - m_nC0) / m_nStep,
                  (m_nR1 - m_nR0) / m_nStep);
    m_dEye = v.m_dEyeHeight;
    m_bBytes = true;
  }
  return true;
}

bool CQuadStepVis::IsRidgeEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t vx,
                               int32_t vy) const {
  if (!m_bBytes || m_Cells.cols == 0) return false;
  const CHorizonModel& v = *m_pView;
  const int32_t cellCols = v.m_nColumns - 1, cellRows = v.m_nRows - 1, s = m_nStep;
  const int32_t usedCols = (m_nC1 - m_nC0) / s, usedRows = (m_nR1 - m_nR0) / s;
  auto at = [&](int32_t a, int32_t b) {
    return m_Cells.facing[static_cast<size_t>(b) * m_Cells.cols + static_cast<size_t>(a)] != 0;
  };
  if (y1 == y2) {
    const int32_t y = y1;
    // An edge on the grid's border has a cell on one side only, so it can't be a ridge.
    if (!(y > 0 && y < cellRows)) return false;
    // Fine node numbers become coarse cell numbers. With m_nR0 = 5 and s = 8, y = 21 gives b = 2:
    // the cell above spans nodes 21 to 29, the one below 13 to 21.
    const int32_t b = (y - m_nR0) / s, a = (std::min(x1, x2) - m_nC0) / s;
    if (y < m_nR0 || !(b > 0 && b < usedRows) || a < 0 || a >= usedCols) return false;
    const bool above = at(a, b), below = at(a, b - 1);
    // The facing cell must lie on the viewer's side and the averted one beyond it; the reverse
    // pair is no ridge.
    return vy >= y ? (above && !below) : (below && !above);
  }
  if (x1 == x2) {
    if (!(x1 > 0 && x1 < cellCols)) return false;
    const int32_t a = (x1 - m_nC0) / s, b = (std::min(y1, y2) - m_nR0) / s;
    if (x1 < m_nC0 || !(a > 0 && a < usedCols) || b < 0 || b >= usedRows) return false;
    const bool right = at(a, b), left = at(a - 1, b);
    return vx >= x1 ? (right && !left) : (left && !right);
  }
  return false;
}

void CQuadVisibility::PrepareVisibility(int32_t step) {
  const CHorizonModel& v = *m_pView;
  // Fewer than two nodes either way leave no cell to compute.
  if (!v.m_bLoaded || v.m_nColumns < 2 || v.m_nRows < 2) return;
  if (step > 1) {
    for (auto& s : m_Steps)
      if (s->GetStep() == step) {
        // Releasing clears m_Steps and so destroys the object s points to; the return has to
        // follow at once.
        if (!s->Update()) ReleaseVisibility();
        return;
      }
    m_Steps.push_back(std::make_unique<CQuadStepVis>(m_pView, step));
    if (!m_Steps.back()->Update()) ReleaseVisibility();
    return;
  }
  const int32_t cc = v.m_nColumns - 1, cr = v.m_nRows - 1;
  // Arrays are sized once and refreshed by viewpoint and eye height alone, so ReleaseVisibility
  // must come before a grid of another size or with other heights is used.
  if (m_Cells.cols == 0) {
    if (!m_Cells.Allocate(cc, cr)) {
      AllocFailed(m_Cells);
      ReleaseVisibility();
      return;
    }
    m_bNormals = m_bBytes = false;
  }
  if (!m_bNormals || m_nVE != v.ViewEasting || m_nVN != v.ViewNorthing) {
    ComputeCellNormals(v, m_Cells, 0, 0, 1, cc, cr);
    m_nVE = v.ViewEasting;
    m_nVN = v.ViewNorthing;
    m_bNormals = true;
    m_bBytes = false;
  }
  if (!m_bBytes || m_dEye != v.m_dEyeHeight) {
    ComputeFacing(v, m_Cells, 0, 0, 1, cc, cr);
    m_dEye = v.m_dEyeHeight;
    m_bBytes = true;
  }
}

bool CQuadVisibility::IsRidgeEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t vx,
                                  int32_t vy, int32_t step) const {
  if (step > 1) {
    const CQuadStepVis* s = GetStepVis(step);
    return s && s->IsRidgeEdge(x1, y1, x2, y2, vx, vy);
  }
  if (!m_bBytes || m_Cells.cols == 0) return false;
  const int32_t cc = m_Cells.cols, cr = m_Cells.rows;
  auto at = [&](int32_t a, int32_t b) {
    return m_Cells.facing[static_cast<size_t>(b) * cc + static_cast<size_t>(a)] != 0;
  };
  if (y1 == y2) {
    const int32_t y = y1, x = std::min(x1, x2);
    if (!(y > 0 && y < cr) || x < 0 || x >= cc) return false;
    const bool above = at(x, y), below = at(x, y - 1);
    return vy >= y ? (above && !below) : (below && !above);
  }
  if (x1 == x2) {
    const int32_t y = std::min(y1, y2);
    if (!(x1 > 0 && x1 < cc) || y < 0 || y >= cr) return false;
    const bool right = at(x1, y), left = at(x1 - 1, y);
    return vx >= x1 ? (right && !left) : (left && !right);
  }
  // Diagonal edges separate no two cells of the grid and are never ridges.
  return false;
}

void CQuadVisibility::ReleaseVisibility() {
  m_Cells.Free();
  m_Steps.clear();
  m_bNormals = m_bBytes = false;
}

// The objects are held by unique_ptr, so the pointer stays valid while m_Steps grows, but not past
// ReleaseVisibility.
const CQuadStepVis* CQuadVisibility::GetStepVis(int32_t step) const {
  for (const auto& s : m_Steps)
    if (s->GetStep() == step) return s.get();
  return nullptr;
}
