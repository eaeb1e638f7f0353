/*
 * Draws contour shading and contour lines from either a grid or a contour data set, depending on
 * m_bGrid. Draw checks the state, asks for levels if there are none, then lays the shading down
 * first and the lines and labels over it. Shading is rendered into an off-screen image through
 * ShadeInto and copied or blended onto the context. PrepareShadeBitmap renders the same way but
 * keeps its image in m_Blend, redrawing it when m_bShadeChanged is set or the wanted size or edges
 * differ. The grid rows and contour data are borrowed pointers that derived classes set.
 */
#include "terrain/ui/display/contourdisplay.h"

#include "foundation/files/saturate.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "foundation/ui/dibdraw.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/pump.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/contours/mapcondatasource.h"
#include "terrain/levels/contourconfigdata.h"
#include "terrain/levels/drawcontour.h"
#include "terrain/ui/display/contourdcoutput.h"
#include "terrain/ui/display/drawmessage.h"
#include "terrain/ui/display/shadecontour.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Printing traces the grid at every sixth point in draft mode.
constexpr int32_t kDraftStep = 6;

// The logical rectangle as a device rectangle, normalised.
plat::Rect DeviceRect(const plat::DC& dc, const MapRect& logical) {
  plat::Rect r{logical.left, logical.top, logical.right, logical.bottom};
  plat::LogicalToDeviceRect(r, dc);
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

// The device rectangle of the context's visible part.
plat::Rect VisibleDeviceRect(const plat::DC& dc) {
  const ContourView v = ContourViewOf(dc);
  // Edges are rounded outwards so that a partly visible unit is still covered.
  plat::Rect r{static_cast<int32_t>(std::floor(v.left)), static_cast<int32_t>(std::ceil(v.upper)),
               static_cast<int32_t>(std::ceil(v.right)), static_cast<int32_t>(std::floor(v.lower))};
  plat::LogicalToDeviceRect(r, dc);
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

plat::Rect Intersect(const plat::Rect& a, const plat::Rect& b) {
  // Rectangles that do not meet give a negative width or height, which DrawShaded tests for.
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

}  // namespace

CContourDisplay::CContourDisplay() = default;

CContourDisplay::~CContourDisplay() = default;

void CContourDisplay::ClearDisplay() {
  m_bRegionSet = 0;
  m_pConData = nullptr;
  m_pSelectedContour = nullptr;
  m_bConDataLoaded = 0;
  m_ppGridRows = nullptr;
  m_Blend.Reset();
}

bool CContourDisplay::SetMapRegion(const CMapRegion* region) {
  if (!region) {
    m_bRegionSet = 0;
    m_nError = 15011;
    return false;
  }
  m_nWest = region->GetXMin();
  m_nSouth = region->GetYMin();
  m_nEast = region->GetXMax();
  m_nNorth = region->GetYMax();
  // The cached shade bitmap was made for the old extent, so the next PrepareShadeBitmap must
  // render again.
  m_bShadeChanged = 1;
  m_bRegionSet = 1;
  return true;
}

ContourGrid CContourDisplay::GridIn(const CMapRegion& region) const {
  const double per = region.GetMetresPerUnit() > 0 ? region.GetMetresPerUnit() : 1.0;
  auto logical = [per](double metres, double origin) {
    // Adds a half before cutting, which rounds positive values: 1250 m with origin 1000 and 100 m
    // per unit gives 2.5, then 3.
    return std::trunc((metres - origin) / per + 0.5);
  };
  ContourGrid grid;
  grid.valueType = m_nValueType;
  grid.rows = m_ppGridRows;
  grid.nc = m_nColumns;
  grid.nr = m_nRows;
  grid.x0 = logical(m_nWest, region.GetOriginX());
  grid.y0 = logical(m_nSouth, region.GetOriginY());
  grid.x1 = logical(m_nEast, region.GetOriginX());
  grid.y1 = logical(m_nNorth, region.GetOriginY());
  return grid;
}

void CContourDisplay::Draw(plat::DC* dc, const CMapRegion* region, bool blend, bool bitmap,
                           int32_t outputResolution, int32_t screenResolution) {
  if (!dc || !region || !m_bVisible) return;
  if (m_bGrid && !m_ppGridRows) return;
  if (!m_bGrid && (!m_bConDataLoaded || !m_pConData)) return;
  DrawingScope scope;
  // Checked for bitmaps alone, because that is where the ratio of the two sets the label scale.
  if (bitmap && (outputResolution <= 0 || screenResolution <= 0)) {
    ShowDrawMessage("Bitmap or output resolution is invalid", dc);
    return;
  }
  MapRect area{};
  if (m_bGrid) {
    if (!m_bRegionSet) {
      ShowDrawMessage("CContourDisplay map has not been set - contact Kelmor", dc);
      return;
    }
    const int32_t west = std::min(region->GetXMin(), region->GetXMax());
    const int32_t east = std::max(region->GetXMin(), region->GetXMax());
    const int32_t south = std::min(region->GetYMin(), region->GetYMax());
    const int32_t north = std::max(region->GetYMin(), region->GetYMax());
    // The overlap of region and data, in metres, limits the shading; less than 1 m either way
    // counts as no overlap and draws nothing, lines included.
    area.left = std::max(west, std::min(m_nWest, m_nEast));
    area.right = std::min(east, std::max(m_nWest, m_nEast));
    area.bottom = std::max(south, std::min(m_nSouth, m_nNorth));
    area.top = std::min(north, std::max(m_nSouth, m_nNorth));
    if (area.right - area.left < 1 || area.top - area.bottom < 1) return;
  }
  // Shading needs a grid, so contour data without lines has nothing to draw; leaving here also
  // avoids asking for levels.
  if (!((m_bShading && m_bGrid) || m_bLines)) return;
  if (m_pLineLevels.empty() || m_nLineLevelCount < 1) SetLevels(false);
  // Shading goes first, since it would otherwise cover the lines.
  if (m_bShading && m_bGrid) DrawShaded(dc, *region, area, blend, bitmap);
  if (m_bLines) DrawLines(dc, *region, bitmap, outputResolution, screenResolution);
}

// Sets the dash lengths and width for one pass; DrawLines calls it for the contours and again for
// the labelled levels, on the same CDrawContour.
void CContourDisplay::SetUpLines(CDrawContour& draw, const plat::DC& dc, int32_t lineType,
                                 int32_t width, int32_t drawMode) const {
  draw.m_nLineType = lineType;
  if (lineType == 2) {
    draw.m_dGap = 10;
    draw.m_dDash = 5;
  } else {
    draw.m_dGap = 15;
    draw.m_dDash = 30;
  }
  // GDI+ draws its own dash styles along whole lines; GDI gets the suite's dashes cut.
  if (drawMode == 2) draw.m_nLineType = 0;
  if (dc.IsPrinting()) {
    draw.m_nWidth = 2 * width;
  } else {
    // On screen the width is in pixels, scaled and then converted to logical units: 2 at a scale
    // factor of 1.5 is 3 pixels.
    const int32_t pixels = RoundToInt32(width * GetGlobalVars().SmallIconScaleFactor);
    plat::Size size{pixels, pixels};
    plat::DeviceToLogicalSize(size, dc);
    draw.m_nWidth = size.cx;
  }
}

void CContourDisplay::DrawLines(plat::DC* dc, const CMapRegion& region, bool bitmap,
                                int32_t outputResolution, int32_t screenResolution) {
  if (!dc) return;
  int32_t drawMode = 0;
  {
    const CContourConfigData config;
    drawMode = config.DrawMode;
  }
  CContourDCOutput out(dc, drawMode);
  CDrawContour draw;
  draw.m_nDrawMode = drawMode;
  draw.m_bLimit = m_bLimit;
  draw.m_bAllLevels = m_bAllLevels;
  draw.m_dMin = m_dLineMin;
  draw.m_dMax = m_dLineMax;
  draw.m_crColour = m_crLineColour;
  SetUpLines(draw, *dc, m_nLineType, m_nLineWidth, drawMode);
  // Needs the width SetUpLines has just computed. The true line type is passed, because in draw
  // mode 2 the tracer's own type has been set to 0.
  out.SetPen(m_nLineType, draw.m_nWidth, m_crLineColour);
  const int32_t count = static_cast<int32_t>(m_pLineLevels.size());
  const double* levels = m_pLineLevels.data();

  const ContourView view = ContourViewOf(*dc);
  const ContourGrid grid = GridIn(region);
  if (m_bGrid) {
    // Printing covers the page; an export draws every cell of the image or band it fills.
    draw.m_bAllLevels = 0;
    // Draft printing is tested first, so it wins over bitmap; with neither, the tracer keeps its
    // own default step.
    if (dc->IsPrinting() && m_bDraftPrint)
      draw.m_nStep = kDraftStep;
    else if (bitmap)
      draw.m_nStep = 0;
    draw.m_bClassBoundaries = UsesClassBoundaries() ? 1 : 0;
    draw.DrawGridLevels(&out, grid, levels, count, &view);
  } else if (m_pConData) {
    // Features and boundaries get no level labels: they are drawn here and skipped in the label
    // pass.
    if (m_pConData->m_nDataType == CMapConList::dtFeature ||
        m_pConData->m_nDataType == CMapConList::dtBoundary) {
      CShadeContour features;
      features.DrawFeatureContours(dc, &region, *m_pConData, m_pSelectedContour);
    } else {
      draw.DrawContourDataLevels(&out, region, CMapConDataSource(*m_pConData), levels, count,
                                 m_pSelectedContour);
    }
  }

  // Logarithmic grids get no labels; the flag has no effect on contour data.
  if (m_bLabels && !(m_bGrid && m_bLogarithmic)) {
    SetUpLines(draw, *dc, m_nLabelLineType, m_nLabelLineWidth, drawMode);
    out.SetPen(m_nLabelLineType, draw.m_nWidth, m_crLineColour);
    // Scales labels up for a finer output: 600 output over 96 screen gives a scale of 6.25.
    if (bitmap && screenResolution > 0 &&
        static_cast<double>(outputResolution) / screenResolution > 0)
      draw.m_dLabelScale = static_cast<double>(outputResolution) / screenResolution;
    if (m_bGrid) {
      draw.DrawLabelledLevels(&out, grid, levels, count, m_nLabelInterval, m_dUnitFactor, &view);
    } else if (m_pConData && m_pConData->m_nDataType != CMapConList::dtFeature &&
               m_pConData->m_nDataType != CMapConList::dtBoundary) {
      draw.DrawLabelledContourData(&out, region, CMapConDataSource(*m_pConData), levels, count,
                                   m_nLabelInterval, m_pSelectedContour);
    }
  }
}

void CContourDisplay::ShadeInto(plat::DC& target, const CMapRegion& region, const ContourView& clip,
                                bool everyCell) const {
  const ContourGrid grid = GridIn(region);
  CShadeContour shade;
  shade.m_bClassBoundaries = UsesClassBoundaries() ? 1 : 0;
  if (everyCell) shade.m_nStep = 0;
  plat::WaitCursor wait;
  // The count passed is the smaller of the two: 8 colours with m_nShadeCount 10 gives 8, the
  // number the colour array holds.
  shade.DrawShades(&target, grid, m_ppShadeColours.data(), m_pShadeLevels.data(),
                   static_cast<int32_t>(m_ppShadeColours.size()) < m_nShadeCount
                       ? static_cast<int32_t>(m_ppShadeColours.size())
                       : m_nShadeCount,
                   clip, (m_nShadeFlags & 4) ? 1 : 0);
}

void CContourDisplay::DrawShaded(plat::DC* dc, const CMapRegion& region, const MapRect& area,
                                 bool blend, bool bitmap) {
  if (!dc || !m_ppGridRows || m_nShadeCount < 2) return;
  MapRect logical = area;
  region.RectToLogical(logical);
  // Only the part the context shows is rendered.
  const plat::Rect device = Intersect(DeviceRect(*dc, logical), VisibleDeviceRect(*dc));
  if (device.Width() <= 0 || device.Height() <= 0) return;
  CDIBWorld image;
  // Failure here just leaves the shading out; Draw goes on to the lines.
  if (!image.CreateImage(32, device.Width(), device.Height(), 1)) return;
  plat::Rect shown = device;
  plat::DeviceToLogicalRect(shown, *dc);
  ContourView clip;
  // Converting whole device pixels back can overshoot the data area, so the clip is the overlap of
  // both rectangles.
  clip.left = std::max(std::min(shown.left, shown.right), std::min(logical.left, logical.right));
  clip.right = std::min(std::max(shown.left, shown.right), std::max(logical.left, logical.right));
  clip.lower = std::max(std::min(shown.top, shown.bottom), std::min(logical.top, logical.bottom));
  clip.upper = std::min(std::max(shown.top, shown.bottom), std::max(logical.top, logical.bottom));
  const plat::Mapping mapping = dc->Map();
  DrawOnImage(image, [&](plat::DC& idc) {
    idc.Map() = mapping;
    // Moves the origin so that device pixel (device.left, device.top) falls on image pixel (0, 0),
    // while the scale stays that of the context.
    idc.Map().OffsetViewportOrg(-device.left, -device.top);
    ShadeInto(idc, region, clip, bitmap);
  });
  // The image is laid over the context pixel for pixel.
  plat::DC pixels(dc->Painter());
  const DIBRect dest{device.left, device.top, device.right, device.bottom};
  const DIBRect source{0, 0, device.Width(), device.Height()};
  if (blend) {
    DIBBlend b;
    // Transparency is the inverse of alpha: 0 gives 255, 30 gives 70 * 255 / 100 = 178 and 100
    // gives 0. The clamp keeps the result within a byte.
    b.sourceConstantAlpha =
        static_cast<uint8_t>((100 - std::clamp(m_nTransparency, 0, 100)) * 255 / 100);
    AlphaBlendToDC(image, pixels, dest, source, b);
  } else {
    StretchTo(image, pixels, dest, source);
  }
}

// Returns whether m_Blend holds an image for the requested part; nothing is drawn on dc, which
// supplies the mapping.
bool CContourDisplay::PrepareShadeBitmap(plat::DC* dc, const CMapRegion* region,
                                         const MapRect& clip) {
  if (!region) {
    // A null region drops the cached image; the refusals in the next test leave it in place.
    m_Blend.Reset();
    return false;
  }
  if (!dc || !m_bVisible || !m_bShading || !m_bGrid || !m_ppGridRows) return false;
  MapRect data{m_nWest, m_nNorth, m_nEast, m_nSouth};
  region->RectToLogical(data);
  MapRect part;
  part.left = std::max(std::min(data.left, data.right), std::min(clip.left, clip.right));
  part.right = std::min(std::max(data.left, data.right), std::max(clip.left, clip.right));
  part.bottom = std::max(std::min(data.top, data.bottom), std::min(clip.top, clip.bottom));
  part.top = std::min(std::max(data.top, data.bottom), std::max(clip.top, clip.bottom));
  if (part.right <= part.left || part.top <= part.bottom) return false;
  const plat::Rect device = DeviceRect(*dc, part);
  if (device.Width() <= 0 || device.Height() <= 0) return false;
  MapRect map = part;
  region->RectToMap(map);

  CDIBWorld* image = m_Blend.GetImage();
  if (!image) {
    m_Blend.SetImage(new CDIBWorld);
    image = m_Blend.GetImage();
    m_bShadeChanged = 1;
  } else {
    double w, n, e, s;
    // The image is reused when its size matches and each edge lies within 0.005 map units; the
    // tolerance absorbs small differences from the conversions.
    image->GetWorldEdges(&w, &n, &e, &s);
    if (image->GetWidth() != device.Width() || image->GetHeight() != device.Height() ||
        std::fabs(w - map.left) > 0.005 || std::fabs(e - map.right) > 0.005 ||
        std::fabs(n - map.top) > 0.005 || std::fabs(s - map.bottom) > 0.005)
      m_bShadeChanged = 1;
  }
  // Set outside the test below, so a change of transparency or intensity reaches m_Blend without
  // rendering the image again.
  m_Blend.m_nPercent1 = m_nTransparency;
  m_Blend.m_nPercent2 = m_nIntensity;
  m_Blend.m_nOption1 = m_bOpaque;
  m_Blend.m_nOption2 = m_bAndBlend;
  if (m_bShadeChanged) {
    m_bShadeChanged = 0;
    if (!image->CreateImage(24, device.Width(), device.Height(), 1)) return false;
    // Records the edges that the next call compares.
    image->SetWorldFromEdges(map.left, map.top, map.right, map.bottom);
    ContourView view;
    view.left = part.left;
    view.right = part.right;
    view.lower = part.bottom;
    view.upper = part.top;
    const plat::Mapping mapping = dc->Map();
    DrawOnImage(*image, [&](plat::DC& idc) {
      idc.Map() = mapping;
      idc.Map().OffsetViewportOrg(-device.left, -device.top);
      // Passes false, so unlike a bitmap export in DrawShaded the shading keeps its default step.
      ShadeInto(idc, *region, view, false);
    });
  }
  return !image->IsNull();
}
