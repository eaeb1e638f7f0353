/*
 * Exercises the container file that holds the members of a map archive, mostly by writing through
 * MapArchiveIO, closing, and then looking at the raw bytes or opening the file again. The file
 * starts with a 12-byte header and a directory block; members follow, and further blocks are
 * chained in when one is full. Each member has a directory entry, from which OpenRead() builds the
 * name map that the read calls search. The tests close the container before they read its bytes,
 * and they fix the error number and state left by each refused call.
 */
#include "mapdata/archive/maparchiveio.h"

#include "mapdata/archive/imageiopng.h"
#include "mapdata/archive/lebytes.h"
#include "mapdata/archive/maparchiveimage.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using qvma::MapArchiveIO;
namespace le = qvma::le;

uint32_t U32At(const std::string& bytes, size_t at) {
  return le::Get32(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
}
int64_t I64At(const std::string& bytes, size_t at) {
  return le::GetI64(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
}

class MapArchiveIOTest : public ::testing::Test {
 protected:
  // Must stay declared before path: members are initialised in declaration order, and path is
  // built from dir.
  qvtest::TempDir dir;
  std::string path = dir / "a.mapa";
};

TEST_F(MapArchiveIOTest, NewContainerIsExactly4124Bytes) {
  smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
  ASSERT_TRUE(io->OpenCreate(path, "mapa"));
  EXPECT_EQ(io->GetState(), MapArchiveIO::kAddNew);
  io->Close(true);
  const std::string bytes = qvtest::ReadAll(path);
  ASSERT_EQ(bytes.size(), 4124u);
  EXPECT_EQ(bytes.substr(0, 4), "mapa");
  EXPECT_EQ(U32At(bytes, 4), 1u);
  EXPECT_EQ(U32At(bytes, 8), 66u);  // header value when the object holds 0
  // The first block starts at byte 12 with the size of its entry area, then the position of the
  // next block at 16 (0 ends the chain) and the bytes in use at 24. Entries start at 28, so an
  // empty file takes 12 + 16 + 4096 = 4124 bytes.
  EXPECT_EQ(U32At(bytes, 12), 4096u);
  EXPECT_EQ(I64At(bytes, 16), 0);
  EXPECT_EQ(U32At(bytes, 24), 0u);
  EXPECT_EQ(bytes.find_first_not_of('\0', 28), std::string::npos);

  ASSERT_TRUE(io->OpenRead(path, "mapa"));
  EXPECT_EQ(io->GetHeaderValue(), 66);
  EXPECT_EQ(io->GetFileSize(), 4124);
  EXPECT_TRUE(io->GetNameMap().empty());
}

TEST_F(MapArchiveIOTest, MapxRoundTripWithLowerCasedExtension) {
  smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
  ASSERT_TRUE(io->OpenCreate(path, "mapa"));
  const char data[] = "hello";
  ASSERT_TRUE(io->WriteMAPX("L00_X00_Y00.MAPX", 5, data));
  io->Close(true);

  const std::string bytes = qvtest::ReadAll(path);
  ASSERT_EQ(bytes.size(), 4124u + 9);
  // A member is a 4-byte count followed by the data, so "hello" takes 4 + 5 = 9 bytes in the file.
  EXPECT_EQ(U32At(bytes, 4124), 5u);
  // One entry: position 4124, size 9, name length 16.
  EXPECT_EQ(U32At(bytes, 24), 20u + 16);
  EXPECT_EQ(I64At(bytes, 28), 4124);
  EXPECT_EQ(I64At(bytes, 36), 9);
  EXPECT_EQ(bytes.substr(48, 16), "L00_X00_Y00.mapx");

  ASSERT_TRUE(io->OpenRead(path, "mapa"));
  int32_t count = 0;
  uint8_t* buffer = nullptr;
  // Only the stored extension was lower-cased. Lookup is by exact name, so the spelling used for
  // writing does not find the member again.
  EXPECT_FALSE(io->ReadMAPX("L00_X00_Y00.MAPX", count, buffer));
  EXPECT_EQ(io->GetErrorBase().GetError(), 10002);
  ASSERT_TRUE(io->ReadMAPX("L00_X00_Y00.mapx", count, buffer));
  ASSERT_EQ(count, 5);
  EXPECT_EQ(std::memcmp(buffer, "hello", 5), 0);
  // On success the buffer belongs to the caller and is released with delete[].
  delete[] buffer;
}

TEST_F(MapArchiveIOTest, FullBlockChainsANewBlockRightAfterTheMember) {
  smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
  ASSERT_TRUE(io->OpenCreate(path, "mapa"));
  // Names of 16 characters make entries of 36 bytes: 113 fit (4068 < 4096), the 114th not.
  const int members = 120;
  std::vector<int64_t> ends;
  for (int i = 0; i < members; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "L01_X%02d_Y%02d.mapx", i / 100, i % 100);
    const int32_t value = i;
    ASSERT_TRUE(io->WriteMAPX(name, 4, &value)) << i;
  }
  ASSERT_EQ(io->GetDirectory().size(), 2u);
  const int64_t second = io->GetDirectory()[1]->m_nPosition;
  io->Close(true);

  const std::string bytes = qvtest::ReadAll(path);
  // Each entry is 20 fixed bytes (position 8, size 8, name length 4) plus its 16-character name.
  // The 114th would bring the block to 4104 bytes, so 4068 stay in use and the rest is left empty.
  EXPECT_EQ(U32At(bytes, 24), 113u * 36);
  EXPECT_EQ(I64At(bytes, 16), second);
  // 113 members of 8 bytes, then the 114th member, then the new block.
  EXPECT_EQ(second, 4124 + 114 * 8);
  EXPECT_EQ(U32At(bytes, size_t(second)), 4096u);
  // The second block takes 16 + 4096 = 4112 bytes, and the 6 members left of the 120 follow it at
  // 8 bytes each.
  EXPECT_EQ(bytes.size(), size_t(second) + 4112 + 6 * 8);

  ASSERT_TRUE(io->OpenRead(path, "mapa"));
  EXPECT_EQ(io->GetNameMap().size(), size_t(members));
  int32_t count = 0;
  uint8_t* buffer = nullptr;
  // The last member is listed in the second block, so finding it shows that OpenRead() followed
  // the chain.
  ASSERT_TRUE(io->ReadMAPX("L01_X01_Y19.mapx", count, buffer));
  EXPECT_EQ(le::GetI32(buffer), 119);
  delete[] buffer;
}

TEST_F(MapArchiveIOTest, AddingToAnExistingContainerAndLaterEntryWins) {
  smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
  ASSERT_TRUE(io->OpenCreate(path, "mapa"));
  const int32_t one = 1, two = 2;
  ASSERT_TRUE(io->WriteMAPX("x.mapx", 4, &one));
  io->Close(true);
  ASSERT_TRUE(io->OpenWrite(path, "mapa"));
  EXPECT_EQ(io->GetState(), MapArchiveIO::kAddExisting);
  ASSERT_TRUE(io->WriteMAPX("x.mapx", 4, &two));
  io->Close(true);

  ASSERT_TRUE(io->OpenRead(path, "mapa"));
  int32_t count = 0;
  uint8_t* buffer = nullptr;
  ASSERT_TRUE(io->ReadMAPX("x.mapx", count, buffer));
  EXPECT_EQ(le::GetI32(buffer), 2);
  delete[] buffer;
  // The first member keeps its 8 bytes at 4124 and the second is appended at 4132. Both entries
  // are in the directory, and the map keeps the one read last.
  EXPECT_EQ(io->GetNameMap().at("x.mapx").first, 4124 + 8);
}

TEST_F(MapArchiveIOTest, EmptyMemberReadsFalseWithoutError) {
  smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
  ASSERT_TRUE(io->OpenCreate(path, "mapa"));
  // Four zero bytes at the end of the block's unused entry area: a member holding count 0.
  ASSERT_TRUE(io->AddFileReference(4120, 4, "empty.mapx"));
  io->Close(true);
  ASSERT_TRUE(io->OpenRead(path, "mapa"));
  // Starts at -1 so that the 0 expected below must have been set by ReadMAPX(). A false return
  // therefore needs the error number to tell an empty member from a failure.
  int32_t count = -1;
  uint8_t* buffer = nullptr;
  EXPECT_FALSE(io->ReadMAPX("empty.mapx", count, buffer));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(io->GetErrorBase().GetError(), 0);
}

TEST_F(MapArchiveIOTest, RefusedWritesLeaveTheFileAndTheContainerOpen) {
  smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
  ASSERT_TRUE(io->OpenCreate(path, "mapa"));
  const int32_t v = 7;
  struct Case {
    std::string name;
    int32_t count;
    const void* data;
    const char* subject;
  };
  const std::vector<Case> cases = {
      {"", 4, &v, "File name NULL or empty"},
      {"a.txt", 4, &v, "Not *.mapx - a.txt"},
      {"a.mapx", 0, &v, "Buffer NULL or number is 0"},
      {"a.mapx", 4, nullptr, "Buffer NULL or number is 0"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(io->WriteMAPX(c.name, c.count, c.data));
    EXPECT_EQ(io->GetErrorBase().GetError(), 10025);
    EXPECT_EQ(io->GetErrorBase().GetSubject(), c.subject);
    // A refused argument must not close the container: the writes after this loop use the same
    // open object.
    EXPECT_EQ(io->GetState(), MapArchiveIO::kAddNew);
  }
  // An entry that no 4096-byte block can hold is not reported as written.
  EXPECT_FALSE(io->WriteMAPX(std::string(4072, 'n') + ".mapx", 4, &v));
  EXPECT_TRUE(io->WriteMAPX(std::string(4060, 'n') + ".mapx", 4, &v));
  io->Close(true);
  EXPECT_TRUE(io->OpenRead(path, "mapa"));
  // Only the accepted member is listed, so the refused one left no entry behind.
  EXPECT_EQ(io->GetNameMap().size(), 1u);
}

TEST_F(MapArchiveIOTest, OpenWriteLeavesAFileOfAnotherKindAsItWas) {
  const std::string other = dir.Write("b.mapa", "tera and more bytes");
  smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
  EXPECT_FALSE(io->OpenWrite(other, "mapa"));
  EXPECT_EQ(io->GetErrorBase().GetError(), 15435);
  EXPECT_EQ(io->GetState(), MapArchiveIO::kClosed);
  // OpenWrite() opens for adding, so it has to check the ident before it changes anything; a
  // mismatch must leave the bytes alone.
  EXPECT_EQ(qvtest::ReadAll(other), "tera and more bytes");

  // A missing file is created empty.
  EXPECT_TRUE(io->OpenWrite(dir / "new.mapa", "mapa"));
  io->Close(true);
  EXPECT_EQ(qvtest::ReadAll(dir / "new.mapa").size(), 4124u);
}

TEST_F(MapArchiveIOTest, DamagedDirectoriesAreErrorsNotLoops) {
  smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
  ASSERT_TRUE(io->OpenCreate(path, "mapa"));
  const int32_t v = 7;
  ASSERT_TRUE(io->WriteMAPX("x.mapx", 4, &v));
  io->Close(true);
  const std::string good = qvtest::ReadAll(path);

  int files = 0;
  // Overwrites bytes in a copy of the good file without changing its length. Every copy gets its
  // own number because all the files are made before the loop below opens the first.
  auto patched = [&](size_t at, const std::string& bytes) {
    std::string b = good;
    b.replace(at, bytes.size(), bytes);
    return dir.Write("bad" + std::to_string(++files) + ".mapa", b);
  };
  auto le32 = [](uint32_t v) {
    std::string s(4, '\0');
    le::Put32(reinterpret_cast<uint8_t*>(s.data()), v);
    return s;
  };
  auto le64 = [](int64_t v) {
    std::string s(8, '\0');
    le::PutI64(reinterpret_cast<uint8_t*>(s.data()), v);
    return s;
  };
  struct Case {
    const char* what;
    std::string file;
    int32_t error;
  };
  // The offsets follow the block layout: 12 is the area size, 16 the next position, 24 the bytes
  // in use and 44 the name length of the first entry (28 + 16). That entry uses only 20 + 6 = 26
  // bytes, so a name length of 900 runs past them.
  const std::vector<Case> cases = {
      {"chain back to itself", patched(16, le64(12)), 15437},
      {"next beyond the file", patched(16, le64(1 << 20)), 15437},
      {"entry area beyond the file", patched(12, le32(1u << 30)), 15437},
      {"used beyond the area", patched(24, le32(5000)), 15437},
      {"name beyond the bytes in use", patched(44, le32(900)), 15437},
      {"truncated block", dir.Write("short.mapa", good.substr(0, 2000)), 15437},
      {"other ident", patched(0, "tera"), 15435},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(io->OpenRead(c.file, "mapa")) << c.what;
    EXPECT_EQ(io->GetErrorBase().GetError(), c.error) << c.what;
    EXPECT_EQ(io->GetState(), MapArchiveIO::kClosed) << c.what;
  }

  // A count that does not fit its member is refused, not read past the member.
  ASSERT_TRUE(io->OpenRead(patched(4124, le32(1000)), "mapa"));
  int32_t count = 0;
  uint8_t* buffer = nullptr;
  EXPECT_FALSE(io->ReadMAPX("x.mapx", count, buffer));
  EXPECT_EQ(io->GetErrorBase().GetError(), 10024);
  EXPECT_EQ(buffer, nullptr);
}

TEST_F(MapArchiveIOTest, OpenErrorsAndReOpenStates) {
  smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
  EXPECT_FALSE(io->OpenRead("", "mapa"));
  EXPECT_EQ(io->GetErrorBase().GetError(), 10021);
  EXPECT_FALSE(io->OpenRead(path, ""));
  EXPECT_EQ(io->GetErrorBase().GetError(), 15011);
  EXPECT_EQ(io->GetErrorBase().GetSubject(), "Ident not set");
  EXPECT_FALSE(io->OpenRead(dir / "missing.mapa", "mapa"));
  EXPECT_EQ(io->GetErrorBase().GetError(), 10022);
  // No open has succeeded on this object yet, so there is nothing to return to.
  EXPECT_FALSE(io->ReOpen());
  EXPECT_EQ(io->GetErrorBase().GetError(), 15436);

  ASSERT_TRUE(io->OpenCreate(path, "mapa"));
  const int32_t v = 3;
  ASSERT_TRUE(io->WriteMAPX("x.mapx", 4, &v));
  io->Close(true);
  ASSERT_TRUE(io->OpenRead(path, "mapa"));
  EXPECT_TRUE(io->ReOpen());
  EXPECT_EQ(io->GetState(), MapArchiveIO::kRead);
  // Close(false) lets go of the file but keeps the name map, which ReOpen() then uses again.
  // Close(true) further down drops the map as well.
  io->Close(false);
  EXPECT_EQ(io->GetState(), MapArchiveIO::kKept);
  EXPECT_EQ(io->GetNameMap().size(), 1u);
  ASSERT_TRUE(io->ReOpen());
  int32_t count = 0;
  uint8_t* buffer = nullptr;
  ASSERT_TRUE(io->ReadMAPX("x.mapx", count, buffer));
  delete[] buffer;
  io->Close(true);
  EXPECT_EQ(io->GetState(), MapArchiveIO::kClosed);
  EXPECT_TRUE(io->GetNameMap().empty());
}

TEST_F(MapArchiveIOTest, PngMembersRoundTrip) {
  smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
  ASSERT_TRUE(io->OpenCreate(path, "mapa"));
  smrt::ref_ptr<qvma::MapArchiveImage> image = new qvma::MapArchiveImage;
  // Each row has 2 * 3 = 6 bytes of colour and 2 of padding, to reach a multiple of 4. The
  // comparisons at the end take 6 bytes from offsets 0 and 8 and leave the padding out.
  uint8_t* pixels = new uint8_t[2 * 8]{1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  image->SetImage(2, 2, qvma::kRGB, 4, pixels);
  qvma::SetPNGOptionList(false, false, true, false);
  EXPECT_FALSE(io->WritePNG("t.jpg", image.get()));
  EXPECT_EQ(io->GetErrorBase().GetSubject(), "Not *.png - t.jpg");
  ASSERT_TRUE(io->WritePNG("T.PNG", image.get()));
  io->Close(true);

  ASSERT_TRUE(io->OpenRead(path, "mapa"));
  // The member was stored as T.png, so the upper-case spelling finds nothing, as with the mapx
  // members.
  EXPECT_FALSE(io->ReadPNG("T.PNG", nullptr, 0));
  smrt::ref_ptr<qvma::MapArchiveImage> back = io->ReadPNG("T.png", nullptr, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->m_nWidth, 2u);
  EXPECT_EQ(back->m_nPixelFormat, qvma::kRGB);
  EXPECT_EQ(std::memcmp(back->m_pData, pixels, 6), 0);
  EXPECT_EQ(std::memcmp(back->m_pData + 8, pixels + 8, 6), 0);
}

}  // namespace
