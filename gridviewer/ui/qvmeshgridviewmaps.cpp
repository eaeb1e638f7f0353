// The grid viewer view's background maps, scratch grid and display settings.
#include "gridviewer/ui/qvmeshgridview.h"

#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "foundation/images/maplist.h"
#include "gridviewer/ui/qvmeshr5doc.h"
#include "mapdata/archive/mapcontrol.h"
#include "mapdata/archive/mapdisplay.h"
#include "mapview/ui/dialogs/colourdialog.h"
#include "mapview/ui/mapselector.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/pump.h"
#include "terrain/levels/contourcontrol.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

// ------------------------------------------------------------------ background maps

void CQvMeshGridView::OnOpenBackgroundMap() {
  m_bZoomMode = 0;
  if (!qvdlg::SelectAndOpenBackgroundMaps(*this, m_projectGroups ? m_projectGroups() : nullptr))
    return;
  // A scratch grid has the extent of the map it was made for, so it is closed before one is made
  // for the new map. A real grid stays open.
  if (IsScratch() && m_pDoc) m_pDoc->CloseGrid();
  if (m_bBackgroundLoaded && !m_bHasGridData) CreateScratchGrid();
  // CreateScratchGrid runs the initial update itself; this covers the case with no map loaded.
  if (!m_bBackgroundLoaded) OnInitialUpdate();
  Invalidate();
}

void CQvMeshGridView::OnCloseBackgroundMap() {
  CloseBackgroundMap();
  CloseMapArchive();
  // With the maps gone the scratch grid has nothing to carry, so the document is emptied and the
  // view updated from it. A real grid only needs the redraw.
  if (IsScratch() && m_pDoc) {
    m_pDoc->CloseGrid();
    OnInitialUpdate();
  }
  Invalidate();
}

// The maps stay loaded, and so does a scratch grid under them; only their display is switched.
void CQvMeshGridView::OnToggleBackgroundMap() {
  m_bShowBackground = m_bShowBackground ? 0 : 1;
  m_bRebuildScreenBitmap = 1;
  Invalidate();
}

bool CQvMeshGridView::CreateScratchGrid() {
  if (!m_bBackgroundLoaded || !m_pDoc) return false;
  double west = 0, south = 0, east = 0, north = 0;
  if (m_bMapArchiveMode && m_pMapControl && m_pMapControl->GetDisplay()) {
    const qv::GeoRegion& extent = m_pMapControl->GetDisplay()->ComputeExtent();
    // Rounds to whole units with halves going up: 1234.5 gives 1235 and -2.5 gives -2.
    west = std::floor(extent.XMin() + 0.5);
    south = std::floor(extent.YMin() + 0.5);
    east = std::floor(extent.XMax() + 0.5);
    north = std::floor(extent.YMax() + 0.5);
  } else if (m_pBackgroundBitmap) {
    // Dividing by 100.0 keeps the fraction: 123450 becomes 1234.5. These corners are not rounded.
    west = m_pBackgroundBitmap->m_x0CM / 100.0;
    south = m_pBackgroundBitmap->m_y0CM / 100.0;
    east = m_pBackgroundBitmap->m_x1CM / 100.0;
    north = m_pBackgroundBitmap->m_y1CM / 100.0;
  } else {
    return false;
  }
  // The corners may come in either order: y values 500 and 200 give south 200 and north 500.
  if (!m_Scratch.Create(std::min(west, east), std::min(south, north), std::max(west, east),
                        std::max(south, north)))
    return false;
  // The file record is filled by hand in place of an Open, and only once the grid is written, so a
  // failure leaves the document untouched. The path must be set before OnInitialUpdate, which
  // loads by it.
  CQvMeshGridFile& file = m_pDoc->File();
  file.m_strGridPath = m_Scratch.Path();
  file.m_bOpen = true;
  file.m_bScratch = true;
  file.m_bRoughness = false;
  SetContourLevels(0, 0, 1);
  OnInitialUpdate();
  Invalidate();
  return true;
}

void CQvMeshGridView::ResetGrid() {
  if (m_Scratch.Exists()) {
    m_Scratch.Remove();
    // The record is cleared only while it still stands for the scratch grid; the path of a real
    // grid must not be wiped here.
    if (m_pDoc && m_pDoc->File().m_bScratch) {
      CQvMeshGridFile& file = m_pDoc->File();
      file.m_strGridPath.clear();
      file.m_bOpen = false;
      file.m_bScratch = false;
    }
  }
  m_bZoomMode = 0;
  m_bRoughnessContours = 0;
  ResetMapControl();
}

// ------------------------------------------------------------------ display settings

void CQvMeshGridView::SetContourLevels(double interval, double minimum, double maximum) {
  // The two tests are independent. (0, 0, 1) turns interval, limit and labels off and sets the
  // range 0 to 1; (5, 10, 10) takes the interval 5 and keeps the former range. A positive interval
  // does not turn the limit or labels back on.
  CContourControl& cc = *m_pContourControl;
  cc.m_bChanged = 0;
  if (interval > 0) {
    cc.m_dLineInterval = interval;
  } else {
    cc.m_dLineInterval = 0;
    cc.m_bLimit = 0;
    cc.m_bLabels = 0;
  }
  if (maximum > minimum) {
    cc.m_dLineMin = minimum;
    cc.m_dLineMax = maximum;
  }
  Invalidate();
}

void CQvMeshGridView::PrepareForNewGrid() {
  // With no interval set the first test decides and no question is asked. Answering No carries the
  // present levels over to the new grid.
  if (m_pContourControl->m_dLineInterval < DBL_EPSILON ||
      plat::MessageBox("Do you want the contour levels reset to defaults?", {},
                       plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
    SetContourLevels(0, 0, 1);
  // Negative means fit mode: 25000 becomes -25000, and -25000 stays as it is.
  m_nScale = -std::abs(m_nScale);
  m_bRoughnessContours = IsRoughness() ? 1 : 0;
}

void CQvMeshGridView::OnContours() {
  // IsGridOpen counts the scratch grid too, and its single height gives no range to set levels
  // over.
  if (!IsGridOpen() || IsScratch()) return;
  EditGridContourSettings();
}

void CQvMeshGridView::OnColours() {
  qvdlg::CColourDialog dialog(GetWidget(), {"Major grid lines : ", "Minor grid lines : "});
  // Labels, starting colours and the values read back share one order: major first, minor second.
  dialog.m_crColours = {m_crGridMajor, m_crGridMinor};
  if (dialog.DoModal() != plat::IdOk) return;
  m_crGridMajor = dialog.m_crColours[0];
  m_crGridMinor = dialog.m_crColours[1];
  Invalidate();
}

void CQvMeshGridView::OnExportMap() {
  std::string path;
  bool reduce256 = true;
  if (!AskExportMapSettings(path, reduce256)) return;
  // Set after the settings dialog has closed, and in force until the function returns.
  plat::WaitCursor wait;
  if (m_bMapArchiveMode && m_pMapControl)
    ExportBitmapArchive(path, reduce256);
  else
    ExportMapBitmap(path, reduce256);
}
