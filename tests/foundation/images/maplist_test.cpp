/*
 * Checks how a list of map files names its archives, what a refused add leaves behind, and what
 * copying and clearing do to the list. The files are written to a temporary folder because a
 * missing one is refused.
 */
#include "foundation/images/maplist.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// A .gth or .TERA extension gives .tera, the other extensions here give .mapa. A name without an
// extension gets mapa with no dot, so site becomes sitemapa.
TEST(MapListTest, ArchiveNames) {
  struct Case {
    const char* map;
    const char* archive;
  };
  const Case cases[] = {
      {"C:\\Maps\\site.gth", "C:\\Maps\\site.tera"},
      {"C:\\Maps\\site.bmp", "C:\\Maps\\site.mapa"},
      {"/maps/site.TERA", "/maps/site.tera"},
      {"/maps.old/site", "/maps.old/sitemapa"},  // the folder's dot does not count
      {"C:\\maps.old\\site", "C:\\maps.old\\sitemapa"},
      {"/maps/a.b.tif", "/maps/a.b.mapa"},
  };
  for (const auto& c : cases) EXPECT_EQ(qvma::GetMapArchiveName(c.map), c.archive) << c.map;
}

TEST(MapListTest, AddMapsKeepsOrRefuses) {
  qvtest::TempDir dir;
  const std::string a = dir.Write("a.bmp", "x");
  const std::string b = dir.Write("b.gth", "x");
  smrt::ref_ptr<qvma::MapList> list(new qvma::MapList("Background map", 1, 1, 50000, 0));
  EXPECT_TRUE(list->AddMaps({a, b}, false));
  ASSERT_EQ(list->GetFiles().size(), 2u);
  EXPECT_EQ(list->GetArchiveFiles()[1], dir / "b.tera");

  // One missing file refuses the whole call: a is not kept, and the two files of the earlier call
  // are gone as well.
  EXPECT_FALSE(list->AddMaps({a, dir / "missing.bmp"}, false));
  EXPECT_TRUE(list->GetFiles().empty());
  EXPECT_TRUE(list->GetArchiveFiles().empty());
  EXPECT_EQ(list->m_error.GetError(), 10002);
  EXPECT_EQ(list->m_error.GetWhere(), "MapList::AddMap()");

  EXPECT_TRUE(list->AddMaps({a, dir / "missing.bmp", b}, true));
  EXPECT_EQ(list->GetFiles(), (std::vector<std::string>{a, b}));
  // An empty call succeeds and empties the list, since AddMaps replaces rather than appends.
  EXPECT_TRUE(list->AddMaps({}, false));
  EXPECT_TRUE(list->GetFiles().empty());
  EXPECT_FALSE(list->AddMap(""));
  EXPECT_EQ(list->m_error.GetError(), 10021);
}

TEST(MapListTest, CopyAndDeleteContents) {
  qvtest::TempDir dir;
  qvma::MapList list("Group 1", 0, 2, 25000, 100000);
  list.SetState(3);
  list.AddMap(dir.Write("m.png", "x"));
  // The refused empty name leaves an error in list, so the zero read from copy below means
  // something.
  list.AddMap("");
  qvma::MapList copy(list);
  EXPECT_EQ(copy.m_name, "Group 1");
  EXPECT_EQ(copy.m_displayed, 0);
  EXPECT_EQ(copy.m_maximumScale, 100000);
  EXPECT_EQ(copy.m_state, 3);
  EXPECT_EQ(copy.GetFiles().size(), 1u);
  EXPECT_EQ(copy.m_error.GetError(), 0);  // the error is not copied
  list.DeleteContents();
  EXPECT_EQ(list.m_error.GetError(), 0);
  EXPECT_EQ(list.m_error.GetWhere(), "");
  EXPECT_EQ(list.m_name, "");
  EXPECT_EQ(list.m_displayed, 1);
  EXPECT_EQ(list.m_displayMode, 1);
  EXPECT_EQ(list.m_scale, 0);
  EXPECT_EQ(list.m_state, 0);
  EXPECT_TRUE(list.GetFiles().empty());
}

}  // namespace
