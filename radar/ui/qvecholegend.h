#pragma once
// The legend on the radar map: the run's title and its ceiling bands (combined display)
// or its shown radar groups (individual display) with their colours, rendered into a
// bitmap in tenths of a millimetre at the screen's (or the printer's, or an export's)
// pixels per inch, placed on the map at the run's Legend West and North and dragged there
// by the user as a rectangle tracker.
#include "foundation/dibworld.h"
#include "platform/ui/recttracker.h"

#include <cstdint>
#include <string>
#include <vector>

class CMapRegion;
class CRadarData;
namespace plat {
class DC;
}

class CQvEchoLegend : public plat::RectTracker {
 public:
  // Bitmaps beyond this many pixels a side are not made.
  static constexpr int32_t kMaxSide = 16384;

  CQvEchoLegend();
  ~CQvEchoLegend() override;

  // Measures and renders the legend for the run over the region; mode 0 the screen, 1
  // printing, else the pixels per inch of an exported image. With an export path the
  // legend is also written there with its world file, its top-left at Legend West and
  // North and its pixels at the export scale (1:exportScale). False when there is nothing
  // to render or the file cannot be written.
  bool Build(const CRadarData* run, const CMapRegion* region, int32_t mode,
             const std::string& exportPath = {}, int32_t exportScale = 0);
  // Places the legend inside the map (storing the place back, whole logical units) and
  // copies the bitmap; the tracker rectangle becomes its device rectangle.
  void Draw(plat::DC& dc);
  // After a drag: the tracker rectangle, shifted back inside the map, becomes Legend West
  // and North.
  void StoreDraggedPosition(plat::DC& dc);
  // Sizes in tenths of a millimetre from the font's metrics on the context.
  void Measure(plat::DC& dc);
  // The circle diagram of two or three radars (CumulativeType 4), top in legend units.
  void DrawCircles(plat::DC& dc, int32_t top);
  void DrawCircleLabels(plat::DC& dc, int32_t top);
  // Two or three radars by groups with CumulativeType 4; other counts take the rows.
  bool IsCircleDiagram() const;

  int32_t m_nPixPerInch = 96;
  int32_t m_nWidth = 0, m_nHeight = 0;  // 0.1 mm
  int32_t m_nRowWidth = 0;
  int32_t m_nTitleLines = 0;
  int32_t m_nBandRows = 0;
  int32_t m_nBandChars = 0;
  int32_t m_nLineHeight = 0;
  int32_t m_nCharWidth = 0;
  // The circle diagram's left and right margins and its third label's width.
  int32_t m_nLeftMargin = 0, m_nRightMargin = 0, m_nThirdLabelWidth = 0;
  CDIBWorld m_Bitmap;

 private:
  std::string TitleLine(int32_t line) const;
  int32_t CircleSize() const;
  std::string CircleLabel(int32_t radar) const;
  void Render(plat::DC& dc);
  // The legend's size in the map's logical units of the context.
  plat::Size LogicalSize(plat::DC& dc) const;
  void KeepInside(plat::DC& dc, int32_t& x, int32_t& y) const;

  CRadarData* m_pRun = nullptr;
  const CMapRegion* m_pRegion = nullptr;
};
