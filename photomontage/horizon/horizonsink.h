#pragma once
// What the horizon engine draws leaves through this surface, in angle coordinates (500
// units to the degree, horizontal a bearing brought next to the view centre, vertical
// upwards). The view maps it onto the screen, a printed page or an exported bitmap and
// mirrors it into an active vector device; tests record or count it.
#include <cstdint>
#include <string>

class CHorizonSink {
 public:
  // Which of the view's pens a drawing uses: the vector devices keep one pen per kind.
  enum PenKind : int32_t { penWireframe = 0, penTurbine = 1, penMarker = 2 };

  virtual ~CHorizonSink() = default;
  // Colour 0x00BBGGRR; width in logical units, 0 the thinnest line.
  virtual void SetPen(int32_t kind, uint32_t colour, int32_t width) = 0;
  // A solid brush, or no fill when hollow.
  virtual void SetBrush(uint32_t colour, bool hollow) = 0;
  virtual void MoveToAngle(int32_t x, int32_t y) = 0;
  virtual void LineToAngle(int32_t x, int32_t y) = 0;
  // n points from index 0; the default is a move and lines.
  virtual void Polyline(const int32_t* x, const int32_t* y, int32_t n);
  // A closed polygon filled with the brush and outlined with the pen.
  virtual void FillPolygon(const int32_t* x, const int32_t* y, int32_t n) = 0;
  // Filled without its outline (the outline model draws chosen edges itself); the
  // default fills and outlines.
  virtual void FillOnly(const int32_t* x, const int32_t* y, int32_t n) { FillPolygon(x, y, n); }
  virtual void SetTextColour(uint32_t) {}
  // Texts that follow on an opaque box of the colour, or on nothing.
  virtual void SetTextBackground(uint32_t /*colour*/, bool /*opaque*/) {}
  // Text centred horizontally on x with its top at y.
  virtual void Text(int32_t x, int32_t y, const std::string& text) = 0;
  // One of the layout's marker shapes (1 to 18) of the given size in angle units.
  virtual void MarkerSymbol(int32_t x, int32_t y, int32_t shape, int32_t size) = 0;
  // The width and height of a text on the surface, in angle units.
  virtual int32_t TextWidth(const std::string& text);
  virtual int32_t TextHeight(const std::string& text);
  // A drawing pass on an active vector device: its pen number, line width (tenths of a
  // millimetre, held to 1..28) and, when not 0, its fill type; EndDevicePass brings back
  // the pen and width it had before. Other surfaces ignore both.
  virtual void BeginDevicePass(int32_t /*pen*/, int32_t /*width*/, int32_t /*fillType*/) {}
  virtual void EndDevicePass() {}
  // The smooth-text mode (anti-aliased lines and text), on surfaces that have it and never
  // while a vector device is active: BeginSmooth says whether it is on until EndSmooth.
  virtual bool BeginSmooth() { return false; }
  virtual void EndSmooth() {}
  // An opaque anti-aliased line through n points; width in logical units, two device
  // pixels when below 1.
  virtual void SmoothPolyline(const int32_t* x, const int32_t* y, int32_t n, uint32_t colour, int32_t width);
  // Text centred on x with its top at y, its width measured typographically and widened by
  // half a character, on a filled box in the background colour when one is given.
  virtual void SmoothText(int32_t x, int32_t y, const std::string& text, uint32_t colour, const uint32_t* back);
  virtual int32_t SmoothTextWidth(const std::string& text) { return TextWidth(text); }
};
