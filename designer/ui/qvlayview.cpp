#include "designer/ui/qvlayview.h"

#include "datadocs/qvprojectexc.h"

CQVLayView::CQVLayView() = default;

CQVLayView::~CQVLayView() {
  if (m_pMapRegion == &m_LayRegion) m_pMapRegion = nullptr;
}

void CQVLayView::SetProject(const CQVProjectExc* project) {
  m_bHasProject = project != nullptr;
  if (project) {
    m_LayRegion = project->GetMapRegion();
    m_pMapRegion = &m_LayRegion;
  } else {
    m_pMapRegion = &m_GridRegion;
  }
  m_nScale = -10000;  // fit the region to the window
  ResetMapControl();
  if (GetWidget()) {
    OnInitialUpdate();
    Invalidate();
  }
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
