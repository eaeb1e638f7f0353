#include "designer/ui/layout/qvlayview.h"

#include "datadocs/project/qvprojectexc.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "foundation/images/maplist.h"
#include "mapview/ui/section/sectiondlg.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <QDialog>

#include <cmath>
#include <cstdio>
#include <string>

CQVLayView::CQVLayView() {
  m_pSectionDlg = std::make_unique<qvdlg::CSectionDlg>(this);
  m_pLocEditor = std::make_unique<CQVLayLocDlg>(this);
  // The site's height contours are shown from the start, as their settings switch them.
  m_bGridShown = 1;
  TakeContourSwitches();
  const int32_t ppi = GetGlobalVars().PixPerInch;
  if (ppi > 0) {
    m_nPixPerInch = ppi;
    m_nPixPerInch100 = 100 * ppi;
    m_pSectionDlg->SetDisplayResolution(ppi);
  }
  // The noise contours: every 2 dB(A) from 20 to 60.
  m_NoiseDisplay.m_bVisible = 1;
  m_NoiseDisplay.m_dLineInterval = 2.0;
  m_NoiseDisplay.m_dLineMin = 20.0;
  m_NoiseDisplay.m_dLineMax = 60.0;
  m_NoiseDisplay.m_bLimit = 1;
  const std::string colour = plat::GetProfileString("COLOURS", "NoiseContour", "");
  long value = 0;
  if (!colour.empty() && std::sscanf(colour.c_str(), "%ld", &value) == 1)
    m_NoiseDisplay.m_crLineColour = static_cast<uint32_t>(value);
  LoadSeparationSettings();
}

CQVLayView* CQVLayView::s_pSectionView = nullptr;

CQVLayView::~CQVLayView() {
  if (s_pSectionView == this) s_pSectionView = nullptr;
  SetHeaderFooterPrinter(nullptr);  // it names the application's page set-up
  ResetMapControl();
  m_pLocEditor.reset();
  if (m_pSectionDlg) m_pSectionDlg->DestroyWindow();
  m_pSectionDlg.reset();
  if (m_pMapRegion == &m_LayRegion) m_pMapRegion = nullptr;
}

void CQVLayView::OnSectionCursorMoved(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2) {
  if (m_onSectionMove) m_onSectionMove({x, y});
  else if (m_bDistanceAngle) UpdateStatusBar(-1, x, y);
  if (!m_pSectionDlg || !m_pMapRegion || !m_pSectionDlg->GetWindow()->isVisible()) return;
  const double s = m_pMapRegion->GetMetresPerUnit();
  auto east = [&](int32_t v) { return static_cast<int32_t>(std::lround(v * s)) + m_pMapRegion->GetOriginX(); };
  auto north = [&](int32_t v) { return static_cast<int32_t>(std::lround(v * s)) + m_pMapRegion->GetOriginY(); };
  m_pSectionDlg->SetSectionLine(east(x1), north(y1), east(x2), north(y2));
}

void CQVLayView::SetupBackgroundMaps() {
  CQVLayR5Doc* doc = GetLayoutDoc();
  CQVProjectExc* project = doc ? doc->GetProject() : nullptr;
  if (!project) return;
  const qv::GlobalVars& g = GetGlobalVars();
  m_bMapArchiveMode = g.UseMapArchive ? 1 : 0;
  if (g.UseMapArchive && g.UseMapArchiveSingle) {
    OpenMapGroupImages(project->m_backgroundMaps);
  } else if (g.UseMapArchive) {
    if (project->m_mapGroups.empty() && !project->m_backgroundMaps.empty())
      project->m_mapGroups.push_back(
          smrt::ref_ptr<qvma::MapList>(new qvma::MapList(*project->m_backgroundMaps.front())));
    OpenMapGroupImages(project->m_mapGroups);
  } else if (!project->GetBackgroundMap().empty()) {
    const std::string path = MakeFullPath(project->GetFolder(), project->GetBackgroundMap());
    if (plat::PathExists(path)) OpenBackgroundMap(path);
  }
}

void CQVLayView::OnActivateFrame() {
  CQVLayR5Doc* doc = GetLayoutDoc();
  CQvDesignApp* app = QvDesignApp();
  if (!doc || !app) return;
  if (app->IsOptimiserRunOpen()) {
    if (!app->m_bOptimBoundariesChanged) return;
    if (doc->ReloadBounds()) {
      m_pBoundaryData = &doc->m_bounds;
      m_pBoundaryList = doc->m_bounds.GetFeatureCount() > 0 ? &doc->m_bounds.Vertices() : nullptr;
    }
    Repaint();
    app->m_bOptimBoundariesChanged = 0;
  } else if (m_nEditMode == 5 || m_pBoundaryList) {
    EndBoundaryEditing();
  }
}

void CQVLayView::EndBoundaryEditing() {
  if (m_pBoundaryData) m_pBoundaryData->RemoveAll();
  m_pBoundaryList = nullptr;
  m_nEditKind = 1;
  OnNotEditing();
}

void CQVLayView::SetProject(const CQVProjectExc* project) {
  ShowRegion(project ? &project->GetMapRegion() : nullptr);
  InitialUpdate();
  if (GetWidget()) Invalidate();
}

void CQVLayView::ShowRegion(const CMapRegion* region) {
  m_bHasProject = region != nullptr;
  if (region) {
    m_LayRegion = *region;
    m_pMapRegion = &m_LayRegion;
  } else {
    m_pMapRegion = &m_GridRegion;
  }
  m_nScale = -10000;  // fit the region to the window
  ResetMapControl();
}

void CQVLayView::ReleaseMaps() {
  ResetMapControl();
  CloseMapArchive();
  CloseBackgroundMap();
}

void CQVLayView::ResetEditMode() {
  m_nEditMode = 0;
  m_nEditKind = 1;
  m_nSelected = 0;
  // Renumbering by clicking ends with the layout it renumbers: nothing else could end it
  // once no list is current, and it holds the zoom, the grid and the editing commands.
  m_nRenumberNext = 0;
}

void CQVLayView::SelectTurbine(int32_t n) {
  if (m_nEditMode != 1) m_nEditMode = 1;
  m_nSelected = n;
  Repaint();
}

void CQVLayView::SelectViewpoint(int32_t n) {
  m_nSelected = n;
  Repaint();
}

void CQVLayView::InitialUpdate() {
  if (GetWidget()) OnInitialUpdate();
}

void CQVLayView::OnInitialUpdate() {
  // What the status bar said of the map before (a height, a distance) no longer holds.
  if (m_setPaneText)
    for (int pane = 0; pane < 3; ++pane) m_setPaneText(pane, {});
  m_nSelected = 0;
  m_nPrevSelected = 0;
  m_ptCurrent = m_ptPrevious = {};
  m_pCurrentList = nullptr;
  RefreshLists();
  if (const CQvDesignApp* app = QvDesignApp()) {
    m_crTurbine = app->m_colTurbine;
    m_crAnemometer = app->m_colAnemometer;
    m_crHouse = app->m_colHouse;
    m_crLocator = app->m_colLocator;
    m_crOptBoundary = app->m_colOptBoundary;
  }
  // The grid view opens the project's site height grid, fits the region to it and loads
  // its heights: the height contours, the altitudes of the listings and editors and the
  // landscape section all read them. Without a site grid the project's region stays.
  CQVLayR5Doc* doc = GetLayoutDoc();
  const std::string site = m_bHasProject && doc ? doc->GetSiteGridPath() : std::string();
  m_pGridData = site.empty() ? nullptr : &doc->m_siteGrid;
  m_strGridPath = site;
  if (m_bHasProject && (site.empty() || !plat::IsPlainFile(site))) {
    CGridView::ResetMapControl();
    CMapView::OnInitialUpdate();
  } else {
    CGridView::OnInitialUpdate();
  }
}
