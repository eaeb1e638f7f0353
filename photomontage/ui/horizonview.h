#pragma once
// The horizon view's window: the engine of photomontage/horizon drawn on the platform's
// device context, its angle window mapped onto the screen or an exported bitmap, and every
// primitive mirrored into the active vector device (HP-GL or SVG) while a plot is written.
// The photomontage view derives from it.
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/horizon/horizonsink.h"
#include "photomontage/output/gdevicehpgl.h"
#include "photomontage/output/gdevicesvg.h"
#include "platform/ui/frame/docview.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CProgressBar;
class QImage;
class IQvMontageViewDocument;

namespace plat {
class DC;
}

// The drawing surface of the horizon engine on a device context; angles are divided by
// the logical-unit divisor. An open vector device gets the same moves, lines and polygons
// in its own user units (the angle window set as its window).
class CHorizonDCSink : public CHorizonSink {
 public:
  CHorizonDCSink(plat::DC& dc, int32_t divisor, CGDevice* device);
  void SetPen(int32_t kind, uint32_t colour, int32_t width) override;
  void SetBrush(uint32_t colour, bool hollow) override;
  void MoveToAngle(int32_t x, int32_t y) override;
  void LineToAngle(int32_t x, int32_t y) override;
  void Polyline(const int32_t* x, const int32_t* y, int32_t n) override;
  void FillPolygon(const int32_t* x, const int32_t* y, int32_t n) override;
  void FillOnly(const int32_t* x, const int32_t* y, int32_t n) override;
  void SetTextColour(uint32_t colour) override;
  void Text(int32_t x, int32_t y, const std::string& text) override;
  void MarkerSymbol(int32_t x, int32_t y, int32_t shape, int32_t size) override;
  int32_t TextWidth(const std::string& text) override;
  int32_t TextHeight(const std::string& text) override;
  void BeginDevicePass(int32_t pen, int32_t width, int32_t fillType) override;
  void EndDevicePass() override;
  void SetTextBackground(uint32_t colour, bool opaque) override;
  bool BeginSmooth() override;
  void EndSmooth() override;
  void SmoothPolyline(const int32_t* x, const int32_t* y, int32_t n, uint32_t colour, int32_t width) override;
  void SmoothText(int32_t x, int32_t y, const std::string& text, uint32_t colour, const uint32_t* back) override;
  int32_t SmoothTextWidth(const std::string& text) override;

 private:
  CGDevice* Device() const;
  void Fill(const int32_t* x, const int32_t* y, int32_t n, bool outline);
  plat::DC& m_dc;
  int32_t m_nDivisor;
  CGDevice* m_pDevice;
  bool m_bHollow = false;
  bool m_bSmooth = false;
  std::vector<std::pair<int32_t, int32_t>> m_SavedPens;  // pen, width
};

// An opaque anti-aliased drawing colour from a colour reference (red in the low byte).
uint32_t OpaqueArgb(uint32_t colorRef);

// A label in the smooth-text mode on a mapping that runs upwards (logical units): centred
// on x with its top at top, its typographic width widened by half a character, upright, on
// a box in the background colour when one is given.
void DrawSmoothLabel(plat::DC& dc, const std::string& text, uint32_t colour, double x, double top,
                     const uint32_t* back);

class CHorizonView : public plat::ScrollView, public CHorizonModel {
 public:
  CHorizonView();
  ~CHorizonView() override;

  // The horizon view alone is never shown: says so, then loads the terrain (the
  // photomontage view replaces this).
  void OnInitialUpdate() override;
  // Loading and transforming report in the status bar's progress control.
  void SetProgressBar(CProgressBar* bar);
  // Hint 0 (or a tilted or plane projection) re-projects the grid and the turbine heights;
  // hint 501 releases everything.
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  void OnPrepareDC(plat::DC* dc, plat::PrintInfo* info = nullptr) override;
  void OnDraw(plat::DC* dc) override;
  // What every preparation of a context starts with, before the window is set: the print
  // preview flag, a transparent background, the black pen and no brush.
  void PrepareDrawingDC(plat::DC* dc, plat::PrintInfo* info);

  // The window of the whole picture for a target of the given pixel size, and the mapping
  // onto it; on a printing context the drawing goes where the page layout puts it. Every
  // target but the zoomed screen (a printed page, a plot, an exported or drawn image)
  // holds the whole picture.
  void SetAngleWindow(plat::DC& dc, int32_t width, int32_t height);
  // The screen's window: zoomed, narrowed onto the zoomed part and mapped in the whole
  // picture's frame kept at level 1, times the level (width and height are the zoomed
  // display's), so that everything drawn stays on its photograph pixels.
  void SetZoomedAngleWindow(plat::DC& dc, int32_t width, int32_t height);
  // A target that holds the whole picture while the screen is zoomed (a printed page, a
  // plot, a drawn or exported image): the whole picture's window, which is also the
  // photograph's frame on this target, as at level 1. The screen's frame comes back with
  // the next zoomed screen window.
  void SetWholePictureWindow(plat::DC& dc, int32_t width, int32_t height);
  // The screen's photograph frame again after a whole-picture target had its own.
  void RestoreScreenFrame();
  // The window narrowed as the zoom asks, or the whole picture's at level 1 and outside
  // photo mode.
  void NarrowToZoom();
  // The zoomed part: its centre's direction and pitch (degrees) and the factor on the
  // field of view; 1 while not zoomed.
  float m_fZoomDirection = 0, m_fZoomPitch = 0, m_fZoomFactor = 1;
  // Turbines (pass 0 with the transparent wireframe), terrain, turbines; nothing without
  // a grid. On a printed page whatever reached past the drawing's place is painted over.
  void DrawHorizon(plat::DC& dc);
  // The frame around the drawing in the `Border` colour, where the border mask allows it
  // for this target (bit 0 the screen, bit 1 a bitmap export, bit 2 a printed page).
  void DrawBorder(plat::DC& dc);
  // The drawing over an image of its own size (the bitmap export's mapping, one pixel per
  // pixel of the image). False without a grid.
  bool DrawToImage(QImage& image);

  // The drawing's place on a vector device's printable area (its logical units, from the
  // area's lower-left corner), centred, fitted or at the scale (a tenth of a millimetre
  // to the logical unit at 100 %); sets the device's window to the angle window.
  void LayoutVectorPage(CGDevice& device);
  // The device every primitive is mirrored into, or null; it draws while its output is open.
  void SetActiveDevice(CGDevice* device) { m_pActiveDevice = device; }
  CGDevice* GetActiveDevice() const { return m_pActiveDevice; }
  CGDeviceHPGL m_DeviceHPGL;
  CGDeviceSVG m_DeviceSVG;
  int32_t m_nDivisor = 1;
  // Set when the page was laid out before the window (the photograph's page); the next
  // printing window uses that layout unless it is fitted to the page.
  bool m_bPageLaidOut = false;
  IQvMontageViewDocument* m_pMontageDocument = nullptr;
  // Set from the print information with the context.
  bool m_bPrintPreview = false;
  // A bitmap export under way (set by the photomontage view): the bitmap's resolution in
  // pixels per centimetre, its size in centimetres and the offset of the band being drawn
  // in pixels from its top.
  bool m_bExportingBitmap = false;
  double m_dBitmapResolution = 100, m_dBitmapWidth = 25, m_dBitmapHeight = 25;
  int32_t m_nBitmapOffset = 0;
  // The frame's width in tenths of a millimetre and the targets it is drawn on.
  int32_t m_nBorderWidth = 1, m_nBorderMask = 6;

  // Photo mode (set by the photomontage view while a photograph is open): the window
  // takes the photograph's shape. At zoom level 1 the window and the display size are
  // kept; zoomed, the photograph, its pixels and the zoom stay in that frame, whatever
  // the window does meanwhile. Outside photo mode the display size is -1, -1.
  int32_t m_bPhotoMode = 0, m_bPhotoResolution = 0;
  int32_t m_nZoomLevel = 1;
  int32_t m_nPhotoWidth = 0, m_nPhotoHeight = 0;
  int32_t m_nDisplayWidth = -1, m_nDisplayHeight = -1;
  // The photo display window: the level-1 window (angle units).
  int32_t m_nPhotoWinLeft = 0, m_nPhotoWinTop = 0, m_nPhotoWinBottom = 0;
  int32_t m_nPhotoWinWidth = 0, m_nPhotoWinHeight = 0;
  // A printed page in photo mode: the photograph's pixel size laid out on the page at the
  // scale (or fitted), kept for the window that follows, on a text mapping in tenths of a
  // millimetre from the drawing's corner.
  void PrepareTextPage(plat::DC& dc);
  // The current window and the display size it maps onto become the kept ones.
  void KeepPhotoWindow(int32_t displayWidth, int32_t displayHeight);
  // In photo mode with a kept window (left, bottom and width in angle units), else the
  // current window.
  void GetPhotoDisplayWindow(int32_t& left, int32_t& bottom, int32_t& width, int32_t& top) const;

 private:
  // White over the page outside the drawing's place, out to a tenth beyond the device's
  // resolution.
  void PaintOutsideDrawing(plat::DC& dc);
  // The window's place on the device, in device pixels, top left first.
  plat::Rect DrawingOnDevice(plat::DC& dc) const;
  void MapAngleWindow(plat::DC& dc, int32_t width, int32_t height);
  // The screen's kept frame while a whole-picture target has its own.
  struct KeptFrame {
    bool saved = false;
    int32_t left = 0, top = 0, bottom = 0, width = 0, height = 0;
  } m_ScreenFrame;
  CGDevice* m_pActiveDevice = nullptr;
};
