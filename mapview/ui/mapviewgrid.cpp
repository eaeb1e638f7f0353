// The map view's grid: steps for the scale, the rulers' ranges, grid lines, figures and
// the frame, drawn anti-aliased in the view's logical mapping.
#include "mapview/ui/mapview.h"

#include "foundation/files/saturate.h"
#include "mapview/gridsteps.h"
#include "mapview/printlayout.h"
#include "mapview/ui/rulerbar.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/drawing/text.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Places the grid on the map by converting between device pixels, logical units and metres.
// CalcGridSteps chooses the steps, stores the visible area in metres and passes it to the rulers.
// DrawGridAndLabels selects font and colour into the device context and calls DrawGridLines, which
// measures its text with the font found there, so the selection must come first. Positions are
// worked out from the origin and metres per unit of m_pMapRegion, whereas the outer edges come
// from DrawRegion(), which can be a different region during an export by bands.
uint32_t Argb(uint32_t colorRef) {
  // Swaps red and blue and sets full opacity: 0x00332211 becomes 0xFF112233.
  return 0xFF000000u | ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

// Where a point of the view's window lies in a ruler's own pixels.
QPoint ViewToRuler(QWidget* viewport, QWidget* ruler, QPoint p) {
  QWidget* top = viewport->window();
  // Qt maps positions only between a widget and its ancestors. A ruler in another window has no
  // common one here, so the point is returned as it is.
  if (ruler->window() != top) return p;
  return ruler->mapFrom(top, viewport->mapTo(top, p));
}

}  // namespace

// Gives the edges of DrawRegion() in the logical units of m_pMapRegion, which the device context
// is mapped by. With one region for both, its own extent serves; without a region in use the
// result is empty.
MapRect CMapView::DrawRegionExtent() {
  CMapRegion* edges = DrawRegion();
  CMapRegion* conv = m_pMapRegion;
  if (!conv) return {};
  if (!edges || edges == conv) return conv->GetLogicalExtent();
  const double cmPerUnit = conv->GetMetresPerUnit() * 100.0;
  auto at = [cmPerUnit](int32_t cm, int32_t originCm) {
    // Adding 0.5 before floor rounds halves the same way on both sides of the origin. An edge at
    // 150000 cm with the origin at 100000 cm and 50 cm per unit lies at 1000.
    return static_cast<int32_t>(std::floor((cm - originCm) / cmPerUnit + 0.5));
  };
  return {at(edges->GetXMinCM(), conv->GetOriginXCM()), at(edges->GetYMaxCM(), conv->GetOriginYCM()),
          at(edges->GetXMaxCM(), conv->GetOriginXCM()), at(edges->GetYMinCM(), conv->GetOriginYCM())};
}

void CMapView::CalcGridSteps(plat::DC* dc, int32_t* majorStep, int32_t* minorStep) {
  CMapRegion* region = m_pMapRegion;
  const GridSteps steps = ChooseGridSteps(m_nScale);
  m_nMajorStep = steps.major;
  m_nMinorStep = steps.minor;
  if (majorStep) *majorStep = steps.major;
  if (minorStep) *minorStep = steps.minor;
  // Steps depend on the scale alone and are set by now, so a caller may pass no device context
  // just to get them.
  if (!region || !dc) return;

  const plat::Rect client = GetPrintMarginRect(dc);
  m_rcDrawDevice = client;
  // A copy is converted, because the rulers below still need the rectangle in device pixels.
  plat::Rect lr = client;
  plat::DeviceToLogicalRect(lr, *dc);
  const double mpu = region->GetMetresPerUnit();
  const double ox = region->GetOriginXCM() / 100.0, oy = region->GetOriginYCM() / 100.0;
  // Logical units times metres per unit plus the origin: 2000 units of 0.5 m from an origin at
  // 400000 m give 401000 m.
  m_rcDrawRegion.left = RoundToInt32(lr.left * mpu + ox);
  m_rcDrawRegion.right = RoundToInt32(lr.right * mpu + ox);
  m_rcDrawRegion.top = RoundToInt32(lr.top * mpu + oy);
  m_rcDrawRegion.bottom = RoundToInt32(lr.bottom * mpu + oy);

  // The rulers follow the window, not a printed page or an exported band.
  if (dc->IsPrinting() || m_bExportMode) return;
  auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
  QWidget* port = area ? area->viewport() : nullptr;
  if (m_pHorzRuler) {
    // Device pixels serve as the ruler's range if the view has no scroll area to map them from.
    int32_t a = client.left, b = client.right;
    if (port) {
      a = ViewToRuler(port, m_pHorzRuler, {client.left, 0}).x();
      b = ViewToRuler(port, m_pHorzRuler, {client.right, 0}).x();
    }
    m_pHorzRuler->SetRange(m_rcDrawRegion.left, m_rcDrawRegion.right, steps.major,
                           steps.rulerMinor, steps.subdivisions, a, b);
  }
  if (m_pVertRuler) {
    int32_t a = client.top, b = client.bottom;
    if (port) {
      a = ViewToRuler(port, m_pVertRuler, {0, client.top}).y();
      b = ViewToRuler(port, m_pVertRuler, {0, client.bottom}).y();
    }
    m_pVertRuler->SetRange(m_rcDrawRegion.top, m_rcDrawRegion.bottom, steps.major,
                           steps.rulerMinor, steps.subdivisions, a, b);
  }
}

void CMapView::DrawGridAndLabels(plat::DC* dc) {
  if (m_nGridMode == 0 || !m_pMapRegion || !DrawRegion()) return;
  plat::LogFont* inUse = m_pGridFont ? m_pGridFont : &m_GridFont;
  // Scaling works on a copy; changing the font itself would shrink it further at every repaint.
  plat::LogFont font = *inUse;
  const int32_t scale = ScaleMagnitude(m_nScale);
  // Beyond 1:10000 the height falls in proportion to the scale: 200 at 1:50000 becomes 40. The
  // 64-bit product keeps large heights from overflowing.
  if (!m_bGridFontFixed && scale > 10000)
    font.lfHeight = static_cast<int32_t>(static_cast<int64_t>(font.lfHeight) * 10000 / scale);
  plat::LogFont oldFont;
  // The System face is selected as a stock font, unless it is in use already. The old font is read
  // beforehand so that it can be put back after drawing.
  if (font.lfFaceName == "System" && dc->GetFont().lfFaceName != "System") {
    oldFont = dc->GetFont();
    dc->SelectStockObject(plat::SYSTEM_FONT);
  } else {
    oldFont = dc->SelectFont(font);
  }
  const plat::ColorRef oldColour = dc->SetTextColor(m_crGridFontColour);
  DrawGridLines(dc);
  dc->SetTextColor(oldColour);
  dc->SelectFont(oldFont);
  m_pGridFont = inUse;
}

void CMapView::DrawGridLines(plat::DC* dc) {
  CMapRegion* region = m_pMapRegion;
  CMapRegion* edges = DrawRegion();
  if (!region || !edges) return;
  const MapRect extent = DrawRegionExtent();
  MapRect rect = extent;
  if (!m_bExportMode) {
    plat::Rect r = GetPrintMarginRect(dc);
    plat::DeviceToLogicalRect(r, *dc);
    // On screen and in print the lines are cut to the part of the region inside the margins. An
    // export keeps the full extent as the lines' length and narrows only the choice of lines.
    rect = IntersectMapRects({r.left, r.top, r.right, r.bottom}, extent);
  }
  const plat::GpMatrix oldTransform = dc->GpGetTransform();
  dc->GpSetSmoothing(true);
  plat::GpPen pen;
  pen.width = 2.5;

  // Text measures in logical units (the font's height is logical).
  const plat::LogFont& font = dc->GetFont();
  const QFont qfont = plat::ToQFont(font, font.lfHeight == 0 ? -12 : font.lfHeight);
  const QFontMetricsF metrics(qfont);
  const double textHeight = std::round(metrics.height());
  const uint32_t textArgb = Argb(m_crGridFontColour);

  const double mpu = region->GetMetresPerUnit();
  const double ox = region->GetOriginXCM() / 100.0, oy = region->GetOriginYCM() / 100.0;
  // A band of an export shows only its own part of the lines.
  const MapRect seen = m_bExportMode ? IntersectMapRects(region->GetLogicalExtent(), extent) : rect;
  auto toLogX = [&](int64_t metres) { return RoundToInt32((metres - ox) / mpu); };
  auto toLogY = [&](int64_t metres) { return RoundToInt32((metres - oy) / mpu); };
  // The visible part of the region in metres, so that only visible lines are drawn.
  const int32_t south = std::max(edges->GetYMin(),
                                 static_cast<int32_t>(std::floor(seen.bottom * mpu + oy)));
  // Floor on the low sides and ceil on the high sides widen the range to whole metres, so a line
  // right on the border is not lost. The region's edges still limit it.
  const int32_t north = std::min(edges->GetYMax(),
                                 static_cast<int32_t>(std::ceil(seen.top * mpu + oy)));
  const int32_t west = std::max(edges->GetXMin(),
                                static_cast<int32_t>(std::floor(seen.left * mpu + ox)));
  const int32_t east = std::min(edges->GetXMax(),
                                static_cast<int32_t>(std::ceil(seen.right * mpu + ox)));

  const GridSteps automatic = ChooseGridSteps(m_nScale);
  const std::vector<GridPass> passes =
      GridPasses(m_nGridMode, automatic, m_nGridKm, m_nGridMm, m_bUserMinorGrid != 0);
  const plat::GpMatrix flip{1, 0, 0, -1, 0, 0};
  for (const GridPass& pass : passes) {
    pen.argb = Argb(pass.minor ? m_crGridMinor : m_crGridMajor);
    pen.dash = pass.minor ? plat::DashStyle::Dot : plat::DashStyle::Solid;
    // Minor lines carry no figures, and label modes other than 1 and 2 switch them off altogether.
    const bool figures = !pass.minor && (m_nGridLabel == 1 || m_nGridLabel == 2);
    const int32_t s = pass.step;
    if (north >= south) {
      // A line's position is its index times the step, not a distance from the visible edge, so
      // neighbouring bands and repaints put it at the same place. The index is 64-bit, which keeps
      // the product from overflowing.
      for (int64_t i = FirstGridIndex(south, s), last = LastGridIndex(north, s); i <= last; ++i) {
        const int64_t metres = i * s;
        const int32_t y = toLogY(metres);
        dc->GpSetTransform({});
        dc->GpDrawLine(pen, rect.left, y, rect.right, y);
        // A figure stands on top of its line and is left out where it would reach the region's
        // upper edge.
        if (figures && GridLineHasFigure(metres, m_nGridLabel, m_nGridLabelKm) &&
            y + textHeight < extent.top) {
          dc->GpSetTransform(flip);
          // Logical y grows upwards, which would turn text upside down, so it is drawn under the
          // flip with y negated. For a line at 300 and a text height of 40 the text starts at -340
          // and ends at the line.
          dc->GpDrawString(GridFigure(metres, m_nGridLabel), textArgb, extent.left + 20,
                           -(y + textHeight));
        }
      }
    }
    if (east >= west) {
      for (int64_t i = FirstGridIndex(west, s), last = LastGridIndex(east, s); i <= last; ++i) {
        const int64_t metres = i * s;
        const int32_t x = toLogX(metres);
        dc->GpSetTransform({});
        dc->GpDrawLine(pen, x, rect.top, x, rect.bottom);
        if (figures && GridLineHasFigure(metres, m_nGridLabel, m_nGridLabelKm)) {
          const std::string text = GridFigure(metres, m_nGridLabel);
          const double width = std::round(metrics.horizontalAdvance(plat::ToQString(text)));
          const double left = x - width / 2;
          // The centred figure must fit at the right and leave one text width free at the left,
          // where the horizontal lines have theirs. With the left edge at 0 and a width of 60, a
          // line at 80 gets no figure (left is 50), one at 90 does.
          if (left + width <= extent.right && left >= extent.left + width) {
            dc->GpSetTransform(flip);
            dc->GpDrawString(text, textArgb, left, -(extent.bottom + textHeight));
          }
        }
      }
    }
  }

  // The frame: the band's outer pixels named by the edge mask, or the region's edges.
  pen.argb = 0xFF000000u;
  pen.dash = plat::DashStyle::Solid;
  dc->GpSetTransform({});
  if (m_bExportMode) {
    const plat::Mapping& m = dc->Map();
    const double w = std::max(1, m_nOutputWidthPixels), h = std::max(1, m_nBandHeight);
    // Reverses the mapping from logical units to device pixels. The frame is defined by pixels
    // here, and 0.5 aims at the centre of an outer pixel: for a width of 1000 the lines run
    // through 0.5 and 999.5.
    auto lx = [&](double dx) { return (dx - m.GetViewportOrg().x) / m.ScaleX() + m.GetWindowOrg().x; };
    auto ly = [&](double dy) { return (dy - m.GetViewportOrg().y) / m.ScaleY() + m.GetWindowOrg().y; };
    const double x0 = lx(0.5), x1 = lx(w - 0.5), y0 = ly(0.5), y1 = ly(h - 0.5);
    // Each bit draws one side, so a band whose mask lacks 2 or 8 gets no line across the joint
    // with its neighbour.
    if (m_nEdgeMask & 1) dc->GpDrawLine(pen, x0, y0, x0, y1);
    if (m_nEdgeMask & 2) dc->GpDrawLine(pen, x0, y0, x1, y0);
    if (m_nEdgeMask & 4) dc->GpDrawLine(pen, x1, y0, x1, y1);
    if (m_nEdgeMask & 8) dc->GpDrawLine(pen, x0, y1, x1, y1);
  } else if (m_bFrame) {
    // The fifth point repeats the first to close the outline.
    const plat::GpPoint frame[5] = {{double(extent.left), double(extent.top)},
                                    {double(extent.right), double(extent.top)},
                                    {double(extent.right), double(extent.bottom)},
                                    {double(extent.left), double(extent.bottom)},
                                    {double(extent.left), double(extent.top)}};
    dc->GpDrawLines(pen, frame, 5);
  }
  // The passes leave either the identity or the flip behind, so the caller's transform is put
  // back.
  dc->GpSetTransform(oldTransform);
}
