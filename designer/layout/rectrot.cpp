/*
 * Keeps a turned rectangle as four real corners and derives the whole-unit copies, the centre and
 * the bounding box from them. Side i joins corner i to the next one, so side 0 is the width and
 * side 1 the length. Rotate turns about the stored centre, which UpdatePoints sets. SetWidth and
 * SetLength change the real corners alone, so UpdatePoints has to follow them before the rectangle
 * is turned or its whole units are read.
 */
#include "designer/layout/rectrot.h"

#include <algorithm>
#include <cmath>

namespace {
using P = CRectRot::DPoint;
P Sub(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P Add(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P Scale(P a, double k) { return {a.x * k, a.y * k}; }
double Norm2(P a) { return a.x * a.x + a.y * a.y; }
// Turned 90 degrees anticlockwise.
P Left(P a) { return {-a.y, a.x}; }
P Unit(P a) { return Scale(a, 1.0 / std::sqrt(Norm2(a))); }
}  // namespace

bool CRectRot::IsEqual(const CRectRot& other) const {
  for (int i = 0; i < 4; ++i)
    if (m_ptCorner[i].x != other.m_ptCorner[i].x || m_ptCorner[i].y != other.m_ptCorner[i].y)
      return false;
  return true;
}

void CRectRot::SetEmpty() { *this = CRectRot(); }

void CRectRot::UpdatePoints() {
  for (int i = 0; i < 4; ++i) m_ptCorner[i] = {Whole(m_dCorner[i].x), Whole(m_dCorner[i].y)};
  m_dCentre = Scale(Add(m_dCorner[0], m_dCorner[2]), 0.5);
  m_ptCentre = {Whole(m_dCentre.x), Whole(m_dCentre.y)};
  left = right = m_ptCorner[0].x;
  top = bottom = m_ptCorner[0].y;
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, m_ptCorner[i].x);
    right = std::max(right, m_ptCorner[i].x);
    top = std::min(top, m_ptCorner[i].y);
    bottom = std::max(bottom, m_ptCorner[i].y);
  }
}

void CRectRot::Rotate(double delta) {
  m_dAngle += delta;
  const double c = std::cos(delta), s = std::sin(delta);
  for (int i = 0; i < 2; ++i) {
    const P d = Sub(m_dCorner[i], m_dCentre);
    m_dCorner[i] = {m_dCentre.x + d.x * c + d.y * s, m_dCentre.y + d.y * c - d.x * s};
  }
  // Reflecting corners 0 and 1 through the centre keeps opposite sides equal and parallel: with
  // the centre at (5, 5) and corner 0 at (2, 4), corner 2 is (8, 6).
  m_dCorner[2] = Sub(Scale(m_dCentre, 2), m_dCorner[0]);
  m_dCorner[3] = Sub(Scale(m_dCentre, 2), m_dCorner[1]);
  UpdatePoints();
}

void CRectRot::RotateTo(double angle) {
  Rotate(angle - m_dAngle);
  // Rotate has added a difference that may be rounded, so the requested angle is stored exactly.
  m_dAngle = angle;
}

void CRectRot::MoveSide(double dx, double dy, int side) {
  const int a = side & 3, b = (side + 1) & 3;
  m_dCorner[a] = Add(m_dCorner[a], {dx, dy});
  m_dCorner[b] = Add(m_dCorner[b], {dx, dy});
  SquareUp();
}

void CRectRot::SquareUp() {
  const P e = Sub(m_dCorner[1], m_dCorner[0]);
  const double e2 = Norm2(e);
  if (e2 < kEpsilon) {
    m_dCorner[1] = m_dCorner[0];
    m_dCorner[3] = m_dCorner[2];
    return;
  }
  const double h2 = Norm2(Sub(m_dCorner[2], m_dCorner[1]));
  if (h2 < kEpsilon) {
    m_dCorner[3] = m_dCorner[0];
    m_dCorner[2] = m_dCorner[1];
    return;
  }
  // The left normal of side 0, scaled to the length of side 1: e = (4, 0) with h2 = 9 gives (0, 4)
  // * sqrt(9 / 16) = (0, 3).
  const P w = Scale(Left(e), std::sqrt(h2 / e2));
  m_dCorner[2] = Add(m_dCorner[1], w);
  m_dCorner[3] = Add(m_dCorner[0], w);
  m_dAngle = std::atan2(-e.y, e.x);
  UpdatePoints();
}

void CRectRot::SetWidth(double m, int fixedSide) {
  P d;
  const P back = Sub(m_dCorner[0], m_dCorner[3]);
  const P across = Sub(m_dCorner[1], m_dCorner[0]);
  // The width direction is taken from side 3, so it survives a width of zero: back along (0, -1)
  // turned left is (1, 0). With both sides collapsed the width runs along +x.
  if (Norm2(back) >= kEpsilon) {
    d = Left(Unit(back));
  } else if (Norm2(across) >= kEpsilon) {
    d = Unit(across);
  } else {
    m_dCorner[1] = Add(m_dCorner[0], {m, 0});
    m_dCorner[2] = Add(m_dCorner[3], {m, 0});
    return;
  }
  if (fixedSide == 1) {
    m_dCorner[0] = Sub(m_dCorner[1], Scale(d, m));
    m_dCorner[3] = Sub(m_dCorner[2], Scale(d, m));
  } else {
    m_dCorner[1] = Add(m_dCorner[0], Scale(d, m));
    m_dCorner[2] = Add(m_dCorner[3], Scale(d, m));
  }
}

void CRectRot::SetLength(double m, int fixedSide) {
  P d;
  const P across = Sub(m_dCorner[1], m_dCorner[0]);
  const P along = Sub(m_dCorner[2], m_dCorner[1]);
  // Side 0 turned left gives the length direction even when the length is zero: (1, 0) becomes (0,
  // 1).
  if (Norm2(across) >= kEpsilon) {
    d = Left(Unit(across));
  } else if (Norm2(along) >= kEpsilon) {
    d = Unit(along);
  } else {
    m_dCorner[2] = Add(m_dCorner[1], {0, m});
    m_dCorner[3] = Add(m_dCorner[0], {0, m});
    return;
  }
  if (fixedSide == 2) {
    m_dCorner[1] = Sub(m_dCorner[2], Scale(d, m));
    m_dCorner[0] = Sub(m_dCorner[3], Scale(d, m));
  } else {
    m_dCorner[2] = Add(m_dCorner[1], Scale(d, m));
    m_dCorner[3] = Add(m_dCorner[0], Scale(d, m));
  }
}

double CRectRot::SideLength(int side) const {
  return std::sqrt(Norm2(Sub(m_dCorner[(side + 1) & 3], m_dCorner[side & 3])));
}
