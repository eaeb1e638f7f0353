/*
 * Checks that CreateProjectFolderPath makes the missing levels of a path and moves the process
 * into the result, and that each refusal adds one message to a log the test empties between its
 * groups.
 */
#include "designer/projectfolder.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(ProjectFolder, MadeLevelByLevelAndMadeCurrent) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  const std::string saved = plat::CurrentFolder();
  ASSERT_TRUE(CreateProjectFolderPath(dir.Path() + "/Sites//North\\Hill/"));
  EXPECT_TRUE(plat::IsFolder(dir / "Sites/North/Hill"));
  EXPECT_EQ(plat::CurrentFolder(), dir / "Sites/North/Hill");
  // An existing folder is simply made current.
  ASSERT_TRUE(CreateProjectFolderPath(dir / "Sites"));
  EXPECT_EQ(plat::CurrentFolder(), dir / "Sites");
  EXPECT_TRUE(msgs->Texts().empty());

  EXPECT_FALSE(CreateProjectFolderPath("Sites\\North"));
  EXPECT_FALSE(CreateProjectFolderPath(""));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"The location does not contain a valid path",
                                                     "The location does not contain a valid path"}));

  msgs->Clear();
  plat::CreateFolders(dir / "Locked");
  chmod((dir / "Locked").c_str(), 0555);
  // Mode bits do not stop a superuser, who could still create the folder, so the refusal is
  // expected only where writing is really denied.
  if (access((dir / "Locked").c_str(), W_OK) != 0) {
    EXPECT_FALSE(CreateProjectFolderPath(dir / "Locked/A/B"));
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Could not create new folder\n" + (dir / "Locked/A")});
  }
  chmod((dir / "Locked").c_str(), 0755);
  // The current folder belongs to the whole process and would otherwise carry over into later
  // tests.
  plat::SetCurrentFolder(saved);
}

}  // namespace
