/*
 * Checks that a new frame's view has found both rulers and that its marker reaches the painted
 * image.
 */
#include "mapview/ui/rulerbar.h"
#include "tests/mapview/ui/testframe.h"
#include "tests/support/qtapp.h"

#include <QMainWindow>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

TEST(TestFrame, ViewKnowsBothRulersAndDrawsItsMarker) {
  qvtest::TestFrame frame(640, 480);
  CMapView* view = frame.View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetHorzRuler(), frame.HorzRuler());
  EXPECT_EQ(view->GetVertRuler(), frame.VertRuler());
  QImage image = frame.RenderView();
  ASSERT_FALSE(image.isNull());
  printf("view %dx%d hbar %dx%d vbar %dx%d scale %d\n", image.width(), image.height(),
         frame.HorzRuler()->width(), frame.HorzRuler()->height(), frame.VertRuler()->width(),
         frame.VertRuler()->height(), view->m_nScale);
  int green = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(0, 255, 0)) ++green;
  // The marker is 9 x 9 pixels whatever the scale, so a count other than 81 means it was cut off,
  // covered or drawn in another colour.
  EXPECT_EQ(green, 81);
}

}  // namespace
