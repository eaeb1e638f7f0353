/*
 * Reads tools files into a menu and starts the listed programs, with small shell scripts standing
 * in for the real tools. A tools file holds blocks between B and E: a line with the menu index and
 * keep flag, then entries with an id, flags, program, menu text and description. A program has to
 * exist before the file is read, since entries without one are dropped at that point, except those
 * with NOPROG. Started scripts keep sleeping, so the tests can watch them run, and are killed when
 * a test ends.
 */
#include "designer/toollist.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ToolListTest : public ::testing::Test {
 protected:
  // An executable that records its arguments and then waits a while. The wait replaces
  // the shell, so that killing the tool ends it and no sleeper keeps the test's output open.
  std::string Program(const std::string& name, int seconds = 30) {
    const std::string path = dir.Write(
        name, "#!/bin/sh\necho \"$@\" > \"$0.args\"\nexec sleep " + std::to_string(seconds) + "\n");
    // Without the execute bit the entry would be left out of the list, as the plain file QVROTORR5
    // shows below.
    chmod(path.c_str(), 0755);
    return path;
  }
  void Tools(const std::string& body) { dir.Write("TOOLS.TXT", "Quorvane tools\r\n" + body); }
  // Callers must know that a menu was built, because the result of BuiltMenu is dereferenced
  // without a check.
  const CMenuItem& ToolsPopup() const { return (*list.BuiltMenu())[kToolsMenuPosition]; }
  // Separators and the placeholder have the id 0, so they show up in the list beside the tools.
  std::vector<int32_t> PopupIds() const {
    std::vector<int32_t> ids;
    for (const CMenuItem& m : ToolsPopup().items) ids.push_back(m.id);
    return ids;
  }
  // Runs before the members are destroyed, so no script outlives its folder, even after a failed
  // assertion. HasProcess is asked first because kill with a pid of 0 or -1 would signal whole
  // groups of processes.
  void TearDown() override {
    for (int id = 801; id <= 999; ++id)
      if (CTool* t = list.FindTool(id); t && t->HasProcess()) kill(t->m_Process.Pid(), SIGKILL);
  }

  qvtest::TempDir dir;
  CToolList list;
  plat::ScopedScriptedMessages messages;
};

TEST_F(ToolListTest, TheBlockReplacesTheToolsPopupWithTheEntriesOfTheFile) {
  Program("QvGainR5");
  Program("qvplacer5");
  // This program does exist in the tools folder, so entry 903 is dropped for the folder in its
  // path and not for a missing file.
  Program("QVSTREAMR5");
  Program("QvMeshR5");
  dir.Write("QVROTORR5", "not executable");  // a plain file is no program
  Tools(
      "B\r\n4 0\r\n"
      "0 0 0 0 0 0 0 0 0 NONE\r\n"  // before the first entry: no separator
      "901 1 0 0 0 0 0 0 0 QvGainR5 \"&Energy Yield\" \"yield\"\r\n"
      "902 1 0 0 0 0 0 0 0 QVPLACER5.EXE \"&Optimisation\" \"opt\"\r\n"
      "\r\n"
      "0\r\n"                                                             // two separators give one
      "903 0 1 0 0 0 0 0 0 /elsewhere/QVSTREAMR5 \"Wind flow\" \"\"\r\n"  // a folder: skipped
      "904 0 0 0 0 0 0 0 0 QVROTORR5 \"Turbine studio\" \"\"\r\n"         // not executable
      "909 0 0 0 0 0 0 0 0 QvWarpR5 \"Transform map\" \"\"\r\n"           // missing
      "910 0 0 0 0 0 0 0 0 QvSightR5 \"Wrong program\" \"\"\r\n"          // not 910's program
      "905 1 0 0 0 0 0 0 0 NOPROG \"&Noise\" \"noise\"\r\n"
      "1000 0 0 0 0 0 0 0 0 NOPROG \"Bad\" \"\"\r\n"
      "E\r\n");
  // The three are 901, 902 and 905. Only the id 1000 brings a message; the other dropped entries
  // are passed over silently.
  EXPECT_EQ(list.ReadToolsFile(dir.Path()), 3);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Tools list ID is invalid"});
  ASSERT_TRUE(list.BuiltMenu());
  EXPECT_EQ(ToolsPopup().text, "&Tools");
  EXPECT_EQ(PopupIds(), (std::vector<int32_t>{901, 902, 0, 905}));
  EXPECT_EQ(ToolsPopup().items[0].text, "&Energy Yield");
  // Names are counted from 1 and lose the "&" of the menu text. With three tools, number 4 gives
  // an empty name.
  EXPECT_EQ(list.GetToolName(1), "Energy Yield");
  EXPECT_EQ(list.GetToolName(4), "");
  const CTool* gain = list.FindTool(901);
  ASSERT_TRUE(gain);
  EXPECT_EQ(gain->m_strProgram, dir / "QvGainR5");
  EXPECT_EQ(gain->m_strDescription, "yield");
  EXPECT_EQ(gain->m_nMenuPos, 4);
  // The entry says QVPLACER5.EXE: the extension is dropped and case ignored, and the name kept is
  // the one on disk. NOPROG stays as it stands, without a folder.
  EXPECT_EQ(list.FindTool(902)->m_strProgram, dir / "qvplacer5");
  EXPECT_EQ(list.FindTool(905)->m_strProgram, "NOPROG");
  // Flags count from 1, starting right after the id.
  EXPECT_EQ(list.ToolFlag(901, 1), 1);
  EXPECT_EQ(list.ToolFlag(901, 2), 0);
  EXPECT_TRUE(list.IsCommandEnabled(905, true, false));
  EXPECT_FALSE(list.IsCommandEnabled(905, false, false));
  EXPECT_FALSE(list.IsCommandEnabled(903, true, true));  // not listed
}

TEST_F(ToolListTest, KeepFlagAndMenuErrors) {
  Program("QvMeshR5");
  const std::string entry = "910 0 0 0 0 0 0 0 0 QVMESHR5 \"View grid\" \"\"\r\n";
  // The second number of the block line is the keep flag. With 1 the popup's existing item stays
  // in front of the new entry; with 0 it is replaced.
  Tools("B\r\n4 1\r\n" + entry + "E\r\n");
  ASSERT_EQ(list.ReadToolsFile(dir.Path()), 1);
  EXPECT_EQ(PopupIds(), (std::vector<int32_t>{0, 910}));  // after the placeholder

  struct Case {
    const char* block;
    const char* message;
  } cases[] = {{"-1 0", "Tools list menu index is invalid"},
               {"40 0", "Tools list submenu invalid"}};
  for (const Case& c : cases) {
    messages->Clear();
    // The first block is sound and the second fails, so the tool of the first still counts. No
    // menu is offered, not even the one built by the read before this loop.
    Tools("B\r\n4 0\r\n" + entry + "E\r\nB\r\n" + c.block + "\r\n");
    EXPECT_EQ(list.ReadToolsFile(dir.Path()), 1);  // what was read stays
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{c.message});
    EXPECT_FALSE(list.BuiltMenu());  // the menu stays as it was
  }
  // No file, or only its header: no tools, no message, no menu.
  messages->Clear();
  plat::RemoveFile(dir / "TOOLS.TXT");
  EXPECT_EQ(list.ReadToolsFile(dir.Path()), 0);
  dir.Write("TOOLS.TXT", "header only\r\n");
  EXPECT_EQ(list.ReadToolsFile(dir.Path()), 0);
  EXPECT_FALSE(list.BuiltMenu());
  EXPECT_TRUE(messages->Texts().empty());
  // Entries before the first block have no popup and are skipped.
  Tools(entry + "B\r\n4 0\r\nE\r\n");
  EXPECT_EQ(list.ReadToolsFile(dir.Path()), 0);
}

// The quick tour has to be started first: while it runs, the next tool gets QUICKTOUR.RUN as its
// argument. Running alone it neither blocks an exit nor counts, but it is listed once another tool
// runs.
TEST_F(ToolListTest, StartedToolsAreTrackedRefusedAndGivenTheQuickTourArgument) {
  Program("QvGainR5");
  Program("QVGUIDER5");
  Tools(
      "B\r\n4 0\r\n"
      "915 0 0 0 0 0 0 0 0 QVGUIDER5 \"&Quick Tour\" \"\"\r\n"
      "901 0 0 0 0 0 0 0 0 QVGAINR5 \"&Energy Yield\" \"\"\r\nE\r\n");
  ASSERT_EQ(list.ReadToolsFile(dir.Path()), 2);
  EXPECT_FALSE(list.CheckToolsRunning("before exiting Quorvane"));
  EXPECT_EQ(list.ProcessInformationText(), "There are no modules running");

  ASSERT_EQ(list.StartTool(915), CToolList::StartResult::Started);
  // Only the quick tour: nothing is refused and nothing counts.
  EXPECT_FALSE(list.CheckToolsRunning("before exiting Quorvane"));
  EXPECT_EQ(list.CountRunningTools(), 0);
  EXPECT_EQ(list.ProcessInformationText(), "There are no modules running");

  ASSERT_EQ(list.StartTool(901), CToolList::StartResult::Started);
  CTool* gain = list.FindTool(901);
  EXPECT_NE(getpgid(gain->m_Process.Pid()), getpgrp());  // spared a Ctrl+C of the designer
  // The shell creates the file before echo fills it, so the loop waits for content and not just
  // for the file, at most 500 x 10 ms = 5 seconds.
  for (int i = 0; i < 500 && qvtest::ReadAll(dir / "QvGainR5.args").empty(); ++i) usleep(10000);
  EXPECT_EQ(qvtest::ReadAll(dir / "QvGainR5.args"), "QUICKTOUR.RUN\n");
  EXPECT_EQ(list.CountRunningTools(), 1);
  EXPECT_EQ(list.ProcessInformationText(),
            "The following modules are running\n\nQuick Tour\nEnergy Yield\n");
  EXPECT_TRUE(list.CheckToolsRunning("before exiting Quorvane"));
  EXPECT_EQ(messages->Texts().back(), "Close down Energy Yield\n\nbefore exiting Quorvane");

  EXPECT_EQ(list.StartTool(901), CToolList::StartResult::AlreadyRunning);
  EXPECT_EQ(messages->Texts().back(), "Process is already running");

  // After it ended it is forgotten and starts anew.
  const int first = gain->m_Process.Pid();
  kill(first, SIGKILL);
  // The signal takes effect some time after kill returns, hence the polling. The check that finds
  // the process ended also clears it from the tool, which the HasProcess line relies on.
  for (int i = 0; i < 500 && list.IsToolRunning(901); ++i) usleep(10000);
  EXPECT_FALSE(list.IsToolRunning(901));
  EXPECT_FALSE(gain->HasProcess());
  EXPECT_EQ(list.StartTool(901), CToolList::StartResult::Started);
  EXPECT_NE(gain->m_Process.Pid(), first);
}

TEST_F(ToolListTest, AToolThatCannotStartShowsWhyAndRunsNothingElse) {
  Program("QVNOISE");
  Program("QvPlaceR5");
  Tools(
      "B\r\n4 0\r\n"
      "905 1 0 0 0 0 0 0 0 QVNOISE \"&Noise\" \"\"\r\n"
      "902 0 0 0 0 0 0 0 0 QVPLACER5 \"&Optimisation\" \"\"\r\n"
      "914 0 0 0 0 0 0 0 0 NOPROG \"&Shadow\" \"\"\r\nE\r\n");
  ASSERT_EQ(list.ReadToolsFile(dir.Path()), 3);
  // The programs are removed only after the file was read. Had they been missing earlier, the
  // entries would not be in the list and no start would be tried.
  plat::RemoveFile(dir / "QVNOISE");
  plat::RemoveFile(dir / "QvPlaceR5");

  int noise = 0, linked = 0;
  CToolList::CommandContext ctx;
  ctx.projectOpen = true;
  // Entry 905 names a program of its own here, so a failed start must not fall back to the
  // internal noise command. Likewise the optimiser link must not be reported as opened.
  ctx.runNoiseCommand = [&] { ++noise; };
  ctx.optimiserLinkOpened = [&] { ++linked; };
  for (int32_t id : {905, 902}) {
    messages->Clear();
    list.OnToolCommand(id, ctx);
    ASSERT_EQ(messages->Texts().size(), 1u);
    const std::string program = list.FindTool(id)->m_strProgram;
    EXPECT_EQ(messages->Texts()[0],
              "The program could not be started:\n\n" + program + "\n\nNo such file or directory");
    EXPECT_FALSE(list.IsToolRunning(id));
  }
  EXPECT_EQ(noise, 0);
  EXPECT_EQ(linked, 0);

  // Shadow flicker refuses without coordinates, and without a project as without them.
  for (bool open : {true, false}) {
    messages->Clear();
    ctx.projectOpen = open;
    list.OnToolCommand(914, ctx);
    EXPECT_EQ(messages->Texts(),
              std::vector<std::string>{"Longitude and latitude have to be set in the project data "
                                       "before Shadow Flicker can be run"});
  }
}

// The small letters show that NOPROG is recognised in any case. The internal command then runs in
// place of a process, without a message.
TEST_F(ToolListTest, TheNoiseEntryWithoutAProgramRunsTheInternalCommand) {
  Tools("B\r\n4 0\r\n905 1 0 0 0 0 0 0 0 noprog \"&Noise\" \"\"\r\nE\r\n");
  ASSERT_EQ(list.ReadToolsFile(dir.Path()), 1);
  int noise = 0;
  CToolList::CommandContext ctx;
  ctx.runNoiseCommand = [&] { ++noise; };
  list.OnToolCommand(905, ctx);
  EXPECT_EQ(noise, 1);
  EXPECT_TRUE(messages->Texts().empty());
}

// The staged file names the whole table: each program appears once it is built, and the
// designer's own Noise command is always there.
TEST_F(ToolListTest, TheInstalledToolsFileListsEveryBuiltProgramInTheToolsPopup) {
  ASSERT_TRUE(plat::CopyFile(qvtest::ProgramFolder() + "/TOOLS.TXT", dir / "TOOLS.TXT", false));
  // Only Noise counts at first, as it needs no program. The three scripts made next bring the
  // count to 4.
  EXPECT_EQ(list.ReadToolsFile(dir.Path()), 1);
  Program("QvGainR5");
  Program("QvMeshR5");
  Program("QvGuideR5", 0);
  EXPECT_EQ(list.ReadToolsFile(dir.Path()), 4);
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(PopupIds(), (std::vector<int32_t>{901, 905, 0, 910, 0, 915}));
  EXPECT_EQ(list.FindTool(905)->m_strMenuText, "&Noise...");
  // The ids 901 to 918 are 18; without 905, 907 and 916 they give 15 programs. Noise makes 16
  // tools, and with three separators the popup has 19 items.
  for (int id = 901; id <= 918; ++id) {
    if (id == 905 || id == 907 || id == 916) continue;
    Program(std::string(CToolList::ExpectedProgram(id)), 0);
  }
  EXPECT_EQ(list.ReadToolsFile(dir.Path()), 16);
  EXPECT_EQ(ToolsPopup().items.size(), 19u);  // three separators
}

}  // namespace
