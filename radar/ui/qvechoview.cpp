#include "radar/ui/qvechoview.h"

#include "platform/ui/dc.h"

CQvEchoView::CQvEchoView() = default;

CQvEchoView::~CQvEchoView() = default;

void CQvEchoView::OnDraw(plat::DC* dc) {
  const plat::Rect r = GetClientRect();
  dc->FillSolidRect(r, 0xFFFFFF);
}

void CQvEchoView::ReloadResults() {
  m_bResultsShown = true;
  Invalidate();
}
