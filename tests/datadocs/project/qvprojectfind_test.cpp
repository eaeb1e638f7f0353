/*
 * Checks project lookup against small project files written into a temporary folder. One test
 * reads title, name and abbreviation from a single file. The other builds a folder tree, points
 * the PathData user setting at it, and looks projects up by name, both downward from that folder
 * and upward from a layout file.
 */
#include "datadocs/project/qvprojectfind.h"

#include "foundation/globalvars.h"
#include "platform/paths.h"
#include "tests/datadocs/docfixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const char* kFields =
    "Title=A site\r\nAuthor=\r\nComment=\r\nDateCreated=\r\nTimeCreated=\r\nDateRevised=\r\n"
    "TimeRevised=\r\nVersion=1\r\nAccess=1\r\nFormat=1\r\n";

// With headerTags false the header fields follow the [PROJECT] line directly, with no [HEADER] and
// [ENDHEADER] around them; the reader must accept both forms.
std::string ProjectText(const std::string& name, bool headerTags = true) {
  std::string h = headerTags ? std::string("[HEADER]\r\n") + kFields + "[ENDHEADER]\r\n" : kFields;
  return "[PROJECT]                Release=5.0 Format=5.0\r\n" + h +
         "[GENERAL]\r\nProjectName=" + name + "\r\nAbbreviation=AB\r\n";
}

// Redirects the PathData setting for one scope. The old value is read before the overwrite, so the
// destructor can put it back even when an ASSERT leaves the test early.
struct DataFolder {
  explicit DataFolder(const std::string& path) {
    CreateUserSettingsKey();
    saved = ReadUserSetting("PathData");
    WriteUserSetting("PathData", path.c_str());
  }
  ~DataFolder() { WriteUserSetting("PathData", saved.c_str()); }
  std::string saved;
};

}  // namespace

TEST(QVProjectFind, ReadProjectInfo) {
  qvtest::TempDir dir;
  CQVProjectFind find;
  std::string title, name, abbr;
  EXPECT_TRUE(find.ReadProjectInfo(dir.Write("a.qvp", ProjectText("ALPHA")), title, name, abbr));
  EXPECT_EQ(title, "A site");
  EXPECT_EQ(name, "ALPHA");
  EXPECT_EQ(abbr, "AB");
  // The content is the same as before, so the extension alone causes the refusal, and the name
  // left by the earlier read is cleared.
  EXPECT_FALSE(find.ReadProjectInfo(dir.Write("a.QVL", ProjectText("ALPHA")), title, name, abbr));
  EXPECT_EQ(name, "");
  // The project file is missing, its working copy is there.
  dir.Write("b.QP$", ProjectText("BETA", false));
  EXPECT_TRUE(find.ReadProjectInfo(dir / "b.QVP", title, name, abbr));
  EXPECT_EQ(name, "BETA");
  EXPECT_FALSE(find.ReadProjectInfo(dir / "c.QP$", title, name, abbr));
  // Results read before a missing item stay set.
  EXPECT_FALSE(find.ReadProjectInfo(
      dir.Write("d.QVP", "[PROJECT]\r\n[HEADER]\r\n" + std::string(kFields) +
                             "[ENDHEADER]\r\n[GENERAL]\r\nProjectName=DELTA\r\n"),
      title, name, abbr));
  // The file has no Abbreviation line, so the call fails after the name was already stored.
  EXPECT_EQ(name, "DELTA");
}

TEST(QVProjectFind, SearchesBelowTheDataFolderAndAboveAFile) {
  qvtest::TempDir dir;
  for (const char* f : {"Data/Site/Layouts", "Data/Deep/Er/Est", "Data/.hidden"})
    plat::CreateFolders(dir / f);
  dir.Write("Data/Top.QVP", ProjectText("SAME"));
  dir.Write("Data/Site/Site.QVP", ProjectText("SAME"));
  dir.Write("Data/Deep/Er/Est/Deep.QVP", ProjectText("DEEP"));
  dir.Write("Data/.hidden/Hidden.QVP", ProjectText("HIDDEN"));
  // The link resolves to Data itself, so a search that followed it would meet the same projects
  // again.
  ASSERT_EQ(symlink("../..", (dir / "Data/Deep/Er/loop").c_str()), 0);  // a folder loop
  DataFolder data(dir / "Data");

  CQVProjectFind find;
  EXPECT_EQ(find.FindProjectPath("SAME"), dir / "Data/Top.QVP");
  EXPECT_EQ(find.FindProjectPath("DEEP"), dir / "Data/Deep/Er/Est/Deep.QVP");
  EXPECT_EQ(find.FindProjectPath("HIDDEN"), "");
  EXPECT_EQ(find.FindProjectPath("same"), "");
  CProjectInfoList list;
  find.SearchDataFolder(list);
  // Top, Site and Deep: both SAME projects count, the hidden folder and the loop add nothing.
  EXPECT_EQ(list.size(), 3u);

  const std::string layout = dir.Write("Data/Site/Layouts/L1.QVL", "x");
  // Climbing from Layouts reaches Site before Data, so the nearer SAME wins here, unlike the
  // downward search.
  EXPECT_EQ(find.FindProjectInParentFolders(layout, "SAME"), dir / "Data/Site/Site.QVP");
  EXPECT_EQ(find.FindProjectInParentFolders(layout, "NOWHERE"), "");
}
