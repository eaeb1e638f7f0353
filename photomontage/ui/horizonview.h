#pragma once
// The horizon view's window: the engine of photomontage/horizon drawn on the platform's
// device context, its angle window mapped onto the screen or an exported bitmap, and every
// primitive mirrored into the active vector device (HP-GL or SVG) while a plot is written.
// The photomontage view derives from it.
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/horizon/horizonsink.h"
#include "photomontage/output/gdevicehpgl.h"
#include "photomontage/output/gdevicesvg.h"
#include "platform/ui/docview.h"

#include <cstdint>
#include <string>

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
  // The vector device fills what follows solid black (the plot's turbine fill choice),
  // and white again when switched off.
  void SetSolidFill(bool on);

 private:
  CGDevice* Device() const;
  void Fill(const int32_t* x, const int32_t* y, int32_t n, bool outline);
  plat::DC& m_dc;
  int32_t m_nDivisor;
  CGDevice* m_pDevice;
  bool m_bHollow = false;
  bool m_bSolidFill = false;
};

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

  // The window for a target of the given pixel size, and the mapping onto it; on a
  // printing context the drawing goes where the page layout puts it.
  void SetAngleWindow(plat::DC& dc, int32_t width, int32_t height);
  // Turbines (pass 0 with the transparent wireframe), terrain, turbines; nothing without
  // a grid.
  void DrawHorizon(plat::DC& dc);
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
  // Turbines filled solid black on the vector device.
  bool m_bDeviceSolidFill = false;

 private:
  CGDevice* m_pActiveDevice = nullptr;
};
