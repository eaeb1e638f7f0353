#include "foundation/ui/markersymbol.h"

#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kSymbolBlue = 0xFF0000;

}  // namespace

plat::Rect DrawMarkerSymbol(plat::DC& dcRef, int32_t shape, int32_t r, double direction,
                            double angle, plat::Point p) {
  plat::DC* dc = &dcRef;
  const int32_t x = p.x, y = p.y;
  // One device pixel in logical units: circles grow by it to the right and downwards.
  const int32_t px = std::max(1, dc->Map().DPtoLP(plat::Size{1, 1}).cx);
  plat::Rect extent{-r - px, r + px, r + px, -r - px};
  auto cross = [&] {
    dc->MoveTo(x - r, y);
    dc->LineTo(x + r, y);
    dc->MoveTo(x, y - r);
    dc->LineTo(x, y + r);
  };
  auto circle = [&](int32_t radius) {
    dc->Ellipse(x - radius, y + radius, x + radius + px, y - radius - px);
  };
  auto diamond = [&] {
    const plat::Point pts[] = {{x - r, y}, {x, y - r}, {x + r, y}, {x, y + r}};
    dc->Polygon(pts, 4);
  };
  auto house = [&] {
    const plat::Point pts[] = {{x - r, y - r}, {x + r, y - r}, {x + r, y + r},
                               {x, y + 2 * r}, {x - r, y + r}};
    dc->Polygon(pts, 5);
    extent.top = 2 * r + px;
  };
  auto polygon = [&](const double (*pts)[2], int n) {
    std::vector<plat::Point> v(n);
    for (int i = 0; i < n; ++i)
      v[i] = {x + static_cast<int32_t>(std::lround(pts[i][0] * r)),
              y + static_cast<int32_t>(std::lround(pts[i][1] * r))};
    dc->Polygon(v.data(), n);
  };
  switch (shape) {
    case 1: circle(r); cross(); break;
    case 2: diamond(); cross(); break;
    case 3: house(); cross(); break;
    case 4: dc->Rectangle(x - r, y + r, x + r, y - r); cross(); break;
    case 5: {
      dc->Ellipse(x - r, y + r / 2, x + r + px, y - r / 2 - px);
      const plat::Brush keep = dc->SelectBrush({plat::BS_SOLID, kSymbolBlue, 0});
      circle(3 * r / 8);
      dc->SelectBrush(keep);
      break;
    }
    case 6:
      dc->MoveTo(x - r, y - r);
      dc->LineTo(x + r + 1, y + r + 1);
      dc->MoveTo(x + r + 1, y - r);
      dc->LineTo(x - r, y + r + 1);
      break;
    case 7: cross(); break;
    case 8: circle(r); circle(r / 2); break;
    case 9: circle(r); break;
    case 10: diamond(); break;
    case 11: house(); break;
    case 12: dc->Rectangle(x - r, y + r, x + r, y - r); break;
    case 13: dc->Ellipse(x - r, y + r / 2, x + r + px, y - r / 2 - px); break;
    case 14: {
      // Compass bearings clockwise from north: x = sin, y = cos.
      const double kDeg = 3.14159265358979323846 / 180.0;
      const double from = direction - angle / 2, to = direction + angle / 2;
      auto at = [&](double bearing, double length) {
        return plat::Point{x + static_cast<int32_t>(std::lround(std::sin(bearing * kDeg) * length)),
                           y + static_cast<int32_t>(std::lround(std::cos(bearing * kDeg) * length))};
      };
      std::vector<plat::Point> sector{p, at(from, 1.4 * r)};
      for (int k = 0; k <= 32; ++k) {
        const double b = k * 22.5 - 360.0;
        for (double c : {b, b + 360.0, b + 720.0})
          if (c > from && c < to) sector.push_back(at(c, 1.4 * r));
      }
      sector.push_back(at(to, 1.4 * r));
      const plat::Brush keep = dc->SelectBrush({plat::BS_SOLID, kSymbolBlue, 0});
      dc->Polygon(sector.data(), static_cast<int>(sector.size()));
      dc->SelectBrush(keep);
      const plat::Point a = at(from, 2 * r), b = at(to, 2 * r);
      dc->MoveTo(x, y);
      dc->LineTo(a.x, a.y);
      dc->MoveTo(x, y);
      dc->LineTo(b.x, b.y);
      const int32_t reach = 2 * r + px;
      extent = {-reach, reach, reach, -reach};
      break;
    }
    case 15: {
      static const double pts[][2] = {{-1, 1}, {0, 0.5}, {1, 1},   {0.5, 0},
                                      {1, -1}, {0, -0.5}, {-1, -1}, {-0.5, 0}};
      polygon(pts, 8);
      break;
    }
    case 16: {
      static const double pts[][2] = {{0, 1},       {0.289, 0.5},   {0.866, 0.5},  {0.577, 0},
                                      {0.866, -0.5}, {0.289, -0.5},  {0, -1},       {-0.289, -0.5},
                                      {-0.866, -0.5}, {-0.577, 0},   {-0.866, 0.5}, {-0.289, 0.5}};
      polygon(pts, 12);
      break;
    }
    case 17: {
      const double t = 2.0 / 3.0, o = 1.0 / 3.0;
      const double pts[][2] = {{-1, 1}, {-t, 1}, {0, o},   {t, 1},   {1, 1},   {1, t},
                               {o, 0},  {1, -t}, {1, -1},  {t, -1},  {0, -o},  {-t, -1},
                               {-1, -1}, {-1, -t}, {-o, 0}, {-1, t}};
      polygon(pts, 16);
      break;
    }
    case 18: {
      const double w = 1.0 / 3.0;
      const double pts[][2] = {{-w, 1}, {w, 1},   {w, w},   {1, w},   {1, -w},  {w, -w},
                               {w, -1}, {-w, -1}, {-w, -w}, {-1, -w}, {-1, w},  {-w, w}};
      polygon(pts, 12);
      break;
    }
    default: extent = {0, 0, 0, 0}; break;
  }
  return extent;
}
