#pragma once
// A device context over QPainter that keeps GDI's rules: mapping modes, window and
// viewport origins and extents, logical-to-device conversion with MulDiv rounding,
// selected pens, brushes and fonts, stock objects, text alignment and escapement,
// background mode and binary raster operations. The Gp* members draw as GDI+ does:
// double coordinates, anti-aliasing, dash patterns, a world transform, texture brushes.
// Colours are 0x00BBGGRR as GDI takes them; GDI+ colours are 0xAARRGGBB.
#include "platform/crt.h"
#include "platform/logfont.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPainter;
class QTransform;

namespace plat {

using ColorRef = uint32_t;
constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(ColorRef c) { return c & 0xFF; }
constexpr int GetGValue(ColorRef c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(ColorRef c) { return (c >> 16) & 0xFF; }

struct Point {
  int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
struct Size {
  int32_t cx = 0, cy = 0;
  bool operator==(const Size&) const = default;
};
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

enum MapMode : int {
  MM_TEXT = 1,
  MM_LOMETRIC = 2,    // 0.1 mm
  MM_HIMETRIC = 3,    // 0.01 mm
  MM_LOENGLISH = 4,   // 0.01 inch
  MM_HIENGLISH = 5,   // 0.001 inch
  MM_TWIPS = 6,       // 1/1440 inch
  MM_ISOTROPIC = 7,
  MM_ANISOTROPIC = 8,
};

// The mapping of a device context on its own, so it can be used without a painter.
// The fixed modes have y growing upwards; extents can only be set in the two scalable
// modes, and the isotropic mode shrinks one viewport extent so a logical unit is as
// long on both axes (on a device with square or non-square pixels).
class Mapping {
public:
  Mapping(int dpiX = 96, int dpiY = 96);
  int SetMapMode(int mode);  // the previous mode; 0 for an unknown mode
  int GetMapMode() const { return mode_; }
  Point SetWindowOrg(int x, int y);
  Point SetViewportOrg(int x, int y);
  Point OffsetWindowOrg(int dx, int dy);
  Point OffsetViewportOrg(int dx, int dy);
  // The previous extent; nothing changes outside the scalable modes or for a zero extent.
  Size SetWindowExt(int cx, int cy);
  Size SetViewportExt(int cx, int cy);
  Point GetWindowOrg() const { return wOrg_; }
  Point GetViewportOrg() const { return vOrg_; }
  Size GetWindowExt() const { return wExt_; }
  Size GetViewportExt() const { return vExt_; }
  int DpiX() const { return dpiX_; }
  int DpiY() const { return dpiY_; }

  Point LPtoDP(Point p) const;
  Point DPtoLP(Point p) const;
  Rect LPtoDP(const Rect& r) const;
  Rect DPtoLP(const Rect& r) const;
  // Sizes as magnitudes (the extents' signs dropped).
  Size LPtoDP(Size s) const;
  Size DPtoLP(Size s) const;
  // The same mapping in doubles, without rounding (GDI+ drawing).
  void LPtoDP(double& x, double& y) const;
  double ScaleX() const;  // device units per logical unit, signed
  double ScaleY() const;

private:
  void FixIsotropic();
  int mode_ = MM_TEXT;
  int dpiX_, dpiY_;
  Point wOrg_, vOrg_;
  Size wExt_{1, 1}, vExt_{1, 1};
};

// Pen styles, brush styles and hatches, raster operations, stock objects, alignment.
enum PenStyle : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4,
                      PS_NULL = 5, PS_INSIDEFRAME = 6 };
enum BrushStyle : int { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
enum HatchStyle : int { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3,
                        HS_CROSS = 4, HS_DIAGCROSS = 5 };
enum Rop2 : int { R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4,
                  R2_MASKPENNOT = 5, R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8,
                  R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11, R2_MERGENOTPEN = 12,
                  R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16 };
enum StockObject : int { WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3,
                         BLACK_BRUSH = 4, NULL_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7,
                         NULL_PEN = 8, OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11,
                         ANSI_VAR_FONT = 12, SYSTEM_FONT = 13, DEVICE_DEFAULT_FONT = 14,
                         SYSTEM_FIXED_FONT = 16, DEFAULT_GUI_FONT = 17 };
enum BkMode : int { TRANSPARENT = 1, OPAQUE = 2 };
enum TextAlign : unsigned { TA_LEFT = 0, TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6,
                            TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24 };
enum PolyFill : int { ALTERNATE = 1, WINDING = 2 };
enum BlitRop : uint32_t { SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
                          SRCINVERT = 0x00660046, DSTINVERT = 0x00550009 };
enum DeviceCap : int { HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88,
                       LOGPIXELSY = 90 };

struct Pen {
  int style = PS_SOLID;
  int width = 0;  // logical units; 0 is one device pixel
  ColorRef colour = 0;
  bool operator==(const Pen&) const = default;
};
struct Brush {
  int style = BS_SOLID;
  ColorRef colour = Rgb(255, 255, 255);
  int hatch = HS_HORIZONTAL;
  bool operator==(const Brush&) const = default;
};
// The stock objects as values.
Pen StockPen(int stock);
Brush StockBrush(int stock);
LogFont StockFont(int stock);

// Logical text metrics of the selected font.
struct TextMetric {
  int32_t tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0,
          tmExternalLeading = 0, tmAveCharWidth = 0, tmMaxCharWidth = 0;
};

// GDI+ drawing.
enum class DashStyle { Solid, Dash, Dot, DashDot, DashDotDot, Custom };
struct GpPen {
  uint32_t argb = 0xFF000000;
  double width = 1.0;  // logical units (world units before the transform)
  DashStyle dash = DashStyle::Solid;
  std::vector<double> pattern;  // dash and gap lengths in pen widths (Custom)
};
struct GpPoint {
  double x = 0, y = 0;
};
// World transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct GpMatrix {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

class DC {
public:
  // Draws with the painter (which must be active); the resolution comes from its device.
  explicit DC(QPainter* painter);
  DC(QPainter* painter, int dpiX, int dpiY);
  ~DC();
  DC(const DC&) = delete;
  DC& operator=(const DC&) = delete;

  QPainter* Painter() const;
  // The painter's transform from device units to its device's pixels (the transform it
  // had when the context was made).
  const QTransform& DeviceTransform() const;
  bool IsPrinting() const;
  void SetPrinting(bool printing);
  // What lies under the drawing, drawn again on a context of the same mapping. On a device
  // that cannot combine an image with what it already holds (a printer, a PDF file), a
  // combining blit (SRCAND, SRCPAINT, SRCINVERT, DSTINVERT) is composed in a raster image of
  // its rectangle, at kComposeDpi at most, over this drawing, and the image is printed
  // there. Without one such a blit is an opaque copy on those devices. Empty: none.
  void SetUnderlay(std::function<void(DC&)> draw);
  static constexpr int kComposeDpi = 300;
  int GetDeviceCaps(int index) const;

  // Mapping (see Mapping).
  Mapping& Map();
  const Mapping& Map() const;
  int SetMapMode(int mode) { return Map().SetMapMode(mode); }
  int GetMapMode() const { return Map().GetMapMode(); }
  Point SetWindowOrg(int x, int y) { return Map().SetWindowOrg(x, y); }
  Point SetViewportOrg(int x, int y) { return Map().SetViewportOrg(x, y); }
  Size SetWindowExt(int cx, int cy) { return Map().SetWindowExt(cx, cy); }
  Size SetViewportExt(int cx, int cy) { return Map().SetViewportExt(cx, cy); }
  void LPtoDP(Point* pts, int n) const;
  void DPtoLP(Point* pts, int n) const;
  void LPtoDP(Rect& r) const { r = Map().LPtoDP(r); }
  void DPtoLP(Rect& r) const { r = Map().DPtoLP(r); }

  // Selection: each returns what was selected before.
  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  LogFont SelectFont(const LogFont& font);
  void SelectStockObject(int stock);
  const Pen& GetPen() const;
  const Brush& GetBrush() const;
  const LogFont& GetFont() const;
  ColorRef SetTextColor(ColorRef c);
  ColorRef SetBkColor(ColorRef c);
  int SetBkMode(int mode);
  unsigned SetTextAlign(unsigned align);
  int SetROP2(int rop);
  int GetROP2() const;
  int SetPolyFillMode(int mode);
  // Clipping in device pixels, as GDI keeps its clip region; null removes it.
  void SelectClipRect(const Rect* device);

  // GDI drawing in logical units.
  Point MoveTo(int x, int y);
  bool LineTo(int x, int y);
  Point GetCurrentPosition() const;
  bool Polyline(const Point* pts, int n);
  bool Polygon(const Point* pts, int n);
  bool Rectangle(int left, int top, int right, int bottom);
  bool Ellipse(int left, int top, int right, int bottom);
  void FillSolidRect(const Rect& r, ColorRef colour);
  void FillRect(const Rect& r, const Brush& brush);
  ColorRef SetPixel(int x, int y, ColorRef colour);
  ColorRef GetPixel(int x, int y) const;  // CLR_INVALID (0xFFFFFFFF) off an image
  bool TextOut(int x, int y, const std::string& text);
  Size GetTextExtent(const std::string& text) const;
  TextMetric GetTextMetrics() const;

  // Paths: between BeginPath and EndPath the lines and shapes are collected instead of
  // drawn; StrokePath, FillPath or StrokeAndFillPath then draw them with the selected pen
  // and brush (open figures closed for filling) and discard the path.
  bool BeginPath();
  bool EndPath();
  void AbortPath();
  bool StrokePath();
  bool FillPath();
  bool StrokeAndFillPath();

  // Bitmaps (device-independent images with 8, 24 or 32 bits as QImage) in logical units.
  bool BitBlt(int x, int y, int width, int height, const QImage& source, int sx, int sy,
              uint32_t rop = SRCCOPY);
  bool StretchBlt(int x, int y, int width, int height, const QImage& source, int sx, int sy,
                  int sw, int sh, uint32_t rop = SRCCOPY);
  // Constant alpha 0-255 over the source's own alpha when perPixel is set.
  bool AlphaBlend(int x, int y, int width, int height, const QImage& source, int sx, int sy,
                  int sw, int sh, int constantAlpha, bool perPixel);

  // GDI+ drawing in world units: world transform, then the mapping, without rounding.
  void GpSetSmoothing(bool antiAlias);
  void GpSetTransform(const GpMatrix& m);
  GpMatrix GpGetTransform() const;
  void GpDrawLine(const GpPen& pen, double x1, double y1, double x2, double y2);
  void GpDrawLines(const GpPen& pen, const GpPoint* pts, int n);
  void GpFillPolygon(uint32_t argb, const GpPoint* pts, int n);
  void GpFillPolygon(const QImage& texture, const GpPoint* pts, int n);
  void GpFillRectangle(uint32_t argb, double x, double y, double w, double h);
  // The string's top left at (x, y) in the selected font.
  void GpDrawString(const std::string& text, uint32_t argb, double x, double y);
  // The string's typographic width in the selected font, in world units.
  double GpMeasureString(const std::string& text) const;

private:
  bool FinishPath(bool outline);
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The six conversions of a context's logical and device units, in place.
void LogicalToDevicePoint(Point& p, const DC& dc);
void LogicalToDeviceRect(Rect& r, const DC& dc);
void LogicalToDeviceSize(Size& s, const DC& dc);
void DeviceToLogicalPoint(Point& p, const DC& dc);
void DeviceToLogicalRect(Rect& r, const DC& dc);
void DeviceToLogicalSize(Size& s, const DC& dc);

}  // namespace plat
