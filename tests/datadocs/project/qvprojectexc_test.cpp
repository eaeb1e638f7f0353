#include "datadocs/project/qvprojectexc.h"

#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class ProjectExcTest : public ::testing::Test {
protected:
  void SetUp() override { GetGlobalVars().SetProjectFolder(std::string()); }
  void TearDown() override { GetGlobalVars().SetProjectFolder(std::string()); }

  // A new project file written through create, named NORTH.
  std::string Create(CQVProjectExc& p, const std::string& name = "ABC.QVP") {
    const std::string path = dir / name;
    p.SetPathName(path);
    p.m_strProjectName = "NORTH";
    p.m_strAbbreviation = "ABC";
    p.m_header.Title = "North Hill";
    EXPECT_TRUE(p.OnCreateDocument(path));
    return path;
  }

  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
};

TEST_F(ProjectExcTest, OpenWritesTheWorkingCopyAndPublishesTheFolder) {
  std::string path;
  {
    CQVProjectExc made;
    path = Create(made);
    EXPECT_EQ(made.m_nReleaseMajor, 5);
    EXPECT_EQ(made.m_nFormatMajor, 5);
  }
  std::remove((dir / "ABC.QP$").c_str());
  GetGlobalVars().SetProjectFolder(std::string());

  CQVProjectExc p;
  ASSERT_TRUE(p.OnOpenDocument(path));
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_FALSE(p.IsEmpty());
  EXPECT_EQ(p.m_nReleaseMajor, 5);
  EXPECT_EQ(p.m_nReleaseMinor, 0);
  EXPECT_EQ(p.m_nFormatMajor, 5);
  EXPECT_EQ(GetGlobalVars().GetFolder("Project"), dir.Path());
  EXPECT_EQ(p.GetCopyPathName(), dir / "ABC.QP$");
  // The copy is a complete project file of the same project.
  CQVProject copy;
  ASSERT_TRUE(copy.OnOpenDocument(dir / "ABC.QP$"));
  EXPECT_EQ(copy.GetProjectName(), "NORTH");
  EXPECT_EQ(copy.GetTitle(), "North Hill");

  // Closing with save writes the file but not the copy, and clears the key.
  const std::string before = qvtest::ReadAll(dir / "ABC.QP$");
  p.m_strProjectName = "CHANGED";
  p.CloseProject(true);
  EXPECT_EQ(GetGlobalVars().GetFolder("Project"), "");
  EXPECT_EQ(qvtest::ReadAll(dir / "ABC.QP$"), before);
  CQVProject reread;
  ASSERT_TRUE(reread.OnOpenDocument(path));
  EXPECT_EQ(reread.GetProjectName(), "CHANGED");
}

TEST_F(ProjectExcTest, AMissingFileIsNamedAndLeavesTheObjectReset) {
  CQVProjectExc p;
  p.m_strProjectName = "OLD";
  const std::string missing = dir / "NONE.QVP";
  EXPECT_FALSE(p.OnOpenDocument(missing));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Could not find the project file\n" + missing});
  EXPECT_EQ(p.GetPathName(), "");
  EXPECT_TRUE(p.IsEmpty());
  EXPECT_EQ(p.m_nReleaseMajor, 0);
  EXPECT_EQ(GetGlobalVars().GetFolder("Project"), "");

  // A file the reader refuses: its message, the object reset, no copy.
  msgs->Clear();
  const std::string bad = dir.Write("BAD.QVP", "[LAYOUT] Release=5.0 Format=5.0\r\n");
  EXPECT_FALSE(p.OnOpenDocument(bad));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("This is not a project file"), std::string::npos);
  EXPECT_TRUE(p.IsEmpty());
  EXPECT_FALSE(plat::PathExists(dir / "BAD.QP$"));
}

TEST_F(ProjectExcTest, SaveReadsBackAndAFailedSaveKeepsTheData) {
  CQVProjectExc p;
  const std::string path = Create(p);
  p.m_strProjectName = "SAVED";
  ASSERT_TRUE(p.SaveProject());
  EXPECT_EQ(p.GetProjectName(), "SAVED");
  CQVProject copy;
  ASSERT_TRUE(copy.OnOpenDocument(dir / "ABC.QP$"));
  EXPECT_EQ(copy.GetProjectName(), "SAVED");
  const int16_t version = p.m_header.Version;

  // A project file that may not be written: refused, and nothing in memory changes.
  chmod(path.c_str(), 0444);
  msgs->Clear();
  p.m_strProjectName = "UNSAVED";
  p.m_heightFiles = {"HILL.GTH"};
  EXPECT_FALSE(p.SaveProject());
  EXPECT_FALSE(msgs->Texts().empty());
  EXPECT_EQ(p.GetProjectName(), "UNSAVED");
  EXPECT_EQ(p.m_heightFiles, std::vector<std::string>{"HILL.GTH"});
  EXPECT_EQ(p.m_header.Version, version);
  EXPECT_EQ(p.GetPathName(), path);
  chmod(path.c_str(), 0644);

  // A read-only header asks first; No writes nothing.
  p.m_header.Access = 0;
  msgs->Clear();
  msgs->QueueAnswer(plat::IdNo);
  const std::string bytes = qvtest::ReadAll(path);
  EXPECT_FALSE(p.SaveProject());
  EXPECT_EQ(msgs->Messages().at(0).buttons, plat::Buttons::YesNo);
  EXPECT_EQ(qvtest::ReadAll(path), bytes);
}

// A project file that cannot be made: the error text with the operation, no working
// copy, no folder key, the release numbers left at 0.
TEST_F(ProjectExcTest, ACreateThatCannotWriteIsReported) {
  CQVProjectExc p;
  const std::string path = dir / "Missing/ABC.QVP";
  p.SetPathName(path);
  p.m_strProjectName = "NORTH";
  EXPECT_FALSE(p.OnCreateDocument(path));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("CQVProjectExc::OnCreateDocument()"), std::string::npos);
  EXPECT_NE(msgs->Texts()[0].find(path), std::string::npos);
  EXPECT_EQ(p.m_nReleaseMajor, 0);
  EXPECT_EQ(p.m_nFormatMajor, 0);
  EXPECT_EQ(GetGlobalVars().GetFolder("Project"), "");
  EXPECT_TRUE(plat::ListFolder(dir.Path()).empty());
}

// A file that is written but that the reader then refuses (a line break inside a value
// breaks the keyed lines): the save fails, and the read-back, which goes into an object
// of its own, leaves the data in memory as they were, so the close can still write them.
TEST_F(ProjectExcTest, ARefusedReadBackKeepsTheData) {
  CQVProjectExc p;
  const std::string path = Create(p);
  p.m_strProjectName = "NORTH\r\nStray=line";
  p.m_heightFiles = {"HILL.GTH"};
  p.m_dDefaultHeight = 42;
  msgs->Clear();
  EXPECT_FALSE(p.SaveProject());
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("This is not a project file"), std::string::npos);
  EXPECT_EQ(p.GetProjectName(), "NORTH\r\nStray=line");
  EXPECT_EQ(p.GetAbbreviation(), "ABC");
  EXPECT_EQ(p.m_heightFiles, std::vector<std::string>{"HILL.GTH"});
  EXPECT_DOUBLE_EQ(p.m_dDefaultHeight, 42);
  EXPECT_EQ(p.GetPathName(), path);
  EXPECT_EQ(GetGlobalVars().GetFolder("Project"), dir.Path());

  // With the name mended, the close writes what is in memory.
  p.m_strProjectName = "NORTH";
  p.CloseProject(true);
  CQVProject reread;
  ASSERT_TRUE(reread.OnOpenDocument(path));
  EXPECT_DOUBLE_EQ(reread.m_dDefaultHeight, 42);
  EXPECT_EQ(reread.m_heightFiles, std::vector<std::string>{"HILL.GTH"});
}

TEST_F(ProjectExcTest, AnUnwritableCopyIsReportedAndTheOpenStillSucceeds) {
  std::string path;
  {
    CQVProjectExc made;
    path = Create(made);
  }
  chmod((dir / "ABC.QP$").c_str(), 0444);
  msgs->Clear();
  CQVProjectExc p;
  EXPECT_TRUE(p.OnOpenDocument(path));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Could not save project copy."});
  EXPECT_EQ(GetGlobalVars().GetFolder("Project"), dir.Path());
  chmod((dir / "ABC.QP$").c_str(), 0644);
}

}  // namespace
