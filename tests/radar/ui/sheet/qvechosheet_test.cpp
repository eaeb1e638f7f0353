// The run-data sheet offscreen: its pages for each mode, the checks through the pages
// with the focus on the failing field, and the values handed back on OK.
#include "radar/ui/sheet/qvechosheet.h"

#include "platform/messagebox.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "radar/radardata.h"
#include "radar/ui/sheet/radarselectdlg.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Tests here fill a CQvEchoSheetData with Defaults, pass it by reference to Prepare, drive the
// pages through the property sheet by index and control id, and read the results from the same
// object. The defaults pass the page checks, so one edited field is the only reason for a refusal.
// Leaving a page or pressing Finish runs the active page's checks, so a test makes a page active
// before it relies on them. No modal loop runs; m_RunModal and m_RunSelect stand in where the
// program would open one.
void Defaults(CQvEchoSheetData& d) {
  d.Resolution = 50;
  d.HeightResolution = 50;
  d.West = 0;
  d.South = 0;
  d.East = 8000;
  d.North = 8000;
  d.UseCurvature = 1;
  d.UseRefraction = 1;
  d.RadiusKM = 6370;
  d.RefractFactor = 1.333;
  d.zoneChoice = 2;
  d.To[0] = 100;
  d.Intensity.fill(50);
  d.DisplayCircleRad = 10000;
  d.LineWidth = 1;
  d.LegendShow = 1;
  d.CumulativeType = 1;
  d.CircleSize = 25;
  d.Title = "Radar Ceiling";
  // The count and the list are kept in step by hand: two radars, the last of them at index 1.
  d.NoOfRadars = 2;
  d.radars = {CRadarLocation(1000, 2000, 0, 60.0, 0.0, 0, "A"), CRadarLocation(3000, 4000, 1, 70.0, 0.0, 0, "B")};
  d.lastRadar = 1;
  // The per-radar arrays hold 256 entries, the most radars a run accepts, so each valid radar
  // index has a symbol, size, weight and label.
  d.Symbol.assign(256, 9);
  d.SymbolSize.assign(256, 40);
  d.SymbolWeight.assign(256, 2);
  d.ShowLabel.assign(256, 1);
  d.RadarLabel.assign(256, "");
}

plat::Dialog* Page(CQvEchoSheet& s, int i) { return s.GetSheet()->GetPage(i); }
void Type(plat::Dialog* page, int id, const char* text) { page->SetDlgItemText(id, text); }

// The page set follows the data given to the latest Prepare: one sheet is prepared three times
// here, and each time its pages are asked for again. Defaults leaves kind alone, so the first call
// shows the pages for a fresh data object.
TEST(RadarSheet, PagesOfEachMode) {
  CQvEchoSheet sheet(nullptr);
  CQvEchoSheetData run;
  Defaults(run);
  sheet.Prepare(run);
  EXPECT_EQ(sheet.GetSheet()->GetWindow()->windowTitle().toStdString(), "Radar Parameters");
  std::vector<std::string> titles;
  for (int i = 0; i < sheet.GetSheet()->GetPageCount(); ++i) titles.push_back(sheet.GetSheet()->GetPage(i)->Title());
  EXPECT_EQ(titles, (std::vector<std::string>{"Calculation", "Radars", "Refraction", "Interference Zones"}));
  CQvEchoSheetData display;
  Defaults(display);
  display.kind = 2;
  sheet.Prepare(display);
  titles.clear();
  for (int i = 0; i < sheet.GetSheet()->GetPageCount(); ++i) titles.push_back(sheet.GetSheet()->GetPage(i)->Title());
  // The doubled ampersand is Qt's way to write a literal one, since a single ampersand would mark
  // a shortcut key.
  EXPECT_EQ(titles, (std::vector<std::string>{"Colours && Style", "Legend", "Circles", "Symbols && Labels"}));
  display.displayType = 1;
  // Changing displayType has to be followed by another Prepare before the first page's title is
  // looked at.
  sheet.Prepare(display);
  EXPECT_EQ(sheet.GetSheet()->GetPage(0)->Title(), "Colours and Style");
}

TEST(RadarSheet, HelpOpensTheActivePagesTopic) {
  CQvEchoSheet sheet(nullptr);
  std::vector<int> opened;
  // The handler is set once, before the first Prepare, and must keep serving after the later ones
  // replace the pages.
  sheet.m_Help = [&](int context) { opened.push_back(context); };
  CQvEchoSheetData run;
  Defaults(run);
  sheet.Prepare(run);
  QAbstractButton* help = nullptr;
  for (auto* b : sheet.GetSheet()->GetWindow()->findChildren<QAbstractButton*>())
    if (b->text() == "Help") help = b;
  ASSERT_NE(help, nullptr);
  // isVisibleTo tells whether the button would show if its window did. Plain isVisible would be
  // false here, as the window is never shown.
  EXPECT_TRUE(help->isVisibleTo(sheet.GetSheet()->GetWindow()));
  ASSERT_TRUE(sheet.GetSheet()->SetActivePage(0));
  sheet.GetSheet()->PressHelp();
  CQvEchoSheetData display;
  Defaults(display);
  display.kind = 2;
  for (int type : {0, 1}) {
    display.displayType = type;
    sheet.Prepare(display);
    ASSERT_TRUE(sheet.GetSheet()->SetActivePage(0));
    sheet.GetSheet()->PressHelp();
  }
  // The three topics come from the first run page, then from the first display page with
  // displayType 0 and 1. The last two differ, so the topic follows the display type and not only
  // the page index.
  EXPECT_EQ(opened, (std::vector<int>{0x20000 + 310, 0x20000 + 330, 0x20000 + 390}));
  // Every page of both sheets has its topic in the program's help.
  opened.clear();
  for (int kind : {1, 2})
    for (int type : {0, 1}) {
      CQvEchoSheetData d;
      Defaults(d);
      d.kind = kind;
      d.displayType = type;
      d.Ceiling = 100;  // the colour page's height lets go of its page
      sheet.Prepare(d);
      for (int i = 0; i < sheet.GetSheet()->GetPageCount(); ++i) {
        // A move to page i first runs the checks of the page before it. If one refused, the sheet
        // would stay there and Help would record the old topic again, so the move is asserted.
        ASSERT_TRUE(sheet.GetSheet()->SetActivePage(i)) << kind << " " << i;
        sheet.GetSheet()->PressHelp();
      }
    }
  qvtest::ExpectHelpTopics("qvecho", opened);
  // The Radars page hands the sheet's help to the radar list dialog it opens.
  CQvEchoSheetData d;
  Defaults(d);
  sheet.Prepare(d);
  // Cleared so that only the context sent through the Radars page is left to compare.
  opened.clear();
  auto* radars = dynamic_cast<CQvEchoRadarPage*>(Page(sheet, 1));
  ASSERT_NE(radars, nullptr);
  ASSERT_TRUE(radars->m_Help);
  // The page's handler is called directly instead of opening the list dialog; the context reaching
  // the sheet's own handler shows that the two are connected.
  radars->m_Help(CRadarSelectDlg::kHelpContext);
  EXPECT_EQ(opened, std::vector<int>{0x20169});
}

TEST(RadarSheet, CalculationChecksKeepThePageOnTheField) {
  plat::ScopedScriptedMessages msgs;
  // Each row breaks one rule against the defaults. A radar resolution of 50 is no multiple of 20;
  // north 8010 less south 0 gives 8010, and 8010 / 50 = 160.2 is not whole; 1001 is one above the
  // limit.
  struct Case {
    int id;
    const char* text;
    const char* message;
    int focus;
  } const cases[] = {
      {CQvEchoCalcPage::idHeightResolution, "20", "Radar resolution must be a multiple of the height data resolution", 3109},
      {CQvEchoCalcPage::idWest, "-50", "Absolute location cannot be less than 0", 3102},
      {CQvEchoCalcPage::idNorth, "8010", "Radar resolution must divide exactly into (north - south)", 3103},
      {CQvEchoCalcPage::idResolution, "1001", "Please enter an integer between 1 and 1000.", 3108},
  };
  for (const Case& c : cases) {
    // A new sheet and new data for each row keep an earlier refusal, its text and its focus out of
    // the next.
    CQvEchoSheet sheet(nullptr);
    CQvEchoSheetData d;
    Defaults(d);
    sheet.Prepare(d);
    sheet.GetSheet()->SetActivePage(0);
    Type(Page(sheet, 0), c.id, c.text);
    // Messages are cleared after the typing, so the count below covers the press of Finish alone.
    msgs->Clear();
    sheet.GetSheet()->PressFinish();
    // 0 is the result a QDialog holds before it is accepted, so Finish has not gone through.
    EXPECT_EQ(sheet.GetSheet()->GetWindow()->result(), 0) << c.message;
    // Exactly one message: the first failing check ends the checking, and the user is not given a
    // chain of them.
    ASSERT_EQ(msgs->Texts().size(), 1u) << c.message;
    EXPECT_EQ(msgs->Texts()[0], c.message);
    EXPECT_EQ(Page(sheet, 0)->GetWindow()->focusWidget(), Page(sheet, 0)->GetDlgItem(c.focus)) << c.message;
    // A refused page must not write into the caller's data; this matters most for the row that
    // types 8010 for north.
    EXPECT_EQ(d.North, 8000) << c.message;
  }
}

TEST(RadarSheet, RelativeRegionIsHandedBackAbsolute) {
  plat::ScopedScriptedMessages msgs;
  CQvEchoSheet sheet(nullptr);
  CQvEchoSheetData d;
  Defaults(d);
  sheet.Prepare(d);
  sheet.GetSheet()->SetActivePage(0);
  plat::Dialog* page = Page(sheet, 0);
  auto* rel = static_cast<QAbstractButton*>(page->GetDlgItem(CQvEchoCalcPage::idRelative));
  // Switching to relative rewrites the fields as offsets from the middle of the region: (0 + 8000)
  // / 2 = 4000, so west 0 shows as -4000 and east 8000 as 4000.
  rel->click();
  EXPECT_EQ(page->GetDlgItemText(CQvEchoCalcPage::idWest), "-4000");
  EXPECT_EQ(page->GetDlgItemText(CQvEchoCalcPage::idEast), "4000");
  // -4001 becomes 4000 - 4001 = -1, just below the limit. East moves by one as well, which keeps
  // the width at 8000, so the rule on exact division cannot be what refuses it.
  Type(page, CQvEchoCalcPage::idWest, "-4001");
  Type(page, CQvEchoCalcPage::idEast, "3999");
  sheet.GetSheet()->PressFinish();
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Absolute location cannot be less than 0"}));
  // The same open page is corrected and finished again, so a refusal must leave the middle at
  // 4000: -3000 gives 1000 and 3000 gives 7000.
  Type(page, CQvEchoCalcPage::idWest, "-3000");
  Type(page, CQvEchoCalcPage::idEast, "3000");
  sheet.GetSheet()->PressFinish();
  EXPECT_EQ(sheet.GetSheet()->GetWindow()->result(), plat::IdOk);
  EXPECT_EQ(d.West, 1000);
  EXPECT_EQ(d.East, 7000);
}

TEST(RadarSheet, RadarPageRefusesMoreThanARunHolds) {
  plat::ScopedScriptedMessages msgs;
  CQvEchoSheet sheet(nullptr);
  CQvEchoSheetData d;
  Defaults(d);
  sheet.Prepare(d);
  sheet.GetSheet()->SetActivePage(1);
  auto* page = static_cast<CQvEchoRadarPage*>(sheet.GetSheet()->GetPage(1));
  EXPECT_EQ(page->m_pList->topLevelItemCount(), 2);
  // Stands in for the list dialog and returns true as if OK had been pressed. That skips the
  // dialog's own limit, so the page has to catch the 300 radars itself.
  page->m_RunSelect = [](std::vector<CRadarLocation>* radars) {
    radars->assign(300, CRadarLocation(5, 5, 0, 30.0, 0.0, 0, "R"));
    return true;
  };
  page->OnEditList();
  // The page shows the overlong list as it came; the limit is applied only when the sheet is
  // finished.
  EXPECT_EQ(page->m_pList->topLevelItemCount(), 300);
  sheet.GetSheet()->PressFinish();
  EXPECT_EQ(sheet.GetSheet()->GetWindow()->result(), 0);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("at most 256 radars"), std::string::npos);
}

TEST(RadarSheet, DisplayPagesChecksAndValues) {
  plat::ScopedScriptedMessages msgs;
  CQvEchoSheet sheet(nullptr);
  CQvEchoSheetData d;
  Defaults(d);
  d.kind = 2;
  // The title is stored with CR LF, while QTextEdit gives its lines back with a bare LF, so the
  // page converts in both directions.
  d.Title = "Radar\r\nCeiling";
  d.NoOfCircles = 2;
  d.radii = {100, 1000};
  sheet.Prepare(d);
  plat::PropertySheet& s = *sheet.GetSheet();
  s.SetActivePage(0);
  plat::Dialog* bands = s.GetPage(0);
  // These controls are consecutive bands: 3317 is To[0] and 3318 is To[1]. The list 60, 80, 0, 100
  // has a height after a zero, which is refused.
  Type(bands, 3317, "60");
  Type(bands, 3318, "80");
  Type(bands, 3319, "0");
  Type(bands, 3320, "100");
  EXPECT_FALSE(s.SetActivePage(1));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Ceiling heights of 0 must only be used at the end of the list."}));
  // The focus goes to the zero that stands too early, not to the height after it.
  EXPECT_EQ(bands->GetWindow()->focusWidget(), bands->GetDlgItem(3319));
  // With 60, 80, 0, 0 the zeros are all at the end, so the page may be left.
  Type(bands, 3320, "0");
  ASSERT_TRUE(s.SetActivePage(1));
  // The legend title shows its two lines and keeps CR LF.
  auto* title = static_cast<QTextEdit*>(s.GetPage(1)->GetDlgItem(CQvEchoLegPage::idTitle));
  EXPECT_EQ(title->toPlainText().toStdString(), "Radar\nCeiling");
  title->setPlainText("Two\nlines");
  ASSERT_TRUE(s.SetActivePage(2));
  // The title is in the data as soon as its page is left, without waiting for OK.
  EXPECT_EQ(d.Title, "Two\r\nlines");
  auto* circ = static_cast<CQvEchoCircPage*>(s.GetPage(2));
  Type(circ, CQvEchoCircPage::idRadius, "500");
  // Adding writes straight into d.radii in ascending order, so 500 lands between 100 and 1000. The
  // 1000 added next is already there and leaves the list as it is.
  circ->OnAdd();
  Type(circ, CQvEchoCircPage::idRadius, "1000");
  circ->OnAdd();
  EXPECT_EQ(d.radii, (std::vector<int32_t>{100, 500, 1000}));
  auto* radii = static_cast<QListWidget*>(circ->GetDlgItem(CQvEchoCircPage::idList));
  EXPECT_EQ(radii->count(), 3);
  EXPECT_EQ(radii->item(1)->text().toStdString(), "500");
  msgs->Clear();
  Type(circ, CQvEchoCircPage::idRadius, "0");
  circ->OnAdd();
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Radius must be greater than 0"}));
  static_cast<QAbstractButton*>(circ->GetDlgItem(CQvEchoCircPage::idFixed))->click();
  // The label choice is a group of its own: the limit stays chosen.
  static_cast<QAbstractButton*>(circ->GetDlgItem(CQvEchoCircPage::idMetres))->click();
  EXPECT_TRUE(static_cast<QAbstractButton*>(circ->GetDlgItem(CQvEchoCircPage::idFixed))->isChecked());
  // With the fixed limit chosen, a radius of 0 stops the move to the next page.
  Type(circ, CQvEchoCircPage::idFixedRadius, "0");
  msgs->Clear();
  EXPECT_FALSE(s.SetActivePage(3));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Display radius must be greater than zero"}));
  Type(circ, CQvEchoCircPage::idFixedRadius, "2500");
  ASSERT_TRUE(s.SetActivePage(3));
  auto* sym = static_cast<CQvEchoSymPage*>(s.GetPage(3));
  // The page numbers radars from 1 while the arrays count from 0: radar number 1 is Symbol[0].
  EXPECT_EQ(sym->GetDlgItemText(CQvEchoSymPage::idNumber), "Radar number 1");
  EXPECT_FALSE(sym->GetDlgItem(CQvEchoSymPage::idPrev)->isEnabled());
  // List rows count from 0 and stored symbols from 1, so row 3 is stored as symbol 4.
  static_cast<QListWidget*>(sym->GetDlgItem(CQvEchoSymPage::idSymbols))->setCurrentRow(3);
  // The choice made for the first radar has to survive the move to the second; Symbol[0] is
  // checked after Finish.
  sym->OnNext();
  EXPECT_EQ(sym->GetDlgItemText(CQvEchoSymPage::idNumber), "Radar number 2");
  EXPECT_FALSE(sym->GetDlgItem(CQvEchoSymPage::idNext)->isEnabled());
  s.PressFinish();
  EXPECT_EQ(s.GetWindow()->result(), plat::IdOk);
  EXPECT_EQ(d.Symbol[0], 4);
  EXPECT_EQ(d.DisplayCircleRad, 2500);
  EXPECT_EQ(d.SpecifyCircleRad, 1);
  // The second band still holds the value typed on the first page, so the later pages have not
  // disturbed it.
  EXPECT_EQ(d.To[1], 80);
}

TEST(RadarSheet, IndividualColoursHatchingAndPaging) {
  CQvEchoSheet sheet(nullptr);
  CQvEchoSheetData d;
  Defaults(d);
  d.kind = 2;
  d.displayType = 1;
  d.hasGroupPage = true;
  d.Ceiling = 100;
  // Four radars give 2^4 - 1 = 15 groups, one for each combination that is not empty, at indexes 0
  // to 14. A page shows eight, so the first ends at 7 and the second has seven.
  d.groups.Build(4, {"A", "B", "C", "D"});
  d.firstGroup = 0;
  d.lastGroup = 7;
  sheet.Prepare(d);
  plat::PropertySheet& s = *sheet.GetSheet();
  s.SetActivePage(0);
  auto* col = static_cast<CQvEchoColPage*>(s.GetPage(0));
  EXPECT_FALSE(col->GetDlgItem(CQvEchoColPage::idPrev)->isEnabled());
  EXPECT_TRUE(col->GetDlgItem(CQvEchoColPage::idNext)->isEnabled());
  // The starting state is read, not assumed. One toggle proves the switch, and a second is made
  // only if hatching was on at first, so it is on after this block either way.
  const bool hatch = d.groups.UseHatch != 0;
  col->OnUseHatching();
  EXPECT_EQ(d.groups.UseHatch != 0, !hatch);
  if (hatch) col->OnUseHatching();  // now on
  EXPECT_FALSE(col->GetDlgItem(3925)->isHidden());  // a single radar's style shows
  EXPECT_TRUE(col->GetDlgItem(3925 + 5)->isHidden());  // a combination's never
  // Written to all the groups, also those not on the current page, so a reset limited to the
  // visible rows would be noticed.
  d.groups.Style.assign(d.groups.Style.size(), 514);
  col->OnUseHatching();  // off: every group solid, beyond the page too
  for (int32_t style : d.groups.Style) EXPECT_EQ(style, 1);
  col->OnNext();
  // Next moves the window by eight and cuts its end to the last group: 8 to 14, not 15.
  EXPECT_EQ(d.firstGroup, 8);
  EXPECT_EQ(d.lastGroup, 14);
  EXPECT_FALSE(col->GetDlgItem(CQvEchoColPage::idNext)->isEnabled());
  EXPECT_TRUE(col->GetDlgItem(3901 + 7)->isHidden());  // row 8 holds no group
  col->OnPrev();
  EXPECT_EQ(d.firstGroup, 0);
  EXPECT_EQ(d.lastGroup, 7);
}

TEST(RadarSheet, RunEndsWithTheAnswerOfTheSheet) {
  CQvEchoSheet sheet(nullptr);
  CQvEchoSheetData d;
  Defaults(d);
  // Replaces the modal loop: the callback works the prepared sheet and returns its result, from
  // which Run makes its answer.
  sheet.m_RunModal = [](plat::PropertySheet& s) {
    // Index 2 is the Refraction page in the run's page order.
    s.SetActivePage(2);
    s.GetPage(2)->SetDlgItemText(CQvEchoEarthPage::idRadius, "6000");
    s.PressFinish();
    return s.GetWindow()->result();
  };
  EXPECT_TRUE(sheet.Run(d));
  EXPECT_EQ(d.RadiusKM, 6000);
  // The same sheet object is run a second time, now ending with Cancel, so Run must not keep the
  // earlier answer.
  sheet.m_RunModal = [](plat::PropertySheet& s) {
    s.PressCancel();
    return s.GetWindow()->result();
  };
  EXPECT_FALSE(sheet.Run(d));
}

}  // namespace
