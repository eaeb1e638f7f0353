#include "gridviewer/ui/qvmeshgridview.h"

#include "gridviewer/ui/qvmeshr5doc.h"

CQvMeshGridView::CQvMeshGridView() {
  m_pGridData = &m_Grid;
  m_bGridShown = 1;
  m_bShadeShown = 1;
}

CQvMeshGridView::~CQvMeshGridView() = default;

void CQvMeshGridView::OnInitialUpdate() {
  m_strGridPath = m_pDoc ? m_pDoc->GetGridPath() : std::string();
  CGridView::OnInitialUpdate();
}
