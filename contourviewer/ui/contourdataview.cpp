/*
 * Shows a contour file on the map and connects the view to m_File, which does the reading and
 * writing. The view serves as m_File's dialog provider, so a read may call back into
 * ChooseShapeRepresentation or ChooseFileType. A successful read gives the view its value range
 * and, on the first update, its map region. Drawing copies the contour settings into m_Display and
 * lets that draw the lines.
 */
#include "contourviewer/ui/contourdataview.h"

#include "contourviewer/ui/dialogrun.h"
#include "contourviewer/ui/shapeequatedlg.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/images/dibworld.h"
#include "foundation/images/maplist.h"
#include "mapview/ui/mapselector.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/pump.h"
#include "terrain/levels/contourcontrol.h"
#include "terrain/ui/qvfiletypedlg.h"

#include <algorithm>
#include <cmath>

CContourDataView::CContourDataView() {
  m_nDataKind = 1200;
  m_bContourShown = 1;
  // A contour file is shown as every display of one is: each of its contours drawn, so that
  // stepping through them never selects a contour that is not there to see. The levels
  // still give the labels, and the contour settings can draw only them.
  m_pContourControl->m_bGrid = 0;
  m_pContourControl->m_bAllLevels = 1;
  m_File.SetDialogs(this);
}

// DrawContourData leaves a pointer to the data set in m_Display; it is cleared before the members
// are destroyed.
CContourDataView::~CContourDataView() { m_Display.m_pConData = nullptr; }

std::optional<int32_t> CContourDataView::ChooseShapeRepresentation() {
  CShapeEquateDlg dlg(GetWidget());
  if (RunIsolineDialog(dlg) != plat::IdOk) return std::nullopt;
  // The dialog counts from 0, while representation 0 means not chosen, hence the shift: the first
  // button gives 1.
  return dlg.m_nRepresentation + 1;
}

std::optional<std::string> CContourDataView::ChooseFileType(const std::string&) {
  qvdlg::CQVFileTypeDlg dlg(GetWidget());
  dlg.m_nChoice = 0;
  if (RunIsolineDialog(dlg) != plat::IdOk) return std::nullopt;
  const std::string ext = dlg.GetExtension();
  // An empty extension is treated like Cancel, so the caller never gets a blank type.
  if (ext.empty()) return std::nullopt;
  return ext;
}

// Stores answers given before the open; the next ReadContourFile uses them if the name still
// matches.
void CContourDataView::SetReadChoice(const std::string& fileName, const ContourReadChoice& choice) {
  m_strChosenFile = fileName;
  m_ReadChoice = choice;
}

bool CContourDataView::ReadContourFile() {
  plat::WaitCursor wait;
  std::optional<ContourReadChoice> choice;
  if (m_ReadChoice && m_strChosenFile == m_strFileName) choice.swap(m_ReadChoice);
  // A stored choice lasts for one read, even when it was for another file; otherwise an old answer
  // could be applied to a later read. Without a choice, m_File asks its questions itself.
  m_ReadChoice.reset();
  if (!(choice ? m_File.ReadContourFile(m_strFileName, *choice)
               : m_File.ReadContourFile(m_strFileName)))
    return false;
  m_fDataMin = static_cast<float>(m_File.m_dValueLow);
  m_fDataMax = static_cast<float>(m_File.m_dValueHigh);
  UpdateGridContourDisplay();
  return true;
}

bool CContourDataView::WriteContourFile(const std::string& path) {
  plat::WaitCursor wait;
  return m_File.WriteContourFile(path);
}

// Picks the region from the first source that works: the file's extent, then the background's,
// then a square of 1000 by 1000 at the origin. The region is set before the base class's update
// runs.
void CContourDataView::OnInitialUpdate() {
  CMapRegion* region = m_pMapRegion;
  if (region && ReadContourFile()) {
    const CMapConData& d = Data();
    region->SetRegion(d.m_nWest, d.m_nSouth, d.m_nEast, d.m_nNorth);
  } else if (int32_t west = 0, south = 0, east = 0, north = 0;
             region && qvdlg::GetBackgroundRegion(*this, west, south, east, north)) {
    // The background's extent in whole 100 m.
    region->SetRegion(west, south, east, north);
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
  // The selection refers to contours of the data set just cleared, so it has to go too.
  m_Selection.ClearSelection();
  CMapView::ResetMapControl();
}

plat::Point CContourDataView::ToLogical(double east, double north) const {
  int32_t x = 0, y = 0;
  if (m_pMapRegion) m_pMapRegion->ToLogical(east, north, x, y);
  return {x, y};
}

// The inverse of ToLogical, to whole metres; without a region the logical values pass through
// unchanged.
void CContourDataView::ToMetres(plat::Point p, int32_t& east, int32_t& north) const {
  const CMapRegion* r = m_pMapRegion;
  if (!r) {
    east = p.x, north = p.y;
    return;
  }
  const double mpu = r->GetMetresPerUnit();
  // Adding 0.5 before floor rounds halves upwards on both sides of zero: at 2.5 metres per unit, 3
  // gives 7.5 and so 8, and -3 gives -7.5 and so -7. The origin is added afterwards.
  east = static_cast<int32_t>(std::floor(p.x * mpu + 0.5)) + r->GetOriginX();
  north = static_cast<int32_t>(std::floor(p.y * mpu + 0.5)) + r->GetOriginY();
}

void CContourDataView::OnDraw(plat::DC* dc) {
  CalcGridSteps(dc);
  // The flag keeps the background from being painted again when it is already there; the contours
  // go on top of it.
  if (!m_bBackgroundDrawn) DrawBackground(dc);
  m_bBackgroundDrawn = 1;
  DrawContourData(dc);
  CMapView::OnDraw(dc);
}

void CContourDataView::DrawContourData(plat::DC* dc) {
  if (!dc || !m_pMapRegion || !m_bContourShown || !IsDataLoaded()) return;
  CContourControl& cc = *m_pContourControl;
  if (cc.m_pLineLevels.empty()) UpdateGridContourDisplay();
  // The settings are copied afresh on each draw, so a change in the contour control shows at the
  // next repaint.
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
  // The selected pointer is passed on only if FindSelected still finds it; otherwise null means no
  // highlighted contour.
  d.m_pSelectedContour = m_Selection.FindSelected() >= 0 ? m_Selection.m_pSelected : nullptr;
  d.DrawLines(dc, *m_pMapRegion, m_bExportMode != 0, m_bExportMode ? 1 : 0, 1);
}
