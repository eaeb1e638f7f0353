/*
 * Runs the font dialog with a Windows font description and checks what comes back after accepting,
 * cancelling, choosing another font and choosing a colour. Timers queued before DoModal act inside
 * its event loop, since the call blocks until the dialog closes.
 */
#include "foundation/ui/fontdialog.h"
#include "tests/support/qtapp.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

plat::LogFont GridFont() {
  plat::LogFont lf;
  lf.lfHeight = -16;
  lf.lfWeight = 700;
  lf.lfOutPrecision = 1;
  lf.lfClipPrecision = 2;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 0x31;
  lf.lfFaceName = "Courier New";
  return lf;
}

TEST(FontDialog, UntouchedFontComesBackAsGivenAndCancelReportsCancel) {
  qvdlg::CFontDialog dlg(GridFont(), 0x00112233);
  QTimer::singleShot(0, [&] { dlg.GetWindow()->accept(); });
  EXPECT_EQ(dlg.DoModal(), 1);
  // The whole description has to match, including the precision fields, for which QFont has no
  // counterpart.
  EXPECT_EQ(dlg.GetLogFont(), GridFont());
  EXPECT_EQ(dlg.GetColor(), 0x00112233u);

  QTimer::singleShot(0, [&] { dlg.GetWindow()->reject(); });
  EXPECT_EQ(dlg.DoModal(), 2);
}

TEST(FontDialog, ChosenFontKeepsPrecisionsAndNamesTheWindowsFace) {
  qvdlg::CFontDialog dlg(GridFont(), 0, nullptr, 96);
  QTimer::singleShot(0, [&] {
    QFont f("Liberation Sans");
    f.setPointSize(18);
    f.setWeight(QFont::Normal);
    f.setItalic(true);
    dlg.GetFontPart()->setCurrentFont(f);
    dlg.GetWindow()->accept();
  });
  ASSERT_EQ(dlg.DoModal(), 1);
  plat::LogFont lf = dlg.GetLogFont();
  EXPECT_EQ(lf.lfFaceName, "Arial");
  // 18 * 96 / 72 = 24; the minus sign marks a character height, not a cell height.
  EXPECT_EQ(lf.lfHeight, -24);  // 18 pt at 96 pixels per inch
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfOutPrecision, 1);
  EXPECT_EQ(lf.lfClipPrecision, 2);
  EXPECT_EQ(lf.lfQuality, 2);
  EXPECT_EQ(lf.lfPitchAndFamily & 0xF0, 0x20);  // a Swiss face now
}

TEST(FontDialog, ColourButtonOpensTheColourChoice) {
  qvdlg::CFontDialog dlg(GridFont(), 0);
  QTimer::singleShot(0, [&] {
    // The click below blocks in the colour dialog's own loop, so the lambda that answers it must
    // be queued first.
    QTimer::singleShot(0, [] {
      auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(colours, nullptr);
      colours->setCurrentColor(QColor(10, 20, 200));
      colours->accept();
    });
    dlg.GetColourButton()->click();
    dlg.GetWindow()->accept();
  });
  ASSERT_EQ(dlg.DoModal(), 1);
  // 10, 20 and 200 are 0x0A, 0x14 and 0xC8, with red in the lowest byte.
  EXPECT_EQ(dlg.GetColor(), 0x00C8140Au);  // 0x00BBGGRR
}

}  // namespace
