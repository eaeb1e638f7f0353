/*
 * Checks contour configurations: reading them from text files into folders, merging a second file
 * into those already held, writing them out, and finding the user's file on first use. The string
 * helpers nest, with section text inside a configuration and configurations inside a file, so each
 * case states only what it varies. Most tests build the data object with a tag that keeps it from
 * looking for a file. The fixture tests use the default constructor instead, which goes through
 * the process-wide folder settings that the fixture redirects and restores.
 */
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/levels/contourconfigdata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFirst = "[CONTOURCONFIGURATION]   Release=5.0 Format=5.0\r\n";
const std::string kHeader =
    "[HEADER]\r\nTitle=T\r\nAuthor=\r\nComment=\r\nDateCreated=\r\nTimeCreated=\r\n"
    "DateRevised=\r\nTimeRevised=\r\nVersion=1\r\nAccess=1\r\nFormat=1\r\n[ENDHEADER]\r\n";

// The width is the one value that varies, and the tests use it as a marker to tell which file a
// configuration came from. The colour 4294967295 is 0xFFFFFFFF and needs the full unsigned 32
// bits.
std::string Lines(int width) {
  return "[LINES]\r\nDisplay=1\r\nGrid=1\r\nLimit=0\r\nAll=0\r\nWidth=" + std::to_string(width) +
         "\r\nType=1\r\nLabel=1\r\nLabelInterval=5\r\nLabelWidth=2\r\nLabelType=0\r\n"
         "Colour=4294967295\r\nInterval=10.5\r\nMinimum=0\r\nMaximum=100\r\n[ENDLINES]\r\n";
}

const std::string kShading =
    "[SHADING]\r\nColourScale=Kelmor03\r\nPath=C:\\QV\\MINE.CSC\r\nDisplay=1\r\nFull=1\r\n"
    "AND=0\r\nBlock=1\r\nTransparency=40\r\nIndex1=20\r\nIndex2=236\r\nIntervalType=2\r\n"
    "Interval=25\r\nMinimum=0\r\nMaximum=500\r\n[ENDSHADING]\r\n";

// The body may hold several sections or none; the folder is only a name on the configuration, not
// a section around it.
std::string Config(const std::string& folder, const std::string& description,
                   const std::string& body) {
  return "[CONFIGURATION]\r\nFolderName=" + folder + "\r\nDescription=" + description + "\r\n" +
         body + "[ENDCONFIGURATION]\r\n";
}

// The general text can be replaced, for example by an empty string to leave DrawMode out.
std::string File(const std::string& configs, const std::string& general = "DrawMode=2\r\n") {
  return kFirst + kHeader + "[GENERAL]\r\n" + general + "[ENDGENERAL]\r\n" + configs +
         "[ENDCONTOURCONFIGURATION]\r\n";
}

// Points the Data and program folders at a temporary folder for one test.
class ConfigFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old folders must be saved before they are overwritten. The settings are shared by the
    // whole process, so TearDown needs them to put things back for later tests.
    oldData_ = GetGlobalVars().GetFolder("Data");
    oldExe_ = GetGlobalVars().GetFolder("QVExe");
    GetGlobalVars().SetFolder("Data", dir_ / "data");
    GetGlobalVars().SetFolder("QVExe", dir_ / "exe");
    plat::CreateFolder(dir_ / "data");
    plat::CreateFolder(dir_ / "exe");
    CreateUserSettingsKey();
  }
  // Runs even when an assertion ended the test early, so the temporary paths don't leak into the
  // next test.
  void TearDown() override {
    GetGlobalVars().SetFolder("Data", oldData_);
    GetGlobalVars().SetFolder("QVExe", oldExe_);
  }
  // A member, so the folder outlives both the test body and TearDown.
  qvtest::TempDir dir_;
  std::string oldData_, oldExe_;
};

TEST(ContourConfigTest, ReadsFoldersConfigurationsAndSections) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  std::string text =
      File(Config("Site", "Lines", Lines(3)) + Config("Other", "Both", Lines(1) + kShading) +
           Config("Site", "Relief", "[RELIEF]\r\n[ENDRELIEF]\r\n") +
           Config("Site", "With text", "[TEXT]\r\nFont=Arial\r\n[ENDTEXT]\r\n" + Lines(2)));
  // The tag chooses the constructor that doesn't locate a file, so the test depends on no folder
  // settings.
  CContourConfigData data{CContourConfigData::NoLocate{}};
  ASSERT_TRUE(data.ReadFile(dir.Write("a.ccf", text)));
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(data.DrawMode, 2);
  // Site is named by the first, third and fourth configurations and Other by the second, yet only
  // two folders result.
  ASSERT_EQ(data.GetFolders().size(), 2u);
  const CContourFolder* site = data.GetFolders()[0].get();
  EXPECT_EQ(site->m_strName, "Site");
  EXPECT_EQ(site->m_nKind, CContourConfigBase::folderItem);
  ASSERT_EQ(site->GetConfigs().size(), 3u);  // one folder, in file order
  const CContourConfig* lines = site->GetConfigs()[0].get();
  EXPECT_EQ(lines->m_strName, "Lines");
  EXPECT_EQ(lines->m_nKind, CContourConfigBase::configItem);
  EXPECT_EQ(lines->m_pParent, site);
  // The flags record which sections were present: 1 for lines, 2 for shading, 4 for relief. Lines
  // with shading therefore gives 1 + 2 = 3 further down.
  EXPECT_EQ(lines->m_nFlags, 1u);
  EXPECT_EQ(lines->m_Lines.Width, 3);
  EXPECT_EQ(lines->m_Lines.Colour, 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(lines->m_Lines.Interval, 10.5);
  EXPECT_EQ(site->GetConfigs()[1]->m_nFlags, 4u);
  EXPECT_EQ(site->GetConfigs()[2]->m_nFlags, 1u);  // the unknown section passed over
  EXPECT_EQ(site->GetConfigs()[2]->m_Lines.Width, 2);
  const CContourConfig* both = data.FindConfig("Both", data.FindFolder("Other"));
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->m_nFlags, 3u);
  // The path is kept just as written, with its backslashes and case.
  EXPECT_EQ(both->m_Shading.Path, "C:\\QV\\MINE.CSC");
  EXPECT_EQ(both->m_Shading.ColourScale, "Kelmor03");
  EXPECT_EQ(both->m_Shading.Block, 1);
  EXPECT_DOUBLE_EQ(both->m_Shading.Maximum, 500);
  EXPECT_EQ(data.FindFolder("site"), nullptr);  // whole names, with case
}

TEST(ContourConfigTest, FilesThatDoNotRead) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // In the missing key case [ENDLINES] stands where Limit should be, so that is the line the
  // message quotes. Unlike a colour scale, a file without its closing tag is refused here.
  const Case cases[] = {
      {"later format", "[CONTOURCONFIGURATION]   Release=5.0 Format=5.1\r\n" + kHeader,
       "The file format is from a later release of Quorvane\nand cannot be used by this release."},
      {"missing key", File(Config("F", "D", "[LINES]\r\nDisplay=1\r\nGrid=1\r\n[ENDLINES]\r\n")),
       "This is not a contour configuration file or it has been corrupted.\n\nFailure caused by "
       "line:\n[ENDLINES]"},
      {"no end tag", kFirst + kHeader + "[GENERAL]\r\n[ENDGENERAL]\r\n",
       "This is not a contour configuration file"},
      {"another file", "[COLOURSCALE]            Release=5.0 Format=4.0\r\n",
       "This is not a contour configuration file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::TempDir dir;
    plat::ScopedScriptedMessages messages;
    CContourConfigData data{CContourConfigData::NoLocate{}};
    EXPECT_FALSE(data.ReadFile(dir.Write("x.ccf", c.text)));
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0].rfind(c.message, 0), 0u) << messages->Texts()[0];
    // In the missing key case folder F had already been named before the failure, and still
    // nothing may be kept.
    EXPECT_TRUE(data.GetFolders().empty());
    EXPECT_EQ(data.m_bEmpty, 1);
  }
}

TEST(ContourConfigTest, WithoutDrawModeReadsThree) {
  qvtest::TempDir dir;
  CContourConfigData data{CContourConfigData::NoLocate{}};
  ASSERT_TRUE(data.ReadFile(dir.Write("a.ccf", File(Config("F", "D", Lines(1)), ""))));
  // DrawMode is optional and defaults to 3, whereas a key missing from [LINES] makes the whole
  // file fail.
  EXPECT_EQ(data.DrawMode, 3);
}

TEST(ContourConfigTest, DuplicatesAskBeforeTheyAreOverwritten) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CContourConfigData data{CContourConfigData::NoLocate{}};
  ASSERT_TRUE(data.ReadFile(dir.Write("a.ccf", File(Config("F", "D", Lines(1))))));
  const std::string keptPath = data.GetPathName();
  std::string second = dir.Write(
      "b.ccf",
      File(Config("F", "D", Lines(7) + kShading) + Config("G", "E", Lines(4)), "DrawMode=5\r\n"));

  // The answer has to be queued before the read, because the question is asked and answered inside
  // that call.
  messages->QueueAnswer(plat::IdNo);
  // The second argument says whether to ask about duplicates. This call adds to what is held and
  // leaves the stored path alone, unlike ReadFile.
  ASSERT_TRUE(data.ReadFileKeepPath(second, true));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "An identical configuration exists for\nD\n\nOverwrite with the input configuration?");
  const CContourConfig* d = data.FindConfig("D", data.FindFolder("F"));
  EXPECT_EQ(d->m_Lines.Width, 1);
  EXPECT_EQ(d->m_nFlags, 1u);
  // The answer No applies only to the duplicate D; E in the new folder G comes in without a
  // question.
  EXPECT_NE(data.FindConfig("E", data.FindFolder("G")), nullptr);
  EXPECT_EQ(data.GetPathName(), keptPath);
  // DrawMode is taken from the second file even though D was kept.
  EXPECT_EQ(data.DrawMode, 5);

  messages->Clear();
  messages->QueueAnswer(plat::IdYes);
  ASSERT_TRUE(data.ReadFileKeepPath(second, true));
  // d was fetched before this read and still shows the new width, so overwriting changes the
  // existing object and pointers to it stay good.
  EXPECT_EQ(d->m_Lines.Width, 7);
  EXPECT_EQ(d->m_nFlags, 3u);  // flags added to those it had
  // E was already there from the first merge, so reading it again must not add a second copy.
  EXPECT_EQ(data.FindFolder("G")->GetConfigs().size(), 1u);

  messages->Clear();
  // ReadFile asks nothing although D is already held. It brings the width back to 1, so the 7
  // found below can only come from the merge that follows.
  ASSERT_TRUE(data.ReadFile(dir.Write("c.ccf", File(Config("F", "D", Lines(1))))));
  ASSERT_TRUE(data.ReadFileKeepPath(second, false));
  EXPECT_TRUE(messages->Texts().empty());
  // Looked up again rather than through d, since ReadFile may have replaced the object that d
  // pointed to.
  EXPECT_EQ(data.FindConfig("D", data.FindFolder("F"))->m_Lines.Width, 7);

  // A bad file takes nothing away.
  messages->Clear();
  // The file has to be read in full before anything is merged, otherwise a failure could leave the
  // held configurations changed.
  EXPECT_FALSE(data.ReadFileKeepPath(dir.Write("bad.ccf", "rubbish\r\n"), true));
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(data.GetFolders().size(), 2u);
  EXPECT_EQ(data.FindConfig("D", data.FindFolder("F"))->m_Lines.Width, 7);
}

TEST(ContourConfigTest, WritesWhatItReads) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CContourConfigData data{CContourConfigData::NoLocate{}};
  // The data object owns its folders and a folder its configurations; the pointers returned here
  // are only for filling them in.
  CContourFolder* folder = data.AddFolder("Mine");
  CContourConfig* c = folder->AddNewConfiguration();
  EXPECT_EQ(c->m_strName, "New configuration");
  EXPECT_EQ(c->m_nFlags, 0u);
  // A new configuration has no flags, and the flags decide which sections are written. Setting the
  // line values without hasLines would lose them on saving.
  c->m_nFlags = CContourConfig::hasLines;
  c->m_Lines.Width = 2;
  c->m_Lines.Colour = 0x00FF8000;
  c->m_Lines.Interval = 12.5;
  CContourConfig* s = folder->AddNewConfiguration();
  s->m_strName = "Shaded";
  s->m_nFlags = CContourConfig::hasShading | CContourConfig::hasRelief;
  s->m_Shading.ColourScale = "Kelmor01";
  s->m_Shading.Index2 = 200;
  data.AddFolder("Empty");
  data.DrawMode = 2;
  // Saved under the mixed-case name as given.
  const std::string path = dir / "Config.CCF";
  ASSERT_TRUE(data.OnSaveDocument(path));
  EXPECT_TRUE(plat::IsPlainFile(path));
  EXPECT_EQ(data.GetPathName(), path);
  // Paths are compared without regard to case, although the stored one keeps the case it was
  // given.
  EXPECT_TRUE(data.IsPath(dir / "CONFIG.ccf"));
  std::string bytes = qvtest::ReadAll(path);
  EXPECT_EQ(bytes.rfind("[CONTOURCONFIGURATION]   Release=5.0 Format=5.0\r\n[HEADER]\r\n", 0), 0u);
  EXPECT_NE(bytes.find("[GENERAL]\r\nDrawMode=                2\r\n[ENDGENERAL]\r\n"),
            std::string::npos);
  // Colours are written in decimal: 0x00FF8000 is 255 x 65536 + 128 x 256 = 16744448.
  EXPECT_NE(
      bytes.find("Colour=                  16744448\r\nInterval=                12.500000\r\n"),
      std::string::npos);
  EXPECT_EQ(bytes.find("Empty"), std::string::npos);  // a folder without configurations
  // Lines only: no shading section for the first configuration.
  size_t first = bytes.find("[CONFIGURATION]");
  // Starting one character past the first tag finds the next one, so the substring below holds
  // just the first configuration.
  size_t second = bytes.find("[CONFIGURATION]", first + 1);
  EXPECT_EQ(bytes.substr(first, second - first).find("[SHADING]"), std::string::npos);
  // Relief has no keys of its own, so its section is only the two tags, and their presence alone
  // sets the flag on reading.
  EXPECT_NE(
      bytes.find("[RELIEF]\r\n[ENDRELIEF]\r\n[ENDCONFIGURATION]\r\n[ENDCONTOURCONFIGURATION]\r\n"),
      std::string::npos);

  CContourConfigData back{CContourConfigData::NoLocate{}};
  ASSERT_TRUE(back.ReadFile(path));
  const CContourConfig* l = back.FindConfig("New configuration", back.FindFolder("Mine"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->m_nFlags, 1u);
  EXPECT_EQ(l->m_Lines.Colour, 0x00FF8000u);
  EXPECT_DOUBLE_EQ(l->m_Lines.Interval, 12.5);
  const CContourConfig* sh = back.FindConfig("Shaded", back.FindFolder("Mine"));
  // Shading 2 plus relief 4.
  EXPECT_EQ(sh->m_nFlags, 6u);
  EXPECT_EQ(sh->m_Shading.Index2, 200);
  EXPECT_EQ(back.DrawMode, 2);
  EXPECT_EQ(back.m_Header.Version, 1);
  EXPECT_TRUE(messages->Texts().empty());

  back.DeleteFolder(back.FindFolder("Mine"));
  // Mine was the only folder read back, so removing it leaves none; Empty never reached the file.
  EXPECT_TRUE(back.GetFolders().empty());
  EXPECT_FALSE(back.OnSaveDocument(""));
  EXPECT_EQ(messages->Texts().back(), "No file name has been specified");
}

TEST_F(ConfigFolders, FirstUseStartsFromTheDefaultFile) {
  plat::ScopedScriptedMessages messages;
  plat::CopyFile(plat::JoinPath(qvtest::ProgramFolder(), "ContDef.CCF"), dir_ / "exe/ContDef.CCF",
                 false);
  {
    // The default constructor does the whole start-up: it copies the default file to the user's
    // folder, records that path as PathContour and reads the copy.
    CContourConfigData data;
    // The streamed text is evaluated only when the check fails, so the first message isn't looked
    // up in an empty list.
    EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
    EXPECT_EQ(data.m_bEmpty, 0);
    // Loading the default doesn't count as a change by the user.
    EXPECT_EQ(data.m_bModified, 0);
    ASSERT_NE(data.FindFolder("Standard"), nullptr);
    EXPECT_NE(data.FindConfig("Contour lines", data.FindFolder("Standard")), nullptr);
  }
  const std::string user = dir_ / "data/Profile/Contours/Config.CCF";
  EXPECT_TRUE(plat::IsPlainFile(user));
  EXPECT_EQ(ReadUserSetting("PathContour"), user);
  // The next use reads the user's file, even once the default has gone.
  plat::RemoveFile(dir_ / "exe/ContDef.CCF");
  // With the default file gone, this can succeed only by reading the copy made before.
  CContourConfigData again;
  EXPECT_TRUE(again.IsPath(user));
  EXPECT_EQ(again.GetFolders().size(), 1u);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(ConfigFolders, WithoutEitherFileNothingIsRead) {
  plat::ScopedScriptedMessages messages;
  CContourConfigData data;
  // The fixture leaves the program folder empty, so there is no default to copy and one message
  // says so. The user's folder is still created.
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Default contour configuration file is missing.");
  EXPECT_TRUE(data.GetFolders().empty());
  EXPECT_TRUE(plat::IsFolder(dir_ / "data/Profile/Contours"));

  messages->Clear();
  qvtest::TempDir other;
  plat::CreateFolders(dir_ / "data/Profile/Contours");
  other.Write("x", "");
  // Puts a file of no bytes where the user's file belongs, so it is found but can't be read.
  plat::CopyFile(other / "x", dir_ / "data/Profile/Contours/Config.CCF", false);
  CContourConfigData bad;
  // Two messages come from one failure: the first from reading the file, the second naming which
  // file it was.
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[1], "Failure reading contour configuration file:\n\n" +
                                      (dir_ / "data/Profile/Contours/Config.CCF"));
  EXPECT_TRUE(bad.GetFolders().empty());
}

TEST_F(ConfigFolders, DataSubfolders) {
  plat::ScopedScriptedMessages messages;
  EXPECT_TRUE(CreateDataSubfolder("Profile"));
  // Only the last part of the path is created, so Profile has to be made first. Missing\\Deeper
  // fails below because its parent doesn't exist.
  EXPECT_TRUE(CreateDataSubfolder("Profile\\Contours"));
  EXPECT_TRUE(plat::IsFolder(dir_ / "data/Profile/Contours"));
  EXPECT_FALSE(CreateDataSubfolder("Missing\\Deeper"));
  ASSERT_EQ(messages->Texts().size(), 1u);
  // The message shows the full path under the Data folder, with the backslash turned into a
  // forward slash.
  EXPECT_EQ(messages->Texts()[0], "Could not create new folder\n" + (dir_ / "data/Missing/Deeper"));
}

TEST(ContourConfigTest, FolderRemovesOnlyItsOwnConfigurations) {
  CContourFolder folder("Site"), other("Other");
  CContourConfig* a = folder.AddNewConfiguration();
  CContourConfig* b = folder.AddNewConfiguration();
  CContourConfig* elsewhere = other.AddNewConfiguration();
  // A configuration held by another folder isn't found here; the call returns false and the other
  // folder keeps it.
  EXPECT_FALSE(folder.Remove(elsewhere));
  EXPECT_TRUE(folder.Remove(a));
  ASSERT_EQ(folder.GetConfigs().size(), 1u);
  // b moves from index 1 to 0 when a goes, but its address is unchanged because the folder holds
  // its configurations by pointer.
  EXPECT_EQ(folder.GetConfigs()[0].get(), b);
  EXPECT_FALSE(folder.Remove(a));
  EXPECT_EQ(other.GetConfigs().size(), 1u);
}

}  // namespace
