/*
 * Checks the page setup pages, which hold margins, paper, header and footer texts and a print
 * font, together with the font conversion behind their font buttons. Values pass from members to
 * widgets in OnInitDialog and back in UpdateData(true), which returns false when a field is out of
 * range. Paper size and orientation go to the default printer settings, which the whole process
 * shares, so the fixture resets them around each of its tests. Font dialogs are modal and are
 * answered by a timer queued before the click.
 */
#include "mapview/ui/dialogs/chooseprintfont.h"
#include "mapview/ui/dialogs/pagesetupfoot.h"
#include "mapview/ui/dialogs/pagesetupgen.h"
#include "mapview/ui/dialogs/pagesetuphead.h"

#include "foundation/ui/fontdialog.h"
#include "platform/messagebox.h"
#include "platform/ui/printing/defaultprinter.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class PageSetupPages : public ::testing::Test {
protected:
  void SetUp() override {
    plat::SetDefaultPrinterEnabled(true);
    plat::ResetDefaultPrinter(false);  // the PDF printer, as on a machine without printers
  }
  // Some tests switch the printer settings off or change paper and orientation; without this reset
  // later tests would inherit that.
  void TearDown() override {
    plat::SetDefaultPrinterEnabled(true);
    plat::ResetDefaultPrinter(false);
  }
};

TEST_F(PageSetupPages, InchesAreShownButCentimetresKept) {
  qvdlg::CPageSetupGen page;
  page.m_fMargTop = 2.0f;
  page.m_fHeadLocation = 1.0f;
  page.OnInitDialog();
  EXPECT_EQ(page.m_pMargTop->text(), "2");
  page.m_pInches->click();
  // 2 / 2.54 = 0.7874 and 1 / 2.54 = 0.3937. Cutting the text to five characters leaves the number
  // of decimals shown open.
  EXPECT_EQ(page.m_pMargTop->text().left(5), "0.787");
  EXPECT_EQ(page.m_pHeadLocation->text().left(5), "0.393");
  // Storing the page (OK, or leaving it for another tab) keeps centimetres, however often.
  ASSERT_TRUE(page.UpdateData(true));
  // The second call would reveal a value converted twice: 2 would shrink to 0.787 if inches were
  // stored as centimetres.
  ASSERT_TRUE(page.UpdateData(true));
  EXPECT_NEAR(page.m_fMargTop, 2.0f, 1e-5);
  EXPECT_EQ(page.m_nMargUnits, 0);
  // Reopened in inches it shows inches again; back and forth changes nothing.
  page.OnInitDialog();
  EXPECT_EQ(page.m_pMargTop->text().left(5), "0.787");
  page.m_pCms->click();
  EXPECT_EQ(page.m_pMargTop->text(), "2");
  page.m_pInches->click();
  // The typed inch becomes 2.54 cm in the member, while the untouched top margin keeps its 2 cm.
  page.m_pMargLeft->setText("1");  // one inch
  ASSERT_TRUE(page.UpdateData(true));
  EXPECT_NEAR(page.m_fMargTop, 2.0f, 1e-5);
  EXPECT_NEAR(page.m_fMargLeft, 2.54f, 1e-5);
}

TEST_F(PageSetupPages, RangesAndScaleMode) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CPageSetupGen page;
  // In fit-to-page mode the scale field is disabled; choosing the other button enables it and
  // stores 0.
  page.m_nFitToPage = 1;
  page.OnInitDialog();
  EXPECT_FALSE(page.m_pScale->isEnabled());
  page.m_pAdjust->click();
  EXPECT_TRUE(page.m_pScale->isEnabled());
  page.m_pScale->setText("0");
  EXPECT_FALSE(page.UpdateData(true));
  // Each attempt has one bad field. The earlier one is corrected first, so the three messages can
  // be matched to their fields.
  page.m_pScale->setText("1000");
  page.m_pBorder->setText("101");
  EXPECT_FALSE(page.UpdateData(true));
  page.m_pBorder->setText("0");
  page.m_pMargRight->setText("100.5");
  EXPECT_FALSE(page.UpdateData(true));
  EXPECT_EQ(messages->Texts(), (std::vector<std::string>{
                                   "Please enter an integer between 1 and 1000.",
                                   "Please enter an integer between 0 and 100.",
                                   "Please enter a number between 0 and 100."}));
  // The upper limit itself is valid.
  page.m_pMargRight->setText("100");
  EXPECT_TRUE(page.UpdateData(true));
  EXPECT_EQ(page.m_nFitToPage, 0);
}

TEST_F(PageSetupPages, PaperAndOrientationGoToThePrinterSettings) {
  qvdlg::CPageSetupGen page;
  page.m_nPaperSize = 0;
  // Argument 0 writes the member to the printer settings and argument 1 reads them back.
  EXPECT_EQ(page.ExchangePaperSize(0), 0);
  EXPECT_EQ(plat::GetDefaultPaperSize(), 9);  // 0 writes A4
  page.m_nPaperSize = 8;
  page.ExchangePaperSize(0);
  page.m_nPaperSize = 0;
  // The member is 0 here, so the 8 can only come from the printer settings written just before.
  EXPECT_EQ(page.ExchangePaperSize(1), 8);
  page.m_nOrientation = 1;
  EXPECT_EQ(page.ApplyOrientation(), 1);
  // The member counts from 0 and the printer setting from 1: landscape is 1 here and 2 there.
  EXPECT_EQ(plat::GetDefaultOrientation(), 2);
  page.m_nOrientation = 0;
  page.ApplyOrientation();
  EXPECT_EQ(plat::GetDefaultOrientation(), 1);

  plat::SetDefaultPrinterEnabled(false);
  page.m_nPaperSize = 0;
  // Without printer settings reading falls back to 9, even though 8 was stored earlier, and the
  // orientation is still returned.
  EXPECT_EQ(page.ExchangePaperSize(1), 9);
  page.m_nOrientation = 1;
  EXPECT_EQ(page.ApplyOrientation(), 1);
}

TEST_F(PageSetupPages, HistoryEntriesFillTheSectionsAndMoveToTheTop) {
  qvdlg::CPageSetupHead page;
  // An entry joins left, centre and right with an escape character between two pairs of blanks.
  // The blanks also end the hex escape: written "\x1bC", the C would be read as a further hex
  // digit.
  page.m_history = {"<none>", "only left", std::string("L  \x1b  C  \x1b  R"),
                    std::string("a  \x1b  b")};
  page.m_strCentre = "x";
  page.OnInitDialog();
  EXPECT_EQ(page.m_pHistory->count(), 4);
  EXPECT_EQ(page.m_pHistory->currentIndex(), 1);  // a text is set
  page.OnSelectHistory(2);
  EXPECT_EQ(page.m_pLeft->toPlainText(), "L");
  EXPECT_EQ(page.m_pCentre->toPlainText(), "C");
  EXPECT_EQ(page.m_pRight->toPlainText(), "R");
  // An entry without separators goes wholly to the left section, and the old centre text must be
  // cleared.
  page.OnSelectHistory(1);
  EXPECT_EQ(page.m_strLeft, "only left");
  EXPECT_EQ(page.m_strCentre, "");
  page.OnSelectHistory(3);
  EXPECT_EQ(page.m_strLeft, "a");
  EXPECT_EQ(page.m_strCentre, "b");
  EXPECT_EQ(page.m_strRight, "");
  // Re-using an old text (in other letter case) moves it up instead of doubling it.
  page.m_strLeft = "l";
  page.m_strCentre = "c";
  page.m_strRight = "r";
  page.AddTextToHistory();
  EXPECT_EQ(page.m_history,
            (std::vector<std::string>{"<none>", std::string("l  \x1b  c  \x1b  r"), "only left",
                                      std::string("a  \x1b  b")}));
  page.OnSelectHistory(0);
  EXPECT_EQ(page.m_strLeft + page.m_strCentre + page.m_strRight, "");
  page.AddTextToHistory();  // nothing to add
  EXPECT_EQ(page.m_history.size(), 4u);

  qvdlg::CPageSetupFoot foot;
  // OnInitDialog has not run for this page, so its text must not enter the history.
  foot.m_strLeft = "never shown";
  foot.AddTextToHistory();
  EXPECT_EQ(foot.m_history, std::vector<std::string>{"<none>"});
  EXPECT_EQ(foot.Title(), "Footer");
  // The button has its text straight after construction, before OnInitDialog.
  EXPECT_EQ(static_cast<QPushButton*>(foot.GetDlgItem(4098))->text(), "Select Footer Font");
}

TEST_F(PageSetupPages, FontButtonsOpenTheFontDialogWithThePdfPrinter) {
  qvdlg::CPageSetupHead page;
  page.OnInitDialog();
  bool colourHidden = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* part = dialog->findChild<QFontDialog*>();
    ASSERT_NE(part, nullptr);
    auto* colour = dialog->findChild<QPushButton*>("colourButton");
    // Printing offers no colour choice, so the button exists but must be hidden.
    colourHidden = colour && colour->isHidden();
    QFont f("Liberation Sans");
    f.setPointSize(12);
    part->setCurrentFont(f);
    dialog->accept();
  });
  page.m_pFont->click();
  EXPECT_TRUE(colourHidden);
  EXPECT_EQ(page.m_font.lfFaceName, "Arial");
  // 12 point at the screen's 96 pixels per inch, in twips through the printer's pixels.
  EXPECT_NEAR(page.m_font.lfHeight, -240, 5);

  // Left as it was, the size keeps its twips exactly.
  QTimer::singleShot(0, [] {
    qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept();
  });
  // The timer is already queued, but it cannot fire before ChoosePrintFont starts its event loop,
  // so this copy is taken in time.
  plat::LogFont before = page.m_font;
  EXPECT_TRUE(qvdlg::ChoosePrintFont(page.m_font));
  EXPECT_EQ(page.m_font, before);
}

TEST_F(PageSetupPages, WithoutPrinterSettingsTheFontStays) {
  plat::SetDefaultPrinterEnabled(false);
  plat::ScopedScriptedMessages messages;
  qvdlg::CPageSetupGen page;
  page.OnInitDialog();
  const plat::LogFont before = page.m_font;
  // No answer is queued: if the font dialog opened in spite of the missing settings, this click
  // would block.
  page.m_pFont->click();
  EXPECT_EQ(page.m_font, before);
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Could not get printer defaults for font setup"});
}

TEST(PrintFontConversion, TwipsToScreenPixelsThroughThePrinter) {
  plat::LogFont lf = qvdlg::PageSetupDefaultFont();  // -200 twips
  lf.lfWidth = 100;
  plat::LogFont screen = qvdlg::PrintFontToScreen(lf, 600, 600, 96);
  // -200 * 600 / 1440 gives -83, and -83 * 96 / 600 gives -13.
  EXPECT_EQ(screen.lfHeight, -13);  // -83 printer pixels, then 96/600 of them
  EXPECT_EQ(screen.lfWidth, 7);
  plat::LogFont back = qvdlg::ScreenFontToPrint(screen, 600, 600, 96);
  // Whole pixels lose twips: 81 * 1440 / 600 is 194, not 200. An unchanged font therefore cannot
  // simply take this round trip if it is to keep its size.
  EXPECT_EQ(back.lfHeight, -194);  // -13 screen pixels are 81 printer pixels
  EXPECT_EQ(back.lfFaceName, "Courier New");
}

}  // namespace
