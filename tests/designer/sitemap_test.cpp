/*
 * Runs the site map code on real grid files in a temporary folder and checks the files, titles and
 * messages it leaves. A region such as NH001.GTH holds the heights, and NHSIT.GTH is the working
 * copy whose title, "COPY OF NH001.GTH", leads back to the region. The tests build regions from
 * height files, switch the copy to another region, and open projects whose files are missing, old
 * or damaged. Messages gather in a scripted list, so a test with several steps clears it before
 * the next one.
 */
#include "designer/sitemap.h"

#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/grids/qvmapcover.h"
#include "platform/privatetemp.h"
#include "tests/designer/sitefixture.h"
#include "tests/terrain/inputs/contourfixture.h"
#include "terrain/inputs/contours/qvmap.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

using dstest::MakeHeightGrid;

using dstest::FolderNames;

// The project lives in the subfolder P, not in the temporary folder itself, so that a test can
// list the parent and see whether anything was written outside the project.
class SiteMapTest : public ::testing::Test {
protected:
  // The project has to be declared before the site map, which is constructed from it. The callback
  // counts how often the project is reported as modified.
  SiteMapTest() : site(project) {
    plat::CreateFolders(dir / "P");
    folder = dir / "P";
    dstest::SetUpProject(project, folder);
    site.m_onModified = [this] { ++modified; };
  }

  std::string In(const std::string& name) const { return folder + "/" + name; }

  qvtest::TempDir dir;
  std::string folder;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  CQVSiteMap site;
  int modified = 0;
};

// Creating the site map writes two files: the region with the default height, and its copy. The
// second call finds NH001.GTH in place and must refuse.
TEST_F(SiteMapTest, ANewProjectGetsTheDefaultRegionAndItsCopy) {
  ASSERT_TRUE(site.CreateSiteMap());
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(GetGridTitle(In("NH001.GTH")), "SITE HEIGHT DATA FOR North Hill");
  EXPECT_EQ(GetGridTitle(In("NHSIT.GTH")), "COPY OF NH001.GTH");
  EXPECT_EQ(site.GetRegionFile(), In("NH001.GTH"));
  EXPECT_EQ(modified, 1);
  // The default height over 0 to 2000 m at 50 m, in centimetres as 32-bit values.
  CGridData g;
  // The grid is opened with an exclusive share, so it is closed again before the site map code
  // next comes to the file.
  ASSERT_TRUE(g.OpenGrid(In("NH001.GTH"), {}, dstest::kGridRead));
  EXPECT_EQ(g.GetTypeCode(), "GTH2");
  EXPECT_EQ(g.GetDataType(), 3);
  EXPECT_EQ(g.Header().divisor, 100);
  EXPECT_EQ(g.Header().valueScale, 100);
  // Both edges carry points: 2000 / 50 + 1 = 41 each way. With the scale of 100 the default height
  // of 75 m is stored as 7500.
  EXPECT_EQ(g.GetNx(), 41);
  EXPECT_EQ(g.GetNy(), 41);
  g.CloseGrid(false);
  for (const auto& row : dstest::ReadHeights(In("NHSIT.GTH")))
    for (double v : row) ASSERT_DOUBLE_EQ(v, 75.0);
  EXPECT_EQ(project.GetMapRegion().GetXMax(), 2000);
  EXPECT_EQ(project.GetMapRegion().GetSpacing(), 50);

  // The default region's name is reserved.
  msgs->Clear();
  EXPECT_FALSE(site.CreateSiteMap());
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{
                               "A file with the name " + In("NH001.GTH") +
                               "\n\nalready exists and it is a reserved name."
                               "\n\nPlease remove or rename the file."});
}

// The count of the warning against a count over the rectangles of the test's own files.
TEST_F(SiteMapTest, HalfCoveringHeightsWarnAndTheRestGetsTheDefaultHeight) {
  struct Box {
    int32_t w, s, e, n;
  } const boxes[] = {{0, 0, 1000, 2000}, {900, 1500, 1400, 2000}};
  // One height file is listed with its full path and the other by its bare name, which has to be
  // found in the project folder.
  project.m_heightFiles = {MakeHeightGrid(In("west.gth"), 0, 0, 1000, 2000, 50, 210),
                           "east.gth"};
  MakeHeightGrid(In("east.gth"), 900, 1500, 1400, 2000, 50, 230);
  int64_t expected = 0;
  for (int32_t y = 0; y <= 2000; y += 50)
    for (int32_t x = 0; x <= 2000; x += 50) {
      bool in = false;
      // Edges count as covered and the overlap counts once. Of 41 x 41 = 1681 points, the west
      // file covers 21 x 41 = 861 and the east file adds the 8 columns from 1050 to 1400 in 11
      // rows, 88 points. That leaves 732 for the warning.
      for (const Box& b : boxes) in = in || (x >= b.w && x <= b.e && y >= b.s && y <= b.n);
      if (!in) ++expected;
    }
  int shown = 0;
  size_t rects = 0;
  site.m_showCoverage = [&](CQVMapCover& cover, const CMapRegion& region) {
    ++shown;
    rects = cover.GetRects().size();
    EXPECT_EQ(region.GetXMax(), 2000);
  };
  ASSERT_TRUE(site.CreateMapRegion(In("NH002.GTH"), "Two", project.GetMapRegion()));
  ASSERT_EQ(msgs->Messages().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], std::to_string(expected) +
                                  " points in the site map region are not in the\n"
                                  "region covered by the project resource height data.\n\n"
                                  "Missing points will be set to the default height.\n\n"
                                  "The regions will be displayed.");
  EXPECT_EQ(msgs->Messages()[0].icon, plat::Icon::Exclamation);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(rects, 2u);
  const auto h = dstest::ReadHeights(In("NH002.GTH"));
  ASSERT_EQ(h.size(), 41u);
  // Rows run from the south and columns from the west, so h[40][26] is y = 40 x 50 and x = 26 x
  // 50. No point in the overlap from 900 to 1000 m is checked, so the test does not fix which file
  // wins there.
  EXPECT_DOUBLE_EQ(h[0][0], 210);     // west
  EXPECT_DOUBLE_EQ(h[40][26], 230);   // 1300 m east, 2000 m north
  EXPECT_DOUBLE_EQ(h[0][40], 75);     // uncovered: the default height
}

// Contour height files are gridded into a temporary grid that the builder merges.
TEST_F(SiteMapTest, ContourHeightFilesMakeTheSiteMap) {
  const std::string hill =
      qvtest::WriteHillContours(In("hill.cth"), 50, 0, 1000, 1000, 900, 600);
  project.m_nHeightFileType = 1;
  project.m_heightFiles = {"hill.cth"};
  const CMapRegion& region = project.GetMapRegion();
  ASSERT_TRUE(site.CreateMapRegion(In("NH002.GTH"), "Hill", region));
  EXPECT_TRUE(msgs->Texts().empty());
  // The same contours gridded alone, in the site map's centimetres.
  {
    CQVMap map;
    // The 7500 is the project's default height of 75 m in centimetres. It has to agree with
    // m_dDefaultHeight, or points the contours do not reach could differ between the two grids.
    ASSERT_TRUE(map.CreateOutputGrid(region, dir / "ref.gth", "Ref", 1, 100, 100, 7500));
    ASSERT_TRUE(map.Fill(1201, {hill}));
    ASSERT_TRUE(map.CloseGrid(true));
  }
  const auto got = qvtest::ReadGridValues(In("NH002.GTH"));
  ASSERT_EQ(got.size(), 41u * 41u);
  EXPECT_EQ(got, qvtest::ReadGridValues(dir / "ref.gth"));
  // Two grids filled with nothing but the default height would also be equal, so this makes sure
  // that the hill really arrived.
  EXPECT_GT(*std::max_element(got.begin(), got.end()), 85000);  // above 850 m
  // The temporary grid must be gone from the project folder as well as from the private temporary
  // folder. Capitals sort before small letters, hence NH002.GTH first.
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"NH002.GTH", "hill.cth"}));
  const std::string temp = plat::PrivateTempFolder();
  EXPECT_TRUE(temp.empty() || std::filesystem::is_empty(temp));
}

// The list names the file in small letters and the region path in capitals, so the match must
// ignore case. The call still returns true; only the unchanged bytes show that nothing was built
// over the input.
TEST_F(SiteMapTest, AHeightFileIsNeverOverwrittenByARegion) {
  const std::string own = MakeHeightGrid(In("NH002.GTH"), 0, 0, 2000, 2000, 50, 10);
  project.m_heightFiles = {"nh002.gth"};
  const std::string before = qvtest::ReadAll(own);
  EXPECT_TRUE(site.CreateMapRegion(own, "Mine", project.GetMapRegion()));
  EXPECT_EQ(qvtest::ReadAll(own), before);
}

TEST_F(SiteMapTest, AFailedBuildKeepsTheOldRegionFile) {
  // A grid of another kind: its header is read, the merge refuses it.
  project.m_heightFiles = {MakeHeightGrid(In("odd.gth"), 0, 0, 2000, 2000, 50, 10, "GTX1")};
  // The old region need not be a grid, since only its bytes are compared. The folder listing below
  // shows that the failed build left no partial file behind either.
  const std::string old = dir.Write("P/NH002.GTH", "the old region");
  EXPECT_FALSE(site.CreateMapRegion(old, "New", project.GetMapRegion()));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("Error creating new height data : ", 0), 0u);
  EXPECT_EQ(qvtest::ReadAll(old), "the old region");
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"NH002.GTH", "odd.gth"}));

  // Other file types and an unreadable height file.
  msgs->Clear();
  // The height file list stays as it was and only the type changes, so the different message comes
  // from the type.
  project.m_nHeightFileType = 7;
  EXPECT_FALSE(site.CreateMapRegion(old, "New", project.GetMapRegion()));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Fatal file type error checking map coverage."});
}

// The grid has its own origin, size and step, so each value taken over differs from the default
// region. In centimetres 500 m becomes 50000 and the 20 m step 2000.
TEST_F(SiteMapTest, UsingARegionTakesItsExtentAndTheSiteMapItselfChangesNothing) {
  MakeHeightGrid(In("NH003.GTH"), 500, 600, 1500, 1400, 20, 40);
  ASSERT_TRUE(site.UseSiteMapRegion(In("NH003.GTH")));
  EXPECT_EQ(modified, 1);
  const CMapRegion& r = project.GetMapRegion();
  EXPECT_EQ(r.GetXMinCM(), 50000);
  EXPECT_EQ(r.GetYMinCM(), 60000);
  EXPECT_EQ(r.GetXMaxCM(), 150000);
  EXPECT_EQ(r.GetYMaxCM(), 140000);
  EXPECT_EQ(r.GetSpacingCM(), 2000);
  EXPECT_EQ(GetGridTitle(In("NHSIT.GTH")), "COPY OF NH003.GTH");
  EXPECT_EQ(site.GetRegionFile(), In("NH003.GTH"));
  const std::string bytes = qvtest::ReadAll(In("NHSIT.GTH"));
  // The site map is recognised as itself in spite of the small letters. The call succeeds, but it
  // must not copy the file onto itself or retitle it, as the title is the link to NH003.GTH.
  EXPECT_TRUE(site.UseSiteMapRegion(In("nhsit.gth")));
  EXPECT_EQ(qvtest::ReadAll(In("NHSIT.GTH")), bytes);
  EXPECT_EQ(site.GetRegionFile(), In("NH003.GTH"));

  // A copy that cannot be made leaves the site map and the region file as they were.
  EXPECT_FALSE(site.UseSiteMapRegion(In("NH009.GTH")));
  EXPECT_EQ(qvtest::ReadAll(In("NHSIT.GTH")), bytes);
  EXPECT_EQ(site.GetRegionFile(), In("NH003.GTH"));
}

// Goes through three states of the folder: neither file, only the region, and both. The first two
// are repaired with a message each, while a sound pair is opened silently.
TEST_F(SiteMapTest, OpeningRepairsAMissingSiteMap) {
  ASSERT_TRUE(site.CheckSiteMap());
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"No site map found - creating a new one"});
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"NH001.GTH", "NHSIT.GTH"}));

  plat::RemoveFile(In("NHSIT.GTH"));
  msgs->Clear();
  ASSERT_TRUE(site.CheckSiteMap());
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"No site map found - copying 001"});
  EXPECT_EQ(GetGridTitle(In("NHSIT.GTH")), "COPY OF NH001.GTH");

  // A sound site map: its title names the region, nothing is said.
  MakeHeightGrid(In("NH002.GTH"), 0, 0, 2000, 2000, 50, 1);
  SetGridTitle(In("NHSIT.GTH"), "COPY OF NH002.GTH");
  msgs->Clear();
  // Clear drops what the earlier calls left in the object, so the region file found next has to
  // come from the new title.
  site.Clear();
  ASSERT_TRUE(site.CheckSiteMap());
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(site.GetRegionFile(), In("NH002.GTH"));
}

// A title naming a file outside the project folder falls back to the default region.
TEST_F(SiteMapTest, ATitleIsTakenOnlyAsAPlainFileName) {
  ASSERT_TRUE(site.CreateSiteMap());
  // From the folder P, "../x.GTH" would lead into the temporary folder above it. The listing after
  // the loop shows that nothing was created there.
  for (const char* title : {"COPY OF ../x.GTH", "COPY OF ..\\x.GTH", "COPY OF C:x.GTH"}) {
    SetGridTitle(In("NHSIT.GTH"), title);
    site.Clear();
    ASSERT_TRUE(site.CheckSiteMap()) << title;
    EXPECT_EQ(site.GetRegionFile(), In("NH001.GTH")) << title;
  }
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"P"});
}

TEST_F(SiteMapTest, AnOldSiteMapBecomesTheDefaultRegion) {
  // The title does not start with "COPY OF", which marks the old format. The extent of 1000 m, not
  // the default 2000 m, shows later that the old heights were kept as the region and not replaced
  // by a new default one.
  MakeHeightGrid(In("NHSIT.GTH"), 0, 0, 1000, 1000, 50, 5, "GTH1", "OLD SITE");
  ASSERT_TRUE(site.CheckSiteMap());
  EXPECT_EQ(GetGridTitle(In("NH001.GTH")), "SITE HEIGHT DATA FOR North Hill");
  EXPECT_EQ(GetGridTitle(In("NHSIT.GTH")), "COPY OF NH001.GTH");
  EXPECT_EQ(site.GetRegionFile(), In("NH001.GTH"));
  EXPECT_EQ(project.GetMapRegion().GetXMax(), 1000);

  // With the default region there as well, a readable old site map stops the open.
  SetGridTitle(In("NHSIT.GTH"), "OLD SITE");
  msgs->Clear();
  EXPECT_FALSE(site.CheckSiteMap());
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{
                               "The site map data is an old format.\n"
                               "The new format keeps a copy in " + In("NH001.GTH") +
                               "\n\nThis file already exists. Please rename the file\n"
                               "and then you will be able to open the project"});
}

// A site map that is no grid beside a default region that cannot be read: a locked file
// stops the open and stays; a truncated one is rebuilt.
TEST_F(SiteMapTest, ABrokenSiteMapWithALockedOrTruncatedDefaultRegion) {
  ASSERT_TRUE(site.CreateSiteMap());
  const std::string region = In("NH001.GTH");
  const std::string good = qvtest::ReadAll(region);
  dir.Write("P/NHSIT.GTH", "no grid at all");
  {
    // The inner block ends the exclusive lock before the region is read back and then overwritten
    // with half of its bytes.
    plat::File lock;
    ASSERT_TRUE(lock.Open(region, plat::OpenMode::Read, plat::Share::Exclusive));
    msgs->Clear();
    EXPECT_FALSE(site.CheckSiteMap());
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_NE(msgs->Texts()[0].find(region), std::string::npos);
  }
  EXPECT_EQ(qvtest::ReadAll(region), good);

  // Shorter than its rows: deleted and built again.
  dir.Write("P/NH001.GTH", good.substr(0, good.size() / 2));
  msgs->Clear();
  EXPECT_TRUE(site.CheckSiteMap());
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("Creating a new site map"), std::string::npos);
  // Only the sizes are compared, because a grid header carries a time stamp and the rebuilt file
  // need not match byte for byte.
  EXPECT_EQ(qvtest::ReadAll(region).size(), good.size());
  EXPECT_EQ(GetGridTitle(In("NHSIT.GTH")), "COPY OF NH001.GTH");
}

TEST_F(SiteMapTest, AnAbbreviationWithASeparatorIsRefused) {
  // The abbreviation starts the names of the region and site map files, so "a/b" would lead into a
  // subfolder. It has to be refused before anything is written, which both listings check.
  project.m_strAbbreviation = "a/b";
  EXPECT_FALSE(site.CheckSiteMap());
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("\"a/b\""), std::string::npos);
  EXPECT_TRUE(FolderNames(folder).empty());
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"P"});
}

}  // namespace
