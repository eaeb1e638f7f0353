#include "photomontage/data/montagemouse.h"

#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A 40-degree window (20000 angle units) from 70000 across, its bottom at -5000, shown
// 600 by 400 pixels at zoom level 1 in a client of the same size.
CMontageZoomInput Window(int32_t zoom, double clickX, double clickY, int32_t divisor = 1) {
  CMontageZoomInput in;
  in.divisor = divisor;
  in.photoLeft = 70000, in.photoBottom = -5000, in.photoWidth = 20000;
  in.displayWidth = 600 * zoom, in.displayHeight = 400 * zoom;
  in.clientWidth = 600, in.clientHeight = 400;
  in.zoomLevel = zoom;
  // The click at zoom level 1: 20000 / 600 angle units a pixel, y up from the bottom.
  const double perPixel = 20000.0 / 600 / divisor;
  in.pointX = static_cast<int32_t>(70000 / divisor + clickX * perPixel);
  in.pointY = static_cast<int32_t>(-5000 / divisor + (400 - clickY) * perPixel);
  return in;
}

}  // namespace

// The client is centred on the click in the zoomed display, held inside it at the edges,
// and the corners come back as logical units that hold the clicked point at the centre.
TEST(MontageZoom, TheClientIsCentredOnTheClickWithinTheZoomedDisplay) {
  struct Case {
    int zoom;
    double x, y;           // client pixels at zoom level 1
    int x0, y0;            // expected corner in zoomed pixels (y up)
  } cases[] = {
      {2, 300, 200, 300, 200},   // the centre stays the centre
      {2, 200, 250, 100, 100},   // 400, 300 in the zoomed display less half the client
      {3, 150, 100, 150, 700},   // 450, 900 less 300, 200
      {2, 10, 200, 0, 200},      // held at the left edge
      {2, 590, 390, 600, 0},     // held at the right and bottom edges
      {4, 300, 5, 900, 1200},    // held at the top: 1600 - 400
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << " at " << c.x << "," << c.y);
    const CMontageZoomWindow w = ComputeZoomWindow(Window(c.zoom, c.x, c.y));
    EXPECT_NEAR(w.x0, c.x0, 1);
    EXPECT_NEAR(w.y0, c.y0, 1);
    EXPECT_EQ(w.x1 - w.x0, 600);
    EXPECT_EQ(w.y1 - w.y0, 400);
    EXPECT_FLOAT_EQ(w.factor, 1.0f / c.zoom);
    // Corners in logical units: the zoomed display's pixels at 20000 / (600 z) apiece.
    const double g = 20000.0 / (600.0 * c.zoom);
    EXPECT_NEAR(w.left, 70000 + w.x0 * g, 1);
    EXPECT_NEAR(w.bottom, -5000 + w.y0 * g, 1);
    EXPECT_NEAR(w.right - w.left, 600 * g, 1);
    // Direction of the centre, in degrees of 500 units.
    EXPECT_NEAR(w.direction, (w.left + w.right) / 1000.0, 1e-4);
  }
  // Away from the edges the clicked point is the centre of the new window.
  const CMontageZoomInput in = Window(2, 200, 250);
  const CMontageZoomWindow w = ComputeZoomWindow(in);
  EXPECT_NEAR(w.centreX, in.pointX, 20000.0 / 1200);
  EXPECT_NEAR(w.centreY, in.pointY, 20000.0 / 1200);
  // A divisor of 10 gives the same window in tenths of the logical units.
  const CMontageZoomWindow t = ComputeZoomWindow(Window(2, 200, 250, 10));
  EXPECT_NEAR(t.x0, w.x0, 1);
  EXPECT_NEAR(t.y0, w.y0, 1);
  EXPECT_NEAR(t.direction, w.direction, 0.05);
}

// The centre's vertical angle goes back through the pitch function the caller gives (the
// inverse of the window's vertical offset); without one the pitch is kept.
TEST(MontageZoom, TheCentresPitchComesFromTheInverseOfTheVerticalOffset) {
  constexpr double kUnits = 28647.88975654115;
  for (double pitch : {0.0, 10.0, 30.0}) {
    SCOPED_TRACE(pitch);
    // A window whose centre row lies at the offset of the pitch; the click at its centre.
    const int32_t centre = static_cast<int32_t>(std::tan(pitch * M_PI / 180) * kUnits);
    CMontageZoomInput in = Window(2, 300, 200);
    in.photoBottom = centre - 20000 * 400 / 600 / 2;
    in.pointY = centre;
    double seen = 1e9;
    in.pitchOfVertical = [&](double v) {
      seen = v;
      return std::atan(v / kUnits) * 180 / M_PI;
    };
    const CMontageZoomWindow w = ComputeZoomWindow(in);
    EXPECT_NEAR(seen, centre, 20);
    EXPECT_NEAR(w.pitch, pitch, 0.02);
  }
  CMontageZoomInput tilted = Window(2, 300, 100);
  tilted.pitch = 7.5f;
  EXPECT_FLOAT_EQ(ComputeZoomWindow(tilted).pitch, 7.5f);
}

namespace {

std::unique_ptr<CMapContour> Zone(std::vector<std::pair<double, double>> pts) {
  auto c = std::make_unique<CMapContour>(0.0, static_cast<int32_t>(pts.size()));
  c->AllocatePoints();
  for (size_t i = 0; i < pts.size(); ++i) c->m_Eastings[i] = pts[i].first, c->m_Northings[i] = pts[i].second;
  c->CalcExtents();
  return c;
}

}  // namespace

// The first square in list order holding the click selects its zone and vertex.
TEST(MontageZoneVertices, AClickSelectsTheFirstVertexWhoseSquareHoldsIt) {
  CMapConList zones;
  zones.AddContour(Zone({{100, 100}, {200, 100}, {150, 200}, {100, 100}}));
  zones.AddContour(Zone({{300, 300}, {400, 300}, {202, 101}, {300, 300}}));
  // Photograph pixels to device pixels: twice the size, rows from the top of 1000.
  auto toDevice = [](double x, double y, int32_t& dx, int32_t& dy) {
    dx = static_cast<int32_t>(2 * x);
    dy = static_cast<int32_t>(1000 - 2 * y);
  };
  struct Case {
    int x, y, zone, vertex;
  } cases[] = {
      {400, 800, 0, 1},   // on zone 0's second point
      {403, 797, 0, 1},   // within the square
      {404, 800, 1, 2},   // only zone 1's third point (404, 798) holds it
      {300, 600, 0, 2},
      {200, 800, 0, 0},   // the first point, not the closing copy
      {800, 400, 1, 1},
      {500, 500, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    int32_t zone = 9, vertex = 9;
    EXPECT_EQ(HitZoneVertex(zones, c.x, c.y, 3, toDevice, zone, vertex), c.zone >= 0);
    EXPECT_EQ(zone, c.zone);
    EXPECT_EQ(vertex, c.vertex);
  }
  CMapConList none;
  int32_t zone = 0, vertex = 0;
  EXPECT_FALSE(HitZoneVertex(none, 0, 0, 3, toDevice, zone, vertex));
  EXPECT_EQ(vertex, -1);
}

// A closed zone's first and last points move together; the extents follow.
TEST(MontageZoneVertices, MovingAnEndOfAClosedZoneMovesTheOtherEnd) {
  struct Case {
    int vertex;
    bool closed;
    std::vector<double> xs;
  } cases[] = {
      {0, true, {50, 200, 150, 50}},
      {3, true, {50, 200, 150, 50}},
      {1, true, {100, 50, 150, 100}},
      {0, false, {50, 200, 150, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertex << (c.closed ? " closed" : " open"));
    auto z = Zone({{100, 100}, {200, 100}, {150, 200}, {100, 100}});
    ASSERT_TRUE(MoveZoneVertex(*z, c.vertex, 50, 60, c.closed));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(z->m_Eastings[i], c.xs[i]) << i;
    EXPECT_EQ(z->m_dMinEasting, 50);
    EXPECT_EQ(z->m_dMinNorthing, 60);
  }
  auto z = Zone({{100, 100}, {200, 100}, {150, 200}, {100, 100}});
  EXPECT_FALSE(MoveZoneVertex(*z, 4, 0, 0, true));
  EXPECT_FALSE(MoveZoneVertex(*z, -1, 0, 0, true));
  EXPECT_EQ(z->m_Eastings[0], 100);
}

// Cross, pen and label font on the screen, a 600 dpi printer and an export of 100 pixels
// a centimetre; without the document's sizes the cross is 0 and the pen one pixel.
TEST(MontageLocators, SizesScaleWithTheTargetsResolution) {
  struct Case {
    int cross, width;
    double k;
    int unit, font;
    int half, pen, fontHeight;
  } cases[] = {
      {40, 1, 96 / 254.0, 1, 50, 7, 1, 18},       // screen: 20 tenths a side
      {40, 2, 96 / 254.0, 1, -50, 7, 2, -18},     // the device width wins; the sign kept
      {40, 1, 600 / 254.0, 1, 50, 47, 7, 118},    // printer
      {41, 1, 600 / 254.0, 1, 50, 47, 7, 118},    // s / 2 in whole tenths
      {40, 3, 1.0, 4, 50, 20, 12, 50},            // export at 100 pixels a cm; 4 units a pixel
      {0, 1, 96 / 254.0, 1, 50, 0, 1, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cross << " " << c.width << " " << c.k);
    const CLocatorSizes s = LocatorSizes(c.cross, c.width, c.k, c.unit, c.font);
    EXPECT_EQ(s.half, c.half);
    EXPECT_EQ(s.penWidth, c.pen);
    EXPECT_EQ(s.fontHeight, c.fontHeight);
  }
}
