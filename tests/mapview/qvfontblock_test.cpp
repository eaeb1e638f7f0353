/*
 * Checks the text block in which a font is stored: what OutputFontBlock writes byte for byte, what
 * InputFontBlock accepts, and what CopyFrom carries over. A font holds plain settings such as
 * point size and weight beside a realised LogFont that CreateFont builds from them. Reading works
 * out the height anew from the point size and the resolution of the receiving font, so
 * m_nPixPerInch has to be set before InputFontBlock.
 */
#include "mapview/qvfont.h"

#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

namespace {

using ddtest::Key;

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

}  // namespace

TEST(QVFontBlock, WritesTheRealisedFontAndReadsItBack) {
  qvtest::TempDir dir;
  qvmfc::CQVFont font;
  font.SetName("Legend");
  font.m_nPixPerInch = 254;
  font.m_nPointSize = 12;
  font.m_nWeight = 700;
  // Comes after the size, weight and resolution because it works the LogFont out from them: (12 *
  // 254 + 36) / 72 is 42 in whole numbers, stored as -42.
  font.CreateFont();
  font.m_crColour = 0x00FF8040;
  const std::string bytes = ddtest::Write(dir, 4, 1, [&](CDataStream& s) { font.OutputFontBlock(s); });
  EXPECT_EQ(bytes, ddtest::First(4, 1) +
                       Lines({"[FONT]", Key("Name", "Legend"), Key("FaceName", "Arial"),
                              Key("Font", "-42 0 0 0 700 0 0 0 0 1 2 2 34"), Key("PointSize", "12"),
                              Key("FixedSize", "1"), Key("Colour", "16744512"), "[ENDFONT]"}));
  qvmfc::CQVFont back;
  // A different resolution would give another height, and the two LogFonts would not compare
  // equal.
  back.m_nPixPerInch = 254;
  ASSERT_TRUE(ddtest::Read(dir, bytes, [&](CDataStream& s) { return back.InputFontBlock(s); }));
  EXPECT_EQ(*back.GetFont(), *font.GetFont());
  EXPECT_EQ(back.m_strName, "Legend");
  EXPECT_EQ(back.m_crColour, 0x00FF8040u);
  EXPECT_EQ(back.m_nPointSize, 12);
}

TEST(QVFontBlock, ReadingCases) {
  qvtest::TempDir dir;
  const std::string face = Key("FaceName", "Courier New");
  // The height of -10 is there to be replaced: at 96 pixels an inch, 10 points give -13 and 8
  // points -11.
  const std::string numbers = Key("Font", "-10 0 0 0 400 0 1 0 0 1 2 2 49");
  const std::string tail = Key("FixedSize", "0") + "\r\n" + Key("Colour", "4294967295") + "\r\n[ENDFONT]\r\n";
  struct Case {
    const char* name;
    std::string block;
    bool reads;
    std::string expectName;
    int32_t points;
  } cases[] = {
      {"absent", "[OTHER]\r\n", true, "Default", 10},
      {"without Name and PointSize", "[FONT]\r\n" + face + "\r\n" + numbers + "\r\n" + tail, true,
       "Default", 10},
      {"long Name is cut", "[FONT]\r\n" + Key("Name", std::string(40, 'x')) + "\r\n" + face + "\r\n" +
                               numbers + "\r\n" + Key("PointSize", "8") + "\r\n" + tail,
       true, std::string(31, 'x'), 8},
      {"missing FaceName", "[FONT]\r\n" + numbers + "\r\n" + tail, false, "Default", 10},
      {"face too long for its field",
       "[FONT]\r\n" + Key("FaceName", std::string(40, 'f')) + "\r\n" + numbers + "\r\n" + tail, false,
       "Default", 10},
      {"missing end", "[FONT]\r\n" + face + "\r\n" + numbers + "\r\n" + Key("FixedSize", "0") + "\r\n" +
                          Key("Colour", "1") + "\r\n",
       false, "Default", 10},
  };
  for (const Case& c : cases) {
    qvmfc::CQVFont font;
    font.m_nPixPerInch = 96;
    const bool ok = ddtest::Read(dir, ddtest::First(4, 1) + c.block,
                                 [&](CDataStream& s) { return font.InputFontBlock(s); });
    EXPECT_EQ(ok, c.reads) << c.name;
    EXPECT_EQ(font.m_strName, c.expectName) << c.name;
    EXPECT_EQ(font.m_nPointSize, c.points) << c.name;
    // The second character tells [FONT] from [OTHER]. An absent block also reads as true but
    // brings no values, so the checks below do not apply to it.
    if (ok && c.block[1] == 'F') {
      EXPECT_EQ(font.GetFont()->lfFaceName, "Courier New") << c.name;
      EXPECT_EQ(font.GetFont()->lfHeight, -(c.points * 96 + 36) / 72) << c.name;
      EXPECT_EQ(font.GetFont()->lfUnderline, 1) << c.name;
      EXPECT_EQ(font.m_crColour, 0xFFFFFFFFu) << c.name;
      EXPECT_EQ(font.m_bFixedSize, 0) << c.name;
    }
    // The block without an end has given a valid face by then, yet the font keeps its own, so a
    // failed read must not leave the LogFont half changed.
    if (!ok) EXPECT_EQ(font.GetFont()->lfFaceName, "Arial") << c.name;
  }
}

TEST(QVFontBlock, CopyTakesEveryValueAndTheRealisedFont) {
  qvmfc::CQVFont a, b;
  a.SetName("Label");
  a.m_nPointSize = 14;
  a.m_crColour = 7;
  plat::LogFont lf = *a.GetFont();
  lf.lfFaceName = "Liberation Serif";
  lf.lfEscapement = 900;
  // The face and the escapement go in through the LogFont, so a copy that rebuilt its font from
  // the name and size would fail the last check.
  a.SetFont(lf);
  b.CopyFrom(a);
  EXPECT_EQ(b.m_strName, "Label");
  EXPECT_EQ(b.m_nPointSize, 14);
  EXPECT_EQ(b.m_crColour, 7u);
  EXPECT_EQ(*b.GetFont(), lf);
}
