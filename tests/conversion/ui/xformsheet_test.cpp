// The conversion wizard offscreen: the page order of generic contours and of an outside
// grid, a conversion from the summary page and its Another, and the transformation page's
// apply switch changing only the switch and the controls it enables.
#include "conversion/ui/xformsheet.h"
#include "conversion/xformformats.h"

#include "datadocs/timeseries/ui/tablesheet.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// Four rows of five values, written from north to south, each row 10 lower than the one before:
// the first reads 130 to 134, the last 100 to 104. The origin is the centre of the lower left
// cell, not its corner, and the region values expected below depend on that.
std::string Hill() {
  std::ostringstream s;
  s << "ncols 5\nnrows 4\nxllcenter 1000\nyllcenter 2000\ncellsize 25\nNODATA_value -9999\n";
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < 5; ++i) s << 100 + i + 10 * (3 - r) << (i < 4 ? " " : "\n");
  return s.str();
}

// The cast is unchecked, so the format list must stay a QComboBox.
int GetDlgCount(plat::Dialog& page) {
  return static_cast<QComboBox*>(page.GetDlgItem(idcXfFormatList))->count();
}

// A failed ASSERT leaves only this helper: the test is marked as failed, but the caller goes on
// with its next step.
void Type(plat::Dialog& page, int id, const std::string& text) {
  ASSERT_TRUE(plat::TypeIntoControl(page.GetDlgItem(id), text)) << id;
}

// Members are destroyed in reverse order, so the sheet goes first, while messages are still
// scripted and the temporary directory still exists.
struct XformFixture : ::testing::Test {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformSheet sheet;
  void SetUp() override {
    sheet.SetActivePage(xfPageInput);
    sheet.GetWindow()->resize(780, 540);
  }
  // The position is a zero-based index into the height formats, so this works only while the input
  // page shows the height kind.
  void Choose(int position, const std::string& file) {
    Type(sheet.m_Input, idcXfFormatList, XformFormats(xfKindHeight)[static_cast<size_t>(position)].text);
    Type(sheet.m_Input, idcXfInputFile, file);
  }
};

// One sheet serves both formats. After the way back to the input page, a new choice has to change
// where Next leads: to xfPageGenPar for position 0, to xfPageGenGrid for position 1.
TEST_F(XformFixture, PageOrderFollowsTheFormat) {
  Choose(0, dir.Write("c.txt", "t\n"));
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageGenPar);
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageTrans);
  sheet.PressBack();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageGenPar);
  sheet.PressBack();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageInput);
  Choose(1, dir.Write("g.xyz", "1 2 3\n"));
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageGenGrid);
  // Free format without columns keeps the page with the first failing check.
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageGenGrid);
  // back() needs at least one text, so an empty list ends the test here.
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(), "Grid spacing must be >= 1");
  // Back leaves without the page's checks.
  sheet.PressBack();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageInput);
  // No file: the input page stays.
  Type(sheet.m_Input, idcXfInputFile, "");
  // Drops the spacing message, so that the comparison of the whole list below proves that this
  // press gave exactly one text.
  messages->Clear();
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageInput);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Please select a file"});
}

TEST_F(XformFixture, ConvertsAnAsciiGridAndStartsAnother) {
  Choose(8, dir.Write("hill.asc", Hill()));
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageTrans);
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageHeight);
  // A grid input offers the grid only.
  EXPECT_FALSE(sheet.m_HeightPage.GetDlgItem(idcXfContour)->isEnabled());
  EXPECT_TRUE(sheet.m_HeightPage.GetDlgButton(idcXfGridded)->isChecked());
  // Calls the handler directly to take the region from the file. Without it Next would question
  // the uninitialised region, and the message list would not stay empty. North is the centre of
  // the top row: four rows have three gaps, so 2000 + 3 * 25 = 2075.
  sheet.m_HeightPage.OnRegionInit();
  EXPECT_EQ(sheet.m_HeightPage.GetDlgItemText(idcXfWest), "1000.00");
  EXPECT_EQ(sheet.m_HeightPage.GetDlgItemText(idcXfNorth), "2075.00");
  EXPECT_EQ(sheet.m_HeightPage.GetDlgItemText(idcXfSpacing), "25.00");
  const std::string out = dir / "hill.GTH";
  Type(sheet.m_HeightPage, idcXfOutFile, out);
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageFinish);
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfFinishOutType), "Quorvane gridded data");
  sheet.PressNext();  // Convert
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageFinish);
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfMess1), "The file has been converted.\n\n");
  EXPECT_FALSE(qvtest::ReadAll(out).empty());
  // front() is evaluated only if the check fails, when there is a text to show.
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
  sheet.PressBack();  // Another
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageInput);
  // The next conversion has to initialise its region again, even though the output file name
  // stays.
  EXPECT_FALSE(sheet.m_Height.regionInitialised);
  EXPECT_EQ(sheet.m_Height.outputFile, out);  // the pages keep their values
}

QImage Grab(plat::Dialog& page) { return page.GetWindow()->grab().toImage(); }

TEST_F(XformFixture, ApplySwitchChangesOnlyItsControls) {
  Choose(8, dir.Write("hill.asc", Hill()));
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageTrans);
  CQvXformTransPage& page = sheet.m_TransPage;
  // Pending layout and paint events are handled before each grab, so that the click is the only
  // cause of a difference between the two images.
  QApplication::processEvents();
  const QImage off = Grab(page);
  page.GetDlgButton(idcXfApply)->click();
  QApplication::processEvents();
  const QImage on = Grab(page);
  ASSERT_EQ(off.size(), on.size());
  std::vector<QRect> allowed;
  QWidget* root = page.GetWindow();
  // Relies on the ids from idcXfInWest to idcXfValueOffset being consecutive, each with a control
  // on this page. The click must have enabled every one of them.
  for (int id = idcXfInWest; id <= idcXfValueOffset; ++id) {
    QWidget* w = page.GetDlgItem(id);
    ASSERT_TRUE(w->isEnabled()) << id;
    // Mapped to the page's window, because the grabbed images have their origin there and not at
    // the control's parent.
    allowed.push_back(QRect(w->mapTo(root, QPoint(0, 0)), w->size()));
  }
  QWidget* apply = page.GetDlgItem(idcXfApply);
  // The switch itself changes its look too. Its rectangle goes in last, and the loop over the
  // edits relies on that.
  allowed.push_back(QRect(apply->mapTo(root, QPoint(0, 0)), apply->size()));
  const double dpr = on.devicePixelRatio();
  int changed = 0;
  for (int y = 0; y < on.height(); ++y)
    for (int x = 0; x < on.width(); ++x) {
      if (on.pixel(x, y) == off.pixel(x, y)) continue;
      ++changed;
      // Images count device pixels, widget rectangles logical ones. At a ratio of 2, image pixel
      // 301 belongs to logical 150.
      const QPoint p(static_cast<int>(x / dpr), static_cast<int>(y / dpr));
      bool inside = false;
      for (const QRect& r : allowed) inside = inside || r.contains(p);
      // ASSERT stops at the first stray pixel instead of reporting each one.
      ASSERT_TRUE(inside) << "pixel " << x << " " << y << " changed outside the switch's controls";
    }
  // Without a changed pixel the loop above would pass having checked nothing.
  EXPECT_GT(changed, 0);
  // Each enabled edit looks different from its disabled self.
  for (size_t k = 0; k + 1 < allowed.size(); ++k) {
    const QRect r = allowed[k];
    bool differs = false;
    // QRect's bottom and right are the last coordinates inside the rectangle, hence <= in both
    // loops. Here the conversion runs the other way, from logical to device pixels.
    for (int y = r.top(); y <= r.bottom() && !differs; ++y)
      for (int x = r.left(); x <= r.right() && !differs; ++x)
        differs = on.pixel(static_cast<int>(x * dpr), static_cast<int>(y * dpr)) !=
                  off.pixel(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
    EXPECT_TRUE(differs) << "edit " << k;
  }
}

}  // namespace

namespace {

TEST_F(XformFixture, HelpAsksForTheActivePagesContext) {
  int32_t asked = 0;
  // The handler refers to a local, while the sheet outlives the test body, so help may be pressed
  // only within this test.
  sheet.m_Help = [&asked](int32_t context) { asked = context; };
  Choose(1, dir.Write("g.xyz", "1 2 3\n"));
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageGenGrid);
  sheet.PressHelp();
  EXPECT_EQ(asked, 0x20000 + 218);
}

TEST_F(XformFixture, EveryPagesContextHasItsTopic) {
  std::vector<int> contexts;
  // Runs up to xfPageCount, so a page added to the sheet needs a help topic as well.
  for (int page = 0; page < xfPageCount; ++page) contexts.push_back(XformHelpContext(page));
  qvtest::ExpectHelpTopics("qvxform", contexts);
}

TEST_F(XformFixture, AnUninitialisedRegionIsQuestioned) {
  Choose(8, dir.Write("hill.asc", Hill()));
  sheet.PressNext();
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageHeight);
  Type(sheet.m_HeightPage, idcXfOutFile, dir / "typed.GTH");
  // The answer has to be queued first, as the question is asked and answered inside PressNext.
  messages->QueueAnswer(plat::IdNo);
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageHeight);
  ASSERT_EQ(messages->Texts().size(), 1u);
  // rfind from position 0 can match only at the start, so this tests the beginning of the text and
  // leaves the rest open.
  EXPECT_EQ(messages->Texts()[0].rfind("The data region has not been initialised from the data,", 0), 0u);
  messages->QueueAnswer(plat::IdYes);
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageFinish);  // on with the typed region
}

// A generic frequency table runs the table wizard modally, set up as the conversion wizard's:
// embedded, with its two rose pages, on the input file. Back on its first page comes back to
// the input page; Cancel ends the conversion wizard too; the definition is kept between runs.
TEST_F(XformFixture, AFrequencyTableRunsTheTableWizard) {
  Type(sheet.m_Input, idcXfFormatList, "Arc/Info raster ASCII grid data");
  sheet.m_Input.GetDlgButton(CQvXformInputPage::idWind)->click();
  Type(sheet.m_Input, idcXfFormatList, "Generic frequency table");
  const std::string table = dir.Write("t.txt", "Hours\r\n0 1 2\r\n");
  Type(sheet.m_Input, idcXfInputFile, table);
  // Filled by the timer's callback while PressNext is still running, and overwritten by the second
  // run.
  struct Seen {
    int pages = 0;
    std::string file;
    int32_t embedded = 0, headers = 0;
  } seen;
  // Acts on the table wizard once it waits, as the user would.
  plat::PropertySheet* own = &sheet;
  // Must be called before PressNext, which returns only after the table wizard has closed. The
  // timer keeps firing in the modal event loop, and act is held by value because it runs long
  // after this call has returned.
  auto onTable = [&seen, own](std::function<void(plat::PropertySheet&, CTableSheet&)> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act, &seen, own] {
      plat::PropertySheet* s = plat::PropertySheet::OfWindow(QApplication::activeModalWidget());
      // Nothing to act on yet: no sheet is active, or it is the conversion wizard itself. The next
      // tick tries again.
      if (!s || s == own) return;
      // The only other sheet the conversion wizard opens.
      auto* table = static_cast<CTableSheet*>(s);
      // Stopped before acting, so that no later tick acts a second time. deleteLater is needed
      // because the timer is still delivering its own signal.
      timer->stop();
      timer->deleteLater();
      seen.pages = table->GetPageCount();
      seen.file = table->m_Data.TableFile;
      seen.embedded = table->m_Data.Embedded;
      // Read before act changes it, so it shows the definition the wizard was opened with.
      seen.headers = table->m_Data.Definition.General.NoOfHeaders;
      act(*s, *table);
    });
    timer->start(10);
  };
  onTable([](plat::PropertySheet& s, CTableSheet& t) {
    t.m_Data.Definition.General.NoOfHeaders = 1;
    s.PressBack();  // on the first page: back to the conversion wizard
  });
  sheet.PressNext();
  EXPECT_EQ(seen.pages, 7);
  EXPECT_EQ(seen.file, table);
  EXPECT_EQ(seen.embedded, 1);
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageInput);
  // The edit made in the table wizard has come back into the conversion wizard's own copy, from
  // which the second run starts.
  EXPECT_EQ(sheet.m_Table.Definition.General.NoOfHeaders, 1);

  bool cancelled = false;
  QObject::connect(sheet.GetWindow(), &QDialog::finished,
                   [&cancelled](int r) { cancelled = r == plat::IdCancel; });
  onTable([](plat::PropertySheet& s, CTableSheet&) { s.PressCancel(); });
  sheet.PressNext();
  EXPECT_EQ(seen.headers, 1);  // the definition of the run before
  EXPECT_FALSE(cancelled);     // not while its Next runs
  // The cancellation waits in the event queue until PressNext has returned, and is delivered here.
  QApplication::processEvents();
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
}

// Uses no fixture, because the first sheet has to be destroyed before the second is built. What
// the second one finds is therefore kept outside the sheet object.
TEST(XformInputPage, EachKindKeepsItsOwnFormatAcrossRuns) {
  plat::ScopedScriptedMessages messages;
  {
    CQvXformSheet sheet;
    sheet.SetActivePage(xfPageInput);
    CQvXformInputPage& page = sheet.m_Input;
    Type(page, idcXfFormatList, "Arc/Info raster ASCII grid data");
    page.GetDlgButton(CQvXformInputPage::idWind)->click();
    Type(page, idcXfFormatList, "WASP resource data (*.RSF)");
    page.GetDlgButton(CQvXformInputPage::idHeight)->click();
    // The height kind returns to position 8 although the wind kind was moved to its position 2
    // meanwhile, and the list again holds the height formats.
    EXPECT_EQ(sheet.m_nPosition, 8);
    EXPECT_EQ(GetDlgCount(page), 26);
  }
  CQvXformSheet again;
  again.SetActivePage(xfPageInput);
  // Correct without any click, as height was the kind chosen last. The wind position appears only
  // after its button is pressed.
  EXPECT_EQ(again.m_nPosition, 8);
  again.m_Input.GetDlgButton(CQvXformInputPage::idWind)->click();
  EXPECT_EQ(again.m_nPosition, 2);
}

}  // namespace
