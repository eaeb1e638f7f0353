/*
 * Stores a font, its colour and its point size as four profile keys under a base name, and runs
 * the modal chooser that edits the three together. In the chooser the point size rules and
 * lfHeight follows from it, first for the screen while the dialog is open, then for the caller's
 * resolution. Loading leaves lfHeight as it was stored, so a caller at another resolution has to
 * work it out again from the points.
 */
#include "mapview/ui/section/qvfont.h"

#include "foundation/ui/colourbtn.h"
#include "foundation/ui/fontdialog.h"
#include "platform/registry.h"
#include "platform/ui/drawing/dc.h"

#include <QFontDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <sstream>

namespace qvmfc {
namespace {

constexpr const char* kFontSection = "LANDSECTION";

// Negative, which in a LOGFONT means character height and not cell height: 12 points at 80 pixels
// per inch give -(12 * 80 / 72) = -13.
int32_t FontHeightFor(int32_t points, int32_t pixelsPerInch) {
  return -plat::MulDiv(points, pixelsPerInch, 72);
}

// Fonts made after this library is loaded take the real screen's resolution.
const bool kScreenSourceInstalled = [] {
  SetScreenPixelsPerInchSource([]() -> int32_t {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Zero when Qt has no primary screen, as before the application object exists.
    return screen ? static_cast<int32_t>(std::lround(screen->logicalDotsPerInchY())) : 0;
  });
  return true;
}();

}  // namespace

void SaveFontSetting(const std::string& base, int32_t pointSize, const plat::LogFont& font,
                     uint32_t colour) {
  plat::WriteProfileString(kFontSection, base + "Font", plat::FormatLogFont(font));
  plat::WriteProfileString(kFontSection, base + "Face", font.lfFaceName);
  plat::WriteProfileInt(kFontSection, base + "Colour", static_cast<int32_t>(colour));
  plat::WriteProfileInt(kFontSection, base + "Size", pointSize);
}

void LoadFontSetting(const std::string& base, int32_t& pointSize, plat::LogFont& font,
                     uint32_t& colour) {
  const std::string text = plat::GetProfileString(kFontSection, base + "Font", "");
  if (text.empty()) return;
  if (!plat::ParseLogFont(text, font)) {
    // A short record: the numbers it holds, in the record's order.
    std::istringstream in(text);
    int32_t* ints[] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation,
                       &font.lfWeight};
    uint8_t* bytes[] = {&font.lfItalic,       &font.lfUnderline,      &font.lfStrikeOut,
                        &font.lfCharSet,      &font.lfOutPrecision,   &font.lfClipPrecision,
                        &font.lfQuality,      &font.lfPitchAndFamily};
    long long v;
    for (int32_t* p : ints) {
      // Stops at the end of the text or at anything that is no number. The stream stays failed, so
      // the byte loop below then ends at once too, and the fields not reached keep their values.
      if (!(in >> v)) break;
      *p = static_cast<int32_t>(v);
    }
    for (uint8_t* p : bytes) {
      if (!(in >> v)) break;
      *p = static_cast<uint8_t>(v & 0xFF);
    }
  }
  plat::SetFaceName(font, plat::GetProfileString(kFontSection, base + "Face", ""));
  // Once base + "Font" exists, a missing colour or size key no longer keeps the caller's value: it
  // gives 0 (black) and 10.
  colour = static_cast<uint32_t>(plat::GetProfileInt(kFontSection, base + "Colour", 0));
  pointSize = plat::GetProfileInt(kFontSection, base + "Size", 10);
}

bool ChooseFontAndColour(plat::LogFont& font, int32_t& pointSize, int32_t pixelsPerInch,
                         uint32_t& colour, QWidget* parent) {
  const int32_t screen = ScreenPixelsPerInchY();
  font.lfHeight = FontHeightFor(pointSize, screen);
  qvdlg::CFontDialog dlg(font, colour, parent, screen);
  const bool chosen = dlg.DoModal() == 1;
  if (chosen) {
    plat::LogFont lf = dlg.GetLogFont();
    lf.lfOutPrecision = font.lfOutPrecision;
    lf.lfClipPrecision = font.lfClipPrecision;
    lf.lfQuality = font.lfQuality;
    font = lf;
    // The dialog's size in tenths of a point, to whole points.
    const double points = dlg.GetFontPart()->currentFont().pointSizeF();
    // QFont reports -1 for a font sized in pixels; the old point size then stays.
    if (points > 0) pointSize = static_cast<int32_t>(std::lround(points * 10.0)) / 10;
    colour = dlg.GetColor();
  }
  // Needed after Cancel as well, because the height was set for the screen before the dialog
  // opened.
  font.lfHeight = FontHeightFor(pointSize, pixelsPerInch);
  return chosen;
}

}  // namespace qvmfc
