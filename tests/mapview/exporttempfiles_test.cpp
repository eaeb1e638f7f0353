#include "foundation/files/textutil.h"
#include "mapview/exporttempfiles.h"
#include "platform/crt.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace {

bool LooksRight(const std::string& path, const std::string& folder, const char* tail) {
  const std::string name = plat::FileNamePart(path);
  if (plat::FolderPart(path) != folder || name.size() != 12) return false;
  for (int i = 0; i < 6; ++i)
    if (!std::islower(static_cast<unsigned char>(name[size_t(i)]))) return false;
  return name.substr(6) == tail;
}

TEST(ExportTempFiles, ReservedBesideTheOutputAndRemovedWithWorldFiles) {
  qvtest::TempDir dir;
  std::string p24, p08;
  {
    CExportTempFiles files;
    ASSERT_TRUE(files.Reserve(dir.Path()));
    p24 = files.Path24();
    p08 = files.Path08();
    EXPECT_TRUE(LooksRight(p24, dir.Path(), "24.bmp")) << p24;
    EXPECT_TRUE(LooksRight(p08, dir.Path(), "08.bmp")) << p08;
    EXPECT_EQ(p24.substr(0, p24.size() - 6), p08.substr(0, p08.size() - 6));
    EXPECT_TRUE(plat::PathExists(p24));  // reserved at once
    EXPECT_TRUE(plat::PathExists(p08));
    // A second export in the same folder never takes the same names.
    CExportTempFiles other;
    ASSERT_TRUE(other.Reserve(dir.Path()));
    EXPECT_NE(other.Path24(), p24);
    std::ofstream(p24.substr(0, p24.size() - 3) + "wld") << "1\n";
    std::ofstream(p24 + ".aux.xml") << "<x/>";
  }
  EXPECT_FALSE(plat::PathExists(p24));
  EXPECT_FALSE(plat::PathExists(p08));
  EXPECT_FALSE(plat::PathExists(p24.substr(0, p24.size() - 3) + "wld"));
  EXPECT_FALSE(plat::PathExists(p24 + ".aux.xml"));
  EXPECT_TRUE(plat::ListFolder(dir.Path()).empty());
}

// The letters MakeRandomLetters gives for a seed.
std::string LettersOfSeed(uint32_t seed) {
  plat::Srand(seed);
  std::string s;
  for (int i = 0; i < 3; ++i) {
    const int r = plat::Rand();
    s += char('a' + (r / 26) % 26);
    s += char('a' + r % 26);
  }
  return s;
}

TEST(ExportTempFiles, ExistingFilesAreNeverReplaced) {
  qvtest::TempDir dir;
  // Find the random start value behind the letters just made, so that the next name can
  // be taken before the reservation asks for it.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const uint32_t t0 = uint32_t(std::time(nullptr));
    char letters[7];
    MakeRandomLetters(letters);
    uint32_t counter = UINT32_MAX;
    for (uint32_t c = 0; c < 100000 && counter == UINT32_MAX; ++c)
      if (LettersOfSeed(t0 + c) == letters) counter = c;
    ASSERT_NE(counter, UINT32_MAX);
    // The next two names are taken: one by a 24-bit file, one by an 8-bit world file.
    const std::string next = dir / (LettersOfSeed(t0 + counter + 1) + "24.bmp");
    const std::string after = dir / (LettersOfSeed(t0 + counter + 2) + "08.wld");
    std::ofstream(next) << "earlier export";
    std::ofstream(after) << "earlier world";
    CExportTempFiles files;
    ASSERT_TRUE(files.Reserve(dir.Path()));
    if (uint32_t(std::time(nullptr)) != t0) {  // the second changed: the names moved on
      std::remove(next.c_str());
      std::remove(after.c_str());
      continue;
    }
    EXPECT_NE(files.Path24(), next);
    EXPECT_NE(files.Path08().substr(0, files.Path08().size() - 3) + "wld", after);
    EXPECT_EQ(qvtest::ReadAll(next), "earlier export");
    EXPECT_EQ(qvtest::ReadAll(after), "earlier world");
    files.Remove();
    EXPECT_EQ(qvtest::ReadAll(next), "earlier export");
    return;
  }
  FAIL() << "the clock kept moving";
}

TEST(ExportTempFiles, FolderThatCannotHoldThemFails) {
  qvtest::TempDir dir;
  CExportTempFiles files;
  EXPECT_FALSE(files.Reserve(dir / "missing-folder"));
  EXPECT_TRUE(files.Path24().empty());
}

}  // namespace
