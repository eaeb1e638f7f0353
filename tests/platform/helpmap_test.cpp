#include "platform/helpmap.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpMap, ReadsDecimalAndHexContextsAndSkipsWhatIsNoTopic) {
  const plat::HelpMap map = plat::HelpMap::Parse(
      "# radar\r\n"
      "0x20136 sheet.html#files\r\n"
      "131555 points.html\n"
      "\n"
      "   0X20169   radars.html#list  \n"
      "0x20136 sheet.html#parameters\n"  // a later line replaces an earlier one
      "131556\n"                         // no page
      "12ab page.html\n"                 // not a number
      "0 contents.html\n"                // 0 is the contents, never a topic
      "-5 minus.html\n"
      "0x80000000 big.html\n"
      "7 two pages.html\n");
  EXPECT_EQ(map.Topic(0x20136), "sheet.html#parameters");
  EXPECT_EQ(map.Topic(131555), "points.html");
  EXPECT_EQ(map.Topic(0x20169), "radars.html#list");
  EXPECT_EQ(map.Topics().size(), 3u);
  EXPECT_EQ(map.Skipped(), 6);
  for (int32_t unknown : {0, 131556, 7, -5}) EXPECT_FALSE(map.Topic(unknown)) << unknown;
}

TEST(HelpMap, LoadsTheMapBesideTheContentsAndIsEmptyWithout) {
  qvtest::TempDir dir;
  const std::string contents = plat::HelpContentsPath(dir.Path(), "qvecho");
  EXPECT_EQ(contents, dir.Path() + "/help/qvecho/index.html");
  EXPECT_TRUE(plat::HelpMap::Load(dir / "help/qvecho").Topics().empty());
  dir.Write("help/qvecho/map.txt", "0x201E3 points.html\r\n");
  EXPECT_EQ(plat::HelpMap::Load(dir / "help/qvecho").Topic(0x201E3), "points.html");
  // A map made on Windows with its name in capitals is found as well.
  dir.Write("help/qvsight/MAP.TXT", "0x20136 files.html\r\n");
  EXPECT_EQ(plat::HelpMap::Load(dir / "help/qvsight").Topic(0x20136), "files.html");
}

}  // namespace
