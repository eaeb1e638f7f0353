/*
 * Checks the name proposed for the next file of a project. ProjectFileNameBase joins the prefix
 * letter and the project code, and NextProjectFileName looks through a folder for names with that
 * base and extension and adds one to the largest number. Gaps are not filled: 001, 002 and 010
 * give 011. Numbers have at least three digits and grow when needed, so 999 is followed by 1000.
 */
#include "foundation/files/nextfilename.h"

#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

TEST(NextFileName, TheNextNumberFollowsTheLargestOfTheFolder) {
  struct Case {
    std::vector<const char*> files;
    const char* prefix;
    const char* extension;
    const char* expected;
  } cases[] = {
      {{"LABC001.QVL", "LABC002.QVL", "LABC010.QVL"}, "L", "QVL", "LABC011"},
      {{"LABC001.QVL", "LABC999.QVL"}, "L", "QVL", "LABC1000"},
      {{"LABC1000.QVL"}, "L", "QVL", "LABC1001"},
      {{}, "*", "QVL", "ABC001"},
      {{"ABC004.QVL"}, "*", "QVL", "ABC005"},
      {{"RABC001.QVR", "RABC007.QVR", "RABCX.QVR"}, "R", "QVR", "RABC008"},
      {{"RABCX.QVR"}, "R", "QVR", "RABC001"},    // letters count as number 0
      {{"RABC.QVR"}, "R", "QVR", "RABC001"},     // no longer than the base
      {{"labc004.qvl"}, "L", "QVL", "LABC005"},  // names match without regard to case
      {{"LABC009.QVS", "LABC002.QVL"}, "L", "QVL", "LABC003"},  // other types do not count
      {{"NABC012.qvn", "NABC0x.qvn"}, "N", "qvn", "NABC013"},
      {{"LABC99999999999999999999.QVL"}, "L", "QVL", "LABC2147483647"},  // no overflow
  };
  for (const auto& c : cases) {
    qvtest::TempDir dir;
    for (const char* f : c.files) dir.Write(f, "x");
    // The prefix "*" adds no letter: "L" gives the base "LABC", "*" gives just "ABC".
    const std::string base = ProjectFileNameBase(c.prefix, "ABC");
    EXPECT_EQ(NextProjectFileName(base, dir.Path(), c.extension), c.expected) << c.expected;
  }
}

TEST(NextFileName, AnEmptyFolderMeansTheCurrentOne) {
  qvtest::TempDir dir;
  dir.Write("SMP002.GTH", "x");
  const std::string before = plat::CurrentFolder();
  ASSERT_TRUE(plat::SetCurrentFolder(dir.Path()));
  EXPECT_EQ(NextProjectFileName("SMP", "", "GTH"), "SMP003");
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  plat::SetCurrentFolder(before);
}

}  // namespace
