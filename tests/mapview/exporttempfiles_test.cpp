#include "mapview/exporttempfiles.h"
#include "platform/paths.h"
#include "platform/savetemps.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

// Hidden beside the output, named for it and for this process, with the tail given.
bool LooksRight(const std::string& path, const std::string& output, const std::string& tail) {
  const std::string name = plat::FileNamePart(path);
  const std::string head = "." + plat::FileNamePart(output) + "." + plat::SaveOwnerTag() + ".";
  return plat::FolderPart(path) == plat::FolderPart(output) && name.rfind(head, 0) == 0 &&
         name.size() == head.size() + 6 + tail.size() && name.substr(head.size() + 6) == tail;
}

TEST(ExportTempFiles, ReservedBesideTheOutputAndRemovedWithWorldFiles) {
  qvtest::TempDir dir;
  const std::string output = dir / "map.png", tiff = dir / "map.tif";
  std::string p24, p08, t24;
  {
    CExportTempFiles files;
    ASSERT_TRUE(files.Reserve(output));
    p24 = files.Path24();
    p08 = files.Path08();
    EXPECT_TRUE(LooksRight(p24, output, ".24.bmp")) << p24;
    EXPECT_TRUE(LooksRight(p08, output, ".08.bmp")) << p08;
    EXPECT_EQ(p24.substr(0, p24.size() - 7), p08.substr(0, p08.size() - 7));
    EXPECT_TRUE(plat::PathExists(p24));  // reserved at once
    EXPECT_TRUE(plat::PathExists(p08));
    // A second export of the same output never takes the same names.
    CExportTempFiles other;
    ASSERT_TRUE(other.Reserve(output));
    EXPECT_NE(other.Path24(), p24);
    // Written straight in the output's format, the 24-bit image has its extension.
    CExportTempFiles straight;
    ASSERT_TRUE(straight.Reserve(tiff, "tif"));
    t24 = straight.Path24();
    EXPECT_TRUE(LooksRight(t24, tiff, ".24.tif")) << t24;
    std::ofstream(p24.substr(0, p24.size() - 3) + "wld") << "1\n";
    std::ofstream(p24 + ".aux.xml") << "<x/>";
    std::ofstream(t24.substr(0, t24.size() - 3) + "tfw") << "1\n";
  }
  EXPECT_TRUE(plat::ListFolder(dir.Path()).empty());
}

// Nothing else in the folder is touched: the output, an earlier export's files, another
// output's temporaries.
TEST(ExportTempFiles, ExistingFilesAreNeverReplaced) {
  qvtest::TempDir dir;
  const std::string output = dir.Write("map.png", "old picture");
  const std::set<std::string> before = {"map.png", "abcdef24.bmp", "abcdef08.wld",
                                        ".map.jpg." + plat::SaveOwnerTag() + ".Ab12Cd.24.bmp"};
  for (const std::string& n : before)
    if (n != "map.png") dir.Write(n, "earlier");
  {
    CExportTempFiles files;
    ASSERT_TRUE(files.Reserve(output));
    EXPECT_EQ(plat::ListFolder(dir.Path()).size(), before.size() + 2);
  }
  std::set<std::string> after;
  for (const plat::DirEntry& e : plat::ListFolder(dir.Path())) after.insert(e.name);
  EXPECT_EQ(after, before);
  EXPECT_EQ(qvtest::ReadAll(output), "old picture");
}

TEST(ExportTempFiles, FolderThatCannotHoldThemFails) {
  qvtest::TempDir dir;
  CExportTempFiles files;
  EXPECT_FALSE(files.Reserve(dir / "missing-folder/map.png"));
  EXPECT_TRUE(files.Path24().empty());
}

}  // namespace
