/*
 * Exercises the start-up check that takes a machine-wide installation over into the user's own
 * settings. Values written under the local machine key play the installer, and the check then
 * copies them and settles the data folder and its subfolders, with queued answers standing for the
 * user. Two environment variables decide where the user's data folder lies. The tests cover a
 * first start, a repeated one, a new installation over existing settings, and installed folders
 * that are refused.
 */
#include "designer/qvreginstall.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/support/scopedenv.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using plat::RegRoot;
using qvtest::ScopedEnv;

class RegInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The user works in the installed folder itself unless a test says otherwise.
    userData.emplace("QV_USER_DATA_DIR", dir / "Data");
    // Both keys are removed so that each test starts with no user settings and with just the six
    // machine values written below.
    plat::RegDeleteKey(RegRoot::CurrentUser, SuiteRegistryKey());
    plat::RegDeleteKey(RegRoot::LocalMachine, SuiteRegistryKey());
    plat::RegCreateKey(RegRoot::LocalMachine, SuiteRegistryKey());
    data = dir / "Data";
    // The three subfolders exist from the start, so the ordinary path runs without any warning
    // about a missing folder.
    plat::CreateFolders(data + "/WTDB");
    plat::CreateFolders(data + "/SkyData");
    plat::CreateFolders(data + "/TreeData");
    Machine("InstallPathApp", dir / "QVExe");
    Machine("InstallPathData", data);
    Machine("InstallNew", "YES");
    Machine("Version", "5.1.1.2");
    Machine("InstallDate", "2026-12-01");
    Machine("InstallTime", "10:00:00");
  }
  void Machine(const char* name, const std::string& v) {
    plat::RegWriteString(RegRoot::LocalMachine, SuiteRegistryKey(), name, v);
  }
  // The designer's sequence at start-up.
  bool RunCheck() {
    // A start with nothing to take over counts as success and shows no message.
    if (!CQVRegInstall::IsCheckNeeded()) return true;
    // The order matters: a refused program or data folder ends the start before any folder setting
    // is worked out from it.
    return CQVRegInstall::CopyMachineValues() && CQVRegInstall::CheckDataFolders();
  }
  qvtest::TempDir dir;
  std::string data;
  plat::ScopedScriptedMessages messages;
  // An optional lets a test swap the variable. emplace destroys the old object before it builds
  // the new one, so two overrides never overlap.
  std::optional<ScopedEnv> userData;
};

TEST_F(RegInstallTest, TheFirstStartTakesOverTheInstallationOnceAndTheNextShowsNothing) {
  ASSERT_TRUE(RunCheck());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Checking installation registry settings"});
  EXPECT_EQ(ReadUserSetting("PathApp"), dir / "QVExe");
  EXPECT_EQ(ReadUserSetting("PathData"), data);
  EXPECT_EQ(ReadUserSetting("PathWTDB"), data + "/WTDB");
  EXPECT_EQ(ReadUserSetting("SkyData"), data + "/SkyData");
  EXPECT_EQ(ReadUserSetting("TreeData"), data + "/TreeData");
  // The contour file need not exist: nothing in the set-up creates Profile, and still no warning
  // is shown.
  EXPECT_EQ(ReadUserSetting("PathContour"), data + "/Profile/Contours/Config.CCF");
  EXPECT_EQ(ReadUserSetting("Version"), "5.1.1.2");
  // The machine value stays "YES"; it is the user's own copy that records the installation as
  // taken over.
  EXPECT_EQ(ReadUserSetting("InstallNew"), "NO");
  EXPECT_EQ(ReadUserSetting("InstallDate"), "2026-12-01");
  EXPECT_FALSE(CQVRegInstall::IsCheckNeeded());

  // A new installation (another time stamp) is taken over again; so is a forced "YES".
  Machine("InstallTime", "11:00:00");
  // The changed time alone makes the check due again, although the user's InstallNew is "NO".
  EXPECT_TRUE(CQVRegInstall::IsCheckNeeded());
  ASSERT_TRUE(RunCheck());
  EXPECT_FALSE(CQVRegInstall::IsCheckNeeded());
  WriteUserSetting("InstallNew", "YES");
  EXPECT_TRUE(CQVRegInstall::IsCheckNeeded());
  WriteUserSetting("InstallNew", "yes");  // compared with case
  EXPECT_FALSE(CQVRegInstall::IsCheckNeeded());
}

TEST_F(RegInstallTest, InstalledFoldersThatAreBlankOrARootEndTheStart) {
  struct Case {
    const char* value;
    const char* app;
    const char* start;  // of the message after "Checking installation..."
  } cases[] = {
      {"/", "/qv", "Specifying the project data folder as / without a folder name is not allowed."},
      {"C:\\", "/qv", "Specifying the project data folder as C:\\ without a folder name"},
      {"", "/qv", "The registry value for the installed project data folder is blank."},
      {"/qv", "", "The registry value for the installed program folder is blank."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    messages->Clear();
    Machine("InstallPathData", c.value);
    Machine("InstallPathApp", c.app);
    EXPECT_FALSE(CQVRegInstall::CopyMachineValues());
    // Text 0 is the notice that the check has begun, so the refusal is text 1.
    ASSERT_EQ(messages->Texts().size(), 2u);
    const std::string text = messages->Texts()[1];
    EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
    EXPECT_NE(text.find("\n\nQuorvane will now exit."), std::string::npos);
  }
  // A folder with a name right under the root passes.
  messages->Clear();
  Machine("InstallPathData", "/qv");
  Machine("InstallPathApp", "/qv/QVExe");
  EXPECT_TRUE(CQVRegInstall::CopyMachineValues());
  EXPECT_EQ(ReadUserSetting("InstallPathData"), "/qv");
  EXPECT_TRUE(CQVRegInstall::IsRootFolder("/"));
  EXPECT_TRUE(CQVRegInstall::IsRootFolder("C:\\"));
  EXPECT_FALSE(CQVRegInstall::IsRootFolder("/qv"));
}

TEST_F(RegInstallTest, AChangedDataFolderIsAskedTwiceAndANoEndsTheStart) {
  ASSERT_TRUE(RunCheck());
  const std::string moved = dir / "Moved";
  plat::CreateFolders(moved + "/WTDB");
  Machine("InstallPathData", moved);
  // The new time stamp makes the check due; the changed path then leads to the questions.
  Machine("InstallTime", "12:00:00");
  // The new folder is named for the user, as an installer names one.
  userData.emplace("QV_USER_DATA_DIR", moved);

  // No has to come first. It ends the start with PathData unchanged, so the check is still due on
  // the second pass; a Yes would have completed the takeover.
  for (plat::Answer second : {plat::IdNo, plat::IdYes}) {
    messages->Clear();
    // The answers are used in the order of the messages: OK for the opening notice, Yes to the new
    // folder, then the answer under test to the warning about changing it.
    messages->QueueAnswer(plat::IdOk);
    messages->QueueAnswer(plat::IdYes);
    messages->QueueAnswer(second);
    // Sub-folder questions: keep the new ones.
    messages->QueueAnswer(plat::IdYes);
    messages->QueueAnswer(plat::IdYes);
    messages->QueueAnswer(plat::IdYes);
    const bool ok = RunCheck();
    const auto texts = messages->Texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(
        texts[1].rfind(
            "The project data folder specified during the new installation is :\n" + moved, 0),
        0u);
    EXPECT_EQ(texts[2].rfind("Changing the project data folder on installation", 0), 0u);
    if (second == plat::IdNo) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(texts.back(),
                "Please re-install Quorvane specifying the correct project data "
                "folder location.\n\nQuorvane will now exit.");
      // A refusal at the second question must leave the earlier data folder in force.
      EXPECT_EQ(ReadUserSetting("PathData"), data);
    } else {
      EXPECT_TRUE(ok);
      EXPECT_EQ(ReadUserSetting("PathData"), moved);
      EXPECT_EQ(ReadUserSetting("PathWTDB"), moved + "/WTDB");
      EXPECT_EQ(ReadUserSetting("PathContour"), moved + "/Profile/Contours/Config.CCF");
      // SkyData does not exist below the new folder: a warning, the value is still set.
      bool warned = false;
      for (const auto& t : texts)
        warned |= t.rfind("Creating a registry entry for SkyData\nbut the folder does not exist.",
                          0) == 0;
      EXPECT_TRUE(warned);
      EXPECT_EQ(ReadUserSetting("SkyData"), moved + "/SkyData");
    }
  }
}

TEST_F(RegInstallTest, AVanishedPreviousSubfolderIsReplacedWithoutAQuestion) {
  // No check has run in this test, so the user's key has to be made before a value can be written
  // to it.
  ASSERT_TRUE(CreateUserSettingsKey());
  WriteUserSetting("PathWTDB", (dir / "gone").c_str());
  // The new value is the data folder with the last argument appended. The old one points to a
  // folder that does not exist, so there is nothing to ask about.
  CQVRegInstall::CheckDataSubfolder("PathWTDB", data, "/WTDB");
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(ReadUserSetting("PathWTDB"), data + "/WTDB");

  // An existing other folder is asked about; No keeps it.
  const std::string other = dir / "Other";
  plat::CreateFolders(other);
  WriteUserSetting("PathWTDB", other.c_str());
  messages->QueueAnswer(plat::IdNo);
  CQVRegInstall::CheckDataSubfolder("PathWTDB", data, "/WTDB");
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_NE(messages->Texts()[0].find("\nIf the answer is NO it will not be changed"),
            std::string::npos);
  EXPECT_EQ(ReadUserSetting("PathWTDB"), other);
}

TEST_F(RegInstallTest, TheUserWorksInAFolderOfTheirOwnThatStartsAsTheInstalledData) {
  // With no value for this variable, the user's folder is expected at XDG_DATA_HOME plus
  // "quorvane".
  userData.emplace("QV_USER_DATA_DIR", std::nullopt);
  ScopedEnv xdg("XDG_DATA_HOME", dir / "xdg");
  const std::string own = dir / "xdg/quorvane";
  dir.Write("Data/Sample/Sample.QVP", "installed");
  dir.Write("Data/WTDB/QV2000.WTD", "turbine");
  // A marker file in the installed data that must not reach the user's copy.
  dir.Write("Data/.staged", "");
  ASSERT_TRUE(RunCheck());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Checking installation registry settings"});
  EXPECT_EQ(ReadUserSetting("PathData"), own);
  EXPECT_EQ(ReadUserSetting("PathWTDB"), own + "/WTDB");
  EXPECT_EQ(ReadUserSetting("PathContour"), own + "/Profile/Contours/Config.CCF");
  EXPECT_EQ(qvtest::ReadAll(own + "/Sample/Sample.QVP"), "installed");
  EXPECT_EQ(qvtest::ReadAll(own + "/WTDB/QV2000.WTD"), "turbine");
  EXPECT_FALSE(plat::PathExists(own + "/.staged"));

  // A new installation: what the user changed stays theirs, what is new arrives.
  dir.Write(own.substr(dir.Path().size() + 1) + "/Sample/Sample.QVP", "mine");
  dir.Write("Data/Sample/Sample.QVP", "installed again");
  dir.Write("Data/Other/Other.QVP", "other");
  Machine("InstallTime", "11:00:00");
  messages->Clear();
  ASSERT_TRUE(RunCheck());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Checking installation registry settings"});
  EXPECT_EQ(ReadUserSetting("PathData"), own);
  // An existing file is never overwritten by the new installation, whereas Other.QVP, which the
  // user lacks, is copied.
  EXPECT_EQ(qvtest::ReadAll(own + "/Sample/Sample.QVP"), "mine");
  EXPECT_EQ(qvtest::ReadAll(own + "/Other/Other.QVP"), "other");
  // The user's edit must not travel back into the installed data either.
  EXPECT_EQ(qvtest::ReadAll(data + "/Sample/Sample.QVP"), "installed again");
}

TEST_F(RegInstallTest, AUserStillInTheInstalledFolderMovesToTheirOwnWithoutAQuestion) {
  userData.emplace("QV_USER_DATA_DIR", std::nullopt);
  ScopedEnv xdg("XDG_DATA_HOME", dir / "xdg");
  const std::string own = dir / "xdg/quorvane";
  // An earlier version took the installation over and worked in its data folder.
  ASSERT_TRUE(CreateUserSettingsKey());
  // With date and time equal to the machine's and InstallNew at "NO", neither reason for a check
  // applies. What makes it due is that PathData is still the installed folder.
  for (const char* name : {"InstallDate", "InstallTime"})
    WriteUserSetting(name, ReadRegistryString(RegRoot::LocalMachine, name).c_str());
  WriteUserSetting("InstallNew", "NO");
  WriteUserSetting("PathData", data.c_str());
  WriteUserSetting("PathWTDB", (data + "/WTDB").c_str());
  dir.Write("Data/Sample/Sample.QVP", "installed");
  ASSERT_TRUE(CQVRegInstall::IsCheckNeeded());
  ASSERT_TRUE(RunCheck());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Checking installation registry settings"});
  EXPECT_EQ(ReadUserSetting("PathData"), own);
  EXPECT_EQ(ReadUserSetting("PathWTDB"), own + "/WTDB");
  EXPECT_EQ(qvtest::ReadAll(own + "/Sample/Sample.QVP"), "installed");
  // Once PathData has moved out of the installed folder, that reason is gone as well.
  EXPECT_FALSE(CQVRegInstall::IsCheckNeeded());

  // A folder the user chose outside the installation is kept over a new installation.
  const std::string chosen = dir / "Chosen";
  plat::CreateFolders(chosen);
  // This folder is neither the installed one nor the default one, which marks it as the user's
  // choice.
  WriteUserSetting("PathData", chosen.c_str());
  Machine("InstallTime", "13:00:00");
  messages->Clear();
  messages->QueueAnswer(plat::IdOk);
  messages->QueueAnswer(plat::IdYes);  // the sub-folder questions: take the new ones
  messages->QueueAnswer(plat::IdYes);
  messages->QueueAnswer(plat::IdYes);
  ASSERT_TRUE(RunCheck());
  EXPECT_EQ(ReadUserSetting("PathData"), chosen);
  // The opening notice and the subfolder questions are allowed, but no text may mention the
  // project data folder: it is kept without asking.
  for (const std::string& t : messages->Texts())
    EXPECT_EQ(t.find("project data folder"), std::string::npos) << t;
}

}  // namespace
