// The frequency-table wizard offscreen: the pages' fields into the definition, the checks
// that keep a page, the summary's list as the user sees it, and definitions loaded and
// saved from the pages.
#include "datadocs/timeseries/ui/tablesheet.h"

#include "datadocs/timeseries/tablefreqdistcfg.h"
#include "datadocs/timeseries/ui/configtitledlg.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Writes into the edit field as a user would. A wrong id fails the test here, but the ASSERT only
// leaves this helper.
void Type(plat::Dialog& page, int id, const char* text) {
  auto* e = qobject_cast<QLineEdit*>(page.GetDlgItem(id));
  ASSERT_NE(e, nullptr) << id;
  e->setText(text);
}

// A wind table of 12 direction columns after a speed label, one title line.
std::string Table(int rows, const char* bad = nullptr) {
  // Each row is its number followed by 12 values: row 2 reads 2, 2.25, 3.25 and so on to 13.25. A
  // given bad text replaces the whole-number part of the fourth of these values in each row.
  std::string t = "Hours by speed and direction\r\n";
  for (int r = 0; r < rows; ++r) {
    t += std::to_string(r);
    for (int c = 0; c < 12; ++c) t += " " + std::string(bad && c == 3 ? bad : std::to_string(r + c) + ".25");
    t += "\r\n";
  }
  return t;
}

struct SheetFixture : ::testing::Test {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CTableSheet sheet;
  void SetUp() override {
    sheet.m_Data.TableFile = dir.Write("TABLE.TXT", Table(30));
    // The table file is set before the first page is shown, so the pages start with a file to
    // read.
    sheet.SetActivePage(0);
  }
  // The first page as the smoke run fills it: 1 header line, title line 1, 12 values a row
  // starting at value 2.
  void FillDefinition() {
    Type(sheet.m_Info, kIdcTableHeaders, "1");
    Type(sheet.m_Info, kIdcTableTitleLine, "1");
    Type(sheet.m_Info, kIdcTableParameters, "12");
    sheet.PressNext();
    ASSERT_EQ(sheet.GetActiveIndex(), 1);
    Type(sheet.m_Format, kIdcTableFirstPar, "2");
    // Three steps lead from page 1 to the summary, page 4. The tests check the page themselves
    // afterwards, because a failed ASSERT in here would not stop them.
    sheet.PressNext();
    sheet.PressNext();
    sheet.PressNext();
  }
};

// The conversion program shows this wizard: each page's Help has its topic there.
TEST_F(SheetFixture, EveryPagesHelpHasItsTopic) {
  std::vector<int> asked;
  // Collects the context number each page asks for. Page 0 is asked before the definition is
  // filled in and pages 1 to 4 after it, which makes the five.
  sheet.m_Help = [&asked](int context) { asked.push_back(context); };
  sheet.PressHelp();
  FillDefinition();
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(sheet.SetActivePage(i)) << i;
    sheet.PressHelp();
  }
  EXPECT_EQ(asked.size(), 5u);
  qvtest::ExpectHelpTopics("qvxform", asked);
}

TEST_F(SheetFixture, PagesFillTheDefinitionAndTheSummaryListsTheTable) {
  FillDefinition();
  ASSERT_EQ(sheet.GetActiveIndex(), 4);
  EXPECT_TRUE(messages->Messages().empty());
  const CTableDefinition& d = sheet.m_Data.Definition;
  EXPECT_EQ(d.General.NoOfParameters, 12);
  EXPECT_EQ(d.Format.FirstPar, 2);
  EXPECT_EQ(d.Format.ParamStart, 1);
  // The title line is not counted among the rows read.
  EXPECT_EQ(sheet.m_Data.RowsRead, 30);
  QTreeWidget* list = sheet.m_Summary.List();
  // One column for the row number and 12 for the values; the speed label at the start of each row
  // is not listed.
  ASSERT_EQ(list->columnCount(), 13);
  EXPECT_EQ(list->headerItem()->text(1).toStdString(), "Col 1");
  EXPECT_EQ(list->topLevelItemCount(), 30);
  // Rows are numbered from 1, so item 2 shows "3". Its last value is 2 + 11 and a quarter, 13.25,
  // shown with one decimal as "13.2".
  EXPECT_EQ(list->topLevelItem(2)->text(0).toStdString(), "3");
  EXPECT_EQ(list->topLevelItem(2)->text(12).toStdString(), "13.2");
  EXPECT_EQ(list->columnWidth(0), 35);
  EXPECT_EQ(list->columnWidth(5), 50);
}

TEST_F(SheetFixture, ChecksKeepTheirPage) {
  // The fixed format takes the character start and its width.
  QAbstractButton* fixed = sheet.m_Info.GetDlgButton(CTableInfo::idFixed);
  fixed->click();
  EXPECT_EQ(sheet.m_Data.FixedFormat, 1);
  sheet.PressNext();
  EXPECT_TRUE(sheet.m_Format.GetDlgItem(kIdcTableCharsPerVal)->isEnabled());
  EXPECT_FALSE(sheet.m_Format.GetDlgItem(CTableFormat::idAtPar)->isEnabled());
  EXPECT_EQ(sheet.m_Data.Definition.Format.ParamStart, 0);
  sheet.PressBack();
  // Back to the free format before the number of values is tested, so that the later pages run
  // with the free format's fields.
  sheet.m_Info.GetDlgButton(CTableInfo::idFree)->click();
  Type(sheet.m_Info, kIdcTableParameters, "101");
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), 0);  // out of its range: the standard message
  ASSERT_EQ(messages->Messages().size(), 1u);
  Type(sheet.m_Info, kIdcTableParameters, "13");
  sheet.PressNext();
  sheet.PressNext();
  // 360 / 25 is 14.4 sectors, so the page stays. The 30 typed afterwards gives exactly 12.
  Type(sheet.m_Orient, kIdcTableDirBinWidth, "25");
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  EXPECT_EQ(messages->Messages().back().text, "Direction sector width must divide exactly into 360");
  Type(sheet.m_Orient, kIdcTableDirBinWidth, "30");
  sheet.PressNext();
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), 4);
  messages->Clear();
  // The number of values and the number of sectors are entered on different pages, so they are
  // compared only when the wizard is finished.
  sheet.PressFinish();  // 13 values against 12 direction bins
  EXPECT_EQ(messages->Messages().size(), 1u);
  EXPECT_EQ(messages->Messages()[0].text.substr(0, 48),
            "The number of direction bins on the Orientation ");
  EXPECT_TRUE(sheet.GetWindow()->isVisible() || sheet.GetActiveIndex() == 4);
}

TEST_F(SheetFixture, ATableWithoutValidRowsNamesItsWorstColumnAndStays) {
  // The fourth value is too large in all five rows, so no row is left. The message counts columns
  // from the first value after the speed label and therefore names column 4.
  sheet.m_Data.TableFile = dir.Write("BAD.TXT", Table(5, "2e21"));
  FillDefinition();
  ASSERT_EQ(sheet.GetActiveIndex(), 4);
  ASSERT_EQ(messages->Messages().size(), 1u);
  EXPECT_EQ(messages->Messages()[0].text,
            "No valid data was found.\n\nThe most errors were in column 4\n");
  EXPECT_EQ(sheet.m_Summary.List()->topLevelItemCount(), 0);
  // Finishing without valid rows brings up a second message, and the wizard stays on the summary.
  sheet.PressFinish();
  EXPECT_EQ(messages->Messages().size(), 2u);
  EXPECT_EQ(sheet.GetActiveIndex(), 4);
}

TEST_F(SheetFixture, DefinitionsAreSavedWithATitleAndLoadedIntoThePages) {
  auto* choices = new plat::ScriptedFileChoiceService;
  // The service now belongs to the platform layer; the plain pointer is kept only to queue answers
  // and is good as long as this service stays installed.
  auto previous = plat::SetFileChoiceService(std::unique_ptr<plat::FileChoiceService>(choices));
  FillDefinition();
  // Answers are used in the order of the questions: yes to saving first, then the file name.
  messages->QueueAnswer(plat::IdYes);
  choices->QueueAnswer(dir / "SMPTABLE.TFW");
  std::string shownName;
  // Stands in for showing the title dialog: it notes the file name the dialog was given, fills in
  // the title and returns 1 to accept.
  sheet.m_RunTitleDialog = [&](CConfigTitleDlg& dlg) {
    shownName = dlg.m_strFileName;
    dlg.m_strTitle = "Sample mast table";
    return 1;
  };
  ASSERT_TRUE(sheet.m_Summary.CheckAndOfferSave());
  EXPECT_EQ(shownName, dir / "SMPTABLE.TFW");
  // The file is read into fresh data, so the values checked below can only come from the file and
  // not from the pages.
  CTableSheetData read;
  CTableFreqDistCfg cfg(&read);
  ASSERT_TRUE(cfg.OnOpenDocument(dir / "SMPTABLE.TFW"));
  EXPECT_EQ(cfg.m_header.Title, "Sample mast table");
  EXPECT_EQ(read.Definition.General.NoOfParameters, 12);

  // A fixed-format definition loaded through the index dialog switches the first page.
  read.Definition.General.FixedFormat = 1;
  read.Definition.General.NoOfParameters = 7;
  ASSERT_TRUE(CTableFreqDistCfg(&read).OnSaveDocument(dir / "FIXED.TFW"));
  sheet.SetActivePage(0);
  choices->QueueAnswer(dir / "FIXED.TFW");
  // Loading takes the queued file name, and both the data and the controls of the first page must
  // follow it.
  sheet.m_Info.OnInitialise();
  EXPECT_EQ(sheet.m_Data.Definition.General.NoOfParameters, 7);
  EXPECT_EQ(sheet.m_Data.FixedFormat, 1);
  EXPECT_TRUE(sheet.m_Info.GetDlgButton(CTableInfo::idFixed)->isChecked());
  EXPECT_EQ(qobject_cast<QLineEdit*>(sheet.m_Info.GetDlgItem(kIdcTableParameters))->text(), "7");
  // Puts the earlier service back for the tests that follow; the scripted one ends here and its
  // pointer must not be used after this.
  plat::SetFileChoiceService(std::move(previous));
}

// The summary list drawn at both scale factors: the header's boundaries at 35 f and then
// every 50 f pixels, every value's ink ending near its column's right edge.
TEST_F(SheetFixture, SummaryColumnsAreScaledAndValuesRightAligned) {
  for (double f : {1.0, 1.5}) {
    // The factor has to be set before the pages are filled in, so that the list is built with it.
    GetGlobalVars().PixelScaleFactor = f;
    sheet.SetActivePage(0);
    FillDefinition();
    ASSERT_EQ(sheet.GetActiveIndex(), 4);
    QTreeWidget* list = sheet.m_Summary.List();
    // Wide enough for the whole list: at factor 1.5 the columns need 53 + 12 x 75 = 953 pixels.
    sheet.GetWindow()->resize(1400, 600);
    sheet.GetWindow()->show();
    QHeaderView* h = list->header();
    int edge = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
      edge += static_cast<int>(std::lround((c == 0 ? 35 : 50) * f));
      EXPECT_NEAR(h->sectionPosition(c) + h->sectionSize(c), edge, 1) << f << " " << c;
    }
    // Only the viewport is drawn, so its x positions match the header's sections and its y
    // positions the item's rectangle.
    const QImage img = list->viewport()->grab().toImage();
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    for (int c = 1; c < list->columnCount(); ++c) {
      const int right = h->sectionPosition(c) + h->sectionSize(c);
      // The scan runs from left to right and keeps the last dark pixel, the right end of the text.
      // If it stays at -1, nothing was drawn in the column.
      int ink = -1;
      for (int x = h->sectionPosition(c); x < right && x < img.width(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
          if (qGray(img.pixel(x, y)) < 128) ink = x;
      ASSERT_GE(ink, 0) << c;
      EXPECT_LE(right - 1 - ink, 6 * f) << f << " " << c;
    }
    sheet.GetWindow()->hide();
  }
  // The factor is global, so it has to go back to 1 for other tests.
  GetGlobalVars().PixelScaleFactor = 1.0;
}

}  // namespace
