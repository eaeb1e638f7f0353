#pragma once
// The suite's font choice: the font and, beside it, the colour of the text (the system
// dialog of the Windows suite offered both; Qt's font dialog has no colour). Fonts go in
// and come out as logical font records whose height is in pixels of a screen of the
// given resolution; colours are 0x00BBGGRR. Windows faces keep their own names.
#include "platform/logfont.h"

#include <cstdint>
#include <memory>

class QDialog;
class QFontDialog;
class QPushButton;
class QWidget;

namespace qvdlg {

class CFontDialog {
public:
  // pixelsPerInch converts the record's pixel height into the points the dialog shows.
  CFontDialog(const plat::LogFont& font, uint32_t colour, QWidget* parent = nullptr,
              int pixelsPerInch = 96);
  ~CFontDialog();
  CFontDialog(const CFontDialog&) = delete;
  CFontDialog& operator=(const CFontDialog&) = delete;

  // 1 (OK) or 2 (Cancel). Runs modally.
  int DoModal();
  // The chosen font: height, weight, italic, underline, strike-out and face from the
  // dialog; width, escapement, orientation, character set and the precisions as given.
  plat::LogFont GetLogFont() const;
  uint32_t GetColor() const;
  void SetColor(uint32_t colour);

  // The dialog's window and its parts (tests script them).
  QDialog* GetWindow() const;
  QFontDialog* GetFontPart() const;
  QPushButton* GetColourButton() const;

private:
  plat::LogFont m_Font;
  uint32_t m_crColour;  // as given
  int m_nPixelsPerInch;
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace qvdlg
