/*
 * Runs a CArrowTracker drag with its own line drawing off and turns each position it reports into
 * a left-button-held OnMouseMove on the view.
 */
#include "scene3d/ui/arrowtracker3d.h"

#include "platform/ui/frame/docview.h"

bool CArrowTracker3D::Track(plat::View* view, const plat::Mapping* mapping, int x, int y) {
  if (!view) return false;
  CArrowTracker tracker;
  tracker.m_bConvert = m_bConvert;
  tracker.m_bDrawBand = false;
  tracker.m_bEscapeEnds = true;
  tracker.m_onMoved = [view](int32_t px, int32_t py, int32_t, int32_t, int32_t, int32_t) {
    view->OnMouseMove(plat::MK_LBUTTON, {px, py});
  };
  return tracker.Track(view, mapping, {x, y});
}
