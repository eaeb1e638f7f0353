/*
 * Decides how a message raised during contour drawing reaches the user. ShowDrawMessage tries the
 * installed hook first, shows a box at once outside a widget's paint, and otherwise holds the text
 * while a DrawingScope is alive or posts it to the event loop. The end of the outermost scope
 * posts what was held. The counter, hook and list are shared statics without a lock, so all calls
 * belong on one thread.
 */
#include "terrain/ui/display/drawmessage.h"

#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPaintDevice>
#include <QPainter>

#include <utility>
#include <vector>

namespace {

int g_drawings = 0;

DrawMessageHook& Hook() {
  static DrawMessageHook hook;
  return hook;
}

std::vector<std::string>& Held() {
  static std::vector<std::string> held;
  return held;
}

// A painter on a widget means a paint event is under way.
bool PaintsWindow(const plat::DC* dc) {
  if (!dc || !dc->Painter()) return false;
  const QPaintDevice* device = dc->Painter()->device();
  return device && device->devType() == QInternal::Widget;
}

void PostAfterPaint(std::vector<std::string> texts) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [texts = std::move(texts)] {
        for (const std::string& t : texts) plat::MessageBox(t);
      },
      Qt::QueuedConnection);
}

}  // namespace

DrawMessageHook SetDrawMessageHook(DrawMessageHook hook) {
  return std::exchange(Hook(), std::move(hook));
}

void ShowDrawMessage(const std::string& text, const plat::DC* dc) {
  if (Hook()) {
    Hook()(text);
    return;
  }
  if (!PaintsWindow(dc) || !QCoreApplication::instance()) {
    plat::MessageBox(text);
    return;
  }
  // The drawing pumps events: a message posted now would pop up inside the paint.
  if (g_drawings > 0)
    Held().push_back(text);
  else
    PostAfterPaint({text});
}

DrawingScope::DrawingScope() { ++g_drawings; }

DrawingScope::~DrawingScope() {
  // Inner scopes only count down: with two open, the inner end leaves 1 and keeps the texts.
  if (--g_drawings > 0 || Held().empty()) return;
  std::vector<std::string> texts = std::exchange(Held(), {});
  if (QCoreApplication::instance())
    PostAfterPaint(std::move(texts));
  else
    for (const std::string& t : texts) plat::MessageBox(t);
}
