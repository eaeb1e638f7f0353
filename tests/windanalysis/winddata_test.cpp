// The wind analysis run file: release 5 written and read back byte for byte, sections in
// any order, the refused files, release 3 read and written as 5, the designer's copy of the
// release-3 layout read the same way, and the embedded definitions.
#include "windanalysis/winddata.h"

#include "datadocs/settings/graphtitles.h"
#include "designer/rundata/qvmastfile.h"
#include "platform/messagebox.h"
#include "tests/designer/rundata/rundatafixture.h"
#include "tests/support/tempdir.h"
#include "windanalysis/mcpsheetdata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a run whose values mostly differ from the defaults, such as 8 sectors against -1 and Z0
// 0.03 against 0.04, so that a field lost on the way to the file and back shows up. The site
// series is free format and the met series fixed format, which puts both layouts in each file.
// Both historical definitions are filled whatever dataType is, though a file carries only the
// chosen one.
CQVMcpSheetData SampleRun(int32_t dataType) {
  CQVMcpSheetData d;
  d.Files.SiteFileName = ".\\WindData\\SMPMAST.TXT";
  d.Files.MetFileName = ".\\WindData\\SMPMET01.TXT";
  d.Files.HistFileName = ".\\WindData\\SMPHIST.TXT";
  d.Files.DataType = dataType;
  d.Method = {0, 30.0f, 8, 21010, 0};
  CQVMcpOutputValues& o = d.Output;
  o.OutputName = ".\\WindData\\RSMP002.QVR";
  o.Title = "Long term at 80 m";
  o.Exponent = 0.2f;
  o.Profile = 1;
  o.Turbulence = 12.5f;
  o.Z0 = 0.03f;
  o.VelMinimum = 1.0f;
  o.VelMaximum = 30.0f;
  o.VelInterval = 0.5f;
  o.TurbCensor = 4.5f;
  o.HoursInYear = 8766;
  // Agrees with the speeds above: (30 - 1) / 0.5 = 58 bins.
  o.NoOfVels = 58;
  CTimeSeriesDefinition& s = d.Site.Definition;
  s.Info = {0, 1, 1, 2, 9, 0, 60.0f};
  s.DateFree.DateSpec = 2;
  s.DateFree.DatePos = {1, 0, 0, 0};
  s.DateFree.DateDefn = "YYYY/MM/DD";
  s.DateFree.TimeSpec = 2;
  s.DateFree.TimePos = {2, 0, 0, 0};
  s.DateFree.TimeDefn = "HHMM";
  s.Params[kTSVel1] = {3, 0, 0.0f, 60.0f, 1.0f, 0.0f};
  s.Params[kTSDir] = {7, 0, 0.0f, 360.0f, 1.0f, 0.0f};
  s.Other.VelHeight1 = 80.0f;
  s.Other.UnitsVel = 0;
  CTimeSeriesDefinition& m = d.Met.Definition;
  m.Info = {1, 0, 0, 1, 13, 0, 60.0f};
  // In the fixed layout a field has a first and a last column, split over P1 and P2: year in 1 to
  // 4, month in 6 to 7, day in 9 to 10 and hour in 12 to 13. Speed and direction follow in 15 to
  // 19 and 21 to 23.
  m.DateFixed.DateP1 = {1, 6, 9};
  m.DateFixed.DateP2 = {4, 7, 10};
  m.DateFixed.TimeP1 = {12, 0, 0};
  m.DateFixed.TimeP2 = {13, 0, 0};
  m.Params[kTSVel1] = {15, 19, 0.0f, 50.0f, 0.5144f, 0.0f};
  m.Params[kTSDir] = {21, 23, 0.0f, 360.0f, 1.0f, 0.0f};
  m.Other.UnitsVel = 1;
  // Starts as a copy of the site's definition and then changes two fields. UnitsVel is 0 for the
  // site, 1 for the met and 2 for this series, so blocks read into the wrong definition do not
  // compare equal.
  d.HistSeries.Definition = s;
  d.HistSeries.Definition.Info.NoofRecords = 1;
  d.HistSeries.Definition.Other.UnitsVel = 2;
  CTableDefinition& t = d.HistTable.Definition;
  t.General = {0, 2, 1, 0, 1, 16, 26};
  t.Format = {1, 1, 2, 1, 1.0f, 0.0f};
  // The width fits the table's sixteen columns: 16 * 22.5 = 360.
  t.Orientation = {0, 1, 22.5f, 0.0f, 1, 1.0f, 0.0f};
  t.Units = {1, 0, 12.5f};
  return d;
}

// Compares chosen fields from each group. EXPECT is used throughout so that one run lists all
// differences, and the index names the parameter.
void ExpectSameDefinition(const CTimeSeriesDefinition& a, const CTimeSeriesDefinition& b) {
  EXPECT_EQ(a.Info.FixedFormat, b.Info.FixedFormat);
  EXPECT_EQ(a.Info.NoofRecords, b.Info.NoofRecords);
  EXPECT_EQ(a.Info.NoOfParameters, b.Info.NoOfParameters);
  EXPECT_EQ(a.DateFree.DateDefn, b.DateFree.DateDefn);
  EXPECT_EQ(a.DateFixed.TimeP2, b.DateFixed.TimeP2);
  for (size_t i = 0; i < kTSParameters; ++i) {
    EXPECT_EQ(a.Params[i].Position, b.Params[i].Position) << i;
    EXPECT_FLOAT_EQ(a.Params[i].Scale, b.Params[i].Scale) << i;
  }
  EXPECT_EQ(a.Other.UnitsVel, b.Other.UnitsVel);
  EXPECT_FLOAT_EQ(a.Other.VelHeight1, b.Other.VelHeight1);
}

// The file names, method and output values are compared field by field; floats allow for rounding,
// since they pass through decimal text.
void ExpectSameRun(const CQVMcpSheetData& a, const CQVMcpSheetData& b) {
  EXPECT_EQ(a.Files.SiteFileName, b.Files.SiteFileName);
  EXPECT_EQ(a.Files.MetFileName, b.Files.MetFileName);
  EXPECT_EQ(a.Files.HistFileName, b.Files.HistFileName);
  EXPECT_EQ(a.Files.DataType, b.Files.DataType);
  EXPECT_EQ(a.Method.Method, b.Method.Method);
  EXPECT_FLOAT_EQ(a.Method.StartDirection, b.Method.StartDirection);
  EXPECT_EQ(a.Method.NoOfSectors, b.Method.NoOfSectors);
  EXPECT_EQ(a.Method.Model, b.Method.Model);
  EXPECT_EQ(a.Method.VeerCorrection, b.Method.VeerCorrection);
  const CQVMcpOutputValues &o = a.Output, &p = b.Output;
  EXPECT_EQ(o.OutputName, p.OutputName);
  EXPECT_EQ(o.Title, p.Title);
  EXPECT_FLOAT_EQ(o.Exponent, p.Exponent);
  EXPECT_EQ(o.Profile, p.Profile);
  EXPECT_FLOAT_EQ(o.Turbulence, p.Turbulence);
  EXPECT_FLOAT_EQ(o.Z0, p.Z0);
  EXPECT_FLOAT_EQ(o.VelMinimum, p.VelMinimum);
  EXPECT_FLOAT_EQ(o.VelMaximum, p.VelMaximum);
  EXPECT_FLOAT_EQ(o.VelInterval, p.VelInterval);
  EXPECT_FLOAT_EQ(o.TurbCensor, p.TurbCensor);
  EXPECT_EQ(o.HoursInYear, p.HoursInYear);
  EXPECT_EQ(o.NoOfVels, p.NoOfVels);
  ExpectSameDefinition(a.Site.Definition, b.Site.Definition);
  ExpectSameDefinition(a.Met.Definition, b.Met.Definition);
  // The file holds only the historical definition that DataType selects, so the other one cannot
  // be expected back.
  if (a.Files.DataType == 1) {
    ExpectSameDefinition(a.HistSeries.Definition, b.HistSeries.Definition);
  } else {
    const CTableDefinition &t = a.HistTable.Definition, &u = b.HistTable.Definition;
    EXPECT_EQ(t.General.NoOfParameters, u.General.NoOfParameters);
    EXPECT_EQ(t.General.MaximumRecords, u.General.MaximumRecords);
    EXPECT_FLOAT_EQ(t.Orientation.DirBinWidth, u.Orientation.DirBinWidth);
    EXPECT_EQ(t.Orientation.DirLocation, u.Orientation.DirLocation);
    EXPECT_FLOAT_EQ(t.Units.NoOfCalms, u.Units.NoOfCalms);
    EXPECT_EQ(t.Units.UnitsData, u.Units.UnitsData);
  }
}

// Save and Open each work through a CWindData of their own, so the file is all that passes from
// one to the other. The object writes from and reads into the run bound to it, and that run must
// outlive it.
class WindRunFile : public ::testing::Test {
 protected:
  // Returns the file's bytes for comparison. Format 5 is the usual output; 3 asks for the older
  // layout.
  std::string Save(CQVMcpSheetData& d, const std::string& name, int32_t format = 5) {
    CWindData w(nullptr);
    w.Bind(&d);
    w.SetProjectName("SMP");
    w.m_nOutputFormat = format;
    EXPECT_TRUE(w.OnSaveDocument(dir / name, true));
    return qvtest::ReadAll(dir / name);
  }
  bool Open(CQVMcpSheetData& d, const std::string& name, QVGraphTitles* titles = nullptr) {
    CWindData w(nullptr);
    w.Bind(&d);
    // The titles have to be attached before the file is opened; with null, a titles section in the
    // file is skipped.
    w.AttachGraphTitles(titles);
    const bool ok = w.OnOpenDocument(dir / name);
    // Both values are copied to the fixture because the document is gone when this function
    // returns.
    older = w.m_bOlderGeneration;
    project = w.GetProjectName();
    return ok;
  }
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  // Holds the time still, so that two files saved one after the other can be compared byte for
  // byte.
  rdtest::ScopedFixedClock clock;
  bool older = false;
  std::string project;
};

TEST_F(WindRunFile, ReleaseFiveRoundTripsByteForByte) {
  for (int32_t type : {0, 1, 2}) {
    CQVMcpSheetData d = SampleRun(type);
    const std::string a = Save(d, "A.QVW");
    // rfind with position 0 can match only at the very start, so this tests the first line without
    // searching the whole file.
    EXPECT_EQ(a.rfind("[WINDANALYSIS]           Release=5.0 Format=5.0\r\n", 0), 0u);
    // The search begins at the historical section, so a series block written ahead of it cannot be
    // mistaken for the historical one.
    const std::string hist = a.substr(a.find("[HISTDATA]"));
    // For kind 1 the block must be there, so both sides are false; for kinds 0 and 2 it must be
    // missing, so both are true. The table block on the next line is the reverse.
    EXPECT_EQ(hist.find("[TIMESERIESWIND]") == std::string::npos, type != 1) << type;
    EXPECT_EQ(hist.find("[TABLEWINDFREQDIST]") == std::string::npos, type == 1) << type;
    EXPECT_NE(a.find("[ENDOUTPUT]\r\n[ENDWINDANALYSIS]\r\n"), std::string::npos);
    CQVMcpSheetData back;
    ASSERT_TRUE(Open(back, "A.QVW")) << type;
    EXPECT_FALSE(older);
    EXPECT_EQ(project, "SMP");
    ExpectSameRun(d, back);
    // Writing the run that was read must give the same bytes, which also covers the fields that
    // ExpectSameRun does not look at.
    EXPECT_EQ(Save(back, "B.QVW"), a) << type;
  }
  // Three kinds, each with a save, a load and another save, build nine documents with one message
  // each.
  EXPECT_EQ(msgs->Texts().size(), 9u);  // the constructors' project messages only
}

TEST_F(WindRunFile, SectionsInAnyOrderForeignSectionsAndNoEndLine) {
  CQVMcpSheetData d = SampleRun(0);
  std::string a = Save(d, "A.QVW");
  // The method section is taken as the text between these two headings, which relies on the writer
  // putting them next to each other.
  const size_t method = a.find("[METHOD]"), output = a.find("[OUTPUT]");
  const std::string methodSection = a.substr(method, output - method);
  a.erase(method, output - method);
  a.insert(a.find("[SITEDATA]"), methodSection + "[FOREIGN]\r\nKey=1\r\n[ENDFOREIGN]\r\n");
  // The heading is searched for again, because the erase and insert above have made the earlier
  // offset useless.
  a.insert(a.find("[OUTPUT]"), "[GRAPHTITLES]\r\nMain=  x\r\n[ENDGRAPHTITLES]\r\n");
  // With a position alone, erase removes everything from there on, so the file stops without its
  // end line.
  a.erase(a.find("[ENDWINDANALYSIS]"));
  dir.Write("B.QVW", a);
  CQVMcpSheetData back;
  ASSERT_TRUE(Open(back, "B.QVW"));
  ExpectSameRun(d, back);
}

// A titles object is needed on both sides: attached when saving it puts the section in the file,
// and attached when opening it receives it.
TEST_F(WindRunFile, GraphTitlesTravelWhenAttached) {
  CQVMcpSheetData d = SampleRun(1);
  QVGraphTitles titles;
  titles.Main = "Site against met";
  titles.MainCustom = 1;
  titles.Sub2Show = 1;
  {
    // Save attaches no titles, so the document is set up by hand here. The block ends its life
    // before the file is read.
    CWindData w(nullptr);
    w.Bind(&d);
    w.AttachGraphTitles(&titles);
    ASSERT_TRUE(w.OnSaveDocument(dir / "A.QVW", true));
  }
  const std::string a = qvtest::ReadAll(dir / "A.QVW");
  EXPECT_NE(a.find("[ENDOUTPUT]\r\n[GRAPHTITLES]\r\n"), std::string::npos);
  QVGraphTitles back;
  CQVMcpSheetData run;
  ASSERT_TRUE(Open(run, "A.QVW", &back));
  EXPECT_EQ(back.Main, "Site against met");
  EXPECT_EQ(back.MainCustom, 1);
  EXPECT_EQ(back.Sub2Show, 1);
  CQVMcpSheetData without;
  ASSERT_TRUE(Open(without, "A.QVW"));  // the section is skipped
  ExpectSameRun(d, without);
}

TEST_F(WindRunFile, AResetRunWritesTheDefaults) {
  CQVMcpSheetData d = SampleRun(0);
  CWindData w(nullptr);
  w.Bind(&d);
  // Starting from the sample run, each default in the file must have been put there by ResetData
  // through the bound run.
  w.ResetData();
  ASSERT_TRUE(w.OnSaveDocument(dir / "A.QVW", true));
  const std::string a = qvtest::ReadAll(dir / "A.QVW");
  using rdtest::K;
  const std::string method = "[METHOD]\r\n" + K("Method", "1") + K("VeerCorrection", "1") +
                             K("Model", "1515") + K("NoOfSectors", "-1") +
                             K("StartDirection", "-15.00") + "[ENDMETHOD]\r\n";
  // The expected text fixes the order of the keys and the number of decimals as well as the
  // values. The bin count agrees with the speeds: (50 - 0) / 1 = 50.
  const std::string output =
      "[OUTPUT]\r\n" + K("OutputName", "") + K("Title", "") + K("Turbulence", "10.00") +
      K("TurbCensor", "5.000") + K("Profile", "2") + K("Exponent", "0.1430") +
      K("Z0", "0.0400") + K("HoursInYear", "8760") + K("NoOfVels", "50") +
      K("VelMinimum", "0.000") + K("VelMaximum", "50.000") + K("VelInterval", "1.000") +
      "[ENDOUTPUT]\r\n";
  // Both sections are looked for as one piece, so nothing may stand between them or before the end
  // line; the whole file is printed on failure.
  EXPECT_NE(a.find(method + output + "[ENDWINDANALYSIS]\r\n"), std::string::npos) << a;
  EXPECT_NE(a.find("[HISTDATA]\r\n" + K("HistFileName", "") + K("DataType", "0")),
            std::string::npos);
}

TEST_F(WindRunFile, RefusedFilesResetThePagesAndTheDefinitions) {
  CQVMcpSheetData d = SampleRun(1);
  const std::string good = Save(d, "A.QVW");
  // Gives a copy of the good file without the line that starts at the key. The length runs up to
  // the line break plus 2, which takes the break along.
  auto without = [&](const std::string& key) {
    std::string t = good;
    const size_t at = t.find(key);
    t.erase(at, t.find("\r\n", at) + 2 - at);
    return t;
  };
  std::string cut = good;
  const size_t params = cut.find("[PARAMETERS]");
  // The 14 steps over the heading, 12 characters, and its line break, 2; the cut then begins after
  // the first parameter line.
  const size_t cutAt = cut.find("\r\n", cut.find("Param", params + 14)) + 2;
  // Everything up to the end of the site section goes, and with it the end line of the parameters
  // block.
  cut.erase(cutAt, cut.find("[ENDSITEDATA]") - cutAt);
  std::string later = good;
  // Ten characters are replaced by ten, so only the format number changes. Even a step from 5.0 to
  // 5.1 counts as a later release.
  later.replace(later.find("Format=5.0"), 10, "Format=5.1");
  std::string sixth = good;
  sixth.replace(sixth.find("Format=5.0"), 10, "Format=6.0");
  struct Case {
    std::string text;
    const char* message;
  };
  // The message quotes the line found where another was due: TurbCensor stands just before Profile
  // in the file, so without it Profile is the line reported.
  for (const Case& c : {Case{without("TurbCensor"), "Failure has been caused by line:\nProfile"},
                        // The parameters reader passes over other keys, so the block fails
                        // where its own end line should be, inside the met section.
                        Case{cut, "Failure has been caused by line:\nNoOfHeaders"},
                        Case{later, "has a file format from a later release"},
                        Case{sixth, "has a file format from a later release"}}) {
    dir.Write("B.QVW", c.text);
    // The run is filled before the load, so the checks below can tell a reset from data that was
    // never touched: NoOfSectors must go from 8 to -1.
    CQVMcpSheetData back = SampleRun(0);
    msgs->Clear();
    EXPECT_FALSE(Open(back, "B.QVW"));
    ASSERT_FALSE(msgs->Texts().empty());
    // The last text is examined, because building the document has already left a message of its
    // own.
    EXPECT_NE(msgs->Texts().back().find(c.message), std::string::npos) << msgs->Texts().back();
    // Only the two damaged files have messages beginning with F; those from a later release are
    // refused with another text.
    if (c.message[0] == 'F') {
      EXPECT_NE(msgs->Texts().back().find("is not a wind analysis file or it has been corrupted."),
                std::string::npos);
    }
    // Nothing of the damaged file is left to read data with.
    EXPECT_EQ(back.Method.NoOfSectors, -1);
    EXPECT_TRUE(back.Output.OutputName.empty());
    EXPECT_EQ(back.Site.Definition.Info.NoofRecords, 1);
    // The sample's met series is fixed format, so 0 here shows that its definition was reset too.
    EXPECT_EQ(back.Met.Definition.Info.FixedFormat, 0);
    EXPECT_EQ(back.HistTable.Definition.General.NoOfParameters, 1);
  }
}

TEST_F(WindRunFile, ReleaseThreeIsReadAndWrittenAsFive) {
  for (int32_t type : {0, 1}) {
    CQVMcpSheetData d = SampleRun(type);
    const std::string three = Save(d, "A.QVW", 3);
    // The older layout is marked by the format number, 3.1; the release number stays at 5.0.
    ASSERT_EQ(three.rfind("[WINDANALYSIS]           Release=5.0 Format=3.1\r\n", 0), 0u);
    // The first end line in the file is the header's, so no section ahead of it is closed by one.
    EXPECT_EQ(three.find("[END"), three.find("[ENDHEADER]"));  // open sections only
    CQVMcpSheetData back;
    ASSERT_TRUE(Open(back, "A.QVW"));
    EXPECT_TRUE(older);
    ExpectSameRun(d, back);
    // Save uses format 5 unless told otherwise, so a run read from an old file is written in the
    // new layout.
    EXPECT_EQ(Save(back, "B.QVW").rfind("[WINDANALYSIS]           Release=5.0 Format=5.0\r\n", 0),
              0u);

    // Older files lack the turbulence censor; format 4 is read as 3.
    std::string old = three;
    // In release 5 the same missing line makes the file refused; in the older layouts it is
    // accepted.
    const size_t at = old.find("TurbCensor");
    old.erase(at, old.find("\r\n", at) + 2 - at);
    old.replace(old.find("Format=3.1"), 10, "Format=4.0");
    dir.Write("C.QVW", old);
    CQVMcpSheetData four;
    ASSERT_TRUE(Open(four, "C.QVW"));
    EXPECT_TRUE(older);
    // The absent value becomes 0, neither the sample's 4.5 nor the reset default of 5. The
    // interval, checked next, shows that the other output values still go to their own fields.
    EXPECT_FLOAT_EQ(four.Output.TurbCensor, 0.0f);
    EXPECT_FLOAT_EQ(four.Output.VelInterval, 0.5f);
  }
}

// Two separate readers must agree on one layout: the designer's class loads a file the run wrote,
// saves it, and the result is read back as a run.
TEST_F(WindRunFile, TheDesignersCopyReadsTheSameBlocks) {
  for (int32_t type : {0, 1, 2}) {
    CQVMcpSheetData d = SampleRun(type);
    const std::string three = Save(d, "A.QVW", 3);
    CQvMastFile mast(nullptr);
    ASSERT_TRUE(mast.OnOpenDocument(dir / "A.QVW")) << type;
    // The definitions are kept as lines of text, and their number depends on the layout: the
    // site's is free format and the met's fixed.
    EXPECT_EQ(mast.m_siteDefinition.size(), CQvMastFile::kSeriesLinesFree);
    EXPECT_EQ(mast.m_metDefinition.size(), CQvMastFile::kSeriesLinesFixed);
    EXPECT_EQ(mast.HistFileName, d.Files.HistFileName);
    EXPECT_EQ(mast.NoOfSectors, 8);
    ASSERT_TRUE(mast.OnSaveDocument(dir / "B.QVW", true));
    const std::string written = qvtest::ReadAll(dir / "B.QVW");
    // The comparison starts at [GENERAL], so the text ahead of it may differ while everything
    // after it must match exactly.
    EXPECT_EQ(written.substr(written.find("[GENERAL]")), three.substr(three.find("[GENERAL]")));
    CQVMcpSheetData back;
    ASSERT_TRUE(Open(back, "B.QVW")) << type;
    ExpectSameRun(d, back);
  }
}

}  // namespace
