// The frame archive: members written and read back through the container, names with
// lower-cased extensions, the directory chain growing a second block, archives written
// by hand from the container layout, and members a reader must refuse.
#include "photomontage/archive/archiveimage.h"
#include "photomontage/archive/archiveio.h"
#include "photomontage/archive/archiveobject.h"
#include "photomontage/archive/imagepng.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/objects/options.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using qvar::ArchiveImage;
using qvar::ArchiveIO;

// Member i's pixel (x, y) from the top, as pnga_writer.py makes it.
void Pixel(int i, int x, int y, uint8_t rgb[3]) {
  // For member 1 at x 2, y 3 this gives 15, 16 and 8. The three channels follow different rules,
  // so swapped colours, flipped rows or the wrong member show up as differences. The formula must
  // stay equal to the one in pnga_writer.py, whose pictures are compared with it.
  rgb[0] = uint8_t((x * 7 + i) & 255);
  rgb[1] = uint8_t((y * 5 + i) & 255);
  rgb[2] = uint8_t((x + y + 3 * i) & 255);
}

// A 24-bit RGB image of member i's pattern, rows top-down, 4-byte aligned.
std::unique_ptr<ArchiveImage> Pattern(int i, int w, int h) {
  auto image = std::make_unique<ArchiveImage>();
  // A row of 13 pixels takes 39 bytes and is rounded up to 40. This must agree with the alignment
  // of 4 passed to SetImage, or the rows would be read at a slant.
  const size_t row = (size_t(w) * 3 + 3) / 4 * 4;
  // The trailing parentheses zero the array, which gives the padding bytes a defined value. The
  // array is then handed to the image; nothing here frees it.
  auto* data = new uint8_t[row * h]();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Pixel(i, x, y, data + y * row + x * 3);
  image->SetImage(uint32_t(w), uint32_t(h), qvma::kRGB, 4, data);
  return image;
}

// Returns an empty pointer when the read fails, with the reason left in the archive's error
// object. With a buffer given, the picture is decoded into it instead of into memory of its own.
std::unique_ptr<ArchiveImage> Read(ArchiveIO& io, const std::string& name, bool bgr = false,
                                   void* buffer = nullptr, size_t size = 0) {
  qvar::ArchiveReadImage reader;
  reader.m_bBGR = bgr;
  std::unique_ptr<qvar::ArchiveObject> o = io.ReadFile(name, buffer, size, reader);
  // The cast relies on the reader being an ArchiveReadImage, whose objects are ArchiveImages.
  // Ownership moves over with release().
  return std::unique_ptr<ArchiveImage>(static_cast<ArchiveImage*>(o.release()));
}

// Compares a decoded image (RGB or BGR order) with member i's pattern.
void ExpectPattern(const ArchiveImage& image, int i, int w, int h, bool bgr) {
  // The sizes are asserted first because the loop below trusts w and h when it reads the pixels. A
  // failure leaves only this helper; the calling test goes on.
  ASSERT_EQ(image.m_nWidth, uint32_t(w));
  ASSERT_EQ(image.m_nHeight, uint32_t(h));
  // Differences are counted, so a wrong picture gives one failure and not one for every byte.
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t want[3];
      Pixel(i, x, y, want);
      const uint8_t* p = image.m_pData + y * image.RowBytes() + x * 3;
      // In BGR order red lies last, so want[0] is compared with p[2].
      for (int c = 0; c < 3; ++c) wrong += p[bgr ? 2 - c : c] != want[c];
    }
  EXPECT_EQ(wrong, 0) << "member " << i;
}

bool WriteMember(ArchiveIO& io, const std::string& name, const ArchiveImage& image) {
  qvar::ArchiveWriteImage writer;
  // The writer keeps a bare pointer, so the image must live until WriteFile returns. A temporary
  // from Pattern does, as it lasts to the end of the calling expression.
  writer.m_pari = &image;
  return io.WriteFile(name, writer);
}

TEST(FrameArchive, MembersRoundTripWithLowerCasedExtensions) {
  qvtest::TempDir dir;
  const std::string path = dir / "Run-F1To3.pnga";
  {
    ArchiveIO io;
    ASSERT_TRUE(io.OpenCreate(path));
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(WriteMember(io, "L0" + std::to_string(i) + "_X02_Y00.PNG", *Pattern(i, 13, 7)));
    io.Close(true);
  }
  // The raw file begins with 12 bytes: the identifier, then the version and the header value as
  // 32-bit integers.
  const std::string bytes = qvtest::ReadAll(path);
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(bytes.substr(0, 4), "pnga");
  int32_t version = 0, header = 0;
  std::memcpy(&version, bytes.data() + 4, 4);
  std::memcpy(&header, bytes.data() + 8, 4);
  EXPECT_EQ(version, 1);
  EXPECT_EQ(header, 66);

  ArchiveIO io;
  ASSERT_TRUE(io.OpenRead(path));
  EXPECT_EQ(io.GetNameMap().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Written with PNG, looked up with png: the extension is lower-cased on writing.
    const std::string name = "L0" + std::to_string(i) + "_X02_Y00.png";
    for (bool bgr : {false, true}) {
      std::unique_ptr<ArchiveImage> image = Read(io, name, bgr);
      ASSERT_TRUE(image) << io.GetErrorBase().GetSubject();
      ExpectPattern(*image, i, 13, 7, bgr);
    }
  }
  // Reading does not lower-case the name it is given, so the spelling used for writing is not
  // found.
  EXPECT_FALSE(Read(io, "L00_X02_Y00.PNG"));
  EXPECT_EQ(io.GetErrorBase().GetError(), 10002);
  EXPECT_EQ(io.GetErrorBase().GetSubject(), "L00_X02_Y00.PNG");
}

TEST(FrameArchive, CallerBufferMustHoldTheImage) {
  qvtest::TempDir dir;
  const std::string path = dir / "a.pnga";
  {
    // The scope ends the writer before the same file is opened for reading.
    ArchiveIO io;
    ASSERT_TRUE(io.OpenCreate(path));
    ASSERT_TRUE(WriteMember(io, "m.png", *Pattern(4, 10, 6)));
  }
  ArchiveIO io;
  ASSERT_TRUE(io.OpenRead(path));
  const size_t need = 32 * 6;  // 30 bytes a row rounded up to 32
  std::vector<uint8_t> buffer(need);
  // The need is 32 x 6 = 192 bytes. 191 are refused although the last row ends in two bytes of
  // padding: the whole aligned size counts.
  EXPECT_FALSE(Read(io, "m.png", false, buffer.data(), need - 1));
  EXPECT_EQ(io.GetErrorBase().GetError(), 10024);
  std::unique_ptr<ArchiveImage> image = Read(io, "m.png", false, buffer.data(), need);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->m_pData, buffer.data());
  EXPECT_TRUE(image->m_bOwnsData);  // the caller clears it before the image goes
  // The vector frees this memory itself. If the flag stayed set, the image would free it a second
  // time.
  image->m_bOwnsData = false;
  ExpectPattern(*image, 4, 10, 6, false);
}

TEST(FrameArchive, RefusalsLeaveTheArchiveAsItWas) {
  qvtest::TempDir dir;
  const std::string path = dir / "a.pnga";
  ArchiveIO io;
  ASSERT_TRUE(io.OpenCreate(path));
  ASSERT_TRUE(WriteMember(io, "first.png", *Pattern(0, 4, 4)));
  // The whole file is compared after each refused write, so neither stray member bytes nor a
  // changed directory would go unnoticed.
  const std::string before = qvtest::ReadAll(path);
  struct Case {
    std::string name;
    const ArchiveImage* image;
    int32_t error;
  } cases[] = {{"", Pattern(1, 4, 4).release(), 10025}, {"none.png", nullptr, 15002}};
  // The table holds raw pointers so that one of them can be null. The checks in the loop are
  // EXPECTs, which do not leave it, so the delete is reached.
  for (const Case& c : cases) {
    qvar::ArchiveWriteImage writer;
    writer.m_pari = c.image;
    EXPECT_FALSE(io.WriteFile(c.name, writer)) << c.name;
    EXPECT_EQ(io.GetErrorBase().GetError(), c.error) << c.name;
    EXPECT_EQ(qvtest::ReadAll(path), before) << c.name;
    delete c.image;
  }
  // A colour type the coder does not know.
  ArchiveImage odd;
  odd.SetImage(2, 2, 1234, 4, new uint8_t[16]());
  EXPECT_FALSE(WriteMember(io, "odd.png", odd));
  EXPECT_EQ(qvtest::ReadAll(path), before);

  // Another container's identifier, a map archive among them.
  io.Close(true);
  smrt::ref_ptr<qvma::MapArchiveIO> map = new qvma::MapArchiveIO;
  ASSERT_TRUE(map->OpenCreate(dir / "m.mapa", "mapa"));
  map->Close(true);
  // The first file is a proper container with another identifier. The text file starts with "png "
  // and differs from "pnga" only in the fourth character, so all four must be compared.
  for (const std::string& other : {dir / "m.mapa", dir.Write("t.txt", "png archive?")}) {
    ArchiveIO reader;
    EXPECT_FALSE(reader.OpenRead(other));
    EXPECT_EQ(reader.GetErrorBase().GetError(), 15435) << other;
  }
}

// A directory block holds 117 entries. The entry written last, i = 117, is named L11_X07 and is
// the first that needs a new block.
TEST(FrameArchive, EntryHundredAndEighteenStartsASecondBlock) {
  qvtest::TempDir dir;
  const std::string path = dir / "many.pnga";
  std::unique_ptr<ArchiveImage> tiny = Pattern(2, 2, 2);
  {
    ArchiveIO io;
    ASSERT_TRUE(io.OpenCreate(path));
    for (int i = 0; i < 118; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "L%02d_X%02d_Y00.png", i / 10, i % 10);
      ASSERT_TRUE(WriteMember(io, name, *tiny));
    }
  }
  // The map archive's class opens the same container under the identifier "pnga" and gives access
  // to the directory blocks themselves.
  smrt::ref_ptr<qvma::MapArchiveIO> raw = new qvma::MapArchiveIO;
  ASSERT_TRUE(raw->OpenRead(path, "pnga"));
  ASSERT_EQ(raw->GetDirectory().size(), 2u);
  EXPECT_EQ(raw->GetDirectory()[0]->m_nNext, raw->GetDirectory()[1]->m_nPosition);
  // The second block sits behind the 118th member, at the end of what was written then.
  const auto& last = raw->GetNameMap().at("L11_X07_Y00.png");
  // The name map pairs a member's position with its size, so the sum is the first byte behind the
  // member.
  EXPECT_EQ(raw->GetDirectory()[1]->m_nPosition, last.first + last.second);
  EXPECT_EQ(raw->GetNameMap().size(), 118u);
  raw->Close(true);
  ArchiveIO io;
  ASSERT_TRUE(io.OpenRead(path));
  // One member from behind the link and one from the first block, so the reader has to follow the
  // chain.
  EXPECT_TRUE(Read(io, "L11_X07_Y00.png"));
  EXPECT_TRUE(Read(io, "L00_X00_Y00.png"));
}

// An archive written by hand from the container layout (Python, struct and zlib).
TEST(FrameArchive, ReadsAnArchiveWrittenFromTheLayout) {
  qvtest::TempDir dir;
  const std::string path = dir / "hand.pnga";
  // The script is asked for 130 members of 9 x 5 pixels. The quotes keep paths with blanks in one
  // piece for the shell, and the number of directory blocks it prints goes to a file.
  const std::string command = "/usr/bin/python3 '" + std::string(QV_PNGA_WRITER) + "' '" + path +
                              "' 130 9 5 4096 > '" + (dir / "blocks.txt") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(qvtest::ReadAll(dir / "blocks.txt"), "2\n");
  ArchiveIO io;
  ASSERT_TRUE(io.OpenRead(path));
  EXPECT_EQ(io.GetHeaderValue(), 66);
  for (int i = 0; i < 130; ++i) {
    char name[32];
    // Four members to a first number here, not ten: member 7 is L01_X03_Y00.png.
    std::snprintf(name, sizeof name, "L%02d_X%02d_Y00.png", i / 4, i % 4);
    std::unique_ptr<ArchiveImage> image = Read(io, name, true);
    ASSERT_TRUE(image) << name << ": " << io.GetErrorBase().GetSubject();
    ExpectPattern(*image, i, 9, 5, true);
  }
  // Members a reader refuses, each with its reason, the archive staying open for others.
  const struct {
    const char* name;
    const char* reason;
  } refused[] = {{"grey.png", "Image not index, RGB or RGBA"},
                 {"deep.png", "Image not unsigned byte"},
                 {"broken.png", ""}};
  for (const auto& r : refused) {
    EXPECT_FALSE(Read(io, r.name)) << r.name;
    EXPECT_EQ(io.GetErrorBase().GetError(), 10024) << r.name;
    const std::string subject = io.GetErrorBase().GetSubject();
    // rfind from position 0 can match only at the start, so the subject must begin with the
    // member's name.
    EXPECT_EQ(subject.rfind(std::string(r.name) + ": ", 0), 0u) << subject;
    EXPECT_NE(subject.find(r.reason), std::string::npos) << subject;
    // A good member is read after every refusal, which shows that the failed read left the archive
    // usable.
    EXPECT_TRUE(Read(io, "L00_X01_Y00.png")) << "after " << r.name;
  }
}

TEST(FrameArchive, CodingKeepsTheMapArchivesOptions) {
  qv::Options& options = qv::Options::Instance();
  // The options are one shared instance, so settings left by other tests are dropped first.
  options.Clear();
  // Both are set to FALSE, the opposite of what the frame archive uses, so values the coder sets
  // for itself and leaves behind would show in m_texts.
  options.SetOption("TOPDOWN", "FALSE");
  options.SetOption("BGRSWITCH", "FALSE");
  const std::vector<std::string> before = options.m_texts;
  std::unique_ptr<ArchiveImage> image = Pattern(3, 5, 3);
  std::ostringstream out;
  qvar::ImagePNG codec;
  ASSERT_TRUE(codec.WritePNG(out, image.get()));
  EXPECT_EQ(options.m_texts, before);
  std::istringstream in(out.str());
  std::unique_ptr<ArchiveImage> back = codec.ReadPNG(in, nullptr, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(options.m_texts, before);
  ExpectPattern(*back, 3, 5, 3, true);  // the frame archive's own order: blue first, top down
  // Leaves no settings behind for tests that run later in the same process.
  options.Clear();
}

}  // namespace
