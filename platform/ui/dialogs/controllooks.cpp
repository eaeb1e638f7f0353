/*
 * Paints read-only edit fields in the window's background colour and gives them their field colour
 * back once they are editable. An event filter on the application sees widgets being polished or
 * changing their read-only state and passes them to ApplyControlLook, which keeps the earlier
 * palette as a property on the widget itself.
 */
#include "platform/ui/dialogs/controllooks.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVariant>

namespace plat {
namespace {

// The field colour a widget had before it was made read-only, kept on the widget.
constexpr const char* kFieldColours = "qvFieldColours";

// A false result has two meanings, so field tells an editable field from a widget that is no edit
// field.
bool IsReadOnlyField(QWidget* w, bool* field) {
  *field = true;
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly();
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->isReadOnly();
  if (auto* t = qobject_cast<QTextEdit*>(w)) return t->isReadOnly();
  *field = false;
  return false;
}

class ControlLooks : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Polish || type == QEvent::ReadOnlyChange) && watched->isWidgetType())
      ApplyControlLook(static_cast<QWidget*>(watched));
    // The event is only observed; true would keep it from the widget.
    return false;
  }
};

}  // namespace

void ApplyControlLook(QWidget* w) {
  bool field = false;
  const bool readOnly = w && IsReadOnlyField(w, &field);
  if (!field) return;
  const QVariant kept = w->property(kFieldColours);
  if (readOnly) {
    QPalette p = w->palette();
    // Kept only the first time: on a repeated call Base is already the window colour.
    if (!kept.isValid()) w->setProperty(kFieldColours, QVariant::fromValue(p));
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      p.setColor(g, QPalette::Base, p.color(g, QPalette::Window));
    if (p != w->palette()) w->setPalette(p);
  } else if (kept.isValid()) {
    const QPalette before = kept.value<QPalette>();
    // Only Base is restored, so other palette changes made meanwhile survive.
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      p.setColor(g, QPalette::Base, before.color(g, QPalette::Base));
    w->setProperty(kFieldColours, QVariant());
    w->setPalette(p);
  }
}

void InstallControlLooks() {
  // Becomes null when the application deletes the filter, so a later application gets its own.
  static QPointer<ControlLooks> looks;
  if (looks || !qApp) return;
  looks = new ControlLooks(qApp);
  qApp->installEventFilter(looks);
}

}  // namespace plat
