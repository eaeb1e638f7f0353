/*
 * Opens the line, line width and area attribute dialogs modally and works them from inside: a
 * zero-delay timer set before DoModal fires in its event loop, changes the controls, copies what
 * they show into locals and closes the window. Most checks follow once DoModal has returned, on
 * those locals and on the dialog's members. Some choices are stored as soon as they are made and
 * others only on OK, so the tests end dialogs both ways. Two tests also count black pixels in a
 * grabbed combo box to see that the right sample is drawn.
 */
#include "foundation/ui/colourbtn.h"
#include "foundation/ui/styles/areaattribdialog.h"
#include "foundation/ui/styles/areatypecombobox.h"
#include "foundation/ui/styles/lineattribdialog.h"
#include "foundation/ui/styles/linetypecombobox.h"
#include "foundation/ui/styles/linewidthcombobox.h"
#include "foundation/ui/styles/linewidthdialog.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the "Line Width" dialog that a " Custom " choice opens: records the width it
// offers, types the text and presses OK.
void AnswerLineWidth(std::string& offered, const std::string& typed) {
  // The text is captured by value because this function returns before the dialog opens; offered
  // is captured by reference and must still exist when it does.
  qvtest::WhenModal([&offered, typed](QWidget* w) {
    auto* edit = w ? w->findChild<QLineEdit*>() : nullptr;
    if (!edit) return;
    offered = edit->text().toStdString();
    edit->setText(QString::fromStdString(typed));
    static_cast<QDialog*>(w)->accept();
  });
}

TEST(LineAttribDialog, OpensOnTheStoredStyleAndWidth) {
  const struct {
    int32_t type, width;
    // Types 1 and 2 sit in the list the other way round, at entries 2 and 1. Widths 1 to 8 are at
    // entry width - 1, so 3 gives 2, while 0 and 12 fall to the custom entry 8. The unknown type 9
    // selects nothing, which is -1.
    int typeEntry, widthEntry;
  } cases[] = {{2, 3, 1, 2}, {1, 8, 2, 7}, {4, 0, 4, 8}, {0, 12, 0, 8}, {9, 1, -1, 0}};
  for (const auto& c : cases) {
    qvdlg::CLineAttribDialog dlg;
    dlg.m_nLineType = c.type;
    dlg.m_nLineWidth = c.width;
    dlg.m_crColour = plat::Rgb(1, 2, 3);
    // No combo box reports -2, so a timer that never ran cannot pass for "no selection".
    int typeEntry = -2, widthEntry = -2;
    plat::ColorRef shown = 0;
    QTimer::singleShot(0, [&] {
      typeEntry = dlg.m_pTypeCombo->currentIndex();
      widthEntry = dlg.m_pWidthCombo->currentIndex();
      shown = dlg.m_pColourBtn->m_crColour;
      dlg.GetWindow()->reject();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
    EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Line Attributes");
    EXPECT_EQ(typeEntry, c.typeEntry) << c.type;
    EXPECT_EQ(widthEntry, c.widthEntry) << c.width;
    EXPECT_EQ(shown, plat::Rgb(1, 2, 3));
  }
}

TEST(LineAttribDialog, StyleAndWidthAreStoredAtOnceTheColourOnlyOnOk) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CLineAttribDialog dlg;
  dlg.m_nLineWidth = -2;
  std::string offered, offeredAgain;
  QImage typeBox;
  QTimer::singleShot(0, [&] {
    // setCurrentIndex() does not send activated(), the signal of a choice by the user, so it is
    // emitted by hand.
    dlg.m_pTypeCombo->setCurrentIndex(3);
    emit dlg.m_pTypeCombo->activated(3);  // dash-dot
    dlg.m_pWidthCombo->setCurrentIndex(4);
    emit dlg.m_pWidthCombo->activated(4);  // 5 points
    EXPECT_EQ(dlg.m_nLineWidth, 5);
    // Puts back a width below 1, since the choice of 5 points has just overwritten it.
    dlg.m_nLineWidth = -2;
    // The answer must be arranged before the signal: the emit opens the width dialog and comes
    // back only when that has closed.
    AnswerLineWidth(offered, "20");
    emit dlg.m_pWidthCombo->activated(qvdlg::CLineWidthComboBox::customEntry);
    // The second round is offered 20, which shows that the first custom width was stored at once.
    AnswerLineWidth(offeredAgain, "7");
    emit dlg.m_pWidthCombo->activated(qvdlg::CLineWidthComboBox::customEntry);
    // Changes the button alone; the dialog's own colour is to follow only on OK.
    dlg.m_pColourBtn->m_crColour = plat::Rgb(200, 0, 0);
    typeBox = dlg.m_pTypeCombo->grab().toImage();
    dlg.GetWindow()->reject();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  // Cancelled: the type and the custom width stay, the colour does not.
  EXPECT_EQ(dlg.m_nLineType, 3);
  EXPECT_EQ(offered, "0");  // a width below 1 is offered as 0
  EXPECT_EQ(offeredAgain, "20");
  EXPECT_EQ(dlg.m_nLineWidth, 7);
  EXPECT_EQ(dlg.m_crColour, 0u);
  EXPECT_TRUE(messages->Messages().empty());
  // The closed box shows the dash-dot sample: 9 on, 6 off, 3 on along its middle.
  ASSERT_FALSE(typeBox.isNull());
  // Takes the longest black run in any row. A solid line would give far more than 9, and a dotted
  // one less.
  int best = 0;
  for (int y = 0; y < typeBox.height(); ++y) {
    int run = 0;
    for (int x = 0; x < typeBox.width(); ++x) {
      run = typeBox.pixel(x, y) == qRgb(0, 0, 0) ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  EXPECT_EQ(best, 9);

  // The same dialog object is opened a second time, now ended by OK, so that the colour is taken
  // over.
  QTimer::singleShot(0, [&] {
    dlg.m_pColourBtn->m_crColour = plat::Rgb(0, 0, 200);
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.m_crColour, plat::Rgb(0, 0, 200));
}

TEST(LineWidthDialog, RefusesWidthsOutsideZeroTo144) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CLineWidthDialog dlg;
  dlg.m_nWidth = 4;
  std::string shown;
  QTimer::singleShot(0, [&] {
    shown = dlg.m_pWidth->text().toStdString();
    // 145 and -1 just miss the two ends of the range and get the range message; "wide" is no
    // number and gets the other one.
    for (const char* bad : {"145", "-1", "wide"}) {
      dlg.m_pWidth->setText(bad);
      dlg.GetWindow()->accept();
      // Has to be checked here: a refused accept() leaves the window open, and after DoModal it is
      // closed in any case.
      EXPECT_TRUE(dlg.GetWindow()->isVisible()) << bad;
    }
    dlg.m_pWidth->setText("144");
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Line Width");
  EXPECT_EQ(shown, "4");
  EXPECT_EQ(dlg.m_nWidth, 144);
  ASSERT_EQ(messages->Messages().size(), 3u);
  EXPECT_EQ(messages->Messages()[0].text, "Please enter an integer between 0 and 144.");
  EXPECT_EQ(messages->Messages()[2].text, "Please enter an integer.");
}

TEST(AreaAttribDialog, BorderOffDisablesItsControlsAndReturnsGrey) {
  qvdlg::CAreaAttribDialog dlg;
  dlg.m_nAreaStyle = 516;
  dlg.m_crAreaColour = plat::Rgb(0, 128, 0);
  dlg.m_crBorderColour = plat::Rgb(10, 20, 30);
  dlg.m_bBorder = true;
  dlg.m_nBorderWidth = 2;
  // Both start at the opposite of the expected value, so the checks fail if the timer code does
  // not run.
  bool enabledOn = false, enabledOff = true;
  plat::ColorRef shownOn = 0, shownOff = 0, shownAgain = 0;
  int areaEntry = -2, widthEntry = -2;
  QImage areaBox;
  QTimer::singleShot(0, [&] {
    areaEntry = dlg.m_pAreaCombo->currentIndex();
    widthEntry = dlg.m_pBorderWidthCombo->currentIndex();
    // On means that all three controls are enabled; the test for off uses "or", so a single one
    // left enabled fails it.
    enabledOn = dlg.m_pBorderTypeCombo->isEnabled() && dlg.m_pBorderWidthCombo->isEnabled() &&
                dlg.m_pBorderColourBtn->isEnabled();
    shownOn = dlg.m_pBorderColourBtn->m_crColour;
    dlg.m_pBorderCheck->click();
    enabledOff = dlg.m_pBorderTypeCombo->isEnabled() || dlg.m_pBorderWidthCombo->isEnabled() ||
                 dlg.m_pBorderColourBtn->isEnabled();
    shownOff = dlg.m_pBorderColourBtn->m_crColour;
    // Switching the border on again brings back its own colour, so the grey was only shown in its
    // place.
    dlg.m_pBorderCheck->click();
    shownAgain = dlg.m_pBorderColourBtn->m_crColour;
    // The third click leaves the border off for OK, and it is then that grey is stored as the
    // border colour.
    dlg.m_pBorderCheck->click();
    areaBox = dlg.m_pAreaCombo->grab().toImage();
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Area Attributes");
  EXPECT_EQ(areaEntry, 3);  // 516, cross hatch, in the full list
  EXPECT_EQ(widthEntry, 1);
  EXPECT_TRUE(enabledOn);
  EXPECT_FALSE(enabledOff);
  EXPECT_EQ(shownOn, plat::Rgb(10, 20, 30));
  EXPECT_EQ(shownOff, plat::Rgb(192, 192, 192));
  EXPECT_EQ(shownAgain, plat::Rgb(10, 20, 30));
  EXPECT_FALSE(dlg.m_bBorder);
  EXPECT_EQ(dlg.m_crBorderColour, plat::Rgb(192, 192, 192));
  EXPECT_EQ(dlg.m_nAreaStyle, 516);
  EXPECT_EQ(dlg.m_crAreaColour, plat::Rgb(0, 128, 0));
  // The closed box shows the cross hatch: black lines both across and down its middle.
  ASSERT_FALSE(areaBox.isNull());
  int fullRows = 0, fullColumns = 0;
  // Samples the second quarter of the width and seven rows about the middle, away from the frame
  // and the arrow.
  const int x0 = areaBox.width() / 4, x1 = areaBox.width() / 2;
  const int y0 = areaBox.height() / 2 - 3, y1 = areaBox.height() / 2 + 3;
  for (int y = y0; y <= y1; ++y) {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += areaBox.pixel(x, y) == qRgb(0, 0, 0);
    // A row counts only when every sampled pixel in it is black.
    fullRows += n == x1 - x0;
  }
  for (int x = x0; x < x1; ++x) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += areaBox.pixel(x, y) == qRgb(0, 0, 0);
    fullColumns += n == y1 - y0 + 1;
  }
  EXPECT_GE(fullRows, 1);
  EXPECT_LE(fullRows, 2);
  // At least one full column in every eight pixels: a sample 50 wide needs 50 / 8 = 6.
  EXPECT_GE(fullColumns, (x1 - x0) / 8);
}

// A style the short list lacks opens with no selection, and OK then stores 1 (solid) although the
// user chose no area style.
TEST(AreaAttribDialog, ReducedListKeepsNoSelectionForStylesItLacks) {
  for (int32_t lacking : {256, 516, 517}) {
    qvdlg::CAreaAttribDialog dlg;
    // Mode 2 is the reduced list; it is set before DoModal, which opens the dialog with its list
    // filled.
    dlg.m_nListMode = 2;
    dlg.m_nAreaStyle = lacking;
    int entry = -2;
    QTimer::singleShot(0, [&] {
      entry = dlg.m_pAreaCombo->currentIndex();
      dlg.m_pBorderTypeCombo->setCurrentIndex(2);
      emit dlg.m_pBorderTypeCombo->activated(2);  // dash, stored at once
      dlg.GetWindow()->accept();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IdOk);
    EXPECT_EQ(entry, -1) << lacking;
    EXPECT_EQ(dlg.m_nAreaStyle, 1) << lacking;
    // Entry 2 is type 1: the list order is not the order of the codes.
    EXPECT_EQ(dlg.m_nBorderType, 1);
  }
}

}  // namespace
