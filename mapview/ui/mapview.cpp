#include "mapview/ui/mapview.h"

#include "foundation/dibworld.h"
#include "mapdata/archive/mapcontrol.h"
#include "mapview/ui/rulerbar.h"
#include "terrain/levels/contourcontrol.h"

CMapView::CMapView() : m_pContourControl(std::make_unique<CContourControl>()) {
  m_GridFont = DefaultGridFont();
  m_pGridFont = &m_GridFont;
  m_SavedRegion.SetRegion(0, 0, 1000, 1000);
}

CMapView::~CMapView() {
  ResetMapControl();
  CloseBackgroundMap();
  CloseMapArchive();
}

plat::LogFont CMapView::DefaultGridFont() {
  plat::LogFont lf;
  lf.lfHeight = -51;
  lf.lfWeight = plat::FW_BOLD;
  lf.lfOutPrecision = 1;
  lf.lfClipPrecision = 2;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 0x31;
  lf.lfFaceName = "Courier New";
  return lf;
}

void CMapView::OnInitialUpdate() { plat::ScrollView::OnInitialUpdate(); }
void CMapView::OnUpdate(plat::View* sender, long hint, void* hintObject) { Invalidate(); }
void CMapView::OnPrepareDC(plat::DC* dc, plat::PrintInfo* info) {
  plat::ScrollView::OnPrepareDC(dc, info);
}
void CMapView::OnDraw(plat::DC* dc) {}
void CMapView::ResetMapControl() { m_BlendList.clear(); }
bool CMapView::OnPreparePrinting(plat::PrintInfo* info) { return DoPreparePrinting(info); }
void CMapView::OnPrint(plat::DC* dc, plat::PrintInfo* info) { OnDraw(dc); }
void CMapView::OnEndPrinting(plat::DC* dc, plat::PrintInfo* info) {}
void CMapView::OnEndPrintPreview() {}
void CMapView::SetHeaderFooterPrinter(HeaderFooterPrinter printer) {}
void CMapView::PrintHeaderFooter(plat::DC* dc, plat::PrintInfo* info) {}
void CMapView::SetZoomScale(double zoom) {}
void CMapView::ZoomWithDialog() {}
void CMapView::ZoomAtPoint(bool zoomIn, plat::Point client) {}
void CMapView::UpdateScrollSizes() {}
void CMapView::OnHScroll(int code, int pos) { plat::ScrollView::OnHScroll(code, pos); }
void CMapView::OnVScroll(int code, int pos) { plat::ScrollView::OnVScroll(code, pos); }
void CMapView::SetGridMode(int32_t mode) {}
void CMapView::EditGridLabels() {}
void CMapView::CalcGridSteps(plat::DC* dc, int32_t* majorStep, int32_t* minorStep) {}
void CMapView::DrawGridAndLabels(plat::DC* dc) {}
void CMapView::DrawGridLines(plat::DC* dc) {}
void CMapView::EditContourSettings() {}
void CMapView::UpdateGridContourDisplay() {}
void CMapView::RunPlaneDialog(int32_t& plane, int32_t dimensions, const int32_t* sizes) {}
void CMapView::FillBlendSettings(CDIBBlend& blend) const {}
plat::Rect CMapView::GetPrintMarginRect(plat::DC* dc) const { return GetClientRect(); }
void CMapView::CalcPrintLayout(plat::DC* dc, int32_t logicalWidth, int32_t logicalHeight) {}
MapRect CMapView::GetPrintDrawRect(plat::DC* dc, const MapRect& logical) const { return logical; }
void CMapView::DrawPrintBorder(plat::DC* dc) {}
void CMapView::PostPaintMessage(const std::string& text, plat::Icon icon) {
  m_PaintMessages.push_back({text, icon});
}
bool CMapView::ShowPaintMessages() {
  bool any = !m_PaintMessages.empty();
  m_PaintMessages.clear();
  return any;
}
void CMapView::LoadSettings() {}
void CMapView::SaveSettings() {}
CMapRegion* CMapView::DrawRegion() { return m_bExportMode ? &m_SavedRegion : m_pMapRegion; }
void CMapView::PrepareMapDC(plat::DC* dc, bool applyScroll) {}
void CMapView::PreparePrintDC(plat::DC* dc) {}
void CMapView::SwapPrintScale(bool printing) {}
void CMapView::RestoreScreenScale() {}
void CMapView::FindRulers() {}
