/*
 * Paints a colour button into a small image and compares single pixels with the button's palette,
 * then clicks it and answers the colour dialog from a timer. The look is set through a static call
 * and outlives any one button, so the test that changes it puts the swatch look back before it
 * ends. Calling DrawItem directly lets the enabled, pressed and focus states be tried without
 * showing a window.
 */
#include "foundation/ui/colourbtn.h"
#include "tests/support/qtapp.h"

#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QRgb Rgb(plat::ColorRef c) { return qRgb(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c)); }

QImage Render(const CColourBtn& btn, bool enabled, bool pressed) {
  QImage image(40, 24, QImage::Format_RGB32);
  // A pixel that DrawItem leaves alone keeps this near-black, which none of the checks expects.
  image.fill(qRgb(1, 2, 3));
  QPainter painter(&image);
  btn.DrawItem(painter, QRect(0, 0, 40, 24), enabled, pressed);
  return image;
}

TEST(ColourButton, SwatchInsideARaisedFaceAndAFlatFaceWhenDisabled) {
  CColourBtn btn;
  btn.m_crColour = plat::Rgb(200, 10, 90);
  const QPalette& pal = btn.palette();
  const QRgb face = pal.color(QPalette::Button).rgb();
  const QRgb light = pal.color(QPalette::Light).rgb();
  const QRgb shadow = pal.color(QPalette::Dark).rgb();
  QImage up = Render(btn, true, false);
  // The swatch fills the button less 4 pixels at the sides and 3 at top and bottom.
  for (int y = 0; y < 24; ++y)
    for (int x = 4; x < 36; ++x)
      if (y >= 3 && y < 21) {
        ASSERT_EQ(up.pixel(x, y), Rgb(btn.m_crColour)) << x << "," << y;
      }
  EXPECT_EQ(up.pixel(0, 10), light);
  EXPECT_EQ(up.pixel(20, 0), light);
  EXPECT_EQ(up.pixel(39, 10), shadow);
  EXPECT_EQ(up.pixel(20, 23), shadow);
  EXPECT_EQ(up.pixel(38, 10), shadow);  // raised: shadow inside the right edge
  EXPECT_EQ(up.pixel(1, 10), light);
  // One pixel up and left of the swatch's corner at (4, 3), yet inside the two-pixel edge, so only
  // the plain face can show here.
  EXPECT_EQ(up.pixel(3, 2), face);

  QImage down = Render(btn, true, true);
  EXPECT_EQ(down.pixel(20, 12), Rgb(btn.m_crColour));
  EXPECT_EQ(down.pixel(38, 10), face);  // pressed: only the outer edge

  QImage off = Render(btn, false, false);
  EXPECT_EQ(off.pixel(20, 12), face);
  EXPECT_EQ(off.pixel(0, 10), shadow);
  EXPECT_EQ(off.pixel(39, 10), shadow);
}

// Chosen by its fourth argument; the three-argument overload above leaves the focus to DrawItem's
// default.
QImage Render(const CColourBtn& btn, bool enabled, bool pressed, bool focused) {
  QImage image(40, 24, QImage::Format_RGB32);
  image.fill(qRgb(1, 2, 3));
  QPainter painter(&image);
  btn.DrawItem(painter, QRect(0, 0, 40, 24), enabled, pressed, focused);
  return image;
}

// The radar template's look: the whole face in the colour whether the button is enabled
// or not, a raised edge around it (its inner half gone while pressed), a black frame two
// pixels wide with the focus.
TEST(ColourButton, WholeFaceInTheColourInEveryState) {
  CColourBtn::SetLook(CColourBtn::Look::WholeFace);
  CColourBtn btn;
  btn.m_crColour = plat::Rgb(0, 0, 255);
  const QRgb colour = Rgb(btn.m_crColour);
  const QRgb light = btn.palette().color(QPalette::Light).rgb();
  const QRgb shadow = btn.palette().color(QPalette::Dark).rgb();
  for (bool enabled : {true, false}) {
    const QImage up = Render(btn, enabled, false, false);
    EXPECT_EQ(up.pixel(20, 12), colour) << enabled;
    EXPECT_EQ(up.pixel(3, 3), colour) << enabled;
    EXPECT_EQ(up.pixel(0, 10), light);
    EXPECT_EQ(up.pixel(1, 10), light);
    EXPECT_EQ(up.pixel(39, 10), shadow);
    EXPECT_EQ(up.pixel(38, 10), shadow);
    EXPECT_EQ(up.pixel(37, 10), shadow);
  }
  const QImage down = Render(btn, true, true, false);
  EXPECT_EQ(down.pixel(0, 10), light);
  EXPECT_EQ(down.pixel(1, 10), colour);
  EXPECT_EQ(down.pixel(38, 10), colour);
  const QImage focus = Render(btn, true, false, true);
  // Two pixels deep on each of the four sides, to prove the frame's width.
  for (QPoint p : {QPoint(0, 10), QPoint(1, 10), QPoint(20, 0), QPoint(20, 1), QPoint(39, 10),
                   QPoint(38, 10), QPoint(20, 23), QPoint(20, 22)})
    EXPECT_EQ(focus.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
  // The frame takes columns 0 and 1, so the raised edge moves inwards and begins at column 2.
  EXPECT_EQ(focus.pixel(2, 10), light);
  // The look also changes for a button that already exists, as the next check shows. The checks
  // above are EXPECTs, which do not leave the function, so a failed one still lets this line
  // restore the look for later tests.
  CColourBtn::SetLook(CColourBtn::Look::Swatch);
  EXPECT_EQ(Render(btn, false, false).pixel(20, 12), btn.palette().color(QPalette::Button).rgb());
}

// Answers the colour dialog that the click opens.
void AnswerColourDialog(const QColor& colour, bool accept) {
  // Must be queued before the click: click() does not return until the dialog closes, and the
  // timer fires in the dialog's own event loop.
  QTimer::singleShot(0, [colour, accept] {
    auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->setCurrentColor(colour);
    if (accept) dlg->accept();
    else dlg->reject();
  });
}

TEST(ColourButton, ClickTakesTheChosenColourOnOkOnly) {
  CColourBtn btn;
  btn.m_crColour = plat::Rgb(1, 2, 3);
  // The refused colour differs from the button's, so a click that ignored the cancel would show.
  AnswerColourDialog(QColor(10, 20, 30), false);
  btn.click();
  EXPECT_EQ(btn.m_crColour, plat::Rgb(1, 2, 3));
  AnswerColourDialog(QColor(10, 20, 30), true);
  btn.click();
  EXPECT_EQ(btn.m_crColour, plat::Rgb(10, 20, 30));
}

}  // namespace
