/*
 * Draws the result image, zones, radar symbols, distance circles and hatching of a run onto a map,
 * and supplies the vertex hit test, bearing and status texts of the map window. Map positions in
 * metres go through the region's conversion to logical units, the same for drawing and hit
 * testing, so a vertex is found where it was drawn. The layer functions keep no state between
 * calls: they select the pens, brushes and fonts they need and put the earlier ones back. The one
 * thing that outlives a call is the reduced screen copy of the result image, which the caller
 * owns.
 */
#include "radar/ui/map/echooverlays.h"

#include "radar/ceilingimage.h"
#include "radar/radardata.h"

#include "foundation/images/dibworld.h"
#include "foundation/ui/dibdraw.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using plat::Point;

Point Logical(const CMapRegion& region, double x, double y) {
  int32_t lx = 0, ly = 0;
  region.ToLogical(x, y, lx, ly);
  return {lx, ly};
}

// The 16-gon's offsets in thousandths of its radius, from the west point round again.
constexpr int kGon[17][2] = {{-1000, 0},  {-934, -383}, {-727, -727}, {-383, -934}, {0, -1000},
                             {383, -934}, {727, -727},  {934, -383},  {1000, 0},    {934, 383},
                             {727, 727},  {383, 934},   {0, 1000},    {-383, 934},  {-727, 727},
                             {-934, 383}, {-1000, 0}};

// Draws a closed ring with radii rx and ry; the table's last point repeats its first. Each product
// is divided by 1000 last, so small radii keep their shape: a radius of 100 gives 93 for the entry
// 934.
void Gon(plat::DC& dc, int32_t x, int32_t y, int32_t rx, int32_t ry) {
  Point p[17];
  for (int k = 0; k < 17; ++k) p[k] = {x + rx * kGon[k][0] / 1000, y + ry * kGon[k][1] / 1000};
  dc.Polyline(p, 17);
}

// Here and in the shapes below h is half the size, and the first corner is repeated at the end
// because Polyline doesn't close a figure.
void Diamond(plat::DC& dc, int32_t x, int32_t y, int32_t h) {
  const Point p[5] = {{x - h, y}, {x, y - h}, {x + h, y}, {x, y + h}, {x - h, y}};
  dc.Polyline(p, 5);
}

void Square(plat::DC& dc, int32_t x, int32_t y, int32_t h) {
  const Point p[5] = {
      {x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}};
  dc.Polyline(p, 5);
}

// The roof starts and ends on the upper corners of the square and peaks at y + 2h, so the figure
// reaches twice as far above its centre as below it.
void House(plat::DC& dc, int32_t x, int32_t y, int32_t h) {
  const Point roof[3] = {{x - h, y + h}, {x, y + 2 * h}, {x + h, y + h}};
  dc.Polyline(roof, 3);
  Square(dc, x, y, h);
}

void Cross(plat::DC& dc, int32_t x, int32_t y, int32_t h) {
  dc.MoveTo(x - h, y - h);
  dc.LineTo(x + h + 1, y + h + 1);
  dc.MoveTo(x + h + 1, y - h);
  dc.LineTo(x - h, y + h + 1);
}

// Collects the lines that the shape draws into a path and fills it with the brush selected at that
// moment. The outline is not stroked, so the pen has no effect here.
template <class Shape>
void FillShape(plat::DC& dc, Shape shape) {
  dc.BeginPath();
  shape();
  dc.EndPath();
  dc.FillPath();
}

}  // namespace

// Converts a length, not a position: two points are converted and subtracted, which cancels the
// origin, and the absolute value removes the axis direction. At 5 logical units a pixel, 2 pixels
// give 10. The result is at least 1, so a width of 0 still gives a visible pen.
int32_t PixelsToLogical(const plat::DC& dc, double pixels) {
  Point p[2] = {{0, 0}, {static_cast<int>(std::lround(pixels)), 0}};
  dc.DPtoLP(p, 2);
  return std::max(1, std::abs(p[1].x - p[0].x));
}

// Returns 1 when the image was drawn, 0 when there is no image or the drawing failed, and -1 when
// the image and the region have no area in common. Callers can so tell a misplaced image from an
// absent one.
int32_t DrawResultImage(plat::DC& dc, CDIBWorld& image, const CMapRegion& region, bool onScreen,
                        std::unique_ptr<CDIBWorld>& screenCopy) {
  if (image.IsNull() || image.GetWidth() <= 0 || image.GetHeight() <= 0) return 0;
  // The image's world edges and the region's, in metres.
  const double w = image.m_x0, n = image.m_y0, e = image.m_x1, s = image.m_y1;
  const double rw = region.GetXMin(), rs = region.GetYMin(), re = region.GetXMax(),
               rn = region.GetYMax();
  const double cw = std::max(w, rw), ce = std::min(e, re), cs = std::max(s, rs),
               cn = std::min(n, rn);
  // Edges that merely touch count as a miss. The second half also rejects an image without extent,
  // by which the source rectangle below would otherwise divide.
  if (!(ce > cw && cn > cs) || !(e > w && n > s)) return -1;
  const Point a = Logical(region, cw, cn), b = Logical(region, ce, cs);
  // The source rectangle of the clipped extent, in image pixels from the top left.
  auto source = [&](const CDIBImage& img) {
    // The scale comes from the image passed in, so the same clipping serves the full image and the
    // narrower copy. With 1000 columns over 10000 m, a clip starting 2500 m east of the image's
    // edge begins at column 250. Rows count down from the north edge.
    const double fx = img.GetWidth() / (e - w), fy = img.GetHeight() / (n - s);
    DIBRect r{static_cast<int32_t>(std::lround((cw - w) * fx)),
              static_cast<int32_t>(std::lround((n - cn) * fy)),
              static_cast<int32_t>(std::lround((ce - w) * fx)),
              static_cast<int32_t>(std::lround((n - cs) * fy))};
    // Zoomed in far enough, both edges round to the same pixel; the source then still keeps one
    // column and one row to stretch.
    r.right = std::max(r.right, r.left + 1);
    r.bottom = std::max(r.bottom, r.top + 1);
    return r;
  };
  CDIBWorld* chosen = &image;
  if (onScreen) {
    // Measures the whole image on the device, not its clipped part, so scrolling at the same zoom
    // leaves the width unchanged and the copy can be used again.
    Point d[2] = {Logical(region, w, n), Logical(region, e, s)};
    dc.LPtoDP(d, 2);
    const int32_t covered = std::abs(d[1].x - d[0].x);
    if (covered < image.GetWidth()) {
      const int32_t columns = std::max(1, covered);
      // A copy is recognised by its width and its west and north edges alone. New pixels in the
      // same place are not noticed here, so a caller that changes the image has to reset the copy.
      if (!screenCopy || screenCopy->GetWidth() != columns || screenCopy->m_x0 != w ||
          screenCopy->m_y0 != n) {
        screenCopy = std::make_unique<CDIBWorld>();
        if (!screenCopy->CopyScaled(image, columns, 0, 0)) {
          // Without a copy the full image is drawn instead, and the next paint tries again.
          screenCopy.reset();
        } else {
          screenCopy->SetWorldRect(w, n, e, s);
          screenCopy->m_georeferenced = 1;
        }
      }
      if (screenCopy) chosen = screenCopy.get();
    }
  }
  const DIBRect src = source(*chosen);
  // The corners are north-west and south-east. With the AND operation white image pixels leave the
  // map as it is, and darker ones tint it.
  return StretchTo(*chosen, dc, DIBRect{a.x, a.y, b.x, b.y}, src, plat::SRCAND) ? 1 : 0;
}

// Draws with the pen and brush the caller has selected; h is half the symbol size. Numbers 9 to 14
// appear solid only with a solid brush selected. crossWidth matters for symbol 14 alone, and an
// unknown number draws nothing.
void DrawSymbol(plat::DC& dc, int32_t symbol, int32_t x, int32_t y, int32_t h, int32_t crossWidth) {
  switch (symbol) {
    case 1:
      Gon(dc, x, y, h, h);
      break;
    case 2:
      Diamond(dc, x, y, h);
      break;
    case 3:
      House(dc, x, y, h);
      break;
    case 4:
      Square(dc, x, y, h);
      break;
    case 5: {
      Gon(dc, x, y, h, h / 2);
      const plat::Brush previous = dc.SelectBrush({plat::BS_SOLID, plat::Rgb(0, 0, 255), 0});
      // The filled disc stays inside the flat ring around it: for h = 100 the ring reaches 50 up
      // and down, the disc 45.
      const int32_t r = h * 45 / 100;
      FillShape(dc, [&] { Gon(dc, x, y, r, r); });
      dc.SelectBrush(previous);
      dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
      break;
    }
    case 6:
      Cross(dc, x, y, h);
      break;
    case 7:
      dc.MoveTo(x - h, y);
      dc.LineTo(x + h, y);
      dc.MoveTo(x, y - h);
      dc.LineTo(x, y + h);
      break;
    case 8:
      Gon(dc, x, y, h, h);
      Gon(dc, x, y, h / 2, h / 2);
      break;
    case 9:
      dc.Ellipse(x - h, y - h - 1, x + h + 1, y + h);
      break;
    case 10:
      FillShape(dc, [&] { Diamond(dc, x, y, h); });
      break;
    case 11:
      FillShape(dc, [&] { House(dc, x, y, h); });
      break;
    case 12:
      FillShape(dc, [&] { Square(dc, x, y, h); });
      break;
    case 13:
      dc.Ellipse(x - h, y - h / 2 - 1, x + h + 1, y + h / 2);
      break;
    case 14: {
      dc.Ellipse(x - h, y - h / 2 - 1, x + h + 1, y + h / 2);
      const plat::Pen pen = dc.GetPen();
      // The cross takes the colour of the current pen but its own width, and the pen is put back
      // for the next symbol.
      const plat::Pen previous = dc.SelectPen({plat::PS_SOLID, crossWidth, pen.colour});
      Cross(dc, x, y, h);
      dc.SelectPen(previous);
      break;
    }
    default:
      break;
  }
}

// Draws each radar's symbol and, where wanted, its label, with the radar count held to the size of
// the run's arrays.
void DrawRadarMarkers(plat::DC& dc, const CRadarData& run, const CMapRegion& region, bool labels,
                      bool printing, double screenFactor) {
  const plat::Pen oldPen = dc.GetPen();
  const plat::Brush oldBrush = dc.GetBrush();
  const plat::LogFont oldFont = dc.GetFont();
  if (const plat::LogFont* f = run.m_LabelFont.GetFont()) dc.SelectFont(*f);
  const plat::ColorRef oldText = dc.SetTextColor(run.m_LabelFont.m_crColour);
  const int32_t radars = std::clamp(run.NoOfRadars, 0, CRadarData::kMaxRadars);
  const int32_t crossWidth = printing ? 6 : PixelsToLogical(dc, 2 * screenFactor);
  for (int32_t i = 0; i < radars; ++i) {
    // A weight of 2 at a screen factor of 1.5 becomes 3 pixels on screen and 9 when printing, then
    // logical units. Weight 0 still draws a line one unit wide.
    const int32_t weight = std::clamp(run.RadarSymbolWeight[i], 0, 100) * (printing ? 3 : 1);
    dc.SelectPen({plat::PS_SOLID, PixelsToLogical(dc, weight * screenFactor), 0});
    const int32_t symbol = run.RadarSymbol[i];
    // The outline symbols get the null brush so that the map shows through them.
    dc.SelectBrush(symbol >= 9 && symbol <= 14 ? plat::Brush{plat::BS_SOLID, 0, 0}
                                               : plat::StockBrush(plat::NULL_BRUSH));
    const Point c = Logical(region, run.RadarEasting[i], run.RadarNorthing[i]);
    // Sizes from the file are kept to the symbols page's range.
    const int32_t size = std::clamp(run.RadarSymbolSize[i], 0, 1000);
    DrawSymbol(dc, symbol, c.x, c.y, size / 2, crossWidth);
    // The symbol reaches half its size from the centre, so an offset of the full size keeps the
    // text clear of it.
    if (labels && run.RadarShowLabel[i] && !run.RadarLabel[i].empty())
      dc.TextOut(c.x + size, c.y + size, run.RadarLabel[i]);
  }
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
  dc.SelectFont(oldFont);
  dc.SetTextColor(oldText);
}

// Masks are stored row by row, with row 0 at y0 and later rows at growing y; x0 and y0 are the
// outer corner of the first cell. Bit i of a mask stands for member i, which limits the members to
// 16. A cell holding several members gets the strokes of each.
void DrawCellHatching(plat::DC& dc, const std::vector<int16_t>& masks, int32_t columns,
                      int32_t rows, double x0, double y0, double size,
                      const std::vector<CellHatch>& members, int32_t width) {
  if (columns <= 0 || rows <= 0 || masks.size() < size_t(columns) * rows) return;
  const plat::Pen oldPen = dc.GetPen();
  const plat::Brush oldBrush = dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
  // The strokes share one rounded length, while each cell's position is rounded from the exact
  // value, so rounding errors don't add up across the grid.
  const int32_t B = static_cast<int32_t>(std::lround(size));
  for (size_t i = 0; i < members.size() && i < 16; ++i) {
    const int32_t style = members[i].code;
    // Other codes have no line pattern and draw nothing here.
    if (style < 64 || style > 67) continue;
    const int32_t mask = 1 << i;
    dc.SelectPen({plat::PS_SOLID, width, members[i].colour});
    // An interval of 0 or less would break the remainders and the column step below, so it counts
    // as 1.
    const int32_t w = std::max(1, members[i].interval);
    auto has = [&](int32_t c, int32_t row) {
      // The mask is widened to int with its sign, so bit 15 of a negative value is still found.
      return (masks[size_t(row) * columns + c] & mask) != 0;
    };
    for (int32_t row = 0; row < rows; ++row) {
      if (style == 64 && row % w != 0) continue;
      const int32_t bottom = static_cast<int32_t>(std::lround(y0 + row * size));
      const int32_t top = bottom + B;
      // The first column shifts with the row so that the strokes of neighbouring rows join into
      // long diagonals. At an interval of 4, style 66 starts rows 1 and 2 at columns 3 and 2 and
      // falls to the right; style 67 starts them at 1 and 2 and rises.
      const int32_t first = style == 66 ? (w - row % w) % w : style == 67 ? row % w : 0;
      const int32_t step = style == 64 ? 1 : w;
      for (int32_t c = first; c < columns; c += step) {
        if (!has(c, row)) continue;
        const int32_t left = static_cast<int32_t>(std::lround(x0 + c * size));
        switch (style) {
          case 64:
            dc.MoveTo(left, (bottom + top) / 2), dc.LineTo(left + B, (bottom + top) / 2);
            break;
          case 65:
            dc.MoveTo(left + B / 2, bottom), dc.LineTo(left + B / 2, top);
            break;
          case 66:
            dc.MoveTo(left, top), dc.LineTo(left + B, bottom);
            break;
          default:
            dc.MoveTo(left, bottom), dc.LineTo(left + B, top);
            break;
        }
      }
    }
  }
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

// Turns the run's group display into hatch members and the grid's place into logical units, then
// leaves the drawing to DrawCellHatching. Masks that don't cover the whole grid draw nothing.
void DrawGroupHatching(plat::DC& dc, const CRadarData& run, const std::vector<int16_t>& masks,
                       int32_t columns, int32_t rows, const CMapRegion& region, bool printing) {
  if (!run.IsGroupDisplay() || columns <= 0 || rows <= 0 || masks.size() < size_t(columns) * rows)
    return;
  CCeilingPalette palette;
  BuildCeilingPalette(run, palette);
  const double mpu = region.GetMetresPerUnit();
  const double r = run.Resolution;
  // The run's limits are cell centres, so the outer edge lies half a cell further out: west 1000 m
  // at 50 m resolution starts at 975 m, which is 195 units at 5 m a unit from origin 0.
  const double x0 = (run.West - r / 2 - region.GetOriginX()) / mpu;
  const double y0 = (run.South - r / 2 - region.GetOriginY()) / mpu;
  // With an east limit of 1950 m and 20 columns, the 200 units between the outer edges give cells
  // of 10. The value stays unrounded for the cell positions.
  const double A = ((run.East + r / 2 - region.GetOriginX()) / mpu - x0) / columns;
  const int32_t radars = std::min(run.NoOfRadars, 16);
  std::vector<CellHatch> members(size_t(std::max(radars, 0)));
  for (int32_t i = 0; i < radars; ++i) {
    // The mask with just this radar's bit finds the palette entry for the radar on its own.
    const int32_t mask = 1 << i;
    if (mask >= static_cast<int32_t>(palette.table.size())) break;
    const int32_t k = palette.table[mask];
    if (k >= palette.count) continue;
    const RGBQuad& q = palette.entries[k];
    // The reserved byte of the palette entry carries the hatch code. The line interval defaults to
    // 1 when the list has none for this entry.
    members[size_t(i)] = {q.rgbReserved, plat::Rgb(q.rgbRed, q.rgbGreen, q.rgbBlue),
                          run.m_GroupList.Interval.size() > size_t(k) ? run.m_GroupList.Interval[k]
                                                                      : 1};
  }
  DrawCellHatching(dc, masks, columns, rows, x0, y0, A, members,
                   printing ? 2 : PixelsToLogical(dc, 1));
}

// Label 2 gives metres, other values kilometres with as many decimals as the radius needs: 5000
// gives "5 km", 1500 "1.5 km", 1250 "1.25 km" and 1234 "1.234 km".
std::string RadiusLabelText(int32_t radius, int32_t label) {
  char text[64];
  if (label == 2) {
    std::snprintf(text, sizeof text, "%ld m", static_cast<long>(radius));
  } else if (radius % 1000 == 0) {
    std::snprintf(text, sizeof text, "%ld km", static_cast<long>(radius / 1000));
  } else {
    const int digits = radius % 10 != 0 ? 3 : radius % 100 != 0 ? 2 : 1;
    // The added 0.1 m is too small to change the last digit shown.
    std::snprintf(text, sizeof text, "%.*f km", digits, (radius + 0.1) / 1000);
  }
  return text;
}

// Writes the text centred with its bottom edge at the point. The opaque background keeps the
// circle's line from running through the letters.
void DrawRadiusLabel(plat::DC& dc, int32_t x, int32_t y, const std::string& text, int32_t height) {
  plat::LogFont font;
  // A negative height asks for the height of the characters rather than of the whole text cell.
  font.lfHeight = -height;
  font.lfWeight = 400;
  font.lfCharSet = 0;
  font.lfPitchAndFamily = 32;  // swiss
  font.lfFaceName = "Arial";
  const plat::LogFont oldFont = dc.SelectFont(font);
  const unsigned oldAlign = dc.SetTextAlign(plat::TA_CENTER | plat::TA_BOTTOM);
  const int oldMode = dc.SetBkMode(plat::OPAQUE);
  dc.TextOut(x, y, text);
  dc.SetBkMode(oldMode);
  dc.SetTextAlign(oldAlign);
  dc.SelectFont(oldFont);
}

// Draws each radar's own radius first, when switched on, and then the common circles around all
// radars. The radars run backwards so that the first one is drawn last and its lines and labels
// lie on top.
void DrawRadarCircles(plat::DC& dc, const CRadarData& run, const CMapRegion& region, bool printing,
                      double screenFactor, int32_t labelHeight) {
  const int32_t circles = std::clamp(run.NoOfCircles, 0, CRadarData::kMaxCircles);
  if (circles == 0 && run.DrawRadius == 0) return;
  const int32_t lineWidth = std::clamp(run.LineWidth, 0, 20);
  const plat::Pen oldPen = dc.SelectPen(
      {run.LineType == 2 ? plat::PS_DOT : plat::PS_SOLID,
       printing ? lineWidth * 2 : PixelsToLogical(dc, lineWidth * screenFactor), run.Colour});
  const plat::Brush oldBrush = dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
  const int32_t radars = std::clamp(run.NoOfRadars, 0, CRadarData::kMaxRadars);
  const double mpu = region.GetMetresPerUnit();
  auto circle = [&](int32_t k, int32_t radius) {
    const Point c = Logical(region, run.RadarEasting[k], run.RadarNorthing[k]);
    // A radius of 20000 m at 5 m a unit becomes 4000 units. The label goes to the lowest point of
    // the circle, as y grows upwards.
    const int32_t r = static_cast<int32_t>(std::lround(radius / mpu));
    dc.Ellipse(c.x - r, c.y + r, c.x + r, c.y - r);
    if (run.Label > 0)
      DrawRadiusLabel(dc, c.x, c.y - r, RadiusLabelText(radius, run.Label), labelHeight);
  };
  // A radar with a radius of 0 or less has no circle of its own.
  if (run.DrawRadius)
    for (int32_t k = radars - 1; k >= 0; --k)
      if (run.RadarRadius[k] > 0) circle(k, run.RadarRadius[k]);
  for (int32_t c = 0; c < circles; ++c)
    for (int32_t k = radars - 1; k >= 0; --k) circle(k, run.CircleRadius[c]);
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

// Draws the zone outlines, marks the vertices of the selected zone and adds the points being
// digitised. The selected zone is recognised by its address, so the pointer has to come from this
// same list.
void DrawZones(plat::DC& dc, const CMapConList& zones, const CMapRegion& region,
               const CMapContour* selected, const std::vector<EchoMapPoint>& digitised,
               uint32_t colour, int32_t width) {
  const plat::Pen oldPen = dc.SelectPen({plat::PS_SOLID, width, colour});
  const plat::Brush oldBrush = dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
  auto squares = [&](const std::vector<Point>& p) {
    for (const Point& q : p) dc.Rectangle(q.x - 10, q.y + 10, q.x + 10, q.y - 10);
  };
  for (int z = 0; z < zones.GetCount(); ++z) {
    const CMapContour* zone = zones.GetContour(size_t(z));
    if (!zone) continue;
    // The stored point count may differ from the length of the coordinate arrays; the smallest of
    // the three is used, so no read goes past an end.
    const size_t n = std::min(
        {size_t(std::max(zone->m_nPoints, 0)), zone->m_Eastings.size(), zone->m_Northings.size()});
    if (n == 0) continue;
    std::vector<Point> p(n);
    for (size_t i = 0; i < n; ++i)
      p[i] = Logical(region, zone->m_Eastings[i], zone->m_Northings[i]);
    dc.Polyline(p.data(), static_cast<int>(n));
    if (zone == selected) squares(p);
  }
  if (!digitised.empty()) {
    std::vector<Point> p;
    for (const auto& m : digitised) p.push_back(Logical(region, m.x, m.y));
    squares(p);
    // The line stays open, as the polygon being digitised has no closing point yet.
    dc.Polyline(p.data(), static_cast<int>(p.size()));
  }
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

// Finds the first vertex within a square of the tolerance, edges included, all in logical units.
// Zones are searched in list order and vertices upwards, so where the first and closing vertex
// coincide the answer is 0, the index with which a drag moves both. Without a hit it returns -1
// and sets the zone to -1; the zone pointer may be null.
int32_t HitTestZoneVertex(const CMapConList& zones, const CMapRegion& region, int32_t x, int32_t y,
                          int32_t tolerance, int32_t* zone) {
  for (int z = 0; z < zones.GetCount(); ++z) {
    const CMapContour* c = zones.GetContour(size_t(z));
    if (!c) continue;
    const size_t n =
        std::min({size_t(std::max(c->m_nPoints, 0)), c->m_Eastings.size(), c->m_Northings.size()});
    for (size_t i = 0; i < n; ++i) {
      const Point p = Logical(region, c->m_Eastings[i], c->m_Northings[i]);
      if (std::abs(p.x - x) <= tolerance && std::abs(p.y - y) <= tolerance) {
        if (zone) *zone = z;
        return static_cast<int32_t>(i);
      }
    }
  }
  if (zone) *zone = -1;
  return -1;
}

// East comes first in atan2, so the angle runs clockwise from north. Due east gives 90, and due
// west gives -90, which becomes 270. Two equal points give 0.
double BearingDegrees(double dEast, double dNorth) {
  double a = std::atan2(dEast, dNorth) * 57.2957795130823;
  if (a < 0) a += 360;
  return a;
}

// Fills the panes in the order scale, altitude, position. The sign of the scale is dropped, and
// without a grid the altitude passed in is ignored and shown as 0.
std::array<std::string, 3> ShowPointerStatus(int32_t scale, int64_t east, int64_t north,
                                             bool hasGrid, double altitude, bool realFormat) {
  std::array<std::string, 3> panes;
  char text[96];
  std::snprintf(text, sizeof text, "Scale 1:%ld", static_cast<long>(std::labs(scale)));
  panes[0] = text;
  if (!hasGrid)
    std::snprintf(text, sizeof text, "Altitude  0");
  else if (realFormat)
    std::snprintf(text, sizeof text, "Altitude  %.2f", altitude);
  else
    std::snprintf(text, sizeof text, "Altitude  %ld", static_cast<long>(std::floor(altitude)));
  panes[1] = text;
  std::snprintf(text, sizeof text, "East  %ld,  North  %ld", static_cast<long>(east),
                static_cast<long>(north));
  panes[2] = text;
  return panes;
}

// Draws a symbol centred in a white square picture, through the same DrawSymbol as the map, so the
// two look alike.
QImage SymbolPicture(int32_t symbol, int size) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  plat::DC dc(&painter, 96, 96);
  // One logical unit a pixel, y up, as on the map.
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  dc.SetWindowExt(size, size);
  // The negative height turns the y axis upwards, and the origin moves to the bottom edge so that
  // the picture lies in positive coordinates.
  dc.SetViewportExt(size, -size);
  dc.SetViewportOrg(0, size);
  dc.SelectPen({plat::PS_SOLID, 1, 0});
  dc.SelectBrush(symbol >= 9 ? plat::Brush{plat::BS_SOLID, 0, 0}
                             : plat::StockBrush(plat::NULL_BRUSH));
  // The house's roof reaches twice the half size up: it sits lower in its picture.
  const int32_t h = size / 2 - 2;
  // For a size of 32, h is 14: the house is drawn with 9 around a centre at y = 9 and spans 0 to
  // 27, inside the picture.
  DrawSymbol(dc, symbol, size / 2, symbol == 3 ? size / 2 - h / 2 : size / 2, symbol == 3 ? h * 2 / 3 : h, 1);
  return image;
}
