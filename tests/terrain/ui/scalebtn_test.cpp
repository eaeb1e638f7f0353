/*
 * Draws the colour strip into an image and compares it pixel by pixel with bands computed
 * independently by BandAt. The vertical case uses the same rule, counted from the bottom edge.
 */
#include "terrain/levels/colourscale.h"
#include "terrain/ui/scalebtn.h"
#include "tests/support/qtapp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// RGB32 pixels read back with full alpha, so the scale's own alpha is replaced before comparing.
QRgb Opaque(uint32_t argb) { return 0xFF000000u | (argb & 0xFFFFFFu); }

// The band that covers pixel p of a strip of length w with n bands: the last band whose
// start lies at or before p.
int BandAt(int p, int w, int n) {
  int band = 0;
  // Six bands over 45 pixels start at 0, 7, 15, 22, 30 and 37. With more bands than pixels several
  // share a start and the last wins: for 256 bands over 169 pixels, pixel 3 shows band 6.
  for (int i = 0; i < n; ++i)
    if (static_cast<long long>(i) * w / n <= p) band = i;
  return band;
}

QImage Draw(const CScaleBtn& btn, int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  // A colour the tests do not expect from the button, so that untouched pixels show.
  image.fill(qRgb(9, 9, 9));
  QPainter painter(&image);
  btn.DrawItem(painter, QRect(0, 0, w, h));
  return image;
}

TEST(ScaleButton, BandsAcrossWithColourZeroInTheFirstThreePixels) {
  CColourScale scale;
  ASSERT_TRUE(CColourScaleDefault().MakeScale(1, scale));
  CScaleBtn btn;
  btn.m_pScale = &scale;
  QImage image = Draw(btn, 169, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 169; ++x) {
      // Without the exception for the first three pixels, pixel 2 would show band 4.
      const uint32_t want = x < 3 ? scale.GetColour(0) : scale.GetColour(BandAt(x, 169, 256));
      ASSERT_EQ(image.pixel(x, y), Opaque(want)) << x << "," << y;
    }
  EXPECT_EQ(image.pixel(2, 5), Opaque(0xFF000000));  // built-in 1 starts black
}

TEST(ScaleButton, VerticalBandsRunUpFromTheBottom) {
  CColourScale scale;
  scale.AllocateColours(6);
  for (int i = 0; i < 6; ++i) scale.SetColour(i, 40 * i, 255 - 40 * i, 7 * i, 128);
  CScaleBtn btn;
  btn.m_pScale = &scale;
  btn.m_bVertical = true;
  QImage image = Draw(btn, 10, 45);
  for (int y = 0; y < 45; ++y) {
    const int fromBottom = 44 - y;
    const uint32_t want = fromBottom < 3 ? scale.GetColour(0) : scale.GetColour(BandAt(fromBottom, 45, 6));
    for (int x = 0; x < 10; ++x) ASSERT_EQ(image.pixel(x, y), Opaque(want)) << x << "," << y;
  }
}

TEST(ScaleButton, WithoutAScaleNothingIsDrawnAndAnEmptyScaleIsOneBand) {
  CScaleBtn btn;
  QImage none = Draw(btn, 30, 10);
  EXPECT_EQ(none.pixel(15, 5), qRgb(9, 9, 9));
  CColourScale empty;
  btn.m_pScale = &empty;
  QImage black = Draw(btn, 30, 10);
  EXPECT_EQ(black.pixel(15, 5), qRgb(0, 0, 0));
  EXPECT_EQ(black.pixel(29, 9), qRgb(0, 0, 0));
}

}  // namespace
