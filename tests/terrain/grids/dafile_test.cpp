/*
 * Exercises CDAFile, which keeps fixed-length records behind a header block, against real files in
 * a temporary folder. A file is made with CreateFile, filled in any record order and put in place
 * by CloseFile; OpenFile reads the sizes back from the header and refuses those that cannot fit
 * the file. Calls report failure by returning false and leave the reason in GetDAError. The later
 * tests cover sharing between open files and how an existing file is protected until its
 * replacement is complete.
 */
#include "terrain/grids/dafile.h"

#include "platform/paths.h"
#include "tests/support/tempdir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>

namespace {

// A direct-access header block of 128 bytes with the given sizes.
std::string Header(uint32_t headerLength, uint32_t recordLength, uint32_t recordCount,
                   const char* magic = "IIDAYD02") {
  // The block starts as zero bytes, and the three sizes fill its last twelve, from offset 116 to
  // the end at 128. They are copied in the machine's own byte order.
  std::string h(128, '\0');
  std::memcpy(h.data(), magic, std::strlen(magic));
  std::memcpy(h.data() + 116, &headerLength, 4);
  std::memcpy(h.data() + 120, &recordLength, 4);
  std::memcpy(h.data() + 124, &recordCount, 4);
  return h;
}

TEST(DAFileTest, RecordsReadBackWhereTheyWereWritten) {
  qvtest::TempDir dir;
  const std::string path = dir / "dump.dat";
  {
    CDAFile f;
    ASSERT_TRUE(f.CreateFile(path, 128, 4, 3));
    uint8_t block[128] = {'I', 'I', 'D', 'A', 'Y', 'D', '0', '2'};
    const uint32_t sizes[3] = {128, 4, 3};
    std::memcpy(block + 116, sizes, sizeof sizes);
    ASSERT_TRUE(f.WriteHeaderBlock(block));
    // Records count from 1 and may be written in any order. Record 2 is left out, and its place
    // must read as four zero bytes below.
    ASSERT_TRUE(f.WriteRecord(3, "CCCC"));
    ASSERT_TRUE(f.WriteRecord(1, "AAAA"));
    EXPECT_TRUE(f.IsModified());
    ASSERT_TRUE(f.CloseFile());
  }
  const std::string bytes = qvtest::ReadAll(path);
  ASSERT_EQ(bytes.size(), 128u + 12u);
  EXPECT_EQ(bytes.substr(128), std::string("AAAA") + std::string(4, '\0') + "CCCC");

  CDAFile f;
  ASSERT_TRUE(f.OpenFile(path, CDAFile::modeRead | CDAFile::shareDenyWrite));
  EXPECT_EQ(f.GetHeaderLength(), 128u);
  EXPECT_EQ(f.GetRecordLength(), 4u);
  EXPECT_EQ(f.GetRecordCount(), 3u);
  EXPECT_FALSE(f.IsWritable());
  char rec[4];
  EXPECT_EQ(f.ReadRecord(3, rec), 4u);
  EXPECT_EQ(std::string(rec, 4), "CCCC");
  EXPECT_FALSE(f.SeekRecord(4));
  EXPECT_EQ(f.GetDAError(), 15104);
  EXPECT_FALSE(f.WriteRecord(1, "XXXX"));
  EXPECT_EQ(f.GetDAError(), 15103);
  uint8_t block[128] = {};
  EXPECT_FALSE(f.WriteHeaderBlock(block));
  EXPECT_EQ(f.GetDAError(), 15103);
  // The file has 128 + 3 * 4 = 140 bytes, so 139 is the last valid position and 140 is already
  // outside.
  EXPECT_FALSE(f.SeekByte(140));
  EXPECT_EQ(f.GetDAError(), 15104);
  EXPECT_TRUE(f.SeekByte(139));
}

TEST(DAFileTest, ImpossibleHeadersAreRefusedAndTheFileClosed) {
  struct Case {
    const char* name;
    std::string bytes;
    int32_t error;
  };
  const std::string body(64, '\0');
  // The sizes are tested just outside their limits. In the 4 GiB case 0x10000 * 0x10000 is 2 to
  // the power 32, which would wrap to 0 in 32 bits and look like an empty body. The record of
  // 4000000000 bytes does fit 32 bits and has to be caught against the real file size. A wrong
  // mark has its own error, 15102.
  const Case cases[] = {
      {"short", std::string("IIDA", 4) + std::string(60, '\0'), 15101},
      {"header 127", Header(127, 4, 4) + body, 15101},
      {"header 65536", Header(65536, 4, 4) + body, 15101},
      {"no records", Header(128, 4, 0) + body, 15101},
      {"record length 0", Header(128, 0, 4) + body, 15101},
      {"beyond 4 GiB", Header(128, 0x10000, 0x10000) + body, 15101},
      {"record longer than the file", Header(128, 4000000000u, 1) + body, 15101},
      {"other kind", Header(128, 4, 4, "ZIP!") + body, 15102},
  };
  qvtest::TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.Write("f.dat", c.bytes);
    CDAFile f;
    EXPECT_FALSE(f.OpenFile(path, CDAFile::modeRead)) << c.name;
    EXPECT_EQ(f.GetDAError(), c.error) << c.name;
    EXPECT_FALSE(f.IsOpen()) << c.name;
  }
  CDAFile f;
  EXPECT_FALSE(f.OpenFile(dir / "missing.dat", CDAFile::modeRead));
  EXPECT_EQ(f.GetDAError(), plat::CauseFileNotFound);
  EXPECT_EQ(f.GetErrorText(f.GetDAError()), "Could not find file");
}

// The sizes are checked before the disk is touched, so a refused call leaves no a.dat behind.
TEST(DAFileTest, CreateChecksItsSizesFirst) {
  qvtest::TempDir dir;
  CDAFile f;
  EXPECT_FALSE(f.CreateFile(dir / "a.dat", 100, 4, 4));
  EXPECT_EQ(f.GetDAError(), 15011);
  EXPECT_FALSE(f.CreateFile(dir / "a.dat", 128, 0x10000, 0x10000));
  EXPECT_EQ(f.GetDAError(), 15011);
  EXPECT_FALSE(plat::PathExists(dir / "a.dat"));
  EXPECT_EQ(f.GetErrorText(15011), "Invalid argument");
}

// tm_mon counts from 0, so 2 is March, and tm_isdst of -1 lets mktime work out summer time itself.
// The stamp fills 20 bytes from offset 96 and ends right before the sizes at 116; the blank in
// front of a single-digit day keeps that width.
TEST(DAFileTest, DateStampHasABlankBeforeSingleDigitDays) {
  std::tm t{};
  t.tm_year = 2014 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 2;
  t.tm_sec = 11;
  t.tm_isdst = -1;
  uint8_t block[128] = {};
  CDAFile::StampDate(block, std::mktime(&t));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 96), 20), " 5-Mar-2014 14:02:11");
  t.tm_mday = 15;
  t.tm_mon = 11;
  CDAFile::StampDate(block, std::mktime(&t));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 96), 20), "15-Dec-2014 14:02:11");
}

TEST(DAFileTest, ExclusiveSharingKeepsOthersOut) {
  qvtest::TempDir dir;
  const std::string path = dir.Write("f.dat", Header(128, 4, 1) + "DATA");
  CDAFile a;
  ASSERT_TRUE(a.OpenFile(path, CDAFile::modeRead | CDAFile::shareExclusive));
  CDAFile b;
  EXPECT_FALSE(b.OpenFile(path, CDAFile::modeRead | CDAFile::shareDenyWrite));
  EXPECT_EQ(b.GetDAError(), plat::CauseSharingViolation);
  // A file held by another may not be replaced either.
  EXPECT_FALSE(b.CreateFile(path, 128, 4, 1));
  EXPECT_EQ(b.GetDAError(), plat::CauseSharingViolation);
  // Closing the exclusive holder releases the file. Two readers that each deny only writing can
  // then have it open together.
  a.CloseFile();

  CDAFile r1, r2;
  EXPECT_TRUE(r1.OpenFile(path, CDAFile::modeRead | CDAFile::shareDenyWrite));
  EXPECT_TRUE(r2.OpenFile(path, CDAFile::modeRead | CDAFile::shareDenyWrite));
}

TEST(DAFileTest, ANewFileReplacesTheOldOnlyWhenClosed) {
  qvtest::TempDir dir;
  const std::string old = Header(128, 4, 1) + "OLD!";
  const std::string path = dir.Write("f.dat", old);
  {
    CDAFile f;
    ASSERT_TRUE(f.CreateFile(path, 128, 4, 2));
    ASSERT_TRUE(f.WriteRecord(1, "NEW!"));
    // The old content must still be there after a record has been written, since the new file
    // takes its place on CloseFile.
    EXPECT_EQ(qvtest::ReadAll(path), old);
    ASSERT_TRUE(f.CloseFile());
  }
  // Two records of 4 bytes were asked for, so the size is 128 + 8 = 136 although record 2 was not
  // written.
  EXPECT_EQ(qvtest::ReadAll(path).size(), 136u);
  EXPECT_EQ(qvtest::ReadAll(path).substr(128, 4), "NEW!");

  // A read-only file is not replaced.
  ::chmod(path.c_str(), 0444);
  CDAFile f;
  EXPECT_FALSE(f.CreateFile(path, 128, 4, 2));
  EXPECT_EQ(f.GetDAError(), plat::CauseAccessDenied);
  ::chmod(path.c_str(), 0644);
}

// In a folder that takes no new files, a new grid over an old one is built in the temporary
// folder and copied over on close; without a temporary folder it is refused, and either way
// the old grid stays whole until the new one is complete.
TEST(DAFileTest, AFolderRefusingNewFilesKeepsTheOldGridUntilClosed) {
  struct Case { const char* what; const char* tmpdir; bool created; };
  const Case cases[] = {{"copied over", nullptr, true}, {"no temporary folder", "/nonexistent/qv", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::TempDir dir;
    const std::string old = Header(128, 4, 3) + "OLD!OLD!OLD!";
    const std::string path = dir.Write("grids/f.dat", old);
    ::chmod((dir / "grids").c_str(), 0555);
    // Permission bits do not hold back the superuser, so the body has to run as an ordinary user
    // for the folder to refuse new files.
    EXPECT_TRUE(qvtest::AsOrdinaryUser(dir.Path(), [&] {
      if (c.tmpdir) setenv("TMPDIR", c.tmpdir, 1);
      CDAFile f;
      // A refusal counts as a pass only in the case that expects one, and then only with access
      // denied as the cause.
      if (!f.CreateFile(path, 128, 4, 1)) return !c.created && f.GetDAError() == plat::CauseAccessDenied;
      const bool kept = qvtest::ReadAll(path) == old;
      return c.created && kept && f.WriteRecord(1, "NEW!") && f.CloseFile();
    }));
    const std::string now = qvtest::ReadAll(path);
    if (c.created) {
      // The new grid of 132 bytes is shorter than the old one of 140, so copying over it must also
      // cut off the old tail.
      EXPECT_EQ(now.size(), 132u);
      EXPECT_EQ(now.substr(128), "NEW!");
    } else {
      EXPECT_EQ(now, old);
    }
    // No half-built file may be left beside the grid.
    EXPECT_EQ(plat::ListFolder(dir / "grids").size(), 1u);
  }
}

// A file cause gives the same text with or without 10000 added, as 11 and 10011 show. An unknown
// number falls back to a general text.
TEST(DAFileTest, ErrorTexts) {
  CDAFile f;
  EXPECT_EQ(f.GetErrorText(10011), "SHARE.EXE not loaded, or a shared region was locked");
  EXPECT_EQ(f.GetErrorText(11), "SHARE.EXE not loaded, or a shared region was locked");
  EXPECT_EQ(f.GetErrorText(15102), "File is not direct access");
  EXPECT_EQ(f.GetErrorText(15105), "Direct access file write (records) not extended");
  EXPECT_EQ(f.GetErrorText(15999), "Error message not available");
}

}  // namespace
