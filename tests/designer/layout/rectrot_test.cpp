/*
 * Checks the rotated rectangle by writing its corners directly and comparing the outcome of its
 * operations with values worked by hand. Box gives the tests an axis-parallel rectangle whose
 * corners run 0 lower left, 1 lower right, 2 upper right, 3 upper left. Side i runs from corner i
 * to the next one, so sides 0 and 2 carry the width and sides 1 and 3 the length.
 */
#include "designer/layout/rectrot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The corners are written straight into the object, so UpdatePoints has to follow: it derives the
// integer points, the bounds and the centre from them.
CRectRot Box(double l, double b, double r, double t) {
  CRectRot rect;
  rect.m_dCorner[0] = {l, b};
  rect.m_dCorner[1] = {r, b};
  rect.m_dCorner[2] = {r, t};
  rect.m_dCorner[3] = {l, t};
  rect.UpdatePoints();
  return rect;
}

TEST(RectRotTest, UpdatePointsRoundsHalfUpTowardZeroAndBoundsTheCorners) {
  CRectRot r = Box(-2.4, 0.5, 10.49, 20.5);
  EXPECT_EQ(r.m_ptCorner[0].x, -1);  // -2.4 + 0.5 truncated toward zero
  EXPECT_EQ(r.m_ptCorner[0].y, 1);
  EXPECT_EQ(r.m_ptCorner[2].x, 10);
  EXPECT_EQ(r.m_ptCorner[2].y, 21);
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.right, 10);
  // y grows northwards, yet top takes the smallest y and bottom the largest.
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.bottom, 21);
  EXPECT_DOUBLE_EQ(r.m_dCentre.x, (-2.4 + 10.49) / 2);
  EXPECT_DOUBLE_EQ(r.m_dCentre.y, 10.5);
}

TEST(RectRotTest, RotateTurnsClockwiseAboutTheCentreAndRotateToSetsTheAngleExactly) {
  CRectRot r = Box(0, 0, 100, 40);  // centre (50, 20)
  r.Rotate(kPi / 2);
  // Clockwise by 90 degrees: corner 0 at offset (-50, -20) goes to (-20, 50).
  EXPECT_NEAR(r.m_dCorner[0].x, 30, 1e-9);
  EXPECT_NEAR(r.m_dCorner[0].y, 70, 1e-9);
  EXPECT_NEAR(r.m_dCorner[1].x, 30, 1e-9);  // offset (50, -20) -> (-20, -50)
  EXPECT_NEAR(r.m_dCorner[1].y, -30, 1e-9);
  EXPECT_NEAR(r.m_dCorner[2].x, 70, 1e-9);
  EXPECT_NEAR(r.m_dCorner[2].y, -30, 1e-9);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.right, 70);
  r.RotateTo(0.25);
  // Compared exactly: the stored angle must be the argument itself, not pi/2 plus a computed turn
  // that may be off in the last bit.
  EXPECT_EQ(r.m_dAngle, 0.25);
  r.RotateTo(0);
  EXPECT_TRUE(r.IsEqual(Box(0, 0, 100, 40)));
}

TEST(RectRotTest, SquareUpRebuildsTheFarSideAtRightAnglesAndSetsTheAngle) {
  CRectRot r = Box(0, 0, 30, 40);
  r.m_dCorner[2] = {45, 30};  // skewed: side 1 is hypot(15, 30) long
  const double h = std::hypot(15.0, 30.0);
  r.SquareUp();
  // Side 1 keeps its length of about 33.54 and loses its slant: corner 2 goes from (45, 30) to
  // (30, 33.54).
  EXPECT_NEAR(r.m_dCorner[2].x, 30, 1e-9);
  EXPECT_NEAR(r.m_dCorner[2].y, h, 1e-9);
  EXPECT_NEAR(r.m_dCorner[3].x, 0, 1e-9);
  EXPECT_NEAR(r.m_dCorner[3].y, h, 1e-9);
  EXPECT_EQ(r.m_dAngle, 0);
  // A side across pointing north-east: angle atan2(-ey, ex) = -45 degrees.
  CRectRot t = Box(0, 0, 10, 10);
  t.m_dCorner[1] = {10, 10};
  t.m_dCorner[2] = {0, 20};
  t.SquareUp();
  EXPECT_NEAR(t.m_dAngle, -kPi / 4, 1e-12);
  // Side 1 ran from (10, 10) to (0, 20); the same length at right angles from corner 0 ends at
  // (-10, 10).
  EXPECT_NEAR(t.m_dCorner[3].x, -10, 1e-9);
  EXPECT_NEAR(t.m_dCorner[3].y, 10, 1e-9);
}

TEST(RectRotTest, SquareUpOfDegenerateSidesCollapsesThem) {
  CRectRot r = Box(5, 5, 5, 50);  // side 0 of zero length
  r.SquareUp();
  EXPECT_EQ(r.m_dCorner[1].x, 5);
  EXPECT_EQ(r.m_dCorner[3].y, 50);
  CRectRot f = Box(0, 7, 40, 7);  // side 1 of zero length
  f.SquareUp();
  // Without a side 1 the far corners fall onto the near ones, 3 onto 0 and 2 onto 1.
  EXPECT_EQ(f.m_dCorner[3].x, 0);
  EXPECT_EQ(f.m_dCorner[2].x, 40);
}

TEST(RectRotTest, MoveSideMovesTheSideAndKeepsRightAngles) {
  CRectRot r = Box(0, 0, 100, 50);
  r.MoveSide(20, 7, 1);  // right side east by 20; the part along it is squared away
  EXPECT_NEAR(r.m_dCorner[1].x, 120, 1e-9);
  EXPECT_NEAR(r.m_dCorner[1].y, 7, 1e-9);
  // Corner 0 stays at the origin, so side 0 now ends at (120, 7) and the box tilts slightly.
  EXPECT_NEAR(r.SideLength(0), std::hypot(120.0, 7.0), 1e-9);
  EXPECT_NEAR(r.SideLength(1), 50, 1e-9);
}

struct SizeCase {
  bool width;
  int fixed;
  int movedA, movedB;  // corners that move
};

TEST(RectRotTest, SetWidthAndLengthMoveTheSideAwayFromTheFixedOne) {
  const SizeCase cases[] = {{true, 1, 0, 3}, {true, 3, 1, 2}, {false, 2, 1, 0}, {false, 0, 2, 3}};
  for (const SizeCase& c : cases) {
    CRectRot r = Box(0, 0, 4, 3);
    const CRectRot before = r;
    if (c.width)
      r.SetWidth(10, c.fixed);
    else
      r.SetLength(10, c.fixed);
    r.UpdatePoints();
    EXPECT_NEAR(r.SideLength(c.width ? 0 : 1), 10, 1e-9) << c.width << c.fixed;
    for (int i = 0; i < 4; ++i) {
      const bool moved = i == c.movedA || i == c.movedB;
      // Exact comparison, so the corners of the fixed side may not even be recomputed with a
      // rounding difference.
      const bool same =
          r.m_dCorner[i].x == before.m_dCorner[i].x && r.m_dCorner[i].y == before.m_dCorner[i].y;
      EXPECT_NE(moved, same) << "corner " << i << " width " << c.width << " fixed " << c.fixed;
    }
  }
  // Both directions degenerate: plain axis steps.
  CRectRot p;
  p.SetWidth(7, 0);
  EXPECT_EQ(p.m_dCorner[1].x, 7);
  EXPECT_EQ(p.m_dCorner[2].x, 7);
  CRectRot q;
  q.SetLength(9, 0);
  EXPECT_EQ(q.m_dCorner[2].y, 9);
  EXPECT_EQ(q.m_dCorner[3].y, 9);
}

}  // namespace
