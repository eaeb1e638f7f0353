// The results listing as the program shows it: lines cut of trailing blanks, over-long
// lines carried on, and the heading lines told by the first line.
#include "optimisation/placeresults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace {

TEST(PlaceResults, LinesAndHeadingLines) {
  const std::string longLine(600, 'x');
  const struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    int32_t headerLines;
  } cases[] = {
      {"project heading", "Project  : SAMPLE   \r\nb\t\r\nc\r\n", {"Project  : SAMPLE", "b", "c"}, 5},
      {"other heading", "project\nb", {"project", "b"}, 4},
      {"empty", "", {}, 0},
      {"no line end", "  x  ", {"  x"}, 4},
      {"over-long line carried on", longLine + "\r\n", {longLine.substr(0, 520), longLine.substr(520)}, 4},
  };
  qvtest::TempDir dir;
  for (const Case& c : cases) {
    CQvPlaceResults r;
    ASSERT_TRUE(ReadPlaceResults(dir.Write("R.WOX", c.bytes), r)) << c.what;
    EXPECT_EQ(r.lines, c.lines) << c.what;
    EXPECT_EQ(r.headerLines, c.headerLines) << c.what;
  }
  CQvPlaceResults r;
  r.lines = {"kept?"};
  EXPECT_FALSE(ReadPlaceResults(dir / "none.WOX", r));
  EXPECT_TRUE(r.lines.empty());
}

}  // namespace
