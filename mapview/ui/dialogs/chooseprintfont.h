#pragma once
// The font choice of the page set-up pages. Their fonts are measured in twips (1/1440
// inch); the font dialog shows them at the size they print, through the application's
// default printer settings.
#include "platform/logfont.h"

class QWidget;

namespace qvdlg {

// Lets the user choose a print font; true with the new font after OK. Without default
// printer settings it shows "Could not get printer defaults for font setup", without a
// usable printer device "Could not get printer device for font setup", and leaves the
// font unchanged (as Cancel does).
bool ChoosePrintFont(plat::LogFont& font, QWidget* parent = nullptr);

// Twips to the font dialog's screen pixels and back, through the printer's resolution.
plat::LogFont PrintFontToScreen(const plat::LogFont& font, int printerDpiX, int printerDpiY,
                                int screenDpi);
plat::LogFont ScreenFontToPrint(const plat::LogFont& font, int printerDpiX, int printerDpiY,
                                int screenDpi);

}  // namespace qvdlg
