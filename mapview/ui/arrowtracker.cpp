/*
 * Runs a mouse drag that stretches a straight line from the pressed point and reports each new
 * end. Track takes the mouse, spins a nested event loop and watches the application's events
 * through a filter, whose handler updates m_arrow, calls m_onMoved and redraws the band.
 * m_lastDrawn records which line the picture currently shows, so that Draw can take it away by
 * inverting it a second time.
 */
#include "mapview/ui/arrowtracker.h"

#include "foundation/globalvars.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/dragoverlay.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <cmath>
#include <memory>

int CRectArrow::PenWidth() {
  const int32_t ppi = GetGlobalVars().PixPerInch;
  const double scale = ppi > 96 ? ppi / 96.0 : 1.0;
  // At 120 pixels per inch the scale 1.25 gives 1, at 144 the scale 1.5 gives 2; 96 and below stay
  // at 1.
  return static_cast<int>(scale + 0.5);
}

void CRectArrow::Draw(plat::DC* dc, const CRectArrow* previous) const {
  if (!dc) return;
  // The pen's width is in pixels whatever the mapping.
  plat::Size width{PenWidth(), 0};
  plat::DeviceToLogicalSize(width, *dc);
  const plat::Pen pen{plat::PS_SOLID, PenWidth() > 1 ? width.cx : 0, 0};
  auto line = [dc, &pen](const CRectArrow& a) {
    if (a.IsDegenerate()) return;
    const plat::Pen keepPen = dc->SelectPen(pen);
    const int keepRop = dc->SetROP2(plat::R2_NOTXORPEN);
    dc->MoveTo(a.m_rect.left, a.m_rect.top);
    dc->LineTo(a.m_rect.right, a.m_rect.bottom);
    dc->SetROP2(keepRop);
    dc->SelectPen(keepPen);
  };
  // A degenerate previous line was never drawn and is skipped here too, so the first move erases
  // nothing.
  if (previous) line(*previous);
  line(*this);
}

bool CArrowTracker::Track(plat::View* view, const plat::Mapping* mapping, plat::Point pressed) {
  if (!view || QWidget::mouseGrabber()) return false;
  auto* area = qobject_cast<QAbstractScrollArea*>(view->GetWidget());
  // A scroll area gets its mouse input on its viewport, so positions are measured there. The
  // pointer turns null if the window is destroyed while the nested loop runs.
  QPointer<QWidget> target = area ? area->viewport() : view->GetWidget();
  if (!target) return false;
  view->SetCapture();
  if (!view->HasCapture()) return false;

  const bool convert = m_bConvert && mapping;
  auto toUnits = [&](plat::Point p) { return convert ? mapping->DPtoLP(p) : p; };
  const plat::Point start = toUnits(pressed);
  m_arrow.m_rect = {start.x, start.y, start.x, start.y};
  m_lastDrawn = {};

  // The band is drawn into a picture of the window shown over it, so the window's own
  // painting meanwhile cannot leave half a band behind.
  QImage picture = m_bDrawBand ? plat::GrabForDrag(target) : QImage();
  QPointer<plat::BandOverlay> overlay = m_bDrawBand ? new plat::BandOverlay(target, &picture) : nullptr;
  auto draw = [&](const CRectArrow& shown, const CRectArrow* erase) {
    if (!m_bDrawBand) return;
    {
      QPainter painter(&picture);
      plat::DC dc(&painter);
      // The same mapping that turned the points into logical units turns them back into pixels of
      // the picture.
      if (convert) dc.Map() = *mapping;
      shown.Draw(&dc, erase);
    }
    if (overlay) overlay->update();
  };

  QEventLoop loop;
  // Events the loop still delivers after it was told to quit are the window's own.
  bool ended = false;
  auto end = [&] {
    ended = true;
    loop.quit();
  };
  auto handle = [&](QObject* watched, QEvent* event) -> bool {
    // An application filter also sees events for objects that are not widgets; those pass on
    // untouched.
    if (ended || !watched->isWidgetType()) return false;
    if (!target || QWidget::mouseGrabber() != target) {  // the capture was taken away
      end();
      return false;
    }
    switch (event->type()) {
      case QEvent::KeyPress:
        if (m_bEscapeEnds && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
          end();
          return true;
        }
        return static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape;
      case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        // A move seen at another widget goes through the global position to reach the target's
        // coordinates.
        const QPoint at = watched == target.data()
                              ? me->position().toPoint()
                              : target->mapFromGlobal(me->globalPosition().toPoint());
        const plat::Point p = toUnits({at.x(), at.y()});
        const CRectArrow before = m_arrow;
        m_arrow.m_rect.right = p.x;
        m_arrow.m_rect.bottom = p.y;
        // Under a coarse mapping several pixels can share one logical point; such a move is
        // neither reported nor redrawn.
        if (m_arrow.m_rect == before.m_rect) return true;
        if (m_onMoved)
          m_onMoved(p.x, p.y, m_arrow.m_rect.left, m_arrow.m_rect.top, m_arrow.m_rect.right,
                    m_arrow.m_rect.bottom);
        draw(m_arrow, &m_lastDrawn);
        m_lastDrawn = m_arrow;
        return true;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        // An empty arrow is degenerate, so this call only erases. The release position is not
        // read: the line ends where the last move left it.
        draw(CRectArrow{}, &m_lastDrawn);
        end();
        return true;
      default:
        return false;
    }
  };
  plat::DragFilter filter(handle);
  // Without this the loop would go on waiting for a release after the window is gone.
  QObject::connect(target.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  qApp->installEventFilter(&filter);
  loop.exec();
  qApp->removeEventFilter(&filter);
  // The overlay holds the address of the local picture, so it must go first. If it has already
  // been destroyed, the pointer is null and the delete does nothing.
  delete overlay.data();
  if (target) view->ReleaseCapture();
  m_lastDrawn = {};
  return true;
}
