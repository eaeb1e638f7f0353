#pragma once
// Draws what the contour tracing hands over onto a device context: with GDI pens and a
// rotated font, or in draw mode 2 through the GDI+ calls, anti-aliased, with GDI+ dash
// styles and labels on a white ground. Points are truncated to whole logical units.
// While it lives and pumps, a calculation counts as running (plat::BusyGuard): commands
// are refused, repaints requested meanwhile come after the paint and automation calls
// that would free the data being drawn wait until the drawing ends.
#include "terrain/levels/drawcontour.h"

#include <cstdint>
#include <memory>

namespace plat {
class BusyGuard;
class DC;
}  // namespace plat

class CContourDCOutput : public ContourOutput {
 public:
  // With pump set, PumpMessages dispatches pending events (plat::PumpMessages).
  CContourDCOutput(plat::DC* dc, int32_t drawMode, bool pump = true);
  ~CContourDCOutput() override;
  CContourDCOutput(const CContourDCOutput&) = delete;
  CContourDCOutput& operator=(const CContourDCOutput&) = delete;

  // The pen: line type 0 solid, 1 dash, 2 dot (GDI+ dash styles; GDI draws solid, the
  // tracing cuts the suite's own dashes), width in logical units, colour 0x00BBGGRR.
  void SetPen(int32_t lineType, int32_t width, uint32_t colour);

  void Polyline(const ContourPoint* points, size_t count) override;
  void Label(const ContourLabel& label) override;
  void PumpMessages() override;
  bool IsPrinting() const override;

  bool UsesGdiPlus() const { return m_nDrawMode == 2; }

 private:
  void GdiLabel(const ContourLabel& label);
  void GdiPlusLabel(const ContourLabel& label);

  plat::DC* m_pDC;
  int32_t m_nDrawMode;
  int32_t m_nLineType = 0;
  int32_t m_nWidth = 1;
  uint32_t m_crColour = 0;
  bool m_bPump;
  std::unique_ptr<plat::BusyGuard> m_pBusy;
};

// The visible part of the context (its device area, within the painter's clip when one
// is set) in logical units, with its size in device pixels.
ContourView ContourViewOf(const plat::DC& dc);
