// The time-series wizard offscreen in both variants: where Next and Back lead, the checks
// that keep a page with their message and focus, the summary's table and messages, Cancel
// against Finish on the owner's definition, and a definition saved from the last page.
#include "datadocs/timeseriesdefs/ui/timeseriessheet.h"

#include "datadocs/timeseries/ui/configtitledlg.h"
#include "datadocs/timeseriesdefs/samplemast.h"
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The assertion leaves this helper alone: the calling test records the failure and goes on.
// Setting the text from code raises Qt's textChanged signal but not textEdited, so a page that
// listened for the latter would miss it.
void Type(plat::Dialog& page, int id, const char* text) {
  auto* e = qobject_cast<QLineEdit*>(page.GetDlgItem(id));
  ASSERT_NE(e, nullptr) << id;
  e->setText(text);
}

// A missing field reads as empty text, which shows up as a failed comparison instead of a null
// access.
std::string Text(plat::Dialog& page, int id) {
  auto* e = qobject_cast<QLineEdit*>(page.GetDlgItem(id));
  return e ? e->text().toStdString() : std::string();
}

// Hourly speed, direction and sunshine of a year from 1 January 2001, one record a line.
std::string Series(int records, const char* badSun = nullptr) {
  // Record i has the speed 3.5 + i % 9, a direction in steps of 10 degrees up to 350 and a sun
  // value from 0 to 100. Record 7 is therefore "10.5 70 7". A badSun text replaces the third value
  // in every record, which makes the whole series fail on that one parameter.
  std::string t;
  for (int i = 0; i < records; ++i)
    t += std::to_string(3 + i % 9) + ".5 " + std::to_string((i * 10) % 360) + " " +
         (badSun ? std::string(badSun) : std::to_string(i % 101)) + "\r\n";
  return t;
}

// The sheets are built in the test bodies from owner, so they are destroyed before it and before
// the message script that catches their boxes.
struct WizardFixture : ::testing::Test {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CTimeSeriesSheetData owner{false};
  // The three columns as free-format values with a start date in the first page's record.
  void FreeColumns(CTimeSeriesSheet& sheet) {
    // Pressing Next is part of the helper because that is what carries the 3 into
    // ParametersPerRecord, the bound for later column checks. It expects the first page to be
    // active and leaves the date page active.
    Type(sheet.m_Info, kIdcTSParameters, "3");
    sheet.PressNext();
  }
};

// Walks the wind variant forwards and backwards in both formats. Seven pages exist, but a pass
// visits just one of the two date pages, and Back has to find the one that was used.
TEST_F(WizardFixture, WindDataPagesFollowTheFormat) {
  CTimeSeriesSheet sheet(owner);
  ASSERT_EQ(sheet.GetPageCount(), 7);
  sheet.SetActivePage(0);
  FreeColumns(sheet);
  EXPECT_EQ(sheet.GetActiveIndex(), kTSPageDateFree);
  EXPECT_EQ(sheet.m_Data.ParametersPerRecord, 3);
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), kTSPageParams);
  EXPECT_FALSE(sheet.m_Params.GetDlgItem(kIdcTSEnd)->isVisible() &&
               sheet.m_Params.GetDlgItem(kIdcTSEnd)->isEnabled());
  // Back discards what was typed here and returns to the page that led here.
  Type(sheet.m_Params, int{kIdcTSPosition} + kTSDir, "3");
  sheet.PressBack();
  EXPECT_EQ(sheet.GetActiveIndex(), kTSPageDateFree);
  // The definition still holds the default column 2: the typed 3 lived in the field and was never
  // stored, and the next visit fills the field from the definition again.
  EXPECT_EQ(sheet.m_Data.Definition.Params[kTSDir].Position, 2);
  sheet.PressNext();
  EXPECT_EQ(Text(sheet.m_Params, int{kIdcTSPosition} + kTSDir), "2");
  sheet.PressBack();
  sheet.PressBack();
  ASSERT_EQ(sheet.GetActiveIndex(), kTSPageInfo);

  // Fixed format: the fixed date page, and Back from the parameters returns to it.
  sheet.m_Info.GetDlgButton(CTimeSeriesInfo::idFixed)->click();
  // The click stores the format at once, before Next is pressed.
  EXPECT_EQ(sheet.m_Data.FixedFormat, 1);
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), kTSPageDateFixed);
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), kTSPageParams);
  // End columns have a meaning in fixed format alone, where a value is a range of characters.
  EXPECT_TRUE(sheet.m_Params.GetDlgItem(kIdcTSEnd)->isEnabled());
  EXPECT_EQ(sheet.m_Params.GetDlgItem(CTimeSeriesParams::idHeading)
                ->property("text")
                .toString()
                .toStdString(),
            "Character   Start   End");
  sheet.PressBack();
  EXPECT_EQ(sheet.GetActiveIndex(), kTSPageDateFixed);
  EXPECT_TRUE(messages->Messages().empty());
}

// Goes through the refusals in page order. A refused Next must leave the page active, show one
// message and put the focus on the field at fault, so the user can correct it and press Next
// again.
TEST_F(WizardFixture, ChecksKeepThePageWithTheirMessageAndFocus) {
  CTimeSeriesSheet sheet(owner);
  sheet.SetActivePage(0);
  // Qt gives keyboard focus to a widget only once its window is shown and active, and the loop
  // below looks at the focus.
  sheet.GetWindow()->show();
  sheet.GetWindow()->activateWindow();
  FreeColumns(sheet);
  ASSERT_EQ(sheet.GetActiveIndex(), kTSPageDateFree);
  struct Case {
    const char *year, *month, *day;
    const char* message;
    int focus;
  };
  const Case cases[] = {
      {"2001", "2", "29", "Invalid day specified for February", kIdcTSDateStart + 2},
      {"2000", "2", "30", "Invalid day specified for February in a leap year", kIdcTSDateStart + 2},
      {"2001", "4", "31", "Invalid day specified for month", kIdcTSDateStart + 2},
      {"999", "1", "1", "Invalid year - specify 1000 to 3000", kIdcTSDateStart},
  };
  for (const Case& c : cases) {
    // Cleared for every case, so that a count of one proves that this Next raised exactly one box.
    messages->Clear();
    Type(sheet.m_DateFree, kIdcTSDateStart, c.year);
    Type(sheet.m_DateFree, kIdcTSDateStart + 1, c.month);
    Type(sheet.m_DateFree, kIdcTSDateStart + 2, c.day);
    sheet.PressNext();
    EXPECT_EQ(sheet.GetActiveIndex(), kTSPageDateFree) << c.message;
    ASSERT_EQ(messages->Messages().size(), 1u) << c.message;
    EXPECT_EQ(messages->Messages()[0].text, c.message);
    EXPECT_EQ(sheet.m_DateFree.GetWindow()->focusWidget(), sheet.m_DateFree.GetDlgItem(c.focus))
        << c.message;
  }
  // With dates in the record the start date is not looked at.
  messages->Clear();
  // The fields still hold the year 999 of the last case. Getting past the page therefore shows
  // that the start date was skipped and not that it was valid.
  sheet.m_DateFree.GetDlgButton(CTimeSeriesDateFree::idDate0 + 1)->click();
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), kTSPageParams);
  EXPECT_TRUE(messages->Messages().empty());

  // Three values a record: a direction in column 6 is refused, on its field.
  Type(sheet.m_Params, int{kIdcTSPosition} + kTSDir, "6");
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), kTSPageParams);
  ASSERT_EQ(messages->Messages().size(), 1u);
  EXPECT_EQ(messages->Messages()[0].text, "Please enter an integer between 0 and 3.");
  Type(sheet.m_Params, int{kIdcTSPosition} + kTSDir, "2");
  // A column for the second speed is allowed here, but it calls for a height of its own. From this
  // point the messages pile up, so the latest one is compared.
  Type(sheet.m_Params, int{kIdcTSPosition} + kTSVel2, "3");
  Type(sheet.m_Params, kIdcTSHeight1, "50");
  sheet.PressNext();
  EXPECT_EQ(messages->Messages().back().text, "Please specify a height for the 2nd anemometer");
  EXPECT_EQ(sheet.GetActiveIndex(), kTSPageParams);
  Type(sheet.m_Params, kIdcTSHeight2, "30");
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), kTSPageScale);
  // Nothing is typed on the scale page; its defaults pass and lead to the units.
  sheet.PressNext();
  Type(sheet.m_Units, kIdcTSDirRepUnits, "400");
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), kTSPageUnits);
  EXPECT_EQ(messages->Messages().back().text, "Please enter a number between 0 and 360.");
}

// The real-world variant has three pages: information, parameters and summary. Its parameters are
// kept apart and copied into the general slots, so that the reader and the summary work as they do
// for wind data.
TEST_F(WizardFixture, RealWorldVariantCopiesItsParametersAndChecksTheYear) {
  CTimeSeriesSheetData rw(true);
  CTimeSeriesSheet sheet(rw);
  ASSERT_EQ(sheet.GetPageCount(), 3);
  // One hundred good records, a count that matches no hourly, daily or monthly year, so that the
  // summary has something to report.
  sheet.SetDataFileName(dir.Write("MAST.TXT", Series(100)).c_str());
  sheet.SetCalcYear(2004);
  sheet.SetActivePage(0);
  EXPECT_FALSE(sheet.m_Info.GetDlgItem(kIdcTSSampleTime)->isVisible());
  // Whatever the format, Next leads to the real-world parameters.
  sheet.m_Info.GetDlgButton(CTimeSeriesInfo::idFixed)->click();
  sheet.m_Info.GetDlgButton(CTimeSeriesInfo::idFree)->click();
  Type(sheet.m_Info, kIdcTSParameters, "3");
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), 1);
  Type(sheet.m_ParamsRW, kIdcTSRWPosition, "1");
  Type(sheet.m_ParamsRW, kIdcTSRWPosition + 1, "2");
  Type(sheet.m_ParamsRW, kIdcTSRWPosition + 2, "3");
  // Offset 1 is the direction; its maximum has to cover the 350 degrees that the series reaches.
  Type(sheet.m_ParamsRW, CTimeSeriesParamsRW::idMaximum + 1, "360");
  Type(sheet.m_ParamsRW, kIdcTSRWHeight, "10");
  // The sun column is made invalid on purpose after a valid entry, since the record has three
  // values.
  Type(sheet.m_ParamsRW, kIdcTSRWPosition + 2, "4");
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(messages->Messages().back().text, "Please enter an integer between 0 and 3.");
  Type(sheet.m_ParamsRW, kIdcTSRWPosition + 2, "3");
  messages->Clear();
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), 2);
  // A reference into the sheet's working copy. Speed goes to the first wind speed, the sun to the
  // temperature slot and the single height to VelHeight1.
  const CTimeSeriesDefinition& d = sheet.m_Data.Definition;
  EXPECT_EQ(d.Params[kTSVel1].Position, 1);
  EXPECT_EQ(d.Params[kTSDir].Position, 2);
  EXPECT_EQ(d.Params[kTSTemp].Position, 3);
  EXPECT_EQ(d.Other.VelHeight1, 10.0f);
  QTreeWidget* list = sheet.m_Summary.List();
  ASSERT_EQ(list->columnCount(), 4);
  EXPECT_EQ(list->headerItem()->text(3).toStdString(), "Sun");
  EXPECT_EQ(list->topLevelItemCount(), 100);
  // Column 0 is the running hour, so the speed of record 7, 3 + 7 and a half, stands in column 1.
  EXPECT_EQ(list->topLevelItem(7)->text(1).toStdString(), "10.50");
  // The table is filled and the year message still comes: 100 records are usable data but not a
  // whole leap year of 8784 hours.
  ASSERT_EQ(messages->Messages().size(), 1u);
  EXPECT_EQ(messages->Messages()[0].text.rfind(
                "The number of records read from the data = 100\nand does not equal 8784 for the "
                "year 2004.",
                0),
            0u);

  // A definition no record matches: the worst parameter named, the table empty.
  messages->Clear();
  // The summary is left before the name changes, and coming back to it reads the new file. Its sun
  // value of 150 spoils all twenty records, and the single message shows that the year check adds
  // nothing when no record is valid.
  sheet.PressBack();
  sheet.SetDataFileName(dir.Write("BAD.TXT", Series(20, "150")).c_str());
  sheet.PressBack();
  sheet.PressNext();
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), 2);
  ASSERT_EQ(messages->Messages().size(), 1u);
  EXPECT_EQ(messages->Messages()[0].text,
            "No valid data was found.\n\nThe most errors were in parameter 3\n");
  EXPECT_EQ(list->topLevelItemCount(), 0);
}

// The sheet works on a copy of the owner's data. Cancel drops that copy, while Finish writes it
// back and can save it as a file as well.
TEST_F(WizardFixture, CancelLeavesTheOwnersDefinitionAndFinishSavesAndCopiesIt) {
  // The service takes ownership through the unique_ptr; the raw pointer is kept for queueing
  // answers and is valid until the previous service is put back at the end.
  auto* choices = new plat::ScriptedFileChoiceService;
  auto previous = plat::SetFileChoiceService(std::unique_ptr<plat::FileChoiceService>(choices));
  owner.DataFileName = dir.Write("MAST.TXT", Series(30));
  {
    // The scope ends the cancelled sheet before the second one is built from the same owner.
    CTimeSeriesSheet sheet(owner);
    sheet.SetActivePage(0);
    Type(sheet.m_Info, kIdcTSHeaders, "4");
    FreeColumns(sheet);
    sheet.PressNext();
    ASSERT_EQ(sheet.GetActiveIndex(), kTSPageParams);
    EXPECT_EQ(sheet.m_Data.Definition.Info.NoOfHeaders, 4);
    sheet.PressCancel();
  }
  // 0 and 13 are the values the owner started with, although 4 headers and 3 parameters had
  // reached the working copy.
  EXPECT_EQ(owner.Definition.Info.NoOfHeaders, 0);
  EXPECT_EQ(owner.Definition.Info.NoOfParameters, 13);

  CTimeSeriesSheet sheet(owner);
  sheet.SetActivePage(0);
  FreeColumns(sheet);
  sheet.PressNext();
  // The first height has to be given before the parameters can be left; the three steps after it
  // pass scale and units and end at the summary.
  Type(sheet.m_Params, kIdcTSHeight1, "50");
  sheet.PressNext();
  sheet.PressNext();
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), kTSPageSummary);
  QTreeWidget* list = sheet.m_Summary.List();
  // Six date and time columns, then speed and direction. The third value of the record has no
  // parameter assigned, so it gets no column.
  ASSERT_EQ(list->columnCount(), 8);
  EXPECT_EQ(list->topLevelItem(1)->text(6).toStdString(), "4.50");
  EXPECT_EQ(list->topLevelItem(1)->text(7).toStdString(), "10.00");
  messages->QueueAnswer(plat::IdYes);
  choices->QueueAnswer(dir / "MAST.TSW");
  std::string shown;
  // Captures the file name that the dialog was given and supplies a title. The title must turn up
  // in the saved file's header, which shows that the dialog's result is used.
  sheet.m_RunTitleDialog = [&](CConfigTitleDlg& dlg) {
    shown = dlg.m_strFileName;
    dlg.m_strTitle = "Test mast";
    return 1;
  };
  sheet.PressFinish();
  EXPECT_EQ(shown, dir / "MAST.TSW");
  EXPECT_EQ(owner.Definition.Info.NoOfParameters, 3);
  EXPECT_EQ(owner.Definition.Other.VelHeight1, 50.0f);
  // Read into fresh data, so the values below can come from the file alone and not from the sheet
  // or its owner.
  CTimeSeriesSheetData read;
  CTimeSeriesWindCfg cfg(&read);
  ASSERT_TRUE(cfg.OnOpenDocument(dir / "MAST.TSW"));
  EXPECT_EQ(cfg.m_header.Title, "Test mast");
  EXPECT_EQ(read.Definition.Info.NoOfParameters, 3);
  EXPECT_EQ(read.Definition.Other.VelHeight1, 50.0f);
  plat::SetFileChoiceService(std::move(previous));
}

}  // namespace

namespace {

const std::string kMast = std::string(QV_SAMPLES_DIR) + "/Sample/WindData/SMPMAST.TXT";

// The values of the series' first record, as the file has them.
std::vector<double> FirstRecord() {
  // Two header lines come first, so the third line read is the first record. Date and time are
  // taken as text and dropped, which leaves the numeric columns. A file that cannot be opened
  // gives an empty vector, and the caller's size check catches it.
  std::ifstream in(kMast);
  std::string line;
  for (int k = 0; k < 3; ++k) std::getline(in, line);
  std::istringstream fields(line);
  std::string date, time;
  fields >> date >> time;
  std::vector<double> v;
  for (double x; fields >> x;) v.push_back(x);
  return v;
}

// Formats as the table does, so expected cells can be compared as text.
std::string TwoPlaces(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// The summary of the sample mast series in both variants at both scale factors: the
// header's boundaries at the cumulative scaled widths, the first row the file's first
// record.
TEST(TimeSeriesSummaryDrawing, TheMastSeriesIsShownWithScaledColumns) {
  plat::ScopedScriptedMessages messages;
  const std::vector<double> first = FirstRecord();
  ASSERT_EQ(first.size(), 8u);
  struct Variant {
    bool realWorld;
    std::vector<int> widths;
    std::vector<std::string> firstRow;
  };
  // Widths are those at factor 1. Cells follow the order of the parameters and not that of the
  // file, which is why the file's third value comes before its second, and the real-world row
  // picks the first, fifth and eighth.
  const Variant variants[] = {
      {false,
       {30, 25, 25, 25, 25, 25, 50, 50, 50, 50, 50, 50, 50},
       {"2001", "1", "1", "0", "0", "0", TwoPlaces(first[0]), TwoPlaces(first[2]),
        TwoPlaces(first[1]), TwoPlaces(first[3]), TwoPlaces(first[4]), TwoPlaces(first[5]),
        TwoPlaces(first[6])}},
      {true,
       {50, 50, 50, 50},
       {"0", TwoPlaces(first[0]), TwoPlaces(first[4]), TwoPlaces(first[7])}},
  };
  for (const Variant& v : variants) {
    for (double f : {1.0, 1.5}) {
      // Set before the sheet is built, so that the table is laid out with this factor; it is
      // global and goes back to 1.0 after the loops.
      GetGlobalVars().PixelScaleFactor = f;
      CTimeSeriesSheetData owner(v.realWorld);
      owner.Definition =
          v.realWorld ? SampleMastRealWorldDefinition() : SampleMastDefinition();
      owner.CalcYear = 2001;
      owner.DataFileName = kMast;
      CTimeSeriesSheet sheet(owner);
      // Goes straight to the summary, which reads the file as it becomes active; no other page has
      // to be visited because the definition is complete.
      sheet.SetActivePage(sheet.GetPageCount() - 1);
      // Google Test evaluates the streamed part only on failure, so front() is not called on an
      // empty list.
      EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
      QTreeWidget* list = sheet.m_Summary.List();
      // Wide enough for the widest table: at factor 1.5 the wind columns add up to 45 + 5 * 38 + 7
      // * 75 = 760 pixels, and the grabbed image must show them all.
      sheet.GetWindow()->resize(1400, 600);
      sheet.GetWindow()->show();
      ASSERT_EQ(list->columnCount(), static_cast<int>(v.widths.size()));
      ASSERT_EQ(list->topLevelItemCount(), 100);
      QHeaderView* h = list->header();
      int edge = 0;
      for (int c = 0; c < list->columnCount(); ++c) {
        // Each width is rounded before it is added, as in the table. At 1.5 the first edges are
        // 45, 83 and 121; rounding the running sum instead would drift away from the header.
        edge += static_cast<int>(std::lround(v.widths[static_cast<size_t>(c)] * f));
        EXPECT_NEAR(h->sectionPosition(c) + h->sectionSize(c), edge, 1) << f << " " << c;
        EXPECT_EQ(list->topLevelItem(0)->text(c).toStdString(), v.firstRow[static_cast<size_t>(c)])
            << v.realWorld << " " << c;
      }
      // Every column of the first row carries ink of its text.
      const QImage img = list->viewport()->grab().toImage();
      const QRect row = list->visualItemRect(list->topLevelItem(0));
      for (int c = 0; c < list->columnCount(); ++c) {
        int ink = 0;
        // Counts dark pixels within the cell's rectangle; the width test keeps the lookup inside
        // the image should a column run past its edge.
        for (int x = h->sectionPosition(c); x < h->sectionPosition(c) + h->sectionSize(c); ++x)
          for (int y = row.top(); y <= row.bottom(); ++y)
            if (x < img.width() && qGray(img.pixel(x, y)) < 128) ++ink;
        EXPECT_GT(ink, 0) << v.realWorld << " " << f << " " << c;
      }
      sheet.GetWindow()->hide();
    }
  }
  GetGlobalVars().PixelScaleFactor = 1.0;
}

// Initialise from Configuration File: the sample definition chosen in the index fills
// every page's fields and switches the first page.
TEST(TimeSeriesInitialise, ASavedDefinitionFillsThePages) {
  plat::ScopedScriptedMessages messages;
  auto* choices = new plat::ScriptedFileChoiceService;
  auto previous = plat::SetFileChoiceService(std::unique_ptr<plat::FileChoiceService>(choices));
  CTimeSeriesSheetData owner(false);
  CTimeSeriesSheet sheet(owner);
  sheet.SetActivePage(0);
  // Queued ahead of the call, because OnInitialise asks for the file while it runs.
  choices->QueueAnswer(std::string(QV_SAMPLES_DIR) + "/Sample/WindData/SMPMAST.TSW");
  sheet.m_Info.OnInitialise();
  EXPECT_EQ(Text(sheet.m_Info, kIdcTSParameters), "10");
  EXPECT_EQ(Text(sheet.m_Info, kIdcTSHeaders), "2");
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), kTSPageDateFree);
  // The sample takes its date from a single text column, mode 2, so the start date has no use and
  // is disabled.
  EXPECT_TRUE(sheet.m_DateFree.GetDlgButton(CTimeSeriesDateFree::idDate0 + 2)->isChecked());
  EXPECT_FALSE(sheet.m_DateFree.GetDlgItem(kIdcTSDateStart)->isEnabled());
  sheet.PressNext();
  EXPECT_EQ(Text(sheet.m_Params, int{kIdcTSPosition} + kTSStDev2), "6");
  EXPECT_EQ(Text(sheet.m_Params, kIdcTSHeight2), "40");
  EXPECT_TRUE(sheet.m_Params.GetDlgButton(CTimeSeriesParams::idStdDeviation)->isChecked());
  EXPECT_TRUE(messages->Texts().empty());
  plat::SetFileChoiceService(std::move(previous));
}

// Help names each page's own topic.
TEST(TimeSeriesHelp, EachPageHasItsTopic) {
  for (bool realWorld : {false, true}) {
    CTimeSeriesSheetData owner(realWorld);
    CTimeSeriesSheet sheet(owner);
    // Values every page lets go of.
    sheet.m_Data.ParametersPerRecord = 13;
    sheet.m_Data.Definition.Other.VelHeight1 = 10.0f;
    sheet.m_Data.Definition.RealWorld.Speed.Position = 1;
    sheet.m_Data.Definition.RealWorld.Height = 10.0f;
    std::vector<int> topics;
    // Collects the topics in the order of the pages instead of opening a help viewer.
    sheet.m_Help = [&](int topic) { topics.push_back(topic); };
    for (int p = 0; p < sheet.GetPageCount(); ++p) {
      sheet.SetActivePage(p);
      sheet.PressHelp();
    }
    const std::vector<int> pages = realWorld ? std::vector<int>{310, 331, 370}
                                             : std::vector<int>{310, 320, 360, 330, 340, 350, 370};
    std::vector<int> expected;
    // A topic is the page's number added to 0x20000: 310 gives 0x20136.
    for (int t : pages) expected.push_back(0x20000 + t);
    EXPECT_EQ(topics, expected);
    qvtest::ExpectHelpTopics("qvshade", topics);
  }
}

}  // namespace
