/*
 * Works the shading page on its own, without the sheet around it. A test sets the page's fields,
 * calls OnSetActive to show them in the widgets, acts on the widgets, then calls OnKillActive,
 * which checks the entries and copies them back to the fields. Some actions, such as moving a
 * slider, stepping the scale or resetting the levels, change the fields at once. The page does not
 * own its scales: it points into a list held by the fixture.
 */
#include "foundation/ui/colourbtn.h"
#include "platform/messagebox.h"
#include "terrain/levels/colourscale.h"
#include "terrain/levels/colourscalelist.h"
#include "terrain/ui/contourshadepage.h"
#include "terrain/ui/new2colourscaledlg.h"
#include "terrain/ui/scalebtn.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A page over the six built-in scales only (an empty scale folder), the first current.
class ShadePage : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is set first, because the scale fetched below for the page comes from the list it
    // fills.
    scales.SetFolder(dir.Path());
    page.m_pColourScales = &scales;
    page.m_pScale = scales.GetScale(0);
  }
  // Members are destroyed in reverse order, so the page goes before the list it points into. Keep
  // the page last.
  qvtest::TempDir dir;
  CColourScaleList scales;
  qvdlg::CContourShadePage page;
};

TEST_F(ShadePage, OpeningShowsTheFieldsWithIntensityHidden) {
  page.Display = 1;
  page.Index1 = 30;
  page.Index2 = 200;
  // The interval type and both limits are positions in their arrays of radio buttons, so 2 checks
  // m_IntervalTypes[2].
  page.IntervalType = 2;
  page.StartLimit = 1;
  page.EndLimit = 0;
  page.Interval = 12.5;
  page.StartLevel = -4;
  page.EndLevel = 900;
  page.Transparency = 35;
  page.OnSetActive();
  EXPECT_EQ(page.Title(), "Shading");
  // The page is never shown in this test, so isVisible would be false for every widget. isHidden
  // singles out those hidden on purpose.
  EXPECT_TRUE(page.m_pIntensity->isHidden());
  EXPECT_TRUE(page.m_pIntensityLabel->isHidden());
  EXPECT_EQ(page.m_pIntensityLabel->text(), "Intensity (%) :");
  EXPECT_EQ(page.m_pSlider1->minimum(), 0);
  EXPECT_EQ(page.m_pSlider1->maximum(), 255);
  EXPECT_EQ(page.m_pSlider2->pageStep(), 1);
  EXPECT_EQ(page.m_pSlider1->value(), 30);
  EXPECT_EQ(page.m_pSlider2->value(), 200);
  EXPECT_EQ(page.m_pIndex1->text(), "30");
  EXPECT_EQ(page.m_pInterval->text(), "12.5");
  EXPECT_EQ(page.m_pStartLevel->text(), "-4");
  EXPECT_TRUE(page.m_IntervalTypes[2]->isChecked());
  EXPECT_TRUE(page.m_StartLimits[1]->isChecked());
  EXPECT_TRUE(page.m_EndLimits[0]->isChecked());
  EXPECT_EQ(page.m_pScaleBtn->m_pScale, scales.GetScale(0));
  EXPECT_EQ(page.GetDlgItemText(6025), "Specified contour interval :");
  EXPECT_EQ(page.GetDlgItemText(6046), "  Create new 2-colour scale");

  // These edits touch the widgets only; OnKillActive brings them into the fields. Transparency 100
  // is the highest value accepted, and the end level 950 is above the start level -4, so nothing
  // is refused.
  page.m_IntervalTypes[1]->setChecked(true);
  page.m_EndLimits[1]->setChecked(true);
  page.m_pTransparency->setText("100");
  page.m_pFull->setChecked(false);
  page.m_pBlock->setChecked(true);
  page.m_pEndLevel->setText("950");
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(page.IntervalType, 1);
  EXPECT_EQ(page.EndLimit, 1);
  EXPECT_EQ(page.Transparency, 100);
  EXPECT_EQ(page.Full, 0);
  EXPECT_EQ(page.Block, 1);
  EXPECT_EQ(page.EndLevel, 950);
}

TEST_F(ShadePage, LevelsMustRiseOnlyWhileShadingIsDisplayed) {
  plat::ScopedScriptedMessages messages;
  page.Display = 1;
  page.StartLevel = 500;
  page.EndLevel = 200;
  page.OnSetActive();
  // 500 to 200 falls, so the page refuses to be left, gives its message and puts the focus on the
  // end level.
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"End level must be greater than start level"});
  // focusWidget gives the child that would have the focus, so this works without an active window.
  EXPECT_EQ(page.GetWindow()->focusWidget(), page.m_pEndLevel);
  page.m_pDisplay->click();
  EXPECT_EQ(page.Display, 0);
  // The same falling levels now pass, and are kept as typed rather than swapped or reset.
  EXPECT_TRUE(page.OnKillActive());
  EXPECT_EQ(page.StartLevel, 500);
  EXPECT_EQ(page.EndLevel, 200);

  messages->Clear();
  // Display is still off here, so the transparency range is checked whether shading is shown or
  // not.
  page.m_pTransparency->setText("101");
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Please enter an integer between 0 and 100."});
}

TEST_F(ShadePage, TypedIndexIsHeldWithinTheScaleAndMovesItsSlider) {
  page.Display = 1;  // the index fields take keys only while enabled
  page.OnSetActive();
  // Cleared first, as keyClicks adds to the text already in the field.
  page.m_pIndex1->clear();
  QTest::keyClicks(page.m_pIndex1, "300");
  // The limits are the first and last of 256 indices: 300 becomes 255, and -7 below becomes 0. The
  // corrected number also replaces the typed text.
  EXPECT_EQ(page.Index1, 255);
  EXPECT_EQ(page.m_pSlider1->value(), 255);
  EXPECT_EQ(page.m_pIndex1->text(), "255");
  page.m_pIndex2->clear();
  QTest::keyClicks(page.m_pIndex2, "-7");
  EXPECT_EQ(page.Index2, 0);
  EXPECT_EQ(page.m_pSlider2->value(), 0);
  page.m_pSlider2->setValue(77);  // dragging the slider sets the index
  EXPECT_EQ(page.Index2, 77);
  EXPECT_EQ(page.m_pIndex2->text(), "77");
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(page.Index1, 255);
  EXPECT_EQ(page.Index2, 77);
}

TEST_F(ShadePage, ScaleStepsAlongTheListAndOkTakesItsIndex) {
  page.Display = 1;
  page.OnSetActive();
  ASSERT_EQ(scales.GetCount(), 6);
  EXPECT_FALSE(page.m_pPrevious->isEnabled());
  EXPECT_TRUE(page.m_pNext->isEnabled());
  page.m_pNext->click();
  EXPECT_EQ(page.m_pScale, scales.GetScale(1));
  EXPECT_EQ(page.m_pScaleBtn->m_pScale, page.m_pScale);
  EXPECT_TRUE(page.m_pPrevious->isEnabled());
  // From index 1, four clicks reach the last scale at index 5. Next is then disabled, and clicking
  // a disabled button does nothing, so the last two clicks have no effect.
  for (int i = 0; i < 6; ++i) page.m_pNext->click();
  EXPECT_EQ(page.m_pScale->Name, "Kelmor06");
  EXPECT_FALSE(page.m_pNext->isEnabled());
  page.m_pPrevious->click();
  EXPECT_EQ(page.m_pScale->Name, "Kelmor05");
  ASSERT_TRUE(page.OnKillActive());
  // The index is worked out from m_pScale when the page is left: Kelmor05 is the fifth scale,
  // index 4.
  EXPECT_EQ(page.ScaleIndex, 4);
  page.m_pDisplay->click();  // everything but the strip follows Display
  // At index 4 there are scales on both sides, so only Display being off can disable both step
  // buttons.
  EXPECT_FALSE(page.m_pNext->isEnabled());
  EXPECT_FALSE(page.m_pPrevious->isEnabled());
  EXPECT_FALSE(page.m_pSlider1->isEnabled());
  EXPECT_FALSE(page.m_IntervalTypes[0]->isEnabled());
  EXPECT_FALSE(page.m_pResetLevels->isEnabled());
}

TEST_F(ShadePage, ResetsFromTheDataAndFromAScaleWithItsOwnLevels) {
  page.Display = 1;
  page.DataMinimum = 12.5;
  page.DataMaximum = 480;
  page.OnSetActive();
  EXPECT_FALSE(page.m_pResetFromScale->isEnabled());  // Kelmor01 has no levels of its own
  page.m_pResetLevels->click();
  // The fields change on the click itself, without waiting for OnKillActive.
  EXPECT_EQ(page.StartLevel, 12.5);
  EXPECT_EQ(page.EndLevel, 480);
  EXPECT_EQ(page.m_pEndLevel->text(), "480");
  page.m_pNext->click();
  page.m_pNext->click();  // Kelmor03: levels 0 to 2550 over indices 0 to 255
  // Checked with ASSERT because a click on a disabled button would be silently ignored, and the
  // checks below would then mislead.
  ASSERT_TRUE(page.m_pResetFromScale->isEnabled());
  page.m_pResetFromScale->click();
  EXPECT_EQ(page.Index1, 0);
  EXPECT_EQ(page.Index2, 255);
  EXPECT_EQ(page.StartLevel, 0);
  EXPECT_EQ(page.EndLevel, 2550);
  EXPECT_EQ(page.m_pSlider2->value(), 255);
  EXPECT_EQ(page.m_pIndex1->text(), "0");
  EXPECT_EQ(page.m_pStartLevel->text(), "0");
}

TEST_F(ShadePage, TwoColourScaleIsAddedAtTheEndAndMadeCurrent) {
  page.Display = 1;
  page.OnSetActive();
  qvtest::WhenModal([](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "New 2-Colour Scale");
    std::vector<CColourBtn*> buttons;
    // Picks the two colour buttons out from OK and Cancel. The first found sets index 0 of the new
    // scale and the second sets index 255.
    for (auto* b : w->findChildren<QPushButton*>())
      if (auto* c = dynamic_cast<CColourBtn*>(b)) buttons.push_back(c);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->m_crColour, 0u);         // black
    EXPECT_EQ(buttons[1]->m_crColour, 0xFFFFFFu);  // white
    // The colours are set directly on the buttons, so no colour picker has to be answered.
    buttons[0]->m_crColour = plat::Rgb(255, 0, 0);
    buttons[1]->m_crColour = plat::Rgb(0, 0, 255);
    for (auto* b : w->findChildren<QPushButton*>())
      if (b->text() == "OK") b->click();
  });
  page.m_pNewScale->click();
  ASSERT_EQ(scales.GetCount(), 7);
  ASSERT_EQ(page.m_pScale, scales.GetScale(6));
  EXPECT_EQ(page.m_pScale->GetColourCount(), 256);
  EXPECT_EQ(page.m_pScale->GetColour(0), 0xFFFF0000u);
  EXPECT_EQ(page.m_pScale->GetColour(255), 0xFF0000FFu);
  // Red is 255 - 128 + 0.5 = 127.5, cut to 127 (7F). Blue is 128 + 0.5 = 128.5, cut to 128 (80).
  EXPECT_EQ(page.m_pScale->GetColour(128), 0xFF7F0080u);  // 255 - 255/255 x 128 + 0.5
  EXPECT_FALSE(page.m_pNext->isEnabled());

  qvtest::WhenModal([](QWidget* w) {
    for (auto* b : w->findChildren<QPushButton*>())
      if (b->text() == "Cancel") b->click();
  });
  page.m_pNewScale->click();
  // Cancel adds nothing: the count stays at the 7 left by the first dialog.
  EXPECT_EQ(scales.GetCount(), 7);
}

TEST(ShadePageWithoutScales, DisplayStaysOffAndBlocksFollowTheGridPoints) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CContourShadePage page;
  page.Display = 1;
  page.GridPoints = 0;
  // With no scale list, opening the page turns Display off without a message. Only the user's own
  // click below brings one up.
  page.OnSetActive();
  EXPECT_EQ(page.Display, 0);
  EXPECT_FALSE(page.m_pDisplay->isChecked());
  EXPECT_TRUE(page.m_pBlock->isHidden());
  EXPECT_TRUE(messages->Texts().empty());
  page.m_pDisplay->click();
  EXPECT_EQ(page.Display, 0);
  EXPECT_FALSE(page.m_pDisplay->isChecked());
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"There are no colour scales. Shaded contours cannot be shown."});
  // GridPoints keeps its default on this second page, and the block box is then offered.
  qvdlg::CContourShadePage shown;
  shown.OnSetActive();
  EXPECT_FALSE(shown.m_pBlock->isHidden());
}

}  // namespace
