#include "contourviewer/ui/contourdataview.h"

#include "contourviewer/ui/dialogrun.h"
#include "contourviewer/ui/shapeequatedlg.h"
#include "foundation/dibworld.h"
#include "foundation/mapregion.h"
#include "platform/ui/pump.h"
#include "platform/messagebox.h"
#include "terrain/levels/contourcontrol.h"
#include "terrain/ui/qvfiletypedlg.h"

#include <algorithm>
#include <cmath>

CContourDataView::CContourDataView() {
  m_nDataKind = 1200;
  m_bContourShown = 1;
  m_pContourControl->m_bGrid = 0;
  m_File.SetDialogs(this);
}

CContourDataView::~CContourDataView() { m_Display.m_pConData = nullptr; }

std::optional<int32_t> CContourDataView::ChooseShapeRepresentation() {
  CShapeEquateDlg dlg(GetWidget());
  if (RunIsolineDialog(dlg) != plat::IdOk) return std::nullopt;
  return dlg.m_nRepresentation + 1;
}

std::optional<std::string> CContourDataView::ChooseFileType(const std::string&) {
  qvdlg::CQVFileTypeDlg dlg(GetWidget());
  dlg.m_nChoice = 0;
  if (RunIsolineDialog(dlg) != plat::IdOk) return std::nullopt;
  const std::string ext = dlg.GetExtension();
  if (ext.empty()) return std::nullopt;
  return ext;
}

bool CContourDataView::ReadContourFile() {
  plat::WaitCursor wait;
  if (!m_File.ReadContourFile(m_strFileName)) return false;
  m_fDataMin = static_cast<float>(m_File.m_dValueLow);
  m_fDataMax = static_cast<float>(m_File.m_dValueHigh);
  UpdateGridContourDisplay();
  return true;
}

bool CContourDataView::WriteContourFile(const std::string& path) {
  plat::WaitCursor wait;
  return m_File.WriteContourFile(path);
}

void CContourDataView::OnInitialUpdate() {
  CMapRegion* region = m_pMapRegion;
  if (region && ReadContourFile()) {
    const CMapConData& d = Data();
    region->SetRegion(d.m_nWest, d.m_nSouth, d.m_nEast, d.m_nNorth);
  } else if (region && m_bBackgroundLoaded && m_pBackgroundBitmap) {
    // The map's extent in whole 100 m.
    double west = 0, north = 0, east = 0, south = 0;
    m_pBackgroundBitmap->GetWorldEdges(&west, &north, &east, &south);
    const auto down = [](double m) { return static_cast<int32_t>(std::floor(m / 100.0)) * 100; };
    const auto up = [](double m) { return static_cast<int32_t>(std::ceil(m / 100.0)) * 100; };
    region->SetRegion(down(west), down(south), up(east), up(north));
    m_nScale = -10000;
  } else if (region) {
    region->SetRegion(0, 0, 1000, 1000);
    m_nScale = -10000;
    ResetMapControl();
  }
  CMapView::OnInitialUpdate();
}

void CContourDataView::ResetMapControl() {
  m_File.ResetData();
  m_Selection.ClearSelection();
  CMapView::ResetMapControl();
}

int32_t CContourDataView::MarkerHalfSize(int32_t reduction) {
  return std::max(10 / std::max(reduction, 1) + 1, 2);
}

plat::Point CContourDataView::ToLogical(double east, double north) const {
  int32_t x = 0, y = 0;
  if (m_pMapRegion) m_pMapRegion->ToLogical(east, north, x, y);
  return {x, y};
}

void CContourDataView::ToMetres(plat::Point p, int32_t& east, int32_t& north) const {
  const CMapRegion* r = m_pMapRegion;
  if (!r) {
    east = p.x, north = p.y;
    return;
  }
  const double mpu = r->GetMetresPerUnit();
  east = static_cast<int32_t>(std::floor(p.x * mpu + 0.5)) + r->GetOriginX();
  north = static_cast<int32_t>(std::floor(p.y * mpu + 0.5)) + r->GetOriginY();
}

void CContourDataView::OnDraw(plat::DC* dc) {
  CalcGridSteps(dc);
  if (!m_bBackgroundDrawn) DrawBackground(dc);
  m_bBackgroundDrawn = 1;
  DrawContourData(dc);
  CMapView::OnDraw(dc);
}

void CContourDataView::DrawContourData(plat::DC* dc) {
  if (!dc || !m_pMapRegion || !m_bContourShown || !IsDataLoaded()) return;
  CContourControl& cc = *m_pContourControl;
  if (cc.m_pLineLevels.empty()) UpdateGridContourDisplay();
  CContourDisplay& d = m_Display;
  d.m_bGrid = 0;
  d.m_bShading = 0;
  d.m_bLines = 1;
  d.m_pConData = &Data();
  d.m_bConDataLoaded = 1;
  d.m_crLineColour = cc.m_crLineColour;
  d.m_bLimit = cc.m_bLimit;
  d.m_dLineMin = cc.m_dLineMin;
  d.m_dLineMax = cc.m_dLineMax;
  d.m_bAllLevels = cc.m_bAllLevels;
  d.m_pLineLevels = cc.m_pLineLevels;
  d.m_nLineLevelCount = cc.m_nLineLevelCount;
  d.m_nLineType = cc.m_nLineType;
  d.m_nLineWidth = cc.m_nLineWidth;
  d.m_bLabels = cc.m_bLabels;
  d.m_nLabelInterval = cc.m_nLabelInterval;
  d.m_nLabelLineType = cc.m_nLabelLineType;
  d.m_nLabelLineWidth = cc.m_nLabelLineWidth;
  d.m_dUnitFactor = cc.m_dUnitFactor;
  d.DrawLines(dc, *m_pMapRegion, m_bExportMode != 0, m_bExportMode ? 1 : 0, 1);
  DrawSelectionMarks(dc);
}

void CContourDataView::DrawSelectionMarks(plat::DC* dc) {
  const CMapContour* c = m_Selection.m_pSelected;
  if (!c || m_Selection.FindSelected() < 0) return;
  const size_t n = std::min<size_t>({static_cast<size_t>(std::max(c->m_nPoints, 0)),
                                     c->m_Eastings.size(), c->m_Northings.size()});
  const int32_t type = Data().m_nDataType;
  const bool areas = type == CMapConList::dtFeature || type == CMapConList::dtBoundary;
  if (!areas) {
    // A height or roughness contour is marked only when its level is drawn.
    const CContourControl& cc = *m_pContourControl;
    if (!cc.m_bAllLevels && !IsNearLevel(c->m_dValue, cc.m_pLineLevels.data(),
                                         static_cast<int32_t>(cc.m_pLineLevels.size())))
      return;
    const int32_t h = MarkerHalfSize(m_pMapRegion->GetReduction());
    const plat::Pen oldPen = dc->SelectPen({plat::PS_SOLID, 0, m_pContourControl->m_crLineColour});
    const plat::Brush oldBrush = dc->SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
    for (size_t k = 0; k < n; ++k) {
      const plat::Point p = ToLogical(c->m_Eastings[k], c->m_Northings[k]);
      dc->Rectangle(p.x - h, p.y - h, p.x + h, p.y + h);
    }
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
    return;
  }
  // Feature and boundary contours: a black line and filled black squares of 24 pixels.
  std::vector<plat::Point> pts;
  for (size_t k = 0; k < n; ++k) pts.push_back(ToLogical(c->m_Eastings[k], c->m_Northings[k]));
  plat::Size six{6, 6}, twelve{12, 12};
  plat::DeviceToLogicalSize(six, *dc);
  plat::DeviceToLogicalSize(twelve, *dc);
  const plat::Pen oldPen = dc->SelectPen({plat::PS_SOLID, std::abs(six.cx), 0});
  if (c->m_nAttribute3 > 0 || c->m_nFeatureLow > 0)
    dc->Polyline(pts.data(), static_cast<int>(pts.size()));
  dc->SelectPen(oldPen);
  const int32_t s = std::abs(twelve.cx);
  for (const plat::Point& p : pts) dc->FillSolidRect({p.x - s, p.y - s, p.x + s, p.y + s}, 0);
}
