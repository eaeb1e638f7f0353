// The animation description: the names of its files, its text written and read back,
// sections in any order, and descriptions whose counts cannot be played refused before
// anything is sized by them.
#include "photomontage/archive/animdata.h"

#include "foundation/errors/errorlist.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Only the first match changes. A pattern that is not found fails the test and returns the text as
// it came, so a case cannot quietly run on the unaltered description.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A key line as the keyed text writer pads it.
std::string K(const std::string& key, const std::string& value) {
  // The value starts at column 25 counted from 0: "SpeedUp=" is 8 characters and gets 17 blanks. A
  // key of 25 or more characters would be cut by the resize. With an empty value the result is
  // just the padded key, which serves as a search pattern.
  std::string line = key + "=";
  line.resize(25, ' ');
  return line + value;
}

// A stored description of 4 frames and two blocks with its (empty) archive.
std::string StoreSample(const qvtest::TempDir& dir, const std::string& name = "Park1") {
  CAnimData d;
  d.AllocateFrames(2);
  d.SetFileNames(dir / name);
  // The archive name carries the frame count, so this must be set before CreateArchive: 4 frames
  // give Park1-F1To4.pnga.
  d.NoOfFrames = 4;
  d.FramesPerSec = 12;
  d.SpeedUp = 2.5;
  d.TimeStep = 0.125;
  d.HorizontalOrig = {10, 300}, d.VerticalOrig = {20, 5};
  d.HorizontalLength = {40, 60}, d.VerticalLength = {90, 120};
  d.NoOfBlocks = 2;
  // The archive has to exist on disk even without members, because LoadFile opens it along with
  // the description and fails when it is gone.
  EXPECT_TRUE(d.CreateArchive());
  d.CloseArchive(false);
  // The two arguments come back from a load as ClientWidth and ClientHeight.
  EXPECT_TRUE(d.StoreFile(640, 480));
  return qvtest::ReadAll(dir / (name + ".mva"));
}

// Image type 1 gives the bmp names and 2 the png names; 7 stands for a type outside these and gets
// the png names as well.
TEST(AnimData, FileNamesFollowTheBaseAndImageType) {
  const struct {
    int32_t imageType;
    const char* archive;
    const char* picture;
  } cases[] = {{2, "/P/Photomontage/Animations/Turbines-F1To36.pnga", "/P/Photomontage/Animations/TurbinesAni.png"},
               {1, "/P/Photomontage/Animations/Turbines-F1To36.bmpa", "/P/Photomontage/Animations/TurbinesAni.bmp"},
               {7, "/P/Photomontage/Animations/Turbines-F1To36.pnga", "/P/Photomontage/Animations/TurbinesAni.png"}};
  for (const auto& c : cases) {
    CAnimData d;
    d.ImageType = c.imageType;
    d.SetFileNames("/P/Photomontage/Animations/Turbines");
    // Set after SetFileNames on purpose: the count must still reach the archive name, 36 giving
    // F1To36.
    d.NoOfFrames = 36;
    EXPECT_EQ(d.GetArchiveName(), c.archive);
    EXPECT_EQ(d.GetBackgroundPath(), c.picture);
    EXPECT_EQ(d.GetPathName(), "/P/Photomontage/Animations/Turbines.mva");
  }
}

TEST(AnimData, StoredDescriptionReadsBackWithItsArchive) {
  qvtest::TempDir dir;
  const std::string text = StoreSample(dir);
  // Some values are searched together with their line end, so 2.5 written with trailing zeros
  // would not match.
  for (const char* line : {"[ANIMDATA]", "[GENERAL]\r\n", "ClientWidth", "640", "[FRAMES]",
                           "SpeedUp", "2.5\r\n", "TimeStep", "0.125\r\n", "ArchiveName",
                           "Park1-F1To4.pnga\r\n", "[BLOCKS]", "[BLOCK]", "[ENDANIMDATA]"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_LT(text.find("[GENERAL]"), text.find("[FRAMES]"));
  EXPECT_LT(text.find("[ARCHIVES]"), text.find("[BLOCKS]"));

  CAnimData back;
  ASSERT_TRUE(back.LoadFile(dir / "Park1.mva")) << GetErrorList().GetText();
  EXPECT_EQ(back.ClientWidth, 640);
  EXPECT_EQ(back.ClientHeight, 480);
  EXPECT_EQ(back.NoOfFrames, 4);
  EXPECT_EQ(back.FramesPerSec, 12);
  EXPECT_DOUBLE_EQ(back.SpeedUp, 2.5);
  EXPECT_DOUBLE_EQ(back.TimeStep, 0.125);
  EXPECT_EQ(back.NoOfBlocks, 2);
  EXPECT_EQ(back.HorizontalOrig, (std::vector<int32_t>{10, 300}));
  EXPECT_EQ(back.VerticalLength, (std::vector<int32_t>{90, 120}));
  // The stored name has no folder; the archive is found beside the description, which is why the
  // pair can be moved together.
  ASSERT_EQ(back.m_ArchiveNames.size(), 1u);
  EXPECT_EQ(back.m_ArchiveNames[0], "Park1-F1To4.pnga");
  ASSERT_NE(back.GetArchive(), nullptr);
  EXPECT_TRUE(back.GetArchive()->IsOpen());
}

TEST(AnimData, SectionsInAnyOrderOtherSectionsSkippedAndTheEndMayBeMissing) {
  qvtest::TempDir dir;
  const std::string text = StoreSample(dir);
  // Everything from the frames heading up to the archives heading, so that the section can be cut
  // out whole and put back elsewhere.
  const std::string frames = text.substr(text.find("[FRAMES]"),
                                         text.find("[ARCHIVES]") - text.find("[FRAMES]"));
  // First an unknown section ahead of the general one. Then a text cut after the blocks:
  // "[ENDBLOCKS]" is 11 characters and its line end 2, hence 13, which drops the closing line.
  // Last the frames moved behind the blocks, so the frame count is read after the blocks it
  // applies to.
  const std::string cases[] = {
      Replace(text, "[GENERAL]", "[EXTRA]\r\nSomething       1\r\n[ENDEXTRA]\r\n[GENERAL]"),
      text.substr(0, text.find("[ENDBLOCKS]") + 13),
      Replace(Replace(text, frames, ""), "[ENDANIMDATA]", frames + "[ENDANIMDATA]"),
  };
  for (const std::string& c : cases) {
    qvtest::TempDir other;
    // A load needs the archive next to the description, so each fresh folder gets its own copy.
    std::filesystem::copy(dir / "Park1-F1To4.pnga", other / "Park1-F1To4.pnga");
    other.Write("Park1.mva", c);
    CAnimData d;
    EXPECT_TRUE(d.LoadFile(other / "Park1.mva")) << c;
    EXPECT_EQ(d.NoOfBlocks, 2);
    EXPECT_EQ(d.NoOfFrames, 4);
  }
}

TEST(AnimData, DescriptionsThatCannotBePlayedAreRefused) {
  qvtest::TempDir dir;
  const std::string text = StoreSample(dir);
  // The first block is 40 wide, so this line occurs only in the second block and Replace alters
  // that one. The height of 120 singles it out in the same way.
  const std::string block2 = K("HorizontalLength", "60");
  // Each case spoils one property of a description that otherwise loads. The huge block has 100000
  // x 100000 = 10^10 pixels. In the last case a block has only 2000 x 2000 = 4 million pixels, but
  // a million frames of it make 4 x 10^12, so sizes must be judged over all frames and in wide
  // arithmetic.
  const struct {
    const char* what;
    std::string description;
  } cases[] = {
      {"keys out of order", Replace(text, K("SpeedUp", "2.5\r\n") + K("TimeStep", "0.125"),
                                    K("TimeStep", "0.125\r\n") + K("SpeedUp", "2.5"))},
      {"time step 0", Replace(text, "0.125", "0.000")},
      {"no frames", Replace(text, K("NoOfFrames", "4"), K("NoOfFrames", "0"))},
      {"negative block count", Replace(text, K("NoOfBlocks", "2\r\n"), K("NoOfBlocks", "-1\r\n"))},
      {"more blocks than given", Replace(text, K("NoOfBlocks", "2\r\n"), K("NoOfBlocks", "1000000\r\n"))},
      {"block of no width", Replace(text, block2, K("HorizontalLength", "0"))},
      {"huge block", Replace(Replace(text, block2, K("HorizontalLength", "100000")),
                             K("VerticalLength", "120"), K("VerticalLength", "100000"))},
      {"a million frames of big blocks",
       Replace(Replace(Replace(text, K("NoOfFrames", "4"), K("NoOfFrames", "1000000")), block2,
                       K("HorizontalLength", "2000")),
               K("VerticalLength", "120"), K("VerticalLength", "2000"))},
  };
  ASSERT_NE(text.find(K("SpeedUp", "2.5\r\n") + K("TimeStep", "0.125")), std::string::npos) << text;
  // A million frames of a thousand blocks of one pixel: few pixels, a billion bitmaps.
  std::string tiny;
  for (int b = 0; b < 1000; ++b)
    tiny += "[BLOCK]\r\n" + K("HorizontalOrig", "0\r\n") + K("VerticalOrig", "0\r\n") +
            K("HorizontalLength", "1\r\n") + K("VerticalLength", "1\r\n") + "[ENDBLOCK]\r\n";
  // The text is kept up to the block count and continued with 1000 blocks that match the new
  // count. The count therefore agrees with the blocks given and cannot be the cause of the
  // refusal.
  const std::string many =
      text.substr(0, text.find(K("NoOfBlocks", ""))) + K("NoOfBlocks", "1000\r\n") + tiny +
      "[ENDBLOCKS]\r\n[ENDANIMDATA]\r\n";
  {
    CAnimData d;
    std::string reason;
    const std::string path = dir.Write("Many.mva", Replace(many, K("NoOfFrames", "4"), K("NoOfFrames", "1000000")));
    // Reading alone succeeds here; the refusal comes from the separate CheckPlayable step, whose
    // reason can then be checked by itself.
    ASSERT_TRUE(d.OnOpenDocument(path));
    ASSERT_EQ(d.NoOfBlocks, 1000);
    EXPECT_FALSE(d.CheckPlayable(CAnimData::BlockMemoryBudget(), reason));
    EXPECT_EQ(reason, "The blocks of all frames do not fit in memory");
    // The same blocks over four frames play.
    CAnimData four;
    // 4 x 1000 = 4000 bitmaps fit, so it is the product with the frames that was refused above,
    // not the number of blocks.
    ASSERT_TRUE(four.OnOpenDocument(dir.Write("Four.mva", many)));
    EXPECT_TRUE(four.CheckPlayable(CAnimData::BlockMemoryBudget(), reason)) << reason;
  }
  for (const auto& c : cases) {
    plat::ScopedScriptedMessages messages;
    // Written beside the sample's archive, so a missing archive cannot be what makes the load
    // fail.
    const std::string path = dir.Write("Bad.mva", c.description);
    CAnimData d;
    // The list outlives the CAnimData of one pass. Without clearing, a 10024 left by the previous
    // case could satisfy the check below.
    GetErrorList().ClearError();
    EXPECT_FALSE(d.LoadFile(path)) << c.what;
    EXPECT_EQ(GetErrorList().GetError(), 10024) << c.what;
    EXPECT_EQ(d.GetArchive(), nullptr) << c.what;
  }
}

TEST(AnimData, LoadWithoutAnyNameSaysSo) {
  // Collects the message of the load so that its text and number can be checked.
  plat::ScopedScriptedMessages messages;
  CAnimData d;
  EXPECT_FALSE(d.LoadFile(""));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Animation file name is not defined\nIn source : CAnimData::LoadFile()");
}

TEST(AnimData, MissingArchiveFailsTheLoadWithItsName) {
  qvtest::TempDir dir;
  StoreSample(dir);
  // The description stays valid and still names the archive, which leaves opening it as the only
  // step that can fail.
  std::filesystem::remove(dir / "Park1-F1To4.pnga");
  CAnimData d;
  GetErrorList().ClearError();
  EXPECT_FALSE(d.LoadFile(dir / "Park1.mva"));
  // A missing archive has its own code, apart from the 10024 of a refused description.
  EXPECT_EQ(GetErrorList().GetError(), 10022);
  EXPECT_NE(GetErrorList().GetSubject().find("Park1-F1To4.pnga"), std::string::npos);
  EXPECT_NE(GetErrorList().GetWhere().find("CAnimData::OpenArchive()"), std::string::npos);
}

}  // namespace
