#pragma once
// Turns the traced class boundaries of a roughness grid (stepped contours: the value on
// the left as first value, the one on the right as second) and the outline stretches
// into closed region contours, one value each, ordered from the outermost to the
// innermost. A side whose value is below 0 (beyond the grid's outline) is no area.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CMapConList;
class CMapContour;

class CStepToRegion {
 public:
  enum : int32_t { errOpenRing = 15332, errOverlap = 15333 };

  // One continuation of a ring: a contour entered at its first point (forward) or its
  // last (backward).
  struct Candidate {
    const CMapContour* contour = nullptr;
    bool forward = true;
    size_t index = 0;  // in the caller's list
  };

  virtual ~CStepToRegion() = default;

  // Closes the closed lines, joins the open ones into rings round each area and orders
  // the rings; points coincide when both coordinates differ by less than the tolerance.
  // Afterwards the set holds only region contours (type 3), outermost first. False, with
  // m_nError and m_strError naming where, when a ring cannot be continued (errOpenRing)
  // or overlapping rings leave no region placeable (errOverlap); the set is emptied then.
  bool Convert(CMapConList& set, double tolerance = 1.1);
  // Convert's two halves: the set then holds the regions in the order they were made.
  bool JoinRings(CMapConList& set, double tolerance = 1.1);
  bool OrderRegions(CMapConList& set);
  // Drops the leading regions of the set's default value, then every further one of that
  // value with a point on an edge of the rectangle (exact comparison).
  void DropDefaultRegions(CMapConList& set, double west, double south, double east, double north);

  // The direction code (0 south, 1 south-east, ... 7 south-west) from one point to another;
  // 0 for coincident points.
  static int Direction(double x0, double y0, double x1, double y1);
  // The candidate of the sharpest turn towards the region side (left or right), seen
  // from the ring's back direction (last point to the one before). Null with none.
  static const Candidate* ChooseContinuation(bool left, int backDirection,
                                             const std::vector<Candidate>& candidates);
  static bool IsClockwise(const double* x, const double* y, size_t n);
  static bool IsClockwise(const CMapContour& contour);
  static bool TouchesEdge(const CMapContour& contour, double west, double south, double east,
                          double north);

  int32_t m_nError = 0;
  std::string m_strError;
  uint32_t m_nThreads = 0;  // cores for the ordering's containment tests, 0 all

 private:
  bool Fail(CMapConList& set, int32_t error, const std::string& text);
  static bool PlacingOrder(const std::vector<CMapContour*>& regions, std::vector<size_t>& order,
                           uint32_t threads);
};
