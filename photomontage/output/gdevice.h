#pragma once
// Vector plotting devices: an abstract device that owns the plot file and every piece of
// geometry and style state (paper, margins, the caller's unit, a window-to-viewport
// mapping, the clip window, 256 pens, line width, fill, font and label placement), and
// the HP-GL/2 (plain or wrapped in PCL 5) and SVG 1.0 devices that turn the drawing
// operations into text.
//
// Units: the caller draws in user units, which the mapping turns into logical units (the
// map mode's unit, origin at the lower-left corner of the printable area, y up); the
// device works in twips (1/1440 inch) from the lower-left corner of the paper. HP-GL is
// written in plotter units (1016 per inch), SVG in twips.
//
// Callers read and set the public members directly before calling the matching
// operation. Every drawing operation writes nothing while no output is open.
#include "foundation/files/stdiofile.h"

#include <cstdint>
#include <string>

class CGDevice {
public:
  enum : int32_t { kOutputFile = 3 };
  enum : int32_t { kPortrait = 1, kLandscape = 2 };
  enum : int32_t { kFillWhite = 100, kFillBlack = 101, kFillShading = 10 };

  CGDevice();
  virtual ~CGDevice();
  CGDevice(const CGDevice&) = delete;
  CGDevice& operator=(const CGDevice&) = delete;

  // Closes an open output and creates the file (the old file stays whole until Close).
  // Returns 1, or 0 when the file cannot be created (GetFileError tells why).
  virtual int32_t OpenFile(const std::string& path);
  // Closes an open output and creates the stored file again.
  virtual int32_t Reopen();
  // Closes the file and clears the path. Returns 1 when the plot was written whole and
  // put in place, 0 when a write failed (the old file, if any, is left as it was).
  virtual int32_t Close();
  // The file's error number (10022 cannot create, 10025 write failed), 0 when none.
  int32_t GetFileError() const { return m_nFileError; }
  const std::string& GetPath() const { return m_strPath; }
  bool IsOpen() const { return m_bOpen != 0; }

  virtual void WriteHeader();
  virtual void WriteTrailer() {}
  // Page set-up: map mode, orientation (1 portrait, 2 landscape), paper code and, for
  // code 0, the paper's width and height in logical units.
  virtual void SetPage(int32_t mapMode, int32_t orientation, int32_t paper, double customWidth,
                       double customHeight);
  // Pen width x pen scale, at least 1; 1 when not open.
  virtual int32_t GetPenScale() const;

  // Drawing in device units (twips).
  virtual void SetClipWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  virtual void MoveTo(int32_t x, int32_t y);
  virtual void LineTo(int32_t x, int32_t y);
  virtual void Plot(int32_t x, int32_t y) = 0;
  // A stroke about one pen width long centred on the point; the pen ends up at the point.
  virtual void DrawDot(int32_t x, int32_t y);
  // Keeps the width (tenths of a millimetre) within 1..28 and passes it on.
  virtual void SetPenWidth(int32_t width) = 0;
  virtual void SetLineType(int32_t type) = 0;
  virtual void SelectPen(int32_t pen) = 0;
  virtual void SetPenColour(int32_t pen, int32_t red, int32_t green, int32_t blue) = 0;
  virtual void BeginPolygon() = 0;
  virtual void ClosePolygon() = 0;
  virtual void EndPolygon() = 0;
  virtual void EdgePolygon() = 0;
  virtual void FillPolygon() = 0;
  virtual void SetFillType(int32_t type, int32_t option1 = 0, int32_t option2 = 0) = 0;
  virtual void BeginFill() = 0;
  virtual void EndFill() = 0;
  // Text measures in user units.
  virtual double GetTextHeight() const;
  virtual double GetTextWidth(const std::string& text, int32_t count) const;
  virtual void DrawLabel(const std::string& text) = 0;
  virtual void SetFont() = 0;
  virtual void SetFontSize() = 0;
  virtual void SetTextDirection() = 0;
  virtual void SetTextVertical() = 0;
  virtual void SetLabelOrigin() = 0;

  // Recomputes the page from the stored settings.
  void UpdatePage();
  // Recomputes scale and offset from window and viewport.
  void UpdateMapping();
  // The clip window from a rectangle in logical units, clipped to the printable area;
  // nothing is passed on for a rectangle wholly outside it.
  void SetClipFromWindow(double x1, double y1, double x2, double y2);
  // The clip window from the window's corners as the mapping puts them on the page.
  void ClipToWindow();
  // Stores the pen (below 1 becomes 1), selects it and returns the previous one.
  int32_t ChangePen(int32_t pen);
  // A rectangle in user units, drawn through MoveTo and LineTo.
  void DrawRectangle(double x1, double y1, double x2, double y2);
  // A rectangle around the window with the given pen width (tenths of a millimetre).
  void DrawFrame(int32_t width);
  void GetTextExtent(const std::string& text, int32_t count, int32_t* width,
                     int32_t* height) const;
  void DrawLabelAt(double x, double y, const std::string& text);
  // A user point in device units.
  int32_t MapX(double u) const;
  int32_t MapY(double v) const;

  // Paper codes in the order of the output dialog's page list.
  static const int32_t kPaperCodes[15];
  // Width and height in centimetres (portrait) of a paper code 1..17; false for others.
  static bool PaperSize(int32_t code, double* width, double* height);

  // Output.
  int32_t m_bOpen = 0;
  int32_t m_nOutput = kOutputFile;
  // Page.
  int32_t m_nPaper = 9;
  int32_t m_nOrientation = kLandscape;
  int32_t m_nMapMode = 6;
  double m_dCustomWidth = 0.0, m_dCustomHeight = 0.0;  // cm
  double m_dPaperWidth = 0.0, m_dPaperHeight = 0.0;    // cm, as oriented
  double m_dMarginLeft = 2.0, m_dMarginRight = 2.0, m_dMarginTop = 2.0, m_dMarginBottom = 2.0;
  int32_t m_nPaperWidthTw = 0, m_nPaperHeightTw = 0;
  int32_t m_nMarginLeftTw = 0, m_nMarginRightTw = 0, m_nMarginTopTw = 0, m_nMarginBottomTw = 0;
  double m_dPaperWidthLU = 0.0, m_dPaperHeightLU = 0.0;
  double m_dMarginLeftLU = 0.0, m_dMarginRightLU = 0.0, m_dMarginTopLU = 0.0,
         m_dMarginBottomLU = 0.0;
  double m_dTwipsPerUnitX = 1.0, m_dTwipsPerUnitY = 1.0;
  // The paper as seen in landscape, in twips.
  int32_t m_nFrameWidthTw = 0, m_nFrameHeightTw = 0;
  // Plot offsets in millimetres: the device's own, set by the page set-up, and the user's
  // adjustment from the output dialog, which the page set-up leaves alone.
  double m_dPlotOffsetX = 0.0, m_dPlotOffsetY = 0.0;
  double m_dHorzAdjust = 0.0, m_dVertAdjust = 0.0;
  // Mapping.
  double m_dWinX1 = 0, m_dWinY1 = 0, m_dWinX2 = 0, m_dWinY2 = 0;
  double m_dViewX1 = 0, m_dViewY1 = 0, m_dViewX2 = 0, m_dViewY2 = 0;
  double m_dScaleX = 1.0, m_dScaleY = 1.0, m_dOffsetX = 0.0, m_dOffsetY = 0.0;
  double m_dClipX1 = 0, m_dClipY1 = 0, m_dClipX2 = 0, m_dClipY2 = 0;  // logical
  int32_t m_nClipX1 = 0, m_nClipY1 = 0, m_nClipX2 = 0, m_nClipY2 = 0;  // twips
  // Pens.
  int32_t m_nPen = 1;
  int32_t m_bPenUp = 1;
  int32_t m_nPenWidth = 1;  // tenths of a millimetre
  double m_dPenScale = 5.669291338582678;
  uint32_t m_crPens[256] = {};  // 0x00BBGGRR
  uint32_t m_crColour = 0;
  uint32_t m_crFill = 0x00FFFFFF;
  // Polygons.
  int32_t m_bPolygonStart = 0;
  int32_t m_bInPolygon = 0;
  // Current position; -999, -997 after a page set-up.
  int32_t m_nCurX = -999, m_nCurY = -997;
  // Text.
  int32_t m_bFontChanged = 1;
  int32_t m_nVertical = 0;
  int32_t m_nLabelOrigin = 1;
  double m_dDirection = 0.0;
  int32_t m_nFamily = 1;  // 1 fixed pitch, 2 sans-serif, 3 serif
  int32_t m_nWeight = 500;
  int32_t m_nStyle = 1;   // 1 upright, 2 italic, 3 oblique
  int32_t m_nDecoration = 0;
  double m_dFontSize = 10.0;  // points
  double m_dPropRatio = 0.8;
  int32_t m_bPageSet = 0;

protected:
  // The twips of a device pixel in map mode 1 (1 unless a device says otherwise).
  virtual double PixelTwips() const { return 1.0; }
  // The device's own part of the page set-up (a recording device needs none).
  virtual void SetPageExtra() {}
  // Writes text to the open output; nothing when none is open.
  void Write(const std::string& text);
  void Writef(const char* format, ...) __attribute__((format(printf, 2, 3)));

  std::string m_strPath;

private:
  qvio::StdioFile m_file;
  int32_t m_nFileError = 0;
};
