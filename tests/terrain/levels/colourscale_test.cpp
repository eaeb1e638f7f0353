/*
 * Checks colour scales as they are built in memory, read from and written to text files, and
 * gathered into a list. Small files are put together from strings, written to a temporary folder
 * and opened; a refused file must return false, show one message and leave the scale empty.
 * Messages are captured by an object that a test creates before the calls it watches. Colours are
 * compared as 0xAARRGGBB words, with alpha in the top byte. The list tests rest on the same files:
 * built-in scales take the first indices and whatever the folder holds follows them.
 */
#include "terrain/levels/colourscale.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/levels/colourscalelist.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A scale file of four colours as another program might write it.
std::string ScaleText(const std::string& format, const std::string& colours, bool withEnd = true) {
  std::string t = "[COLOURSCALE]             Release=5.0 Format=" + format + "\r\n";
  t += "[HEADER]\r\nTitle=Test\r\nAuthor=\r\nComment=\r\nDateCreated=\r\nTimeCreated=\r\n"
       "DateRevised=\r\nTimeRevised=\r\nVersion=1\r\nAccess=1\r\nFormat=1\r\n[ENDHEADER]\r\n";
  t += "[GENERAL]\r\nProject=P\r\nName=Mine\r\nType=1\r\nSeaColour=0\r\nLevelsSpecified=1\r\n"
       "StartIndex=0\r\nStartLevel=2.5\r\nEndIndex=3\r\nEndLevel=40.0\r\n[ENDGENERAL]\r\n";
  // The colours text goes in unchanged, so a case can pass a faulty section or put an extra one in
  // front.
  t += colours;
  if (withEnd) t += "[ENDCOLOURSCALE]\r\n";
  return t;
}

// Each line is index, red, green, blue, alpha. The indices are out of order on purpose: 4 lies
// outside a scale of four colours, and 2 has no line at all.
const char* kFourColours =
    "[COLOURS]\r\nNoOfColours=4\r\nColour=  0    1    2    3  255\r\n"
    "Colour=  3  255    0    0  255\r\nColour=  4   10   10   10  255\r\n"
    "Colour=  1    0  255    0  128\r\n[ENDCOLOURS]\r\n";

TEST(ColourScaleTest, BuiltInScalesInterpolateTheirAnchors) {
  CColourScaleDefault defaults;
  CColourScale s;
  ASSERT_TRUE(defaults.MakeScale(6, s));
  EXPECT_EQ(s.GetColourCount(), 256);
  EXPECT_EQ(s.GetColours()[128], 0xFF808080u);
  EXPECT_EQ(s.GetColours()[0], 0xFF000000u);
  EXPECT_EQ(s.GetColours()[255], 0xFFFFFFFFu);
  EXPECT_EQ(s.Name, "Kelmor06");
  EXPECT_EQ(s.m_Header.Title, "Kelmor general scale (Grey) 06");
  EXPECT_FALSE(s.IsEmpty());

  // The same object is filled again, so MakeScale has to replace the colours and fields of the
  // scale before.
  ASSERT_TRUE(defaults.MakeScale(1, s));
  EXPECT_EQ(s.GetColours()[16], 0xFF0000FFu);
  EXPECT_EQ(s.GetColours()[8], 0xFF000080u);  // 127.5 + 0.5 truncated
  EXPECT_EQ(s.GetColours()[128], 0xFF00FF00u);
  EXPECT_EQ(s.SeaColour, 0);

  ASSERT_TRUE(defaults.MakeScale(3, s));
  EXPECT_EQ(s.Name, "Kelmor03");
  // Scale 3 steps straight from its first colour to the next: index 1 is already the start of a
  // green and not a blend with index 0. Scale 5 has the same kind of step between 14 and 15.
  EXPECT_EQ(s.GetColours()[0], 0xFF80C0FFu);
  EXPECT_EQ(s.GetColours()[1], 0xFF42C242u);
  EXPECT_EQ(s.SeaColour, 1);
  EXPECT_EQ(s.LevelsSpecified, 1);
  EXPECT_DOUBLE_EQ(s.EndLevel, 2550.0);
  ASSERT_TRUE(defaults.MakeScale(5, s));
  EXPECT_DOUBLE_EQ(s.StartLevel, 0.0001);
  EXPECT_EQ(s.GetColours()[14], 0xFF80C0FFu);
  EXPECT_EQ(s.GetColours()[15], 0xFFFFFF00u);
  // The built-in scales are numbered 1 to 6, so 7 is refused.
  EXPECT_FALSE(defaults.MakeScale(7, s));
}

TEST(ColourScaleTest, TwoColourScaleAndColourSetting) {
  CColourScale s;
  s.AllocateColours(256);
  // The arguments are the red, green and blue of the first entry, then of the last. Entry i gets
  // i/255 of the way: at 128 blue is 100 x 128 / 255 = 50.2, stored as 50 or 0x32.
  MakeTwoColourScale(s, 0, 0, 0, 255, 0, 100);
  EXPECT_EQ(s.GetColours()[255], 0xFFFF0064u);
  EXPECT_EQ(s.GetColours()[128], 0xFF800032u);  // 128.5 and 50.2 + 0.5
  s.SetColour(300, 1, 1, 1, 1);                 // outside: ignored
  s.SetColour(2, 0x1FF, 0x102, 0x103, 0x180);   // low bytes only
  // 0x1FF, 0x102, 0x103 and 0x180 keep FF, 02, 03 and 80; the fourth is the alpha and becomes the
  // top byte.
  EXPECT_EQ(s.GetColours()[2], 0x80FF0203u);
  s.AllocateColours(0);
  EXPECT_EQ(s.GetColourCount(), 0);
}

TEST(ColourScaleTest, ReadsColoursByTheirIndexAndIgnoresOthers) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  std::string path = dir.Write("mine.csc", ScaleText("4.0", kFourColours));
  CColourScale s;
  ASSERT_TRUE(s.OpenDocument(path));
  EXPECT_TRUE(messages->Texts().empty());
  // NoOfColours sets the size and the number of Colour lines read. The line for index 4 counts as
  // one of the four although its colour is dropped.
  ASSERT_EQ(s.GetColourCount(), 4);
  EXPECT_EQ(s.GetColours()[0], 0xFF010203u);
  EXPECT_EQ(s.GetColours()[1], 0x8000FF00u);
  // No line named index 2, so it keeps the opaque black that a new entry starts with.
  EXPECT_EQ(s.GetColours()[2], 0xFF000000u);
  // Index 3 came second in the file: the index on the line decides the place, not the order of
  // lines.
  EXPECT_EQ(s.GetColours()[3], 0xFFFF0000u);
  EXPECT_EQ(s.Name, "Mine");
  EXPECT_EQ(s.Project, "P");
  EXPECT_DOUBLE_EQ(s.StartLevel, 2.5);
  EXPECT_EQ(s.EndIndex, 3);
  EXPECT_EQ(s.GetPathName(), path);
  EXPECT_FALSE(s.IsEmpty());
}

TEST(ColourScaleTest, FilesThatReadAndFilesThatDoNot) {
  struct Case {
    const char* name;
    std::string text;
    bool reads;
    const char* message;  // start of the message shown, or null
  };
  // An older format reads and a later one is refused. A missing [ENDCOLOURSCALE] is forgiven, and
  // so is a header without its tags, but a count of 3 with a single Colour line fails because the
  // reader meets [ENDCOLOURS] where it needs a colour.
  const Case cases[] = {
      {"no colours", ScaleText("4.0", "[COLOURS]\r\nNoOfColours=0\r\n[ENDCOLOURS]\r\n"), false,
       "This is not a colour scale file or it has been corrupted.\n\nFailure caused by line:\n"},
      {"later format", ScaleText("4.1", kFourColours), false,
       "The file format is from a later release of Quorvane\nand cannot be used by this release."},
      {"older format", ScaleText("3.0", kFourColours), true, nullptr},
      {"no end tag", ScaleText("4.0", kFourColours, false), true, nullptr},
      {"too few colour lines",
       ScaleText("4.0", "[COLOURS]\r\nNoOfColours=3\r\nColour=0 1 2 3 255\r\n[ENDCOLOURS]\r\n"),
       false, "This is not a colour scale file"},
      {"unknown section skipped",
       ScaleText("4.0", std::string("[EXTRA]\r\nKey=1\r\n[ENDEXTRA]\r\n") + kFourColours), true,
       nullptr},
      {"header without its tag",
       "[COLOURSCALE]             Release=5.0 Format=4.0\r\nTitle=T\r\nAuthor=\r\nComment=\r\n"
       "DateCreated=\r\nTimeCreated=\r\nDateRevised=\r\nTimeRevised=\r\nVersion=1\r\n"
       "Access=1\r\nFormat=1\r\n[GENERAL]\r\nProject=\r\nName=N\r\nType=1\r\nSeaColour=0\r\n"
       "LevelsSpecified=0\r\nStartIndex=0\r\nStartLevel=0\r\nEndIndex=255\r\nEndLevel=255\r\n"
       "[ENDGENERAL]\r\n" +
           std::string(kFourColours),
       true, nullptr},
      {"missing key", "[COLOURSCALE]             Release=5.0 Format=4.0\r\n[GENERAL]\r\n", false,
       "This is not a colour scale file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder, the captured messages and the scale are made anew for each case, so the count of
    // one message and the empty scale can't come from an earlier one.
    qvtest::TempDir dir;
    plat::ScopedScriptedMessages messages;
    CColourScale s;
    EXPECT_EQ(s.OpenDocument(dir.Write("s.csc", c.text)), c.reads);
    if (c.message) {
      ASSERT_EQ(messages->Texts().size(), 1u);
      // rfind with position 0 can match only at the start, so this tests a prefix without
      // searching the whole message.
      EXPECT_EQ(messages->Texts()[0].rfind(c.message, 0), 0u) << messages->Texts()[0];
      EXPECT_EQ(messages->Messages()[0].icon, plat::Icon::Exclamation);
      // A failed read leaves nothing half filled: in the case with too few colour lines the name
      // had already been passed in the file, yet it must be empty here.
      EXPECT_EQ(s.GetColourCount(), 0);
      EXPECT_TRUE(s.Name.empty());
    } else {
      EXPECT_TRUE(messages->Texts().empty());
    }
    EXPECT_EQ(s.IsEmpty(), !c.reads);
  }
}

TEST(ColourScaleTest, MissingFileAndEmptyPath) {
  plat::ScopedScriptedMessages messages;
  CColourScale s;
  EXPECT_FALSE(s.OpenDocument(""));
  EXPECT_FALSE(s.OpenDocument("/nowhere/x.csc"));
  EXPECT_FALSE(s.OnSaveDocument(""));
  // Each failing call shows exactly one message, in call order. The path follows the colon
  // directly, so an empty path leaves nothing there.
  ASSERT_EQ(messages->Texts().size(), 3u);
  EXPECT_EQ(messages->Texts()[0], "Could not open :\n\nCColourScale::OpenDocument()");
  EXPECT_EQ(messages->Texts()[1], "Could not open :/nowhere/x.csc\n\nCColourScale::OpenDocument()");
  EXPECT_EQ(messages->Texts()[2], "No file name has been specified");
}

TEST(ColourScaleTest, WritesTheFileAndReadsItBack) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CColourScale s;
  CColourScaleDefault().MakeScale(4, s);
  s.Project = "Hill";
  // Saved and kept under the name as given.
  const std::string path = dir / "Heights.csc";
  ASSERT_TRUE(s.OnSaveDocument(path));
  EXPECT_TRUE(plat::IsPlainFile(path));
  EXPECT_EQ(s.GetPathName(), path);
  std::string bytes = qvtest::ReadAll(path);
  // Keys are padded so that values start after 25 characters: the tag takes 13 and 12 spaces
  // follow, and Name= takes 5 with 20 spaces. The reader doesn't depend on this, as the unpadded
  // files above show.
  EXPECT_EQ(bytes.rfind("[COLOURSCALE]            Release=5.0 Format=4.0\r\n", 0), 0u);
  EXPECT_NE(bytes.find("\r\nName=                    Kelmor04\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nEndLevel=                8676.000000\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nNoOfColours=             256\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nColour=                    0  128  192  255  255\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("\r\nColour=                  255  255  255  255  255\r\n"),
            std::string::npos);
  // The end tag is 16 characters and its line end 2, so the last 18 bytes must be exactly this,
  // with nothing after it.
  EXPECT_EQ(bytes.substr(bytes.size() - 18), "[ENDCOLOURSCALE]\r\n");

  // Reopened by its upper-case path (the form a configuration names it by).
  CColourScale back;
  ASSERT_TRUE(back.OpenDocument(s.GetPathName()));
  EXPECT_EQ(back.GetColours(), s.GetColours());
  EXPECT_EQ(back.Name, "Kelmor04");
  EXPECT_EQ(back.Project, "Hill");
  EXPECT_EQ(back.SeaColour, 1);
  EXPECT_DOUBLE_EQ(back.EndLevel, 8676.0);
  EXPECT_EQ(back.m_Header.Title, "Kelmor height scale (Water,Green->Yellow->White) 04");
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(ColourScaleListTest, BuiltInsFirstThenFilesInNameOrder) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  std::string b = ScaleText("4.0", kFourColours);
  // The scale in b.csc is named Bee and the one in A.csc Mine. Sorting by scale name would put Bee
  // first, so the indices 6 and 7 below show that the file names decide.
  dir.Write("b.csc", b.replace(b.find("Name=Mine"), 9, "Name=Bee"));
  dir.Write("A.csc", ScaleText("4.0", kFourColours));
  dir.Write("bad.csc", "nothing");
  dir.Write("notes.txt", "x");
  CColourScaleList list;
  list.SetFolder(dir.Path());
  EXPECT_EQ(list.FindScale("Kelmor01"), 0);  // loads on first use
  // Six built-ins plus A.csc and b.csc. notes.txt isn't tried at all, or it would have added a
  // second message.
  ASSERT_EQ(list.GetCount(), 8);
  EXPECT_EQ(messages->Texts().size(), 1u);  // the bad file said why and was left out
  EXPECT_EQ(list.FindScale("Kelmor06"), 5);
  EXPECT_EQ(list.FindScale("Mine"), 6);
  EXPECT_EQ(list.FindScale("Bee"), 7);
  EXPECT_EQ(list.FindScale("kelmor01"), -1);
  EXPECT_EQ(list.GetCurrentIndex(), 7);  // the last loaded
  // GetScale clamps its index to the list, 100 to 7 and -3 to 0, and makes the scale it returns
  // the current one.
  EXPECT_EQ(list.GetScale(100)->Name, "Bee");
  EXPECT_EQ(list.GetScale(-3)->Name, "Kelmor01");
  EXPECT_EQ(list.GetScale(6)->Name, "Mine");
  EXPECT_EQ(list.GetCurrentIndex(), 6);
  EXPECT_EQ(list.GetCurrentName(), "Mine");
  // Kept as given so that it opens again on a case-sensitive file system.
  EXPECT_EQ(list.GetCurrentPath(), plat::JoinPath(dir.Path(), "A.csc"));
  EXPECT_TRUE(CColourScale().OpenDocument(list.GetCurrentPath()));
  // Called only to make a built-in scale current; such a scale has no file and so an empty path.
  list.GetScale(2);
  EXPECT_EQ(list.GetCurrentPath(), "");  // built in
}

TEST(ColourScaleListTest, WritesBuiltInsWhenAsked) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CColourScaleList list;
  list.SetFolder(dir.Path());
  // Has to be set before Load, which writes the files and then reads the folder.
  list.m_bWriteBuiltIns = 1;
  list.Load();
  EXPECT_TRUE(plat::IsPlainFile(dir / "Kelmor03.CSC"));
  // The written files are read back after the built-ins.
  EXPECT_EQ(list.GetCount(), 12);
  // Index 8 is the third scale after the six built-ins, read from Kelmor03.CSC, so the list now
  // holds that name twice.
  EXPECT_EQ(list.GetScale(8)->Name, "Kelmor03");
  list.Clear();
  EXPECT_EQ(list.GetCurrent(), nullptr);
}

TEST(ColourScaleListTest, AddedScaleFollowsTheLoadedOnesAndBecomesCurrent) {
  qvtest::TempDir dir;
  CColourScaleList list;
  list.SetFolder(dir.Path());
  auto mine = std::make_unique<CColourScale>();
  mine->Name = "Mine";
  // The list takes ownership; the returned pointer is how the caller still reaches the scale.
  CColourScale* added = list.Add(std::move(mine));
  ASSERT_EQ(list.GetCount(), 7);  // loaded first: the six built-ins keep indices 0 to 5
  EXPECT_EQ(list.GetScale(0)->Name, "Kelmor01");
  EXPECT_EQ(list.FindScale("Mine"), 6);
  list.GetScale(6);
  EXPECT_EQ(list.GetCurrent(), added);
  EXPECT_EQ(list.GetCurrentIndex(), 6);
}

}  // namespace
