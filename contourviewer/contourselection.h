#pragma once
// The contour view's work on the list of a contour data set apart from its window: the
// selected contour and its list position, stepping through the contours in list order,
// re-ordering by clicks, deleting, and the hit test of a click against the contours'
// points in the map region's logical units. Operations that change the data set answer
// true so that the caller marks the document modified and redraws.
#include <cstdint>

class CMapConList;
class CMapContour;
class CMapRegion;

class CContourSelection {
 public:
  explicit CContourSelection(CMapConList& set) : m_Set(set) {}

  // Nothing selected (selected point index and closed flag untouched).
  void ClearSelection();
  // Selects the contour at the list position; out of range clears the selection.
  void Select(int32_t position);
  // The selected contour's position, found again in the list; -1 when it is gone.
  int32_t FindSelected() const;
  // Every mode off, nothing selected, point index -1, closed flag clear.
  void Reset();

  // Stepping on selects the first contour (nothing for an empty set, which also keeps
  // stepping off); off clears the selection. First and Last jump to the ends, Next and
  // Previous move one along and do nothing at the end or beginning.
  void SetStepping(bool on);
  void First();
  void Previous();
  void Next();
  void Last();
  // The command states: stepping with a current contour that is not the first (last).
  bool CanStepBack() const;
  bool CanStepForward() const;

  // Re-order mode: on expects one click per contour (true: modified); off early moves as
  // many contours as clicks are still expected from the front to the end. Both clear the
  // selection; an empty set just switches the mode off.
  bool SetReorder(bool on);
  // A re-order click on the contour at the position: it moves to the end and stays
  // selected; the last expected click ends the mode. False when out of range.
  bool ReorderClick(int32_t position);

  // Delete the selected contour: the next one (the previous one for the last) becomes
  // the selection. False when nothing is selected or the contour is not in the list.
  bool DeleteSelected();
  // Delete all: the data set cleared, nothing selected.
  void DeleteAll();

  // The hit test of a click at logical (x, y): clears the selection and the closed flag;
  // -1 for an empty set. Otherwise the first point, in list and point order, whose
  // square from -10 to +9 units around it holds the click selects its contour and gives
  // the point index; point 0 of a contour whose last point equals it sets the closed flag.
  int32_t HitContourPoint(const CMapRegion& region, int32_t x, int32_t y);
  // The same over the selected contour's points only, the selection unchanged; -1 when
  // nothing is hit or selected.
  int32_t HitSelectedPoint(const CMapRegion& region, int32_t x, int32_t y) const;
  // Moves point index of the selected contour to (east, north) in whole metres, and the
  // last point with point 0 of a closed contour (first and last point equal). False when
  // there is no such point.
  bool MovePoint(int32_t index, double east, double north);

  CMapContour* m_pSelected = nullptr;
  int32_t m_nPosition = -1;      // the selected contour's list position
  int32_t m_nSelectedPoint = -1;  // the point hit by the last selecting click
  int32_t m_bClosed = 0;          // the hit point is point 0 of a closed contour
  int32_t m_bStepping = 0;
  int32_t m_bReorder = 0;
  int32_t m_nReorderClicks = 0;  // clicks still expected

 private:
  CMapConList& m_Set;
};
