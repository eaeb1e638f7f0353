#pragma once
// The grid viewer's frame shown offscreen for the tool tests, with the view's window and
// real mouse events on it at map positions.
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshframe.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"

#include "platform/filechoice.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/frame.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace qvtest {

// A dialog's field by its control id (the digitising dialogs name their controls so).
inline void SetField(QWidget* dialog, int id, const std::string& text) {
  if (auto* e = dialog->findChild<QLineEdit*>(QString::number(id)))
    e->setText(QString::fromLatin1(text.c_str()));
}

inline void ClickOk(QWidget* dialog) {
  if (auto* box = dialog->findChild<QDialogButtonBox*>())
    box->button(QDialogButtonBox::Ok)->click();
}

// Answers the next popup menu once it is up: look sees it, then the item with the text
// given is chosen as a user would (highlighted, Return); without one the menu is closed.
inline void WhenPopup(std::string choose, std::function<void(QMenu*)> look = {}) {
  QTimer::singleShot(0, [choose, look] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    if (look) look(menu);
    for (QAction* a : menu->actions()) {
      if (choose.empty() || a->text().toStdString() != choose) continue;
      menu->setActiveAction(a);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(menu, &enter);
      break;
    }
    if (menu->isVisible()) menu->close();
  });
}

struct ToolsFrame {
  CQvMeshApp app;
  CQvMeshFrame frame{app};
  ToolsFrame() {
    frame.Window()->resize(700, 600);
    frame.Window()->show();
    QApplication::processEvents();
  }
  CQvMeshR5Doc& Doc() { return frame.GetDocument(); }
  CQvMeshGridView& View() { return frame.GetView(); }
  std::string Pane(int i) { return frame.Frame().GetPaneText(i); }
  QWidget* Viewport() { return static_cast<QAbstractScrollArea*>(View().GetWidget())->viewport(); }
  // The window pixel of a map position, through the mapping the view paints with.
  QPoint PixelOf(double east, double north) {
    CQvMeshGridView& v = View();
    int32_t lx = 0, ly = 0;
    v.m_pMapRegion->ToLogical(east, north, lx, ly);
    QImage scratch(Viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::DC dc(&painter);
    v.OnPrepareDC(&dc, nullptr);
    const plat::Point d = dc.Map().LPtoDP(plat::Point{lx, ly});
    return {d.x, d.y};
  }
  void MoveTo(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), Viewport()->mapToGlobal(QPointF(p)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
  }
  void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), Viewport()->mapToGlobal(QPointF(p)),
                      button, button, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &press);
  }
  void Release(QPoint p) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), Viewport()->mapToGlobal(QPointF(p)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &release);
  }
  // The toolbar's Digitise with the new-file dialog answered: the kind, the default and
  // the file chosen through Browse.
  void EnterDigitising(int kind, const std::string& path, const std::string& defaultValue = "0") {
    plat::ScopedScriptedFileChoice choice;
    choice->QueueAnswer(std::optional<std::string>(path));
    WhenModal([=](QWidget* w) {
      if (!w) return;
      if (auto* b = w->findChild<QAbstractButton*>(QString::number(2048 + kind)))
        b->setChecked(true);
      SetField(w, 2052, defaultValue);
      if (auto* browse = w->findChild<QPushButton*>("2041")) browse->click();
      ClickOk(w);
    });
    frame.Command(CQvMeshFrame::ID_DIGITISE)->trigger();
  }
  // New contour with the level dialog answered.
  void NewContour(const std::string& level) {
    WhenModal([=](QWidget* w) {
      if (!w) return;
      SetField(w, 2060, level);
      ClickOk(w);
    });
    View().OnDigitiseCommand(CQvMeshGridView::ID_NEW_CONTOUR);
  }
  // End or Close of the open contour; the menu that opens again is closed.
  void StoreContour(int command) {
    WhenPopup({});
    View().OnDigitiseCommand(command);
  }
  void Leave() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Viewport(), &leave);
  }
};

}  // namespace qvtest
