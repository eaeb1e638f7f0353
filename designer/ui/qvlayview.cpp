/*
 * Shows a project's map region, or an empty grid when there is none. ShowRegion sets m_bHasProject
 * and the region pointer, and has to run before InitialUpdate, which picks the map or grid
 * start-up by that flag.
 */
#include "designer/ui/qvlayview.h"

#include "datadocs/qvprojectexc.h"

CQVLayView::CQVLayView() = default;

CQVLayView::~CQVLayView() {
  // m_LayRegion is destroyed before the base classes, so their destructors must not find a pointer
  // to it.
  if (m_pMapRegion == &m_LayRegion) m_pMapRegion = nullptr;
}

void CQVLayView::SetProject(const CQVProjectExc* project) {
  ShowRegion(project ? &project->GetMapRegion() : nullptr);
  InitialUpdate();
  if (GetWidget()) Invalidate();
}

void CQVLayView::ShowRegion(const CMapRegion* region) {
  m_bHasProject = region != nullptr;
  if (region) {
    // A copy: later changes to the project's region show only after another call.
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
  m_bPointEditing = 1;
  m_nSelected = 0;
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
  if (m_bHasProject)
    CMapView::OnInitialUpdate();
  else
    CGridView::OnInitialUpdate();
}

void CQVLayView::OnDraw(plat::DC* dc) {
  if (m_bBusy) return;
  CGridView::OnDraw(dc);
}
