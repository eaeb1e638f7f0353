#pragma once
// A rectangle that is moved, stretched side by side and turned about its centre on the
// layout view: four corners as real numbers with their whole-unit copies, the centre and
// the angle, in logical units with y pointing north. The bounding box of the whole-unit
// corners is kept in left, top, right and bottom (smallest x, smallest y, largest x,
// largest y). Drawing lives with the tracker; this is the arithmetic only.
#include <cstdint>

class CRectRot {
 public:
  struct DPoint {
    double x = 0, y = 0;
  };
  struct IPoint {
    int32_t x = 0, y = 0;
  };

  CRectRot() = default;
  CRectRot(const CRectRot&) = default;
  CRectRot& operator=(const CRectRot&) = default;
  virtual ~CRectRot() = default;

  void Copy(const CRectRot& other) { *this = other; }
  // True when the four whole-unit corners are equal; centre and angle are not compared.
  bool IsEqual(const CRectRot& other) const;
  // Everything zero.
  void SetEmpty();
  // Whole-unit corners, centre, whole-unit centre and bounding box from the real corners.
  void UpdatePoints();
  // Turns clockwise by delta radians about the centre (corners 0 and 1 turned, 2 and 3
  // opposite them through the centre).
  void Rotate(double delta);
  void RotateTo(double angle);
  // Moves both corners of side i (0 to 3) by (dx, dy), then squares the rectangle up.
  void MoveSide(double dx, double dy, int side);
  // Keeps corners 0 and 1 and the length of side 1 and rebuilds 2 and 3 at right angles.
  void SquareUp();
  // Makes side 0 (across) exactly m long; fixed side 1 moves side 3, otherwise side 1.
  void SetWidth(double m, int fixedSide);
  // Makes side 1 (along) exactly m long; fixed side 2 moves side 0, otherwise side 2.
  void SetLength(double m, int fixedSide);
  // Length of side i between the real corners.
  double SideLength(int side) const;
  int32_t Width() const { return right - left; }

  // Bounding box of the whole-unit corners.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  DPoint m_dCentre;
  DPoint m_dCorner[4];
  double m_dAngle = 0;  // radians, clockwise
  IPoint m_ptCentre;
  IPoint m_ptCorner[4];

  // x + 0.5 truncated toward zero.
  static int32_t Whole(double x) { return static_cast<int32_t>(x + 0.5); }
  static constexpr double kEpsilon = 2.220446049250313e-16;
};
