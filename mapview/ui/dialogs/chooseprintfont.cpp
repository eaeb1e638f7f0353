/*
 * Shows a print font in the screen font dialog and converts the choice back to twips.
 * ChoosePrintFont gets the printer's resolution, passes it with the screen's to the two
 * converters, and writes to the caller's font only after OK.
 */
#include "mapview/ui/dialogs/chooseprintfont.h"

#include "foundation/globalvars.h"
#include "foundation/ui/fontdialog.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/printing/defaultprinter.h"

#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

namespace qvdlg {

plat::LogFont PrintFontToScreen(const plat::LogFont& font, int printerDpiX, int printerDpiY,
                                int screenDpi) {
  plat::LogFont lf = font;
  // The size passes through whole printer dots: 240 twips at 600 dots per inch are 100 dots, which
  // make 16 pixels on a 96 pixel screen.
  lf.lfHeight = plat::MulDiv(plat::MulDiv(font.lfHeight, printerDpiY, 1440), screenDpi, printerDpiY);
  lf.lfWidth = plat::MulDiv(plat::MulDiv(font.lfWidth, printerDpiX, 1440), screenDpi, printerDpiX);
  return lf;
}

plat::LogFont ScreenFontToPrint(const plat::LogFont& font, int printerDpiX, int printerDpiY,
                                int screenDpi) {
  plat::LogFont lf = font;
  // The same steps reversed: 16 pixels are 100 printer dots, which are 240 twips.
  lf.lfHeight = plat::MulDiv(plat::MulDiv(font.lfHeight, printerDpiY, screenDpi), 1440, printerDpiY);
  lf.lfWidth = plat::MulDiv(plat::MulDiv(font.lfWidth, printerDpiX, screenDpi), 1440, printerDpiX);
  return lf;
}

bool ChoosePrintFont(plat::LogFont& font, QWidget* parent) {
  QPrinter* printer = plat::DefaultPrinter();
  if (!printer) {
    plat::MessageBox("Could not get printer defaults for font setup");
    return false;
  }
  const int dpi = printer->resolution();
  // The converters divide by the resolution, so zero must not get past this point; the screen
  // value below falls back to 96 for the same reason.
  if (!printer->isValid() || dpi <= 0) {
    plat::MessageBox("Could not get printer device for font setup");
    return false;
  }
  const int screenDpi = GetGlobalVars().PixPerInch > 0 ? GetGlobalVars().PixPerInch : 96;
  const plat::LogFont shown = PrintFontToScreen(font, dpi, dpi, screenDpi);
  CFontDialog dlg(shown, 0, parent, screenDpi);
  // Printed headers, footers and pages are black: the colour choice has no use here.
  dlg.GetColourButton()->hide();
  for (QLabel* label : dlg.GetWindow()->findChildren<QLabel*>())
    if (label->buddy() == dlg.GetColourButton() || label->text() == "&Colour:") label->hide();
  if (dlg.DoModal() != 1) return false;
  const plat::LogFont chosen = dlg.GetLogFont();
  // Converting back cannot restore every size: at 600 and 96 dots per inch, 230 twips are shown as
  // 15 pixels, and those come back as 226.
  plat::LogFont result = ScreenFontToPrint(chosen, dpi, dpi, screenDpi);
  // A size left as it was keeps its twips: the way there and back rounds.
  if (chosen.lfHeight == shown.lfHeight) result.lfHeight = font.lfHeight;
  if (chosen.lfWidth == shown.lfWidth) result.lfWidth = font.lfWidth;
  font = result;
  return true;
}

}  // namespace qvdlg
