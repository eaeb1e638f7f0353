// The wind analysis sheet's page checks on the run data: file names, the historical table
// and rose, the sectors against the history, the output bins and generated names.
#include "windanalysis/mcppagechecks.h"

#include "datadocs/timeseries/mcptabledata.h"
#include "datadocs/settings/qvrosedata.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"
#include "windanalysis/mcpsheetdata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Moves values on the files, method and output pages off their defaults, then resets in two steps:
// ResetPages restores those three pages but must not touch the site definition, and ResetAll takes
// that back as well. SetMode brings an out-of-range mode to 0 or 1: 4 gives 1 and -1 gives 0.
TEST(McpSheetData, DefaultsResetAndMode) {
  CQVMcpSheetData d;
  d.Files.SiteFileName = "SITE.TXT";
  d.Files.DataType = 2;
  d.Method = {0, 30.0f, 8, 21010, 0};
  d.Output.Title = "Long term";
  d.Output.VelMaximum = 30.0f;
  d.Site.Definition.Info.NoofRecords = 2;
  d.ResetPages();
  EXPECT_TRUE(d.Files.SiteFileName.empty());
  EXPECT_EQ(d.Files.DataType, 0);
  EXPECT_EQ(d.Method.Method, 1);
  EXPECT_FLOAT_EQ(d.Method.StartDirection, -15.0f);
  // -1 marks a sector count that has not been chosen yet, the state in which ProposeMcpSectors may
  // fill in the history's count. A reset that left the 8 here would block that proposal.
  EXPECT_EQ(d.Method.NoOfSectors, -1);
  EXPECT_EQ(d.Method.Model, 1515);
  EXPECT_EQ(d.Method.VeerCorrection, 1);
  EXPECT_TRUE(d.Output.Title.empty());
  EXPECT_FLOAT_EQ(d.Output.VelMaximum, 50.0f);
  EXPECT_EQ(d.Output.NameExtension, "QVR");
  EXPECT_EQ(d.Site.Definition.Info.NoofRecords, 2);  // the definitions are kept
  d.ResetAll();
  EXPECT_EQ(d.Site.Definition.Info.NoofRecords, 1);
  d.SetMode(4);
  EXPECT_EQ(d.Analysis, 1);
  d.SetMode(-1);
  EXPECT_EQ(d.Analysis, 0);
}

TEST(McpPageChecks, FileNamesGivenAndShortEnough) {
  const std::string project = "/data/Sample";
  // 250 characters alone stay below the limit of 260. With the 12 of the project folder and a
  // separator the path comes to 263, so the long cases are refused only if the check measures the
  // full path and not the name as typed.
  const std::string longName(250, 'x');
  struct Case {
    const char *site, *met, *hist;
    const char* message;  // the start of it
    int control;
  };
  const std::string lng = longName;
  for (const Case& c :
       {Case{"", "M", "H", "Please specify a concurrent site file", kIdcMcpSiteFile},
        Case{"S", "", "H", "Please specify a concurrent met file", kIdcMcpMetFile},
        Case{"S", "M", "", "Please specify a historical met file", kIdcMcpHistFile},
        Case{lng.c_str(), "M", "H", "The full file path must be less than 260 characters long:\n\n",
             kIdcMcpSiteFile},
        Case{"S", "M", lng.c_str(), "The full file path", kIdcMcpHistFile},
        Case{"S", "M", "H", "", 0}}) {
    CQVMcpFilesValues v;
    v.SiteFileName = c.site;
    v.MetFileName = c.met;
    v.HistFileName = c.hist;
    const CMcpPageProblem p = CheckMcpFileNames(v, project);
    // A search that may match only at position 0 is a starts-with test. An empty expected text
    // matches any message, so in the accepted case it is the control of 0 that shows nothing was
    // reported.
    EXPECT_EQ(p.message.rfind(c.message, 0), 0u) << p.message;
    EXPECT_EQ(p.control, c.control);
  }
  CQVMcpFilesValues v;
  v.BaseFolder = project;
  v.SiteFileName = project + "/WindData/SMPMAST.TXT";
  // A path inside BaseFolder is stored relative to it: the folder becomes a leading dot and the
  // slashes become backslashes.
  StoreMcpFileNames(v);
  EXPECT_EQ(v.SiteFileName, ".\\WindData\\SMPMAST.TXT");
}

TEST(McpPageChecks, SectorsAgainstTheHistory) {
  struct Case {
    int32_t histSectors;
    float histStart;
    int32_t sectors;
    float start;
    const char* message;
    int control;
  };
  // The count may not exceed the history's and must divide it, and the start must fall on a
  // historical edge, compared round the circle. 36 sectors from -5 have edges at 335, 345 and 355,
  // so -15 passes and -10, which is 350, does not. With equal counts an edge is not enough: 15 is
  // an edge of 12 sectors from -15, yet the starts must agree. -15.005 passes as a rounding
  // difference, and 16 sectors from -11.25 have their second edge at 11.25.
  for (const Case& c : {
           Case{36, -5.0f, 12, -15.0f, "", 0},  // -15 is 345, an edge
           Case{36, -5.0f, 12, -10.0f, "The start of the first sector must be the edge of a sector",
                kIdcMcpSectors},
           Case{36, -5.0f, 10, -15.0f, "The number of sectors must divide exactly into the number "
                                       "in the historical wind rose (36)",
                kIdcMcpSectors},
           Case{12, -15.0f, 24, -15.0f, "The number of sectors must not be greater than those in "
                                        "the historical wind rose (12)",
                kIdcMcpSectors},
           Case{12, -15.0f, 12, -15.005f, "", 0},
           Case{12, -15.0f, 12, 15.0f, "The start of the first sector must be the same as the "
                                       "historical wind rose (-15.00)",
                kIdcMcpStartDirection},
           Case{12, 0.0f, 4, 360.0f, "", 0},
           Case{16, -11.25f, 8, 11.25f, "", 0},
       }) {
    CQVMcpSheetData d;
    d.Files.HistSectors = c.histSectors;
    d.Files.HistStartDirection = c.histStart;
    d.Method.NoOfSectors = c.sectors;
    d.Method.StartDirection = c.start;
    const CMcpPageProblem p = CheckMcpMethod(d);
    EXPECT_EQ(p.message.rfind(c.message, 0), 0u) << c.sectors << " " << c.start << ": " << p.message;
    EXPECT_EQ(p.control, c.control);
    d.Files.DataType = 1;  // a historical series has no sectors to agree with
    // A problem converts to false when there is nothing to report. This must hold for the rows
    // refused above too, since the data type alone switches the comparison off.
    EXPECT_FALSE(CheckMcpMethod(d));
  }
  CQVMcpSheetData d;
  d.Files.HistSectors = 16;
  d.Files.HistStartDirection = -11.25f;
  ProposeMcpSectors(d);
  EXPECT_EQ(d.Method.NoOfSectors, 16);
  EXPECT_FLOAT_EQ(d.Method.StartDirection, -11.25f);
  d.Files.HistSectors = 12;
  ProposeMcpSectors(d);  // only while not yet chosen
  EXPECT_EQ(d.Method.NoOfSectors, 16);
}

TEST(McpPageChecks, OutputBinsHoursAndName) {
  struct Case {
    float minimum, maximum, width;
    int32_t bins;
  };
  // A part bin at the top counts as a whole one, so 50.5 gives 51, but an excess as small as 0.005
  // is taken as rounding and stays at 50. From 3 to 25 by 2 is 22 / 2 = 11. A width of 0 gives 0
  // bins instead of a division by zero.
  for (const Case& c : {Case{0, 50, 1, 50}, Case{0, 50.5f, 1, 51}, Case{0, 100, 0.5f, 200},
                        Case{3, 25, 2, 11}, Case{0, 50.005f, 1, 50}, Case{0, 1, 0, 0}})
    EXPECT_EQ(CountMcpSpeedBins(c.minimum, c.maximum, c.width), c.bins)
        << c.minimum << " " << c.maximum << " " << c.width;
  CQVMcpOutputValues v;
  EXPECT_EQ(CheckMcpOutput(v).control, kIdcMcpOutputName);
  v.BaseFolder = "/data/Sample";
  v.OutputName = "/data/Sample/WindData/RSMP002.QVR";
  v.HoursChoice = 1;
  v.VelMaximum = 50.5f;
  // The check also writes into its argument: on success the name is relative, NoOfVels holds the
  // bin count and HoursInYear the hours that belong to HoursChoice. McpHoursChoice must lead back
  // from those hours to the same choice.
  EXPECT_FALSE(CheckMcpOutput(v));
  EXPECT_EQ(v.OutputName, ".\\WindData\\RSMP002.QVR");
  EXPECT_EQ(v.NoOfVels, 51);
  EXPECT_EQ(v.HoursInYear, 8766);
  EXPECT_EQ(McpHoursChoice(v.HoursInYear), 1);
  // 100 / 0.5 makes 200 bins, twice the limit. The problem points at the minimum, the first of the
  // speed fields, although the maximum and the interval caused it.
  v.VelMaximum = 100;
  v.VelInterval = 0.5f;
  const CMcpPageProblem p = CheckMcpOutput(v);
  EXPECT_EQ(p.message, "Number of bins must not be greater than 100");
  EXPECT_EQ(p.control, kIdcMcpVelMinimum);
}

TEST(McpPageChecks, GeneratedNamesCountOnFromTheLargest) {
  qvtest::TempDir dir;
  CQVMcpOutputValues v;
  v.NameStem = "ABC";
  v.PrefixLetter = 'R';
  EXPECT_EQ(GenerateNextName(v, dir.Path()), dir / "RABC001.QVR");
  dir.Write("RABC007.QVR", "");
  dir.Write("RABC999.QVR", "");
  // One more than the largest number, not the first free one: 001 to 006 are unused here. The
  // three digits are a minimum width, so 999 is followed by 1000.
  EXPECT_EQ(GenerateNextName(v, dir.Path()), dir / "RABC1000.QVR");
  v.PrefixLetter = '*';
  // A prefix of * stands for no letter. The RABC files do not begin with ABC, so they do not count
  // and the numbering starts again at 001.
  EXPECT_EQ(GenerateNextName(v, dir.Path()), dir / "ABC001.QVR");
}

// A table of rows of speeds and columns of directions.
std::string Table(int32_t rows, int32_t columns) {
  std::string text;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) text += std::to_string(r + c) + " ";
    text += "\r\n";
  }
  return text;
}

TEST(McpPageChecks, HistoricalTableSectorsStartAndLimits) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  struct Case {
    int32_t rows, columns;
    const char* message;
  };
  for (const Case& c : {Case{25, 16, ""}, Case{25, 72, kMcpTooManySectors},
                        Case{120, 12, kMcpTooManySpeeds}, Case{100, 36, ""}}) {
    // A new sheet for each case, so that a refused table can be seen to leave the default of 12
    // sectors and no value carries over from the case before.
    CQVMcpSheetData d;
    d.Files.BaseFolder = dir.Path();
    d.Files.HistFileName = "HIST.TXT";
    dir.Write("HIST.TXT", Table(c.rows, c.columns));
    d.HistTable.Definition.General.NoOfParameters = c.columns;
    // With the first direction at 0 in the middle of its sector, the start lies half a sector
    // lower: -180 / 16 = -11.25 for 16 columns and -5 for 36.
    d.HistTable.Definition.Orientation.DirMinimum = 0.0f;
    d.HistTable.Definition.Orientation.DirLocation = 1;
    const CMcpPageProblem p = CheckHistoricalTable(d);
    EXPECT_EQ(p.message, c.message) << c.rows << " x " << c.columns;
    if (p) {
      EXPECT_EQ(p.control, kIdcMcpHistFile);
      EXPECT_EQ(d.Files.HistSectors, 12);  // left as it was
      continue;
    }
    EXPECT_EQ(d.Files.HistSectors, c.columns);
    EXPECT_FLOAT_EQ(d.Files.HistStartDirection, -180.0f / static_cast<float>(c.columns));
  }
  // Rows as directions: 40 rows are 40 sectors.
  CQVMcpSheetData d;
  d.Files.BaseFolder = dir.Path();
  d.Files.HistFileName = "HIST.TXT";
  dir.Write("HIST.TXT", Table(40, 20));
  d.HistTable.Definition.General.NoOfParameters = 20;
  d.HistTable.Definition.Orientation.DirAlongCols = 1;
  EXPECT_EQ(CheckHistoricalTable(d).message, kMcpTooManySectors);
  // The page checks hand their problem back to the caller and put up no message box themselves,
  // even for a refused table.
  EXPECT_TRUE(messages->Texts().empty());
  d.Files.HistFileName = "NONE.TXT";
  EXPECT_EQ(CheckHistoricalTable(d).message, "Error occurred checking file:\n\n" + (dir / "NONE.TXT"));
}

std::string SaveRose(const qvtest::TempDir& dir, const std::string& name, int32_t type,
                     int32_t sectors, int32_t speeds) {
  CQVRoseData rose(nullptr);
  // A table rose is layout 3; a Weibull rose has its own layout.
  EXPECT_TRUE(rose.CreateFromParameters(type == 3 ? 3 : 2, type, 8766, sectors, 0.1f, 1, 0.14f, 7, 8, 2, speeds));
  // Values from 0 to 6 that change from cell to cell, so a table read back transposed or shifted
  // by a row would not compare equal.
  for (size_t i = 0; i < rose.m_table.size(); ++i) rose.m_table[i] = static_cast<float>(i % 7);
  const std::string path = dir / name;
  EXPECT_TRUE(rose.OnSaveDocument(path));
  return path;
}

TEST(McpPageChecks, HistoricalRoseBecomesATableDefinition) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  struct Case {
    int32_t type, sectors, speeds;
    const char* message;
  };
  for (const Case& c :
       {Case{2, 12, 25, "The Quorvane rose file must be a full frequency table\n"
                        "and not simply defined by sector Weibull parameters."},
        Case{3, 12, 101, kMcpTooManySpeeds}, Case{3, 37, 25, kMcpTooManySectors}}) {
    CQVMcpSheetData d;
    d.Files.BaseFolder = dir.Path();
    d.Files.HistFileName = "RHIST.QVR";
    SaveRose(dir, d.Files.HistFileName, c.type, c.sectors, c.speeds);
    // Starts as the opposite of the expected result, so the check has to set it itself. The
    // accepted rose further down starts from false for the same reason.
    bool ok = true;
    EXPECT_EQ(CheckHistoricalRose(d, nullptr, &ok).message, c.message);
    EXPECT_FALSE(ok);
  }

  CQVMcpSheetData d;
  d.Files.BaseFolder = dir.Path();
  d.Files.HistFileName = "RHIST.QVR";
  SaveRose(dir, d.Files.HistFileName, 3, 12, 25);
  messages->Clear();
  bool ok = false;
  EXPECT_FALSE(CheckHistoricalRose(d, nullptr, &ok));
  ASSERT_TRUE(ok);
  // The rose writer puts 33 lines before its table: no question.
  EXPECT_TRUE(messages->Texts().empty());
  const CTableDefinition& t = d.HistTable.Definition;
  EXPECT_EQ(t.General.NoOfHeaders, 33);
  EXPECT_EQ(d.Files.HistSectors, 12);
  EXPECT_FLOAT_EQ(d.Files.HistStartDirection, -15.0f);
  EXPECT_EQ(t.General.NoOfParameters, 12);
  EXPECT_EQ(t.General.MaximumRecords, 25);
  EXPECT_FLOAT_EQ(t.Orientation.DirBinWidth, 30.0f);
  EXPECT_FLOAT_EQ(t.Orientation.VelBinWidth, 1.0f);
  EXPECT_FLOAT_EQ(t.Orientation.VelMinimum, 0.5f);
  EXPECT_EQ(t.Orientation.VelLocation, 1);
  // The definition reads the rose's own table back.
  CQVRoseData rose(nullptr);
  ASSERT_TRUE(rose.OnOpenDocument(dir / "RHIST.QVR"));
  CQVMcpTableData table(&t);
  ASSERT_TRUE(table.Open(dir / "RHIST.QVR", 0));
  ASSERT_EQ(table.m_nSamples, 25);
  double sum = 0;
  // The two classes index the other way round: the table takes speed bin then sector, the rose
  // sector then speed bin.
  for (int32_t b = 0; b < 25; ++b)
    for (int32_t s = 0; s < 12; ++s) {
      EXPECT_FLOAT_EQ(table.Value(b, s), rose.TableValue(s, b)) << b << " " << s;
      sum += rose.TableValue(s, b);
    }
  // Calms are the hours of the year that the table does not account for: the 8766 given in
  // SaveRose less the sum of all 300 cells.
  EXPECT_NEAR(t.Units.NoOfCalms, 8766 - sum, 1e-2);

  // A series is taken with the warning only.
  d.Files.DataType = 1;
  // Neither name exists in the folder. The page check still passes, so for these two it asks only
  // that a name is given.
  d.Files.SiteFileName = "S";
  d.Files.MetFileName = "M";
  messages->Clear();
  EXPECT_FALSE(CheckMcpFilesPage(d, dir.Path(), nullptr, &ok));
  EXPECT_TRUE(ok);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], kMcpHistorySeriesWarning);
}

}  // namespace
