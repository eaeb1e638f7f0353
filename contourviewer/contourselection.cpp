/*
 * Keeps one contour of the data set selected, by pointer and by list position, and edits the list
 * around it. The pointer is the identity: deleting, moving a point and testing the selected
 * contour first look it up again with FindSelected. Stepping works from the stored position
 * instead, so code that shifts the list has to select again or clear. Both hit tests place the
 * points in logical units and take the first match, not the nearest.
 */
#include "contourviewer/contourselection.h"

#include "foundation/files/saturate.h"
#include "foundation/geometry/mapregion.h"
#include "terrain/contours/mapconlist.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// The smallest of the stored count and both array sizes, a negative count taken as 0, so an index
// below the result is valid in both arrays. A count of 5 with 4 eastings gives 4.
size_t UsablePoints(const CMapContour& c) {
  return std::min<size_t>({static_cast<size_t>(std::max(c.m_nPoints, 0)), c.m_Eastings.size(),
                           c.m_Northings.size()});
}

// Point p of the contour in the region's logical units, as the drawing places it.
void LogicalPoint(const CMapRegion& region, const CMapContour& c, size_t p, int32_t& x,
                  int32_t& y) {
  region.ToLogical(RoundToInt32(c.m_Eastings[p]), RoundToInt32(c.m_Northings[p]), x, y);
}

bool InSquare(int32_t px, int32_t py, int32_t x, int32_t y) {
  // Widened to 64 bits before subtracting: 2000000000 minus -2000000000 does not fit in 32.
  const int64_t dx = static_cast<int64_t>(x) - px, dy = static_cast<int64_t>(y) - py;
  // A point at 100 is hit by clicks from 90 to 109 on that axis.
  return dx >= -10 && dx <= 9 && dy >= -10 && dy <= 9;
}

int32_t HitIn(const CMapRegion& region, const CMapContour& c, int32_t x, int32_t y) {
  const size_t n = UsablePoints(c);
  for (size_t p = 0; p < n; ++p) {
    int32_t px = 0, py = 0;
    LogicalPoint(region, c, p, px, py);
    if (InSquare(px, py, x, y)) return static_cast<int32_t>(p);
  }
  return -1;
}

}  // namespace

void CContourSelection::ClearSelection() {
  m_pSelected = nullptr;
  m_nPosition = -1;
}

void CContourSelection::Select(int32_t position) {
  if (position < 0 || position >= m_Set.GetCount()) {
    ClearSelection();
    return;
  }
  m_nPosition = position;
  m_pSelected = m_Set.GetContour(static_cast<size_t>(position));
}

// Compares addresses without following m_pSelected, so callers ask this before they use the
// pointer.
int32_t CContourSelection::FindSelected() const {
  if (!m_pSelected) return -1;
  for (int32_t k = 0; k < m_Set.GetCount(); ++k)
    if (m_Set.GetContour(static_cast<size_t>(k)) == m_pSelected) return k;
  return -1;
}

void CContourSelection::Reset() {
  ClearSelection();
  m_nSelectedPoint = -1;
  m_bClosed = 0;
  m_bStepping = 0;
  m_bReorder = 0;
  m_nReorderClicks = 0;
}

// ------------------------------------------------------------------------ stepping

void CContourSelection::SetStepping(bool on) {
  if (on && m_Set.GetCount() > 0) {
    m_bStepping = 1;
    Select(0);
  } else {
    m_bStepping = 0;
    ClearSelection();
  }
}

void CContourSelection::First() {
  if (m_Set.GetCount() > 0) Select(0);
}

void CContourSelection::Previous() {
  if (m_nPosition > 0) Select(m_nPosition - 1);
}

void CContourSelection::Next() {
  // Without the first test, position -1 (nothing selected) would step to contour 0.
  if (m_nPosition >= 0 && m_nPosition + 1 < m_Set.GetCount()) Select(m_nPosition + 1);
}

void CContourSelection::Last() {
  if (m_Set.GetCount() > 0) Select(m_Set.GetCount() - 1);
}

bool CContourSelection::CanStepBack() const { return m_bStepping && m_pSelected && m_nPosition > 0; }

bool CContourSelection::CanStepForward() const {
  return m_bStepping && m_pSelected && m_nPosition >= 0 && m_nPosition + 1 < m_Set.GetCount();
}

// ---------------------------------------------------------------------- re-ordering

bool CContourSelection::SetReorder(bool on) {
  bool modified = false;
  if (m_Set.GetCount() == 0) {
    m_bReorder = 0;
    m_nReorderClicks = 0;
  } else if (on) {
    m_bReorder = 1;
    m_nReorderClicks = m_Set.GetCount();
    modified = true;
  } else {
    // The contours not clicked yet follow the clicked ones, in their old order.
    auto& list = m_Set.m_Contours;
    // While each click takes a contour not yet clicked, those still waiting stay at the front, as
    // many as the clicks left. From A B C D, clicks on B and D give A C B D with 2 left; rotating
    // by 2 gives B D A C. The limit keeps the rotation inside a list that is now shorter than the
    // count.
    const int32_t moves = std::min<int32_t>(m_nReorderClicks, static_cast<int32_t>(list.size()));
    if (moves > 0) std::rotate(list.begin(), list.begin() + moves, list.end());
    m_bReorder = 0;
    m_nReorderClicks = 0;
  }
  ClearSelection();
  return modified;
}

bool CContourSelection::ReorderClick(int32_t position) {
  auto& list = m_Set.m_Contours;
  if (!m_bReorder || position < 0 || position >= static_cast<int32_t>(list.size())) return false;
  // Takes one entry to the end and moves the later ones down a place, their order kept. The
  // entries are smart pointers, so the contours keep their addresses.
  std::rotate(list.begin() + position, list.begin() + position + 1, list.end());
  Select(static_cast<int32_t>(list.size()) - 1);
  if (--m_nReorderClicks <= 0) {
    m_nReorderClicks = 0;
    m_bReorder = 0;
  }
  return true;
}

// ------------------------------------------------------------------------ deleting

bool CContourSelection::DeleteSelected() {
  const int32_t position = FindSelected();
  if (position < 0) return false;
  auto& list = m_Set.m_Contours;
  // Remembered here because m_pSelected passes to the neighbour before the contour is destroyed.
  CMapContour* const doomed = m_pSelected;
  if (position + 1 < static_cast<int32_t>(list.size()))
    m_pSelected = list[static_cast<size_t>(position) + 1].get();
  else if (position > 0)
    m_pSelected = list[static_cast<size_t>(position) - 1].get();
  else
    m_pSelected = nullptr;
  // The data set's current pointer must let go before the erase, or it would point at a destroyed
  // contour.
  if (m_Set.m_pCurrent == doomed) m_Set.m_pCurrent = nullptr;
  doomed->FreePoints();
  list.erase(list.begin() + position);
  // Looked up after the erase: deleting position 2 of 5 selects the old 3, now at 2.
  m_nPosition = m_pSelected ? FindSelected() : -1;
  return true;
}

void CContourSelection::DeleteAll() {
  m_Set.Clear();
  m_Set.m_pCurrent = nullptr;
  ClearSelection();
}

// ------------------------------------------------------------------------- hit test

int32_t CContourSelection::HitContourPoint(const CMapRegion& region, int32_t x, int32_t y) {
  ClearSelection();
  m_bClosed = 0;
  for (int32_t k = 0; k < m_Set.GetCount(); ++k) {
    const CMapContour* c = m_Set.GetContour(static_cast<size_t>(k));
    if (!c) continue;
    const int32_t hit = HitIn(region, *c, x, y);
    if (hit < 0) continue;
    Select(k);
    const size_t n = UsablePoints(*c);
    // A click on the closing point reports 0, since the search meets point 0 first, so testing hit
    // 0 is enough. For coordinates of 1 or more the tolerance amounts to exact equality.
    if (hit == 0 && n > 0 &&
        std::fabs(c->m_Eastings[n - 1] - c->m_Eastings[0]) < 2.2e-16 &&
        std::fabs(c->m_Northings[n - 1] - c->m_Northings[0]) < 2.2e-16)
      m_bClosed = 1;
    return hit;
  }
  return -1;
}

int32_t CContourSelection::HitSelectedPoint(const CMapRegion& region, int32_t x, int32_t y) const {
  if (FindSelected() < 0) return -1;
  return HitIn(region, *m_pSelected, x, y);
}

bool CContourSelection::MovePoint(int32_t index, double east, double north) {
  if (FindSelected() < 0 || index < 0) return false;
  CMapContour& c = *m_pSelected;
  const size_t n = UsablePoints(c);
  if (static_cast<size_t>(index) >= n) return false;
  // Decided before point 0 is overwritten; afterwards the two ends would no longer match.
  const bool closed = index == 0 && n > 1 && std::fabs(c.m_Eastings[n - 1] - c.m_Eastings[0]) < 2.2e-16 &&
                      std::fabs(c.m_Northings[n - 1] - c.m_Northings[0]) < 2.2e-16;
  c.m_Eastings[static_cast<size_t>(index)] = east;
  c.m_Northings[static_cast<size_t>(index)] = north;
  if (closed) {
    c.m_Eastings[n - 1] = east;
    c.m_Northings[n - 1] = north;
  }
  c.CalcExtents();
  return true;
}
