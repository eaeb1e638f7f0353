// Separation areas: the ellipse or rectangle around turbines, aligned with the prevailing
// wind, and the circle around houses, with their tables and profile settings.
#include "designer/ui/layout/qvlayview.h"

#include "datadocs/layout/layout.h"
#include "datadocs/turbines/wturbdata.h"
#include "designer/ui/blocks/qvseparationdlg.h"
#include "foundation/globalvars.h"
#include "foundation/ui/gdihatch.h"
#include "platform/messagebox.h"
#include "platform/registry.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kSeparationSection = "SEPARATION";

// Swaps red and blue and sets full opacity: 0x0000FF, red in the low byte, becomes 0xFFFF0000.
uint32_t OpaqueArgb(uint32_t bgr) {
  return 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// The value passed in is also the fallback. A missing or empty entry returns it, and so does text
// that does not start with a number, because sscanf then leaves the variable untouched.
double ReadReal(const char* key, double value) {
  const std::string text = plat::GetProfileString(kSeparationSection, key, "");
  if (!text.empty()) std::sscanf(text.c_str(), "%lf", &value);
  return value;
}

// Only three decimals are kept, so 7.12345 comes back from the profile as 7.123.
void WriteReal(const char* key, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3lf", value);
  plat::WriteProfileString(kSeparationSection, key, buf);
}

}  // namespace

// Each member is passed as its own default, so a key missing from the profile leaves the present
// value alone. The point tables still belong to the old angle and axis ratio until
// RebuildSeparationTables runs.
void CQVLayView::LoadSeparationSettings() {
  auto i = [](const char* key, int32_t v) { return plat::GetProfileInt(kSeparationSection, key, v); };
  m_bHalfEllipse = i("HalfEllipse", m_bHalfEllipse);
  m_bRectangles = i("Rectangles", m_bRectangles);
  m_bUseDiameters = i("UseDiameters", m_bUseDiameters);
  m_bUseTurbDiameter = i("UseTurbDiameter", m_bUseTurbDiameter);
  m_bHouseNorth = i("HouseNorth", m_bHouseNorth);
  m_bHouseSouth = i("HouseSouth", m_bHouseSouth);
  m_nHouseRadiusPC = i("HouseRadiusPC", m_nHouseRadiusPC);
  m_nHouseRadius = i("HouseRadius", m_nHouseRadius);
  m_nDownWindMetres = i("DownWindMetres", m_nDownWindMetres);
  m_nCrossWindMetres = i("CrossWindMetres", m_nCrossWindMetres);
  m_dDownWindDiams = ReadReal("DownWindDiams", m_dDownWindDiams);
  m_dCrossWindDiams = ReadReal("CrossWindDiams", m_dCrossWindDiams);
  m_dDownWindAngle = ReadReal("DownWindAngle", m_dDownWindAngle);
  m_dDiameter = ReadReal("Diameter", m_dDiameter);
}

// The key names and types must stay paired with LoadSeparationSettings, or a setting falls back to
// its default on the next load. The switches for drawing and hatching are not among the stored
// values.
void CQVLayView::SaveSeparationSettings() const {
  auto i = [](const char* key, int32_t v) { plat::WriteProfileInt(kSeparationSection, key, v); };
  i("HalfEllipse", m_bHalfEllipse);
  i("Rectangles", m_bRectangles);
  i("UseDiameters", m_bUseDiameters);
  i("UseTurbDiameter", m_bUseTurbDiameter);
  i("HouseNorth", m_bHouseNorth);
  i("HouseSouth", m_bHouseSouth);
  i("HouseRadiusPC", m_nHouseRadiusPC);
  i("HouseRadius", m_nHouseRadius);
  i("DownWindMetres", m_nDownWindMetres);
  i("CrossWindMetres", m_nCrossWindMetres);
  WriteReal("DownWindDiams", m_dDownWindDiams);
  WriteReal("CrossWindDiams", m_dCrossWindDiams);
  WriteReal("DownWindAngle", m_dDownWindAngle);
  WriteReal("Diameter", m_dDiameter);
}

// The dialog edits copies, so the view keeps its values unless TakeSeparationDialog is called with
// the result. A new setting has to be added to both methods.
void CQVLayView::FillSeparationDialog(qvdlg::CQVSeparationDlg& d) const {
  d.m_bDrawTurbines = m_bDrawTurbineSep;
  d.m_bHalfSize = m_bHalfEllipse;
  d.m_bRectangles = m_bRectangles;
  d.m_bUseDiameters = m_bUseDiameters;
  d.m_bUseLocal = m_bUseTurbDiameter;
  d.m_bDrawHouses = m_bDrawHouseSep;
  d.m_bHatchHouses = m_bHatchHouseSep;
  d.m_bNorth = m_bHouseNorth;
  d.m_bSouth = m_bHouseSouth;
  d.m_nPercent = m_nHouseRadiusPC;
  d.m_nRadius = m_nHouseRadius;
  d.m_dDownWind = m_dDownWindDiams;
  d.m_dCrossWind = m_dCrossWindDiams;
  d.m_dAngle = m_dDownWindAngle;
  d.m_dDiameter = m_dDiameter;
  d.m_nDownWindMetres = m_nDownWindMetres;
  d.m_nCrossWindMetres = m_nCrossWindMetres;
}

// The tables depend on the angle, the two distances and the rectangle switch, so they are rebuilt
// once all values have been copied.
void CQVLayView::TakeSeparationDialog(const qvdlg::CQVSeparationDlg& d) {
  m_bDrawTurbineSep = d.m_bDrawTurbines;
  m_bHalfEllipse = d.m_bHalfSize;
  m_bRectangles = d.m_bRectangles;
  m_bUseDiameters = d.m_bUseDiameters;
  m_bUseTurbDiameter = d.m_bUseLocal;
  m_bDrawHouseSep = d.m_bDrawHouses;
  m_bHatchHouseSep = d.m_bHatchHouses;
  m_bHouseNorth = d.m_bNorth;
  m_bHouseSouth = d.m_bSouth;
  m_nHouseRadiusPC = d.m_nPercent;
  m_nHouseRadius = d.m_nRadius;
  m_dDownWindDiams = d.m_dDownWind;
  m_dCrossWindDiams = d.m_dCrossWind;
  m_dDownWindAngle = d.m_dAngle;
  m_dDiameter = d.m_dDiameter;
  m_nDownWindMetres = d.m_nDownWindMetres;
  m_nCrossWindMetres = d.m_nCrossWindMetres;
  RebuildSeparationTables();
}

// The tables hold shapes whose down-wind half axis is 1000, free of map scale; the Compute methods
// scale them later. k is the cross-wind half axis in the same unit: 500 m down wind and 300 m
// across give 600.
void CQVLayView::RebuildSeparationTables() {
  const double T = m_dDownWindAngle * 0.0174532925199433;
  const double k = m_nCrossWindMetres * 1000.0 / m_nDownWindMetres;
  // The angle runs clockwise from the positive y axis. At 0 degrees a point 1000 along the wind
  // lands at (0, 1000), at 90 degrees at (1000, 0).
  auto rotate = [T](double along, double across, float& x, float& y) {
    x = static_cast<float>(along * std::sin(T) + across * std::cos(T));
    y = static_cast<float>(along * std::cos(T) - across * std::sin(T));
  };
  // Sixty points, six degrees apart. The closing point is not stored; DrawSeparation repeats the
  // first one.
  for (int i = 0; i < 60; ++i) {
    const double a = 6.0 * i * 0.0174532925199433;
    m_CircleCos[i] = static_cast<float>(std::cos(a) * 1000.0);
    m_CircleSin[i] = static_cast<float>(std::sin(a) * 1000.0);
    rotate(1000.0 * std::sin(a), k * std::cos(a), m_EllipseX[i], m_EllipseY[i]);
  }
  // The four corners overwrite the first ellipse points, and ComputeTurbineSeparation then reads
  // only these four. They go round the perimeter in order, so the outline does not cross itself.
  if (m_bRectangles) {
    rotate(1000.0, k, m_EllipseX[0], m_EllipseY[0]);
    rotate(1000.0, -k, m_EllipseX[1], m_EllipseY[1]);
    rotate(-1000.0, -k, m_EllipseX[2], m_EllipseY[2]);
    rotate(-1000.0, k, m_EllipseX[3], m_EllipseY[3]);
  }
}

namespace {

void BoundingBox(const plat::Point* pts, int n, int32_t& minX, int32_t& minY, int32_t& maxX,
                 int32_t& maxY) {
  // The limits start inverted so that the first point replaces them. This relies on offsets
  // staying within 100000 units of the centre.
  minX = minY = 100000;
  maxX = maxY = -100000;
  for (int i = 0; i < n; ++i) {
    minX = std::min(minX, pts[i].x);
    maxX = std::max(maxX, pts[i].x);
    minY = std::min(minY, pts[i].y);
    maxY = std::max(maxY, pts[i].y);
  }
}

}  // namespace

// Fills m_SepPoly with offsets from the turbine and returns how many points are valid, the n that
// DrawSeparation expects. Without a map region it returns 0 and leaves the polygon as it was.
int32_t CQVLayView::ComputeTurbineSeparation() {
  if (!m_pMapRegion) return 0;
  // The distance is used as a half axis, so the full figure is twice as long as m_nDownWindMetres.
  // The half size option rounds up: 501 becomes 251.
  const int32_t d = m_bHalfEllipse ? (m_nDownWindMetres + 1) / 2 : m_nDownWindMetres;
  // The half axis is rounded to whole map units first, then divided by the table radius. 500 m at
  // 2.5 m a unit is 200 units, so f is 0.2 and a table value of 1000 becomes 200.
  const double f = std::lround(d / m_pMapRegion->GetMetresPerUnit()) / 1000.0;
  const int n = m_bRectangles ? 4 : 60;
  for (int i = 0; i < n; ++i)
    m_SepPoly[i] = {static_cast<int32_t>(m_EllipseX[i] * f), static_cast<int32_t>(m_EllipseY[i] * f)};
  BoundingBox(m_SepPoly, n, m_nSepMinX, m_nSepMinY, m_nSepMaxX, m_nSepMaxY);
  return n;
}

// Writes to the same polygon and limits as ComputeTurbineSeparation, so one kind must be drawn
// before the other is computed.
int32_t CQVLayView::ComputeHouseSeparation() {
  if (!m_pMapRegion) return 0;
  const double f = std::lround(m_nHouseRadius / m_pMapRegion->GetMetresPerUnit()) / 1000.0;
  for (int i = 0; i < 60; ++i) {
    double y = m_CircleSin[i] * f;
    // Positive sines are the northern half, negative ones the southern. Only the y offset shrinks,
    // which flattens that half: with a radius of 400 units and 50 percent, the northernmost point
    // lies 200 units from the house. The east and west points stay in place, so the halves still
    // meet.
    if ((m_CircleSin[i] > 0 && m_bHouseNorth) || (m_CircleSin[i] < 0 && m_bHouseSouth))
      y = y * m_nHouseRadiusPC / 100.0;
    m_SepPoly[i] = {static_cast<int32_t>(m_CircleCos[i] * f), static_cast<int32_t>(y)};
  }
  BoundingBox(m_SepPoly, 60, m_nSepMinX, m_nSepMinY, m_nSepMaxX, m_nSepMaxY);
  return 60;
}

// Draws the polygon last computed around p and widens extent by its offsets from p, not by
// absolute positions.
void CQVLayView::DrawSeparation(plat::DC* dc, int32_t kind, int32_t i, plat::Point p,
                                uint32_t colour, int32_t penWidth, int32_t n,
                                plat::Rect& extent) {
  // With the turbine's own diameter in use, the polygon is taken to stand for a diameter of 100: a
  // turbine of 80 gives 0.8, and an offset of 500 becomes 400. A missing path, a file that does
  // not open or a diameter of zero leaves the size unchanged. The file is opened on each such
  // call.
  double M = 1.0;
  if (kind == 1 && m_bUseDiameters && m_bUseTurbDiameter && m_pCurrentList) {
    CWTurbData turbine;
    const std::string path = m_pCurrentList->GetLocationFullPath(i);
    if (!path.empty() && turbine.OnOpenDocument(path) && turbine.m_fDiameter > 0)
      M = turbine.m_fDiameter / 100.0;
  }
  // The extra point closes the outline, since GpDrawLines gets an open chain of points. The fills
  // take only the first n.
  std::vector<plat::GpPoint> pts(n + 1);
  std::vector<plat::Point> ipts(n);
  int32_t minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
  for (int k = 0; k < n; ++k) {
    const plat::Point q{p.x + static_cast<int32_t>(std::lround(m_SepPoly[k].x * M)),
                        p.y + static_cast<int32_t>(std::lround(m_SepPoly[k].y * M))};
    ipts[k] = q;
    pts[k] = {static_cast<double>(q.x), static_cast<double>(q.y)};
    minX = std::min(minX, q.x - p.x);
    maxX = std::max(maxX, q.x - p.x);
    minY = std::min(minY, q.y - p.y);
    maxY = std::max(maxY, q.y - p.y);
  }
  pts[n] = pts[0];
  const uint32_t argb = OpaqueArgb(colour);
  if (kind == 3 && m_bHatchHouseSep) {
    if (GetGlobalVars().ScreenScale > 150) {
      CGdiHatch hatch;
      QImage* image = hatch.HatchImage(5, argb);
      if (image && !image->isNull()) {
        dc->GpFillPolygon(*image, pts.data(), n);
      } else {
        PostPaintMessage("Failure loading hatch image for separation ellipses.");
      }
    } else {
      // The null pen keeps Polygon from adding an outline of its own; that is drawn below. The
      // transparent background leaves the map visible between the hatch lines.
      const plat::Pen keepPen = dc->SelectPen(plat::StockPen(plat::NULL_PEN));
      const plat::Brush keepBrush =
          dc->SelectBrush({plat::BS_HATCHED, colour, plat::HS_DIAGCROSS});
      const int keepBk = dc->SetBkMode(plat::TRANSPARENT);
      dc->Polygon(ipts.data(), n);
      dc->SetBkMode(keepBk);
      dc->SelectBrush(keepBrush);
      dc->SelectPen(keepPen);
    }
  }
  if (kind == 1 || m_bDrawHouseSep) {
    plat::GpPen pen;
    pen.argb = argb;
    // A pen of one device pixel is drawn as the thinnest line (width 0), which is the
    // same on the screen and much quicker to draw than a stroked outline.
    const bool onePixel = dc->Map().LPtoDP(plat::Size{penWidth, 0}).cx <= 1;
    pen.width = onePixel ? 0.0 : penWidth;
    dc->GpDrawLines(pen, pts.data(), n + 1);
  }
  // With y upwards, top collects the largest offset and bottom the smallest.
  extent.left = std::min(extent.left, minX);
  extent.right = std::max(extent.right, maxX);
  extent.top = std::max(extent.top, maxY);
  extent.bottom = std::min(extent.bottom, minY);
}
