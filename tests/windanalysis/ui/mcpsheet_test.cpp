// The wind analysis sheet offscreen: its modes and help, the pages' checks keeping the page
// with their messages, the method page's proposal, the input page's Define with the
// definition wizards it shows, and the analysis page's Analyse.
#include "windanalysis/ui/mcpsheet.h"

#include "datadocs/timeseries/ui/tablesheet.h"
#include "datadocs/timeseriesdefs/ui/timeseriessheet.h"

#include "platform/messagebox.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "windanalysis/mcppagechecks.h"
#include "windanalysis/mcpsheetdata.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// An ASSERT inside a helper leaves only the helper, so a control that is not found is reported
// with its id and the calling test still runs on.
void Type(plat::Dialog& page, int id, const std::string& text) {
  ASSERT_TRUE(plat::TypeIntoControl(page.GetDlgItem(id), text)) << id;
}

// The sheet works on the caller's data object, so a change of mode shows at once in data.Analysis.
// Mode 4 swaps the three tabbed pages for a single wizard page and turns Analysis from 0 to 1.
TEST(McpSheet, ModesPagesAndHelp) {
  CQVMcpSheetData data;
  CQVMcpSheet sheet(data);
  EXPECT_EQ(sheet.Sheet().GetPageCount(), 3);
  EXPECT_FALSE(sheet.Sheet().IsWizard());
  EXPECT_EQ(data.Analysis, 0);
  ASSERT_TRUE(sheet.Sheet().SetActivePage(0));
  // The help context follows the active page: 210 above the base for the first page here, and 240
  // once mode 4 has put its own page up, without a further SetActivePage.
  EXPECT_EQ(sheet.HelpContext(), 0x20000 + 210);
  sheet.SetMode(4);
  EXPECT_EQ(sheet.Sheet().GetPageCount(), 1);
  EXPECT_TRUE(sheet.Sheet().IsWizard());
  EXPECT_EQ(data.Analysis, 1);
  EXPECT_EQ(sheet.HelpContext(), 0x20000 + 240);
  EXPECT_EQ(sheet.Sheet().GetWindow()->windowTitle().toStdString(), "Wind Analysis Data");
}

// One sheet is walked from page to page, so each step rests on the fields accepted before it.
// SetActivePage returns false when the page being left fails its checks, and the sheet then stays
// where it was.
TEST(McpSheet, PagesKeepTheirCheckedFields) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  CQVMcpSheetData data;
  // Both base folders point at the temporary folder, so the bare names typed below are found there
  // and the absolute output name can be shown relative to it.
  data.Files.BaseFolder = data.Output.BaseFolder = dir.Path();
  data.Output.OutputName = dir / "ROUT001.QVR";  // as Browse leaves it
  CQVMcpSheet sheet(data);
  // Help on each page reached, and on the analysis page: each has its topic.
  std::vector<int> asked;
  // The recorder replaces the help viewer and gathers contexts through the whole test; the list is
  // compared in order at the end.
  sheet.m_help = [&asked](int context) { asked.push_back(context); };
  ASSERT_TRUE(sheet.Sheet().SetActivePage(0));
  sheet.Sheet().PressHelp();
  // The input page: no site file named.
  Type(sheet.m_files, kIdcMcpMetFile, "MET.TXT");
  Type(sheet.m_files, kIdcMcpHistFile, "HIST.TXT");
  // The met and historical names are typed but the site name is not, so leaving the page is
  // refused with exactly one message.
  EXPECT_FALSE(sheet.Sheet().SetActivePage(1));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Please specify a concurrent site file");
  // A historical table of 16 direction columns starting at -11.25.
  std::string table;
  for (int r = 0; r < 20; ++r) {
    // Cell values are row plus column, so the first row reads 0 to 15 and the last 19 to 34.
    for (int c = 0; c < 16; ++c) table += std::to_string(r + c) + " ";
    table += "\r\n";
  }
  dir.Write("HIST.TXT", table);
  // Sixteen columns make sectors of 360 / 16 = 22.5 degrees. With DirMinimum 0 and this
  // DirLocation the first sector starts half a width lower, at 0 - 11.25 = -11.25, which is the
  // start the method page must propose.
  data.HistTable.Definition.General.NoOfParameters = 16;
  data.HistTable.Definition.Orientation.DirMinimum = 0.0f;
  data.HistTable.Definition.Orientation.DirLocation = 1;
  Type(sheet.m_files, kIdcMcpSiteFile, "SITE.TXT");
  // Clearing first means that the text streamed by the next assertion belongs to that step and not
  // to the earlier refusal.
  msgs->Clear();
  ASSERT_TRUE(sheet.Sheet().SetActivePage(1)) << (msgs->Texts().empty() ? "" : msgs->Texts()[0]);
  sheet.Sheet().PressHelp();
  // Leaving the input page derived this count from the table definition; the method page takes its
  // proposal and its divisibility check from it.
  EXPECT_EQ(data.Files.HistSectors, 16);
  // The method page proposes the history's sectors and hides the deviation model's button.
  EXPECT_EQ(sheet.m_method.GetDlgItemText(kIdcMcpSectors), "16");
  EXPECT_EQ(std::stof(sheet.m_method.GetDlgItemText(kIdcMcpStartDirection)), -11.25f);
  EXPECT_TRUE(sheet.m_method.GetDlgItem(CQVMcpMethodPage::idModel)->isHidden());
  // 16 / 5 leaves a remainder, so the page is kept. The 8 typed next gives 45 degree sectors, each
  // made of two historical ones.
  Type(sheet.m_method, kIdcMcpSectors, "5");
  EXPECT_FALSE(sheet.Sheet().SetActivePage(2));
  EXPECT_EQ(msgs->Texts().back(),
            "The number of sectors must divide exactly into the number in the historical wind "
            "rose (16)");
  Type(sheet.m_method, kIdcMcpSectors, "8");
  // The new start is -11.25 + 22.5, still an edge between two historical sectors, so the wider
  // sectors can be put together from whole ones.
  Type(sheet.m_method, kIdcMcpStartDirection, "11.25");
  ASSERT_TRUE(sheet.Sheet().SetActivePage(2));
  sheet.Sheet().PressHelp();
  EXPECT_EQ(data.Method.NoOfSectors, 8);
  // The output page: 200 bins are too many; then a name is asked for.
  EXPECT_EQ(sheet.m_output.GetDlgItemText(kIdcMcpOutputName), "ROUT001.QVR");  // relative
  // The bin count is the speed range over the interval: 100 / 0.5 = 200 is refused, while 100 / 1
  // = 100 is just the limit and passes.
  Type(sheet.m_output, CQVMcpOutputPage::idVelMaximum, "100");
  Type(sheet.m_output, CQVMcpOutputPage::idVelInterval, "0.5");
  msgs->Clear();
  // This is the last page, so its checks are run directly through UpdateData(true) instead of by
  // moving on to another page.
  EXPECT_FALSE(sheet.m_output.UpdateData(true));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Number of bins must not be greater than 100"});
  Type(sheet.m_output, CQVMcpOutputPage::idVelInterval, "1");
  EXPECT_TRUE(sheet.m_output.UpdateData(true));
  EXPECT_EQ(data.Output.NoOfVels, 100);
  // The run began with the absolute name; storing the page's fields replaces it with the relative
  // one the page displayed.
  EXPECT_EQ(data.Output.OutputName, "ROUT001.QVR");
  // Browse with Yes: the next generated name in the module folder.
  sheet.m_output.m_strModuleFolder = dir.Path();
  // The generated name is the prefix letter, the stem and a three-digit number: R, SMP and 001
  // give RSMP001.QVR.
  data.Output.NameStem = "SMP";
  data.Output.PrefixLetter = 'R';
  // The answer has to be queued before OnBrowse, because the question is asked and answered inside
  // that call.
  msgs->QueueAnswer(plat::IdYes);
  sheet.m_output.OnBrowse();
  EXPECT_EQ(sheet.m_output.GetDlgItemText(kIdcMcpOutputName), dir / "RSMP001.QVR");
  sheet.SetMode(4);
  sheet.Sheet().PressHelp();
  // Three contexts come from the tabbed pages and the last from mode 4, in the order Help was
  // pressed.
  EXPECT_EQ(asked, (std::vector<int>{0x20000 + 210, 0x20000 + 220, 0x20000 + 230, 0x20000 + 240}));
  qvtest::ExpectHelpTopics("qvmast", asked);
}

// Each Define shows the definition wizard of its file, on the file's full name; Finish keeps
// what the wizard's pages took, Cancel leaves the run's definition as it was.
TEST(McpSheet, DefineShowsTheDefinitionOfItsFile) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  std::string series;
  // Two days of hourly lines: h = 25 gives day 1 + 25 / 24 = 2 and hour 1, so the line reads 2001
  // 1 2 1 5.5 200.
  for (int h = 0; h < 48; ++h)
    series += "2001 1 " + std::to_string(1 + h / 24) + " " + std::to_string(h % 24) + " 5.5 200\r\n";
  // The title line ahead of the series is why the wizard must be told of one header line. The
  // table file below opens with one for the same reason.
  dir.Write("SITE.TXT", "Site mast\r\n" + series);
  std::string table = "Hours\r\n";
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 12; ++c) table += std::to_string(r + c) + " ";
    table += "\r\n";
  }
  dir.Write("HIST.TXT", table);
  CQVMcpSheetData data;
  data.Files.BaseFolder = dir.Path();
  // A reference, so the settings below go into the run that the sheet edits. They describe the six
  // fields of a line: year, month and day in fields 1 to 3, hour in 4, speed in 5 and direction in
  // 6. NoOfHeaders stays 0, so that a change made by the wizard can be seen.
  CTimeSeriesDefinition& site = data.Site.Definition;
  site.Info.NoOfParameters = 6;
  site.DateFree.DateSpec = 1;
  site.DateFree.DatePos = {0, 1, 2, 3};
  site.DateFree.TimeSpec = 1;
  site.DateFree.TimePos = {0, 4, 0, 0};
  site.Params[kTSVel1] = {5, 0, 0.0f, 100.0f, 1.0f, 0.0f};
  site.Params[kTSDir] = {6, 0, 0.0f, 360.0f, 1.0f, 0.0f};
  site.Other.VelHeight1 = 10.0f;
  CQVMcpSheet sheet(data);
  std::vector<int> asked;
  sheet.m_help = [&asked](int context) { asked.push_back(context); };
  ASSERT_TRUE(sheet.Sheet().SetActivePage(0));
  CQVMcpFilesPage& files = sheet.m_files;
  // What one wizard showed when it was opened; the entries stay in opening order and are checked
  // by index later.
  struct Shown {
    std::string kind, file;
    int pages = 0;
  };
  std::vector<Shown> shown;
  // The step to carry out in the next wizard. The hook below captures it by reference, so
  // assigning a new function changes what the following Define does; while it is empty the wizard
  // is only recorded.
  std::function<void(plat::PropertySheet&)> act;
  // Takes the place of running the wizard as a modal dialog, which would wait for a user. It
  // records the wizard, presses Help on its first page, lets act drive it and hands back the
  // dialog's result, by which the files page tells Finish from Cancel.
  sheet.m_runDefinition = [&](plat::PropertySheet& s) {
    Shown seen;
    seen.pages = s.GetPageCount();
    // Each wizard by its caption.
    seen.kind = s.GetWindow()->windowTitle().toStdString();
    // static_cast does not check the class, so the caption has to be matched first. With another
    // caption the file stays empty and the later comparison fails.
    if (seen.kind == "Time Series Data") seen.file = static_cast<CTimeSeriesSheet&>(s).m_Data.DataFileName;
    if (seen.kind == "Table Data") seen.file = static_cast<CTableSheet&>(s).m_Data.TableFile;
    shown.push_back(seen);
    s.SetActivePage(0);
    s.PressHelp();
    if (act) act(s);
    return s.GetWindow()->result();
  };
  // The click is handled before it returns, hook included, so the run can be examined on the next
  // line.
  auto define = [&files](int id) { files.GetDlgButton(id)->click(); };

  // Nothing named: nothing to define.
  define(CQVMcpFilesPage::idDefineSite);
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Please select a file before defining the format"});
  EXPECT_TRUE(shown.empty());
  msgs->Clear();

  // The site's series: one header line typed, then Cancel.
  Type(files, kIdcMcpSiteFile, "SITE.TXT");
  // Next moves the typed header count from the page into the wizard's own data and leaves the
  // wizard on its second page.
  auto typeHeaders = [](plat::PropertySheet& s) {
    auto& ts = static_cast<CTimeSeriesSheet&>(s);
    plat::TypeIntoControl(ts.m_Info.GetDlgItem(kIdcTSHeaders), "1");
    ts.PressNext();
  };
  act = [&](plat::PropertySheet& s) {
    typeHeaders(s);
    EXPECT_EQ(s.GetActiveIndex(), 1);
    s.PressCancel();
  };
  define(CQVMcpFilesPage::idDefineSite);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "Time Series Data");
  EXPECT_EQ(shown[0].pages, 7);
  EXPECT_EQ(shown[0].file, dir / "SITE.TXT");
  // The full file name is stored even though the wizard was cancelled; only the definition is left
  // alone. The header count is still 0 although the wizard had already accepted 1.
  EXPECT_EQ(data.Files.SiteFileName, dir / "SITE.TXT");
  EXPECT_EQ(data.Site.Definition.Info.NoOfHeaders, 0);
  // Again, through every page to the summary's Finish (not saved as a file).
  act = [&](plat::PropertySheet& s) {
    typeHeaders(s);
    // typeHeaders ends on index 1 and four more Nexts reach index 6, not 5, so one of the seven
    // pages is passed over for this definition.
    for (int page = 0; page < 4; ++page) s.PressNext();
    ASSERT_EQ(s.GetActiveIndex(), 6) << (msgs->Texts().empty() ? "" : msgs->Texts().back());
    // Finish asks whether to save the definition as a file, so the answer must be waiting before
    // the button is pressed.
    msgs->QueueAnswer(plat::IdNo);
    s.PressFinish();
  };
  define(CQVMcpFilesPage::idDefineSite);
  EXPECT_EQ(data.Site.Definition.Info.NoOfHeaders, 1);
  EXPECT_EQ(data.Site.Definition.Params[kTSVel1].Position, 5);
  // A single message also shows that none of the pages complained on the way through.
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Do you want to save this definition for later use?"});
  msgs->Clear();

  // The met series and a historical series: their own definitions.
  act = [](plat::PropertySheet& s) { s.PressCancel(); };
  Type(files, kIdcMcpMetFile, "MET.TXT");
  define(CQVMcpFilesPage::idDefineMet);
  EXPECT_EQ(data.Met.DataFileName, dir / "MET.TXT");
  EXPECT_EQ(data.Files.MetFileName, dir / "MET.TXT");
  Type(files, kIdcMcpHistFile, "HIST.TXT");
  // The kind of historical file decides which definition the same button edits: HistSeries here,
  // HistTable once the table kind is chosen.
  files.GetDlgButton(CQVMcpFilesPage::idSeries)->click();
  define(CQVMcpFilesPage::idDefineHist);
  EXPECT_EQ(data.HistSeries.DataFileName, dir / "HIST.TXT");
  // The site was defined twice, so the met and historical wizards are the third and fourth
  // entries.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[2].kind, "Time Series Data");
  EXPECT_EQ(shown[2].file, dir / "MET.TXT");
  EXPECT_EQ(shown[3].kind, "Time Series Data");
  EXPECT_EQ(shown[3].file, dir / "HIST.TXT");

  // A historical table: the table wizard; Cancel keeps the run's, Finish takes the pages'.
  files.GetDlgButton(CQVMcpFilesPage::idTable)->click();
  auto fillTable = [](plat::PropertySheet& s) {
    auto& t = static_cast<CTableSheet&>(s);
    plat::TypeIntoControl(t.m_Info.GetDlgItem(kIdcTableHeaders), "1");
    plat::TypeIntoControl(t.m_Info.GetDlgItem(kIdcTableParameters), "12");
    t.PressNext();
  };
  act = [&](plat::PropertySheet& s) {
    fillTable(s);
    s.PressCancel();
  };
  define(CQVMcpFilesPage::idDefineHist);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[4].kind, "Table Data");
  EXPECT_EQ(shown[4].pages, 5);
  EXPECT_EQ(shown[4].file, dir / "HIST.TXT");
  EXPECT_EQ(data.HistTable.TableFile, dir / "HIST.TXT");
  // The wizard had accepted 12 columns before Cancel, yet the run keeps its default of 1; the
  // table's file name is set all the same.
  EXPECT_EQ(data.HistTable.Definition.General.NoOfParameters, 1);
  act = [&](plat::PropertySheet& s) {
    fillTable(s);
    // fillTable ends on index 1 and three Nexts reach index 4, the last of the five pages; unlike
    // the series wizard, none is passed over.
    for (int page = 1; page < 4; ++page) s.PressNext();
    ASSERT_EQ(s.GetActiveIndex(), 4) << (msgs->Texts().empty() ? "" : msgs->Texts().back());
    msgs->QueueAnswer(plat::IdNo);
    s.PressFinish();
  };
  define(CQVMcpFilesPage::idDefineHist);
  EXPECT_EQ(data.HistTable.Definition.General.NoOfParameters, 12);
  EXPECT_EQ(data.HistTable.Definition.General.NoOfHeaders, 1);
  // The file has eleven lines, and one header leaves ten rows of data.
  EXPECT_EQ(data.HistTable.RowsRead, 10);
  // A wind rose file needs no definition.
  files.GetDlgButton(CQVMcpFilesPage::idRose)->click();
  EXPECT_FALSE(files.GetDlgItem(CQVMcpFilesPage::idDefineHist)->isEnabled());
  // Help on each wizard's first page: the topics of its first page.
  std::vector<int> topics(4, 0x20000 + 310);
  // Four series wizards were opened first, then two table wizards, with one press of Help in each.
  topics.insert(topics.end(), 2, 0x20000 + 410);
  EXPECT_EQ(asked, topics);
  qvtest::ExpectHelpTopics("qvmast", asked);
}

// Hourly "year month day hour speed direction" lines.
std::string Hourly(int days, double factor, uint32_t seed) {
  std::string text;
  char line[80];
  uint32_t x = seed;
  for (int day = 0; day < days; ++day)
    for (int hour = 0; hour < 24; ++hour) {
      // Unsigned arithmetic wraps by definition, so the same seed gives the same text on every
      // platform.
      x = x * 1664525u + 1013904223u;
      // The remainder is taken on integers before the division: speeds run from 2.00 to 13.99 and
      // directions from 0.0 to 359.9.
      const double v = 2.0 + (x >> 8) % 1200 / 100.0, a = (x >> 4) % 3600 / 10.0;
      // Months are cut to 28 days so that each date exists: day 27 is 28 January and day 28 is 1
      // February. This holds up to 12 * 28 = 336 days.
      std::snprintf(line, sizeof line, "2001 %d %d %d %.2f %.1f\r\n", 1 + day / 28, 1 + day % 28,
                    hour, v * factor, a);
      text += line;
    }
  return text;
}

// Runs the real analysis on small files: first a run with a known answer, then one that must stop.
TEST(McpSheet, AnalyseRunsTheEngineAndLeavesOnlyOk) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  const std::string met = Hourly(20, 1.0, 3);
  dir.Write("MET.TXT", met);
  dir.Write("SITE.TXT", met);
  dir.Write("HIST.TXT", Hourly(60, 1.0, 5));
  CQVMcpSheetData data;
  // The values go in by position: folder, the three names, kind 1 for a series, then 12 historical
  // sectors from -15, half of a 30 degree sector below north.
  data.Files = {dir.Path(), "SITE.TXT", "MET.TXT", "HIST.TXT", 1, 12, -15.0f};
  data.Method = {0, -15.0f, 12, 0, 0};
  data.Output.OutputName = "ROUT001.QVR";
  // All three files come from Hourly and share one layout. The loop goes over pointers so that the
  // run's own definitions are filled and not copies.
  for (CTimeSeriesSheetData* s : {&data.Site, &data.Met, &data.HistSeries}) {
    CTimeSeriesDefinition& d = s->Definition;
    d.Info.NoOfParameters = 6;
    d.DateFree.DateSpec = 1;
    d.DateFree.DatePos = {0, 1, 2, 3};
    d.DateFree.TimeSpec = 1;
    d.DateFree.TimePos = {0, 4, 0, 0};
    d.Params[kTSVel1] = {5, 0, 0.0f, 100.0f, 1.0f, 0.0f};
    d.Params[kTSDir] = {6, 0, 0.0f, 360.0f, 1.0f, 0.0f};
  }
  // The mode is set before the sheet is built, so page 0 is the analysis page itself.
  data.Mode = 4;
  CQVMcpSheet sheet(data);
  ASSERT_TRUE(sheet.Sheet().SetActivePage(0));
  EXPECT_EQ(sheet.m_finish.GetDlgItemText(CQVMcpFinishPage::idSectors), "12");
  EXPECT_EQ(sheet.m_finish.GetDlgItemText(CQVMcpFinishPage::idStart), "-15.0");
  EXPECT_EQ(sheet.m_finish.GetDlgItemText(CQVMcpFinishPage::idSpeeds), "50");
  // Next on this page starts the analysis and returns when it is over, which lets m_bAnalysed be
  // read straight away.
  sheet.Sheet().PressNext();
  ASSERT_TRUE(sheet.m_finish.m_bAnalysed) << (msgs->Texts().empty() ? "" : msgs->Texts().back());
  // The site is the met data: every gradient 1 and the means the same.
  EXPECT_NEAR(sheet.m_calc.m_gradient[4], 1.0, 1e-6);
  EXPECT_EQ(sheet.m_finish.GetDlgItemText(CQVMcpFinishPage::idMeanSite),
            sheet.m_finish.GetDlgItemText(CQVMcpFinishPage::idMeanMet));
  // The historical series has its own seed, so no exact long-term mean is known beforehand; a
  // filled field is enough.
  EXPECT_FALSE(sheet.m_finish.GetDlgItemText(CQVMcpFinishPage::idMeanLongTerm).empty());
  EXPECT_FALSE(qvtest::ReadAll(dir / "ROUT001.QVR").empty());

  // A failed analysis leaves only Cancel.
  data.Met.Definition.Params[kTSDir].Position = 0;
  // Position 0 means that the series has no such column. The analysis needs only one of the two
  // directions, so both are taken out to make it fail.
  data.Site.Definition.Params[kTSDir].Position = 0;
  // A new sheet is built on the same data, so that nothing of the finished analysis is carried
  // over.
  CQVMcpSheet again(data);
  ASSERT_TRUE(again.Sheet().SetActivePage(0));
  again.Sheet().PressNext();
  EXPECT_FALSE(again.m_finish.m_bAnalysed);
  EXPECT_EQ(msgs->Texts().back(),
            "Either site or met wind direction must be specified\n\nAnalysis terminated.");
}

}  // namespace
