// Damaged copies of a real archive: every one is refused with an error or reads within bounds.
#include "mapdata/archive/lebytes.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchiveimage.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/maptile.h"
#include "tests/mapdata/archive/archivefixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string WithBytes(std::string b, size_t at, int64_t v, size_t width) {
  if (at + width > b.size()) return b;
  uint8_t raw[8];
  qvma::le::PutI64(raw, v);
  b.replace(at, width, reinterpret_cast<const char*>(raw), width);
  return b;
}

// Opens the archive and reads every member the directory names; true when it opened.
void ReadMembers(qvma::MapArchiveIO* io) {
  for (const auto& [name, entry] : io->GetNameMap()) {
      int32_t count = 0;
      uint8_t* buffer = nullptr;
      if (io->ReadMAPX(name, count, buffer)) {
        EXPECT_LE(int64_t(count), entry.second) << name;
      }
      delete[] buffer;
      std::string bytes;
      if (io->ReadMemberBytes(name, bytes)) {
        EXPECT_EQ(int64_t(bytes.size()), entry.second);
      }
      io->ReadPNG(name, nullptr, 0);
  }
}

bool OpenAndReadAll(const std::string& path) {
  smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
  if (io->OpenRead(path, "mapa")) ReadMembers(io.get());
  smrt::ref_ptr<qvma::MapArchive> a = new qvma::MapArchive;
  if (!a->OpenArchive(path)) {
    EXPECT_TRUE(a->GetErrorBase().IsError()) << path;
    return false;
  }
  for (int32_t level = 0; level < a->GetNumLevels() && level < 4; ++level)
    for (int32_t c = 0; c < 4; ++c)
      for (int32_t r = 0; r < 4; ++r) a->GetImage(level, c, r, nullptr, 0);
  return true;
}

TEST(DamagedArchiveFiles, TruncatedOrPatchedArchivesNeverCrash) {
  qvtest::TempDir dir;
  const std::string tiff = qvtest::MakeMapTiff(dir / "map.tif", 300, 200);
  const std::string archive = qvtest::MakeMapArchive(tiff);
  ASSERT_FALSE(archive.empty());
  const std::string good = qvtest::ReadAll(archive);
  ASSERT_GT(good.size(), 4124u);
  ASSERT_TRUE(OpenAndReadAll(archive));

  std::vector<std::string> damaged;
  for (size_t n = 0; n < good.size(); n += good.size() / 97 + 1) damaged.push_back(good.substr(0, n));
  // Each directory entry's position, size and name length replaced by hostile numbers.
  const uint32_t used = qvma::le::Get32(reinterpret_cast<const uint8_t*>(good.data()) + 24);
  for (size_t at = 28; at + 20 <= 28 + size_t(used);) {
    const uint32_t length = qvma::le::Get32(reinterpret_cast<const uint8_t*>(good.data()) + at + 16);
    for (int64_t v : {int64_t(-1), int64_t(INT64_MAX), int64_t(INT64_MAX - 16), int64_t(1) << 40,
                      int64_t(good.size()), int64_t(4)}) {
      damaged.push_back(WithBytes(good, at, v, 8));
      damaged.push_back(WithBytes(good, at + 8, v, 8));
      damaged.push_back(WithBytes(WithBytes(good, at, 1, 8), at + 8, v, 8));
      damaged.push_back(WithBytes(good, at + 16, v, 4));
    }
    at += 20 + length;
  }
  // Flipped bytes across the block header and entry area.
  for (size_t at = 4; at < 4124 && at < good.size(); at += 7) {
    std::string b = good;
    b[at] = char(~b[at]);
    damaged.push_back(b);
  }
  // Counts heading the index members set huge and negative.
  {
    smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
    ASSERT_TRUE(io->OpenRead(archive, "mapa"));
    for (const auto& [name, entry] : io->GetNameMap())
      if (name.find(".mapx") != std::string::npos)
        for (int64_t v : {int64_t(-1), int64_t(INT32_MAX), int64_t(0)}) {
          damaged.push_back(WithBytes(good, size_t(entry.first), v, 4));
          damaged.push_back(WithBytes(good, size_t(entry.first) + 4 + 92, v, 4));
          damaged.push_back(WithBytes(good, size_t(entry.first) + 4 + 8, v, 4));
        }
  }
  int opened = 0;
  for (size_t i = 0; i < damaged.size(); ++i)
    opened += OpenAndReadAll(dir.Write("bad" + std::to_string(i) + ".mapa", damaged[i]));
  EXPECT_LT(opened, int(damaged.size()));
}

// A tile placed at the last position a file can name (INT64_MAX - 16, with its size of some
// kilobytes) ends beyond the file: the archive is refused, not taken as ending in time.
TEST(DamagedArchiveFiles, LastMemberPositionNearTheLimitIsRefused) {
  qvtest::TempDir dir;
  const std::string archive = qvtest::MakeMapArchive(qvtest::MakeMapTiff(dir / "map.tif", 300, 200));
  ASSERT_FALSE(archive.empty());
  const std::string good = qvtest::ReadAll(archive);
  const auto* raw = reinterpret_cast<const uint8_t*>(good.data());
  const uint32_t used = qvma::le::Get32(raw + 24);
  size_t tile = 0;
  for (size_t at = 28; at + 20 <= 28 + size_t(used) && !tile;) {
    const uint32_t length = qvma::le::Get32(raw + at + 16);
    const std::string name = good.substr(at + 20, length);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 &&
        qvma::le::GetI64(raw + at + 8) > 16)
      tile = at;
    at += 20 + length;
  }
  ASSERT_NE(tile, 0u);
  smrt::ref_ptr<qvma::MapArchive> a = new qvma::MapArchive;
  EXPECT_FALSE(a->OpenArchive(dir.Write("far.mapa", WithBytes(good, tile, INT64_MAX - 16, 8))));
  EXPECT_EQ(a->GetErrorBase().GetError(), 15484);
}

// An index record that names another tile than its member (a level of 100000 in the root's
// record, from which the levels would be sized) is refused.
TEST(DamagedArchiveFiles, IndexRecordOfAnotherTileIsRefused) {
  qvtest::TempDir dir;
  const std::string archive = qvtest::MakeMapArchive(qvtest::MakeMapTiff(dir / "map.tif", 300, 200));
  ASSERT_FALSE(archive.empty());
  const std::string good = qvtest::ReadAll(archive);
  int64_t root = -1;
  {
    smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
    ASSERT_TRUE(io->OpenRead(archive, "mapa"));
    for (const auto& [name, entry] : io->GetNameMap())
      if (name == "L00_X00_Y00.mapx") root = entry.first;
  }
  ASSERT_GE(root, 0);
  // The member's count, then the record: level, column and row from its byte 12.
  for (size_t field : {0, 1, 2}) {
    smrt::ref_ptr<qvma::MapArchive> a = new qvma::MapArchive;
    const std::string bad = WithBytes(good, size_t(root) + 4 + 12 + 4 * field, 100000, 4);
    EXPECT_FALSE(a->OpenArchive(dir.Write("other.mapa", bad))) << field;
    EXPECT_EQ(a->GetErrorBase().GetError(), 15477) << field;
  }
}

// Entries whose position plus size passes the end of the file, or overflows, are read errors
// that allocate nothing.
TEST(DamagedArchiveFiles, MembersBeyondTheFileAreReadErrors) {
  qvtest::TempDir dir;
  const std::string path = dir / "a.mapa";
  smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
  ASSERT_TRUE(io->OpenCreate(path, "mapa"));
  const int32_t v = 7;
  ASSERT_TRUE(io->WriteMAPX("x.mapx", 4, &v));
  io->Close(true);
  const std::string good = qvtest::ReadAll(path);
  struct Case {
    const char* what;
    int64_t position, size;
    int32_t count;
  };
  const Case cases[] = {
      {"size overflows past the end", 1, INT64_MAX, 0},
      {"position overflows past the end", INT64_MAX - 4, 100, 0},
      {"size far beyond the file", 4124, int64_t(1) << 40, INT32_MAX},
      {"negative size", 4124, -8, 0},
  };
  for (const auto& c : cases) {
    std::string b = WithBytes(WithBytes(good, 28, c.position, 8), 36, c.size, 8);
    if (c.count) b = WithBytes(b, 4124, c.count, 4);
    ASSERT_TRUE(io->OpenRead(dir.Write("bad.mapa", b), "mapa")) << c.what;
    std::string bytes;
    EXPECT_FALSE(io->ReadMemberBytes("x.mapx", bytes)) << c.what;
    EXPECT_EQ(io->GetErrorBase().GetError(), 10024) << c.what;
    int32_t count = 0;
    uint8_t* buffer = nullptr;
    EXPECT_FALSE(io->ReadMAPX("x.mapx", count, buffer)) << c.what;
    EXPECT_EQ(io->GetErrorBase().GetError(), 10024) << c.what;
    EXPECT_EQ(buffer, nullptr) << c.what;
    EXPECT_EQ(io->ReadPNG("x.mapx", nullptr, 0).get(), nullptr) << c.what;
    io->Close(true);
  }
}

}  // namespace
