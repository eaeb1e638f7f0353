/*
 * Runs the yield page checks as plain functions, without a window: each gets what the user entered
 * and hands back a problem, made of a message and the number of a control or rose, or an empty
 * one. Most tests walk a table of entries with the exact message expected, using small files in a
 * temporary folder of their own. The last test needs more: it writes the sample project, makes
 * that the current folder and reads turbine types through the open project.
 */
#include "optimisation/yieldpages/qvyieldpagechecks.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "platform/paths.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The check appends folder and entered name joined, so the user sees the whole path that is too
// long and not only what was typed.
const char kTooLong[] = "The full file path must be less than 260 characters long:\n\n";

// With a count of 0 the layout has no ANEMOMETERS list at all, rather than an empty one. The
// turbines get positions but no turbine file, which the Bare.QVL case further down relies on. A
// failed save ends only this helper, not the test that called it.
void WriteLayout(const std::string& path, int anemometers) {
  CQVLayout layout(nullptr);
  CLayout* t = layout.AddLayout("TURBINES");
  t->AddLocation(100, 100);
  t->AddLocation(400, 100);
  if (anemometers) {
    CLayout* a = layout.AddLayout("ANEMOMETERS");
    for (int i = 0; i < anemometers; ++i) a->AddLocation(200 + 100 * i, 300);
  }
  ASSERT_TRUE(layout.OnSaveDocument(path));
}

// The rows go through the wind flow file, the layout and the turbine file, and each has one thing
// wrong at most. The control is the entry at fault: 3715 for the flow file, 3711 for the layout,
// 3717 for the turbine file.
TEST(YieldPageChecks, DataFilesPageEntriesInOrder) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  WriteLayout(dir / "Two.QVL", 2);
  WriteLayout(dir / "None.QVL", 0);
  dir.Write("Garbage.QVL", "not a layout\r\n");
  // One letter is enough for the flow and turbine files, since the last row passes with them: this
  // check looks for them but does not judge what they hold. The layout, by contrast, is really
  // read, as the Garbage.QVL row shows.
  dir.Write("Run.QVF", "x");
  dir.Write("T.WTD", "x");
  // The name alone has 260 characters, so the full path is over the limit in whatever folder the
  // test runs. No such file exists either, so the expected message also shows that length is
  // tested before existence. As a turbine file it is refused even with the use flag at 0, where a
  // missing file is let through.
  const std::string longName(260, 'a');
  struct Case {
    // In order: flow file, layout file, turbine file, use the turbine file, run without a flow
    // file.
    CQvYieldFileValues v;
    int defaultSet;
    std::string message;
    int control;
  } cases[] = {
      {{"", "Two.QVL", "", 0, 0}, 0, "Specify a wind flow file or check the box", 3715},
      {{longName, "Two.QVL", "", 0, 0}, 0, kTooLong + dir / longName, 3715},
      {{"Gone.QVF", "Two.QVL", "", 0, 0}, 0, "Could not find wind flow file\n\nGone.QVF", 3715},
      {{"", "", "", 0, 1}, 0, "A layout file must be specified", 3711},
      {{"", "", "", 0, 1}, 1, "", 0},  // a default set needs no layout
      {{"Run.QVF", "", "", 0, 0}, 1, "", 0},
      {{"", longName, "", 0, 1}, 0, kTooLong + dir / longName, 3711},
      {{"", "Gone.QVL", "", 0, 1}, 0, "Could not find layout file\n\nGone.QVL", 3711},
      {{"", "Garbage.QVL", "", 0, 1}, 0, "Error reading layout file\n\nGarbage.QVL", 3711},
      {{"", "None.QVL", "", 0, 1}, 0,
       "There are no anemometer locations specified in the layout."
       "\n\nSelect a new layout file or edit the layout.",
       3711},
      {{"", "Two.QVL", "", 1, 1}, 0, "Specify a wind turbine file or un-check the box", 3717},
      {{"", "Two.QVL", longName, 0, 1}, 0, kTooLong + dir / longName, 3717},
      {{"", "Two.QVL", "Gone.WTD", 1, 1}, 0, "Could not find turbine file\n\nGone.WTD", 3717},
      {{"", "Two.QVL", "Gone.WTD", 0, 1}, 0, "", 0},  // not used: not looked for
      {{"Run.QVF", "Two.QVL", "T.WTD", 1, 0}, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Starts at -1 so that a count which was not filled in can be told from a layout with 0
    // anemometers.
    int32_t anemometers = -1;
    const CQvYieldPageProblem p =
        CheckYieldFileEntries(nullptr, dir.Path(), c.v, c.defaultSet, &anemometers);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control);
    // The count is handed back even when the turbine file is refused afterwards. Rows stopped at
    // the flow file (3715) and default sets are left out, as nothing is promised about the count
    // there.
    if (c.v.LayoutFile == "Two.QVL" && !c.defaultSet && p.control != 3715) {
      EXPECT_EQ(anemometers, 2);
    }
    // This layout is refused, yet the count must have been set to 0.
    if (c.v.LayoutFile == "None.QVL") {
      EXPECT_EQ(anemometers, 0);
    }
  }
}

TEST(YieldPageChecks, RoseEntryReadBack) {
  qvtest::TempDir dir;
  dir.Write("R.QVR", "x");
  // A result without a problem converts to false. An empty name is accepted only while the rose is
  // not in use.
  EXPECT_FALSE(CheckRoseEntry(dir.Path(), 1, "R.QVR", false));
  EXPECT_FALSE(CheckRoseEntry(dir.Path(), 0, "", false));
  EXPECT_EQ(CheckRoseEntry(dir.Path(), 1, "", false).message,
            "A wind rose file must be specified or use switched off");
  EXPECT_EQ(CheckRoseEntry(dir.Path(), 1, "", true).message,
            "A stepping file must be specified or use switched off");
  // The use flag is 0 here and the file is still looked for: switching a rose off excuses an empty
  // name, not a wrong one.
  const CQvYieldPageProblem gone = CheckRoseEntry(dir.Path(), 0, "G.QVS", true);
  EXPECT_EQ(gone.message, "Could not find stepping file\n\nG.QVS");
  EXPECT_EQ(gone.control, 3968);
  EXPECT_EQ(CheckRoseEntry(dir.Path(), 1, "G.QVR", false).message,
            "Could not find wind rose file\n\nG.QVR");
}

TEST(YieldPageChecks, RoseSelectionConfidences) {
  const std::string low =
      "A location to be used has a confidence level < 5%.\n\n"
      "Select Yes to continue if this is intended.";
  // In a rose the first number is Use and the fourth the confidence; the expected rose counts from
  // 0, and -1 means the problem belongs to no single rose. A confidence of 3 brings the question:
  // No refuses with the question's own text, Yes passes because the total of 3 is at least 1. At
  // 0.5, Yes gets past the question, but the total is then refused.
  struct Case {
    std::vector<CQvYieldRose> roses;
    bool stepping, yes;
    std::string message;
    int rose;
  } cases[] = {
      {{{1, 0, 0, 60, "a"}, {1, 0, 0, 40, "b"}}, false, false, "", -1},
      {{{1, 0, 0, 60, "a"}, {1, 0, 0, 40, ""}}, false, false,
       "A location to be used does not have a file name.", 1},
      {{{0, 0, 0, 0, ""}, {1, 0, 0, 0, "b"}}, false, false,
       "A location to be used has a confidence level of 0.\n\n", 1},
      {{{1, 0, 0, 3, "a"}}, false, false, low, 0},
      {{{1, 0, 0, 3, "a"}}, false, true, "", -1},
      {{{1, 0, 0, 0.5f, "a"}}, false, true,
       "Total confidence level is < 1%. Please edit confidence levels.", -1},
      {{{0, 0, 0, 50, "a"}, {0, 0, 0, 50, "b"}}, false, false,
       "None of the locations has been selected for use.", -1},
      {{}, false, false, "None of the locations has been selected for use.", -1},
      {{{1, 0, 0, 100, "a"}, {1, 0, 0, 100, "b"}}, true, false,
       "Only one anemometer location can be used for a stepping run.", -1},
      {{{1, 0, 0, 100, "a"}, {0, 0, 0, 100, "b"}}, true, false, "", -1},
  };
  // Not const, because the check writes to the roses it is given.
  for (Case& c : cases) {
    SCOPED_TRACE(c.message);
    int asked = 0;
    // The callback stands in for the message box: it checks the question, counts it and gives the
    // row's answer.
    const CQvYieldRoseProblem p =
        CheckRoseSelection(&c.roses, c.stepping, [&](const std::string& q) {
          EXPECT_EQ(q, low);
          ++asked;
          return c.yes;
        });
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.rose, c.rose);
    // Confidences of unused roses are set to 0 even when the selection is refused: the two unused
    // roses at 50 both end at 0. Otherwise they could still count towards a total.
    for (const CQvYieldRose& r : c.roses)
      if (!r.Use) {
        EXPECT_EQ(r.Confidence, 0.0f);
      }
    EXPECT_LE(asked, 1);
  }
}

TEST(YieldPageChecks, OptionsPageLimits) {
  // The row with 0.01f guards the lower limit itself. As a float 0.01 is slightly below the double
  // 0.01, so a limit compared in double precision would refuse the very value the message allows.
  struct Case {
    void (*change)(CQvYieldOptValues&);
    std::string message;
    int control;
  } cases[] = {
      {[](CQvYieldOptValues&) {}, "", 0},
      {[](CQvYieldOptValues& v) { v.BinWidth = 0.005f; },
       "Please enter a number between 0.01 and 100.", 3736},
      {[](CQvYieldOptValues& v) { v.BinWidth = 0.01f; }, "", 0},
      {[](CQvYieldOptValues& v) { v.NoOfTurbSectors = 13; },
       "Please enter an integer between 1 and 12.", 3737},
      {[](CQvYieldOptValues& v) { v.NoOfTurbSectors = 0; },
       "Please enter an integer between 1 and 12.", 3737},
      {[](CQvYieldOptValues& v) { v.StepsPerSector = 361; },
       "Please enter an integer between 1 and 360.", 3729},
      {[](CQvYieldOptValues& v) { v.Altitude = -1.0f; },
       "Please enter a number between 0 and 30000.", 3730},
      {[](CQvYieldOptValues& v) { v.Temperature = 101.0f; },
       "Please enter a number between -100 and 100.", 3731},
      {[](CQvYieldOptValues& v) { v.LastWindSpeed = 0.5f; },
       "Please enter a number between 1 and 100.", 3735},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Every row starts from the default values and changes one at most, so a message can only come
    // from that change. The first row changes nothing and shows that the defaults pass.
    CQvYieldOptValues v;
    c.change(v);
    const CQvYieldPageProblem p = CheckYieldOptions(v);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control);
  }
}

TEST(YieldPageChecks, ProjectFolderResolved) {
  namespace fs = std::filesystem;
  qvtest::TempDir dir;
  const std::string project = dir / "Project";
  // WindData is one level below the project and Deep two, which is one too many. The files named
  // below are not created, so the answer must not depend on their existing.
  fs::create_directories(project + "/WindData/Deep");
  fs::create_directories(dir / "Elsewhere");
  // The link's own path lies outside the project; only its target is inside.
  fs::create_directory_symlink(project + "/WindData", dir / "Link");
  EXPECT_TRUE(IsInOrDirectlyBelowProject(project, project + "/Layout.QVL"));
  EXPECT_TRUE(IsInOrDirectlyBelowProject(project, project + "/WindData/R.QVR"));
  EXPECT_TRUE(IsInOrDirectlyBelowProject(project + "/", project + "\\WindData\\R.QVR"));
  EXPECT_TRUE(IsInOrDirectlyBelowProject(project, dir / "Link/R.QVR"));  // through a link
  EXPECT_TRUE(IsInOrDirectlyBelowProject(dir / "project", project + "/R.QVR"));  // letter case
  // Counted by its text this path goes down a level, but resolved it is the project folder itself.
  EXPECT_TRUE(IsInOrDirectlyBelowProject(project, project + "/WindData/../R.QVR"));
  EXPECT_FALSE(IsInOrDirectlyBelowProject(project, project + "/WindData/Deep/R.QVR"));
  EXPECT_FALSE(IsInOrDirectlyBelowProject(project, dir / "Elsewhere/R.QVR"));
  EXPECT_FALSE(IsInOrDirectlyBelowProject(project, dir / "R.QVR"));
  EXPECT_FALSE(IsInOrDirectlyBelowProject("", project + "/R.QVR"));
}

// The old contents must go: the 1 by 2 matrix becomes 3 rows of 4 zeros. A size of zero or less in
// either direction gives false and an empty matrix.
TEST(YieldPageChecks, AllocateFloatMatrixReplacesOrEmpties) {
  CQvFloatMatrix m = {{1.0f, 2.0f}};
  ASSERT_TRUE(AllocateFloatMatrix(&m, 3, 4));
  ASSERT_EQ(m.size(), 3u);
  for (const auto& row : m) EXPECT_EQ(row, std::vector<float>(4, 0.0f));
  for (auto [rows, columns] : {std::pair{0, 4}, std::pair{3, 0}, std::pair{-1, 4}, std::pair{3, -2}}) {
    // Filled again for each pair, or the matrix would already be empty and the check below would
    // prove nothing.
    m = {{1.0f}};
    EXPECT_FALSE(AllocateFloatMatrix(&m, rows, columns));
    EXPECT_TRUE(m.empty());
  }
}

}  // namespace

TEST(YieldPageChecks, TurbineTypesFromTheLayoutOrTheOneFile) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteSampleProject(dir.Path()));
  const std::string project = dir / "Sample";
  // Kept so that it can be put back at the end: the current folder belongs to the whole process,
  // and later tests would otherwise start inside this temporary folder.
  const std::string cwd = plat::CurrentFolder();
  plat::SetCurrentFolder(project);
  CQVProject qvp;
  ASSERT_TRUE(qvp.OnOpenDocument(project + "/Sample.QVP"));
  CWTurbData quiet;
  ASSERT_TRUE(quiet.OnOpenDocument(project + "/Turbines/QV2000.WTD"));
  // With no noise speeds the type counts as one without noise data, which the second row expects
  // to be reported.
  quiet.m_nNoiseSpeeds = 0;
  ASSERT_TRUE(quiet.OnSaveDocument(project + "/Turbines/Quiet.WTD"));
  WriteLayout(project + "/Bare.QVL", 1);  // turbines without turbine files
  CQVLayout empty(nullptr);
  empty.AddLayout("HOUSES")->AddLocation(10, 10);
  ASSERT_TRUE(empty.OnSaveDocument(project + "/Empty.QVL"));
  dir.Write("Sample/Garbage.QVL", "not a layout\r\n");
  // A refusal reaches the user in one of two ways: as text in the result, or as a box the loader
  // shows itself, in which case the text stays empty and one message is counted. The first type
  // without noise counts from 1; 0 means that all have noise data, and -1 that the read failed
  // before setting it.
  struct Case {
    std::string layout;
    int32_t useFile;
    std::string file;
    bool ok;
    std::string message;  // ours; the loader's own are counted in messages
    size_t messages;
    int32_t firstWithoutNoise;
    int loaded;
  } cases[] = {
      {"Layout1.QVL", 0, "", true, "", 0, 0, 1},
      {"Layout1.QVL", 1, "Turbines/Quiet.WTD", true, "", 0, 1, 1},
      {"Layout1.QVL", 1, "Turbines/QV2000.WTD", true, "", 0, 0, 1},
      {"Garbage.QVL", 0, "", false, "Error reading layout file\n\nGarbage.QVL", 0, -1, -1},
      {"Empty.QVL", 1, "Turbines/QV2000.WTD", false,
       "There are no turbine locations specified in the layout.\n\nPlease edit the layout and add turbines.",
       0, -1, 0},
      {"Bare.QVL", 0, "", false, "", 1, -1, 0},  // the loader says the turbines have no files
      {"Layout1.QVL", 1, "Turbines/Gone.WTD", false, "", 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout + " " + c.file);
    plat::ScopedScriptedMessages msgs;
    CWTurbList types;
    // A loaded count of -1 marks the row whose layout cannot be read. One type is loaded
    // beforehand, so that finding one afterwards shows the list was left alone.
    if (c.loaded < 0) ASSERT_TRUE(types.SetOverrideFile(2, project + "/Turbines/QV2000.WTD"));
    int32_t first = -1;
    const CQvYieldTurbineTypes t =
        ReadYieldTurbineTypes(&qvp, project, c.layout, c.useFile, c.file, &types, &first);
    EXPECT_EQ(t.ok, c.ok);
    EXPECT_EQ(t.problem.message, c.message);
    // Every refusal points at the turbine file entry, even when the layout is to blame.
    EXPECT_EQ(t.problem.control, c.ok ? 0 : 3717);
    EXPECT_EQ(msgs->Messages().size(), c.messages);
    EXPECT_EQ(first, c.firstWithoutNoise);
    // A layout that does not read leaves the types as they were; every other path empties them.
    EXPECT_EQ(types.GetLoadedCount(), c.loaded < 0 ? 1 : c.loaded);
  }
  plat::SetCurrentFolder(cwd);
}
