/*
 * Checks how a font description becomes a realised LogFont, how font records travel to and from
 * the LANDSECTION profile section, and how the modal font window edits a LogFont in place. Heights
 * follow from points and pixels per inch as -MulDiv(points, ppi, 72). The record tests share one
 * registry key and clear it before they write.
 */
#include "mapview/ui/section/qvfont.h"

#include "foundation/ui/colourbtn.h"
#include "platform/registry.h"
#include "platform/ui/drawing/dc.h"
#include "tests/support/qtapp.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QDialog>
#include <QFontDialog>

#include <gtest/gtest.h>

namespace {

using qvmfc::CQVFont;

// Deletes the whole section key, so that a later count of stored values sees nothing but what the
// test itself wrote.
void ClearFontKeys() {
  plat::RegDeleteKey(plat::RegRoot::CurrentUser, plat::ProfileKeyPath("LANDSECTION"));
}

TEST(QVFont, AFreshDescriptionRealisesArialTenPointsAtTheScreenResolution) {
  CQVFont font;
  const int32_t ppi = qvmfc::ScreenPixelsPerInchY();
  EXPECT_EQ(font.m_nPixPerInch, ppi);
  EXPECT_EQ(font.m_strName, "Default");
  EXPECT_EQ(font.m_bFixedSize, 1);
  ASSERT_NE(font.GetFont(), nullptr);
  const plat::LogFont& lf = *font.GetFont();
  EXPECT_EQ(lf.lfFaceName, "Arial");
  // Ten points at 96 pixels per inch would give 960 / 72, rounded to 13, hence -13. The minus sign
  // marks a character height, not a cell height.
  EXPECT_EQ(lf.lfHeight, -plat::MulDiv(10, ppi, 72));
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfOutPrecision, 1);
  EXPECT_EQ(lf.lfClipPrecision, 2);
  EXPECT_EQ(lf.lfQuality, 2);
  EXPECT_EQ(lf.lfPitchAndFamily, 2 | 32);
  EXPECT_EQ(lf.lfCharSet, 0);
}

TEST(QVFont, ApplyStyleTakesTheStoredStyleAndSizeAndKeepsTheFace) {
  CQVFont font;
  plat::LogFont chosen = *font.GetFont();
  // Italic is set in the realised font but not in the description's own flag, so ApplyStyle has to
  // overwrite it with 0.
  chosen.lfItalic = 1;
  chosen.lfFaceName = "Times New Roman";
  chosen.lfPitchAndFamily = 0x12;
  font.SetFont(chosen);
  font.m_nWeight = 700;
  font.m_nPointSize = 12;
  font.m_nPixPerInch = 254;
  font.ApplyStyle();
  const plat::LogFont& lf = *font.GetFont();
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 0);  // the stored flag
  EXPECT_EQ(lf.lfHeight, -plat::MulDiv(12, 254, 72));
  EXPECT_EQ(lf.lfFaceName, "Times New Roman");
  EXPECT_EQ(lf.lfPitchAndFamily, 0x12);
  // Without a realised font nothing happens.
  font.m_pFont.reset();
  font.ApplyStyle();
  EXPECT_EQ(font.GetFont(), nullptr);
}

TEST(QVFont, ARecordIsFourKeysAndReadsBack) {
  ClearFontKeys();
  plat::LogFont lf;
  lf.lfHeight = -17;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  lf.lfCharSet = 0;
  lf.lfOutPrecision = 1;
  lf.lfClipPrecision = 2;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 34;
  lf.lfFaceName = "Arial";
  qvmfc::SaveFontSetting("Title", 13, lf, 0x00FF8000);
  const auto names = plat::RegValueNames(plat::RegRoot::CurrentUser, plat::ProfileKeyPath("LANDSECTION"));
  EXPECT_EQ(names.size(), 4u);
  // Thirteen numbers in LOGFONT order: height, width, escapement, orientation, weight, italic,
  // underline, strikeout, character set, output precision, clipping precision, quality, pitch and
  // family. The face has a key of its own.
  EXPECT_EQ(plat::GetProfileString("LANDSECTION", "TitleFont"), "-17 0 0 0 700 1 0 0 0 1 2 2 34");
  EXPECT_EQ(plat::GetProfileString("LANDSECTION", "TitleFace"), "Arial");
  EXPECT_EQ(plat::GetProfileInt("LANDSECTION", "TitleColour", 0), 0x00FF8000);
  EXPECT_EQ(plat::GetProfileInt("LANDSECTION", "TitleSize", 0), 13);

  plat::LogFont back;
  int32_t size = 0;
  uint32_t colour = 0;
  qvmfc::LoadFontSetting("Title", size, back, colour);
  EXPECT_EQ(back, lf);
  EXPECT_EQ(size, 13);
  EXPECT_EQ(colour, 0x00FF8000u);
}

TEST(QVFont, EmptyShortAndLongRecords) {
  ClearFontKeys();
  plat::LogFont lf;
  lf.lfHeight = -11;
  lf.lfFaceName = "Arial";
  // The starting values differ from the fallbacks 10 and 0, so fallbacks applied without a record
  // would show.
  int32_t size = 9;
  uint32_t colour = 5;
  // No record: nothing changes.
  qvmfc::LoadFontSetting("Label", size, lf, colour);
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_EQ(size, 9);
  EXPECT_EQ(colour, 5u);
  // Three numbers: those three are taken; the face is cut to 31 characters; the size
  // and colour default to 10 and 0 when missing.
  plat::WriteProfileString("LANDSECTION", "LabelFont", "-20 4 900");
  plat::WriteProfileString("LANDSECTION", "LabelFace", std::string(40, 'F'));
  qvmfc::LoadFontSetting("Label", size, lf, colour);
  EXPECT_EQ(lf.lfHeight, -20);
  EXPECT_EQ(lf.lfWidth, 4);
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfWeight, 0);
  EXPECT_EQ(lf.lfFaceName, std::string(31, 'F'));
  EXPECT_EQ(size, 10);
  EXPECT_EQ(colour, 0u);
}

TEST(QVFont, TheChosenFontTakesItsPointsAndColourAndTheGivenResolution) {
  CQVFont font;
  plat::LogFont lf = *font.GetFont();
  // A value other than the usual 1 shows that the chooser edits the given structure and leaves
  // this field alone.
  lf.lfOutPrecision = 3;
  int32_t size = 10;
  uint32_t colour = 0;
  qvtest::WhenModal([](QWidget* w) {
    ASSERT_NE(w, nullptr);
    auto* part = w->findChild<QFontDialog*>();
    ASSERT_NE(part, nullptr);
    // Qt's font part offers whole points only.
    QFont f("Liberation Sans");
    f.setPointSize(14);
    f.setItalic(true);
    part->setCurrentFont(f);
    auto* colourButton = w->findChild<CColourBtn*>("colourButton");
    ASSERT_NE(colourButton, nullptr);
    colourButton->m_crColour = 0x000000FF;
    qobject_cast<QDialog*>(w)->accept();
  });
  ASSERT_TRUE(qvmfc::ChooseFontAndColour(lf, size, 254, colour));
  EXPECT_EQ(size, 14);
  EXPECT_EQ(colour, 0x000000FFu);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfOutPrecision, 3);  // kept
  // 14 * 254 / 72 is 49.4, so the height is -49.
  EXPECT_EQ(lf.lfHeight, -plat::MulDiv(14, 254, 72));

  // Cancel: only the height follows the resolution given.
  const plat::LogFont before = lf;
  qvtest::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  // The points stay 14 but the height is recomputed: 1120 / 72 rounds to 16, so lfHeight becomes
  // -16 although the call returns false.
  EXPECT_FALSE(qvmfc::ChooseFontAndColour(lf, size, 80, colour));
  plat::LogFont expected = before;
  expected.lfHeight = -plat::MulDiv(14, 80, 72);
  EXPECT_EQ(lf, expected);
  EXPECT_EQ(size, 14);
  EXPECT_EQ(colour, 0x000000FFu);
}

}  // namespace
