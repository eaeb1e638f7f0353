#pragma once
// Mouse events on a visualisation map view's surface, for the tests that edit zones and
// move the legend with them: map points to device points under the view's mapping, presses
// and releases sent to its viewport, and the zone-height dialog answered.
#include "radar/ui/map/echomapview.h"

#include "platform/ui/drawing/dc.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>

namespace echotest {

// The device point of a map point under the view's current mapping.
inline plat::Point DeviceOf(CQvEchoMapView& view, double east, double north) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  view.OnPrepareDC(&dc, nullptr);
  int32_t lx = 0, ly = 0;
  view.m_GridRegion.ToLogical(east, north, lx, ly);
  return dc.Map().LPtoDP(plat::Point{lx, ly});
}

inline void SendMouse(CQvEchoMapView& view, QEvent::Type type, plat::Point p,
                      Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  QWidget* w = static_cast<QAbstractScrollArea*>(view.GetWidget())->viewport();
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent e(type, QPointF(p.x, p.y), QPointF(w->mapToGlobal(QPoint(p.x, p.y))), button, held,
                keys);
  QApplication::sendEvent(w, &e);
}

inline void ClickAt(CQvEchoMapView& view, plat::Point p, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers keys = Qt::NoModifier) {
  SendMouse(view, QEvent::MouseButtonPress, p, button, keys);
  SendMouse(view, QEvent::MouseButtonRelease, p, button, keys);
}

// The zone-height dialog of the title answered with a height and OK.
inline void AnswerZoneHeight(const std::string& title, const char* height) {
  qvtest::WhenModal([title, height](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), title);
    w->findChild<QLineEdit*>()->setText(height);
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "OK") return b->click();
    ADD_FAILURE() << "no OK button";
  });
}

}  // namespace echotest
