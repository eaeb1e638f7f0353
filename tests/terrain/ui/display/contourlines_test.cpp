/*
 * Checks the contour line settings in their two windows, the page CContourLinePage and the dialog
 * CContourIntervalDlg, which share the base ContourLineFields and the widgets in
 * ContourLineControls. Values are put into the fields first, OnInitDialog or OnSetActive shows
 * them in the widgets, and UpdateData(true) or OnKillActive takes them back after checking. The
 * tests write to the widgets directly and then look at the fields, the message texts and the
 * focus. Clicks on check boxes take effect at once, without UpdateData.
 */
#include "foundation/ui/colourbtn.h"
#include "platform/messagebox.h"
#include "terrain/ui/contourintervaldlg.h"
#include "terrain/ui/contourlinepage.h"
#include "tests/support/qtapp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using qvdlg::ContourLineControls;

// The loop goes through the common base, so both windows must start with the same values. The
// control numbers do differ: the colour button is 6014 on the page and 3634 in the dialog.
TEST(ContourLines, DefaultsOfThePageAndTheDialog) {
  qvdlg::CContourLinePage page;
  qvdlg::CContourIntervalDlg dlg;
  for (const qvdlg::ContourLineFields* f :
       {static_cast<qvdlg::ContourLineFields*>(&page), static_cast<qvdlg::ContourLineFields*>(&dlg)}) {
    EXPECT_EQ(f->Display, 1);
    EXPECT_EQ(f->Limit, 0);
    EXPECT_EQ(f->All, 0);
    EXPECT_EQ(f->Interval, 10.0);
    EXPECT_EQ(f->Width, 1);
    EXPECT_EQ(f->LabelInterval, 5);
    EXPECT_EQ(f->LabelWidth, 1);
    EXPECT_EQ(f->Grid, 1);
    EXPECT_EQ(f->Colour, 0u);
  }
  EXPECT_EQ(page.Title(), "Lines");
  EXPECT_EQ(dlg.GetWindow()->windowTitle(), "Contour Display");
  EXPECT_EQ(page.GetDlgItem(6014), page.m_pControls->m_pColour);
  EXPECT_EQ(dlg.GetDlgItem(3634), dlg.m_pControls->m_pColour);
  EXPECT_EQ(dlg.GetDlgItem(3632), dlg.m_pControls->m_pAll);
  EXPECT_EQ(page.GetDlgItemText(6012), "Show all contour levels - limits still apply :");
  EXPECT_EQ(page.m_pControls->m_pType->count(), 3);
  EXPECT_EQ(page.m_pControls->m_pLabelType->itemText(2), "Dot");
  bool standard = false, labelled = false;
  // The flags gather over the whole list, so the order in which Qt returns the boxes doesn't
  // matter.
  for (auto* g : dlg.GetWindow()->findChildren<QGroupBox*>()) {
    standard |= g->title() == "Standard contours";
    labelled |= g->title() == "Labelled contours";
  }
  EXPECT_TRUE(standard && labelled);
}

// The fields are set before OnInitDialog, which copies them to the widgets; a field set later
// would not show up in them.
TEST(ContourLines, FieldsShownAndTakenBackWithTheColourFromItsButton) {
  qvdlg::CContourIntervalDlg dlg;
  dlg.Grid = 0;
  dlg.Display = 1;
  dlg.Limit = 1;
  dlg.All = 1;
  dlg.Interval = 2.5;
  dlg.Minimum = -20;
  dlg.Maximum = 300;
  dlg.Width = 3;
  dlg.Type = 2;
  dlg.Label = 1;
  dlg.LabelInterval = 4;
  dlg.LabelWidth = 5;
  dlg.LabelType = 1;
  dlg.Colour = 0x00123456;
  dlg.OnInitDialog();
  ContourLineControls& c = *dlg.m_pControls;
  EXPECT_EQ(c.m_pInterval->text(), "2.5");
  EXPECT_EQ(c.m_pMinimum->text(), "-20");
  EXPECT_EQ(c.m_pMaximum->text(), "300");
  EXPECT_EQ(c.m_pType->currentIndex(), 2);
  EXPECT_EQ(c.m_pLabelType->currentIndex(), 1);
  EXPECT_TRUE(c.m_pAll->isChecked());
  // isHidden tells whether the widget itself was hidden. isVisible would be false here in any
  // case, because the window is never shown.
  EXPECT_FALSE(c.m_pAll->isHidden());  // contour data shows "Show all contour levels"
  EXPECT_EQ(c.m_pColour->m_crColour, 0x00123456u);

  // Each widget now gets a value different from the one shown, so a field that is not taken back
  // is noticed. Width 10, label interval 10000 and label width 1 are ends of their ranges and must
  // be accepted.
  c.m_pInterval->setText("50");
  c.m_pMinimum->setText("100");
  c.m_pMaximum->setText("900");
  c.m_pWidth->setText("10");
  c.m_pType->setCurrentIndex(1);
  c.m_pLabelInterval->setText("10000");
  c.m_pLabelWidth->setText("1");
  c.m_pLabelType->setCurrentIndex(2);
  c.m_pAll->setChecked(false);
  // The colour has no text to edit; it is read from the member of the button.
  c.m_pColour->m_crColour = 0x00FF0000;
  ASSERT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.Interval, 50);
  EXPECT_EQ(dlg.Minimum, 100);
  EXPECT_EQ(dlg.Maximum, 900);
  EXPECT_EQ(dlg.Width, 10);
  EXPECT_EQ(dlg.Type, 1);
  EXPECT_EQ(dlg.LabelInterval, 10000);
  EXPECT_EQ(dlg.LabelWidth, 1);
  EXPECT_EQ(dlg.LabelType, 2);
  EXPECT_EQ(dlg.All, 0);
  EXPECT_EQ(dlg.Colour, 0x00FF0000u);
}

// All is set together with Grid on purpose: OnSetActive has to clear it. The UpdateData afterwards
// shows that the hidden box is cleared too, as a checked one would bring the 1 back.
TEST(ContourLines, GridHidesAndClearsShowAllLevels) {
  qvdlg::CContourLinePage page;
  page.Grid = 1;
  page.All = 1;
  page.OnSetActive();
  EXPECT_EQ(page.All, 0);
  EXPECT_TRUE(page.m_pControls->m_pAll->isHidden());
  ASSERT_TRUE(page.UpdateData(true));
  EXPECT_EQ(page.All, 0);
}

// Each case has one bad value among good ones, so the message and the focus can be traced to a
// single field. The numbers lie just outside the range where possible, such as 0 and 11 for a
// width of 1 to 10.
TEST(ContourLines, RangeChecksUseTheClassLibraryMessages) {
  struct Case {
    const char* interval;
    const char* width;
    const char* labelInterval;
    const char* labelWidth;
    const char* message;
    int field;  // 0 interval, 1 width, 2 label interval, 3 label width
  };
  const Case cases[] = {
      {"-1", "1", "5", "1", "Please enter a number between 0 and 1e+20.", 0},
      {"2e20", "1", "5", "1", "Please enter a number between 0 and 1e+20.", 0},
      {"10", "0", "5", "1", "Please enter an integer between 1 and 10.", 1},
      {"10", "11", "5", "1", "Please enter an integer between 1 and 10.", 1},
      {"10", "1", "0", "1", "Please enter an integer between 1 and 10000.", 2},
      {"10", "1", "10001", "1", "Please enter an integer between 1 and 10000.", 2},
      {"10", "1", "5", "11", "Please enter an integer between 1 and 10.", 3},
      {"ten", "1", "5", "1", "Please enter a number.", 0},
  };
  for (const Case& k : cases) {
    plat::ScopedScriptedMessages messages;
    // A new page for each case, so that neither text nor focus carries over from the one before.
    qvdlg::CContourLinePage page;
    page.Label = 1;  // the label fields are enabled, so they can take the focus
    page.OnSetActive();
    ContourLineControls& c = *page.m_pControls;
    c.m_pInterval->setText(k.interval);
    c.m_pWidth->setText(k.width);
    c.m_pLabelInterval->setText(k.labelInterval);
    c.m_pLabelWidth->setText(k.labelWidth);
    EXPECT_FALSE(page.OnKillActive()) << k.message;
    // Exactly one message: the check stops at the first bad field instead of reporting on.
    ASSERT_EQ(messages->Texts().size(), 1u) << k.message;
    EXPECT_EQ(messages->Texts()[0], k.message);
    QWidget* fields[] = {c.m_pInterval, c.m_pWidth, c.m_pLabelInterval, c.m_pLabelWidth};
    // focusWidget of the window is asked because it also works for a window that is not active.
    EXPECT_EQ(page.GetWindow()->focusWidget(), fields[k.field]) << k.message;
  }
}

TEST(ContourLines, LimitedRangeMustRiseAndEachTextKeepsItsSpelling) {
  {
    plat::ScopedScriptedMessages messages;
    qvdlg::CContourLinePage page;
    page.Limit = 1;
    // Equal limits are the edge case: 100 to 100 is refused, since the maximum has to be greater.
    page.Minimum = 100;
    page.Maximum = 100;
    page.OnSetActive();
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Maximum must be greater than minimum"});
    EXPECT_EQ(page.GetWindow()->focusWidget(), page.m_pControls->m_pMinimum);
    page.m_pControls->m_pLimit->setChecked(false);  // without Limit the range is not checked
    EXPECT_TRUE(page.OnKillActive());
  }
  plat::ScopedScriptedMessages messages;
  qvdlg::CContourIntervalDlg dlg;
  dlg.Grid = 0;
  dlg.Limit = 1;
  dlg.Minimum = 200;
  dlg.Maximum = 100;
  bool stayedOpen = false;
  // DoModal blocks until the dialog closes, so the clicks are queued beforehand and run in its
  // event loop. The first OK meets 200 to 100 and must leave the window open; after the change to
  // 250 the second one closes it. The locals captured by reference are still alive then, as
  // DoModal returns before they go.
  QTimer::singleShot(0, [&] {
    auto* ok = static_cast<QPushButton*>(dlg.GetDlgItem(plat::IdOk));
    ok->click();
    stayedOpen = dlg.GetWindow()->isVisible();
    dlg.m_pControls->m_pMaximum->setText("250");
    ok->click();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(dlg.Maximum, 250);
  // One message for two clicks: the corrected range raises none.
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Maximum must be greater tham minimum"});
}

// Follows the enabled state from click to click, so the order of the steps matters: Limit and
// Label are switched on first, to show that Display overrides both.
TEST(ContourLines, ControlsFollowDisplayLimitAndLabel) {
  qvdlg::CContourIntervalDlg dlg;
  dlg.Grid = 0;
  dlg.Display = 1;
  dlg.Limit = 0;
  dlg.Label = 0;
  dlg.OnInitDialog();
  ContourLineControls& c = *dlg.m_pControls;
  // Returns the state at the moment of the call, so the three helpers below are called again after
  // each click.
  auto enabled = [](std::initializer_list<QWidget*> ws) {
    std::vector<bool> v;
    for (QWidget* w : ws) v.push_back(w->isEnabled());
    return v;
  };
  auto lineCtrls = [&] { return enabled({c.m_pType, c.m_pWidth, c.m_pLimit, c.m_pInterval, c.m_pLabel}); };
  auto rangeCtrls = [&] { return enabled({c.m_pMinimum, c.m_pMaximum}); };
  auto labelCtrls = [&] { return enabled({c.m_pLabelInterval, c.m_pLabelWidth, c.m_pLabelType}); };
  EXPECT_EQ(lineCtrls(), std::vector<bool>(5, true));
  EXPECT_EQ(rangeCtrls(), std::vector<bool>(2, false));
  EXPECT_EQ(labelCtrls(), std::vector<bool>(3, false));
  c.m_pLimit->click();
  EXPECT_EQ(dlg.Limit, 1);
  EXPECT_EQ(rangeCtrls(), std::vector<bool>(2, true));
  c.m_pLabel->click();
  EXPECT_EQ(dlg.Label, 1);
  EXPECT_EQ(labelCtrls(), std::vector<bool>(3, true));
  c.m_pDisplay->click();
  EXPECT_EQ(dlg.Display, 0);
  // Limit and Label are still 1 here, yet their fields are disabled as well, because nothing is
  // drawn that they could apply to.
  EXPECT_EQ(lineCtrls(), std::vector<bool>(5, false));
  EXPECT_EQ(rangeCtrls(), std::vector<bool>(2, false));
  EXPECT_EQ(labelCtrls(), std::vector<bool>(3, false));
  // Colour and Show all stay usable with the lines switched off.
  EXPECT_TRUE(c.m_pColour->isEnabled());
  c.m_pAll->click();
  EXPECT_EQ(dlg.All, 1);
}

}  // namespace
