#pragma once
// The legend on the radar map: the run's title and its ceiling bands (combined display)
// or its shown radar groups (individual display) with their colours, rendered into a
// bitmap in tenths of a millimetre at the screen's (or the printer's, or an export's)
// pixels per inch, placed on the map at the run's Legend West and North and dragged there
// by the user as a rectangle tracker.
#include "foundation/images/dibworld.h"
#include "platform/ui/frame/recttracker.h"

#include "platform/ui/drawing/dc.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CMapRegion;
class CRadarData;
class CRadarDisplayList;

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
  virtual bool IsCircleDiagram() const;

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
  int32_t m_nBitmapPixPerInch = 96;  // the resolution the bitmap was rendered at

 protected:
  // The program's run whose legend this is: the place (map metres of the top-left corner,
  // kept in the run) and the region it is placed in.
  void SetPlacement(const CMapRegion* region, int32_t* west, int32_t* north);
  // The title cut at each backslash-n pair.
  static std::vector<std::string> SplitTitle(const std::string& title);
  // Line height and character width from the context's font, the title lines counted;
  // answers the title's width with a character's room each side (0 without a title).
  int32_t MeasureTitle(plat::DC& dc, const std::vector<std::string>& title);
  // Margins and width of the circle diagram of two or three members of size c (mm).
  void MeasureCircleDiagram(plat::DC& dc, const std::string (&labels)[3], int32_t members,
                            int32_t c, bool withLabels);
  void DrawTitle(plat::DC& dc, const std::vector<std::string>& title);
  // The circles of the members, the overlaps in their groups' colours, hatches and outlines.
  void DrawCircleDiagram(plat::DC& dc, int32_t top, const CRadarDisplayList& g, int32_t members,
                         int32_t c);
  void DrawCircleTexts(plat::DC& dc, int32_t top, const std::string (&labels)[3], int32_t members,
                       int32_t c);
  // One row at y (moved a line down): the text when given, the key box in the colour, then
  // the hatch over it.
  void DrawKeyRow(plat::DC& dc, int32_t& y, const std::string* text, plat::ColorRef colour,
                  const std::function<void(const plat::Rect&)>& hatch = {});
  // The shown groups of a list, one row each, hatched members laid over their keys; with
  // memberLines the further members of a group follow on lines without keys.
  void DrawGroupRows(plat::DC& dc, int32_t& y, const CRadarDisplayList& g, int32_t type,
                     bool labels, bool memberLines);
  // Measures and renders into the bitmap at the pixels per inch with the font selected.
  // False when nothing is drawn (no size, beyond the bound, no image).
  bool RenderBitmap(const plat::LogFont* font, int32_t ppi,
                    const std::function<void(plat::DC&)>& measure,
                    const std::function<void(plat::DC&)>& render);
  // The bitmap written with its world file, top-left at the placement, its pixels at the
  // export scale; false when it cannot be written.
  bool SaveBitmap(const std::string& path, int32_t ppi, int32_t exportScale);

  const CMapRegion* m_pRegion = nullptr;

 private:
  std::string TitleText() const;
  int32_t CircleSize() const;
  std::string CircleLabel(int32_t radar) const;
  void Render(plat::DC& dc);
  // The bitmap's size in the map's logical units.
  plat::Size LogicalSize() const;
  void KeepInside(int32_t& x, int32_t& y) const;

  CRadarData* m_pRun = nullptr;
  int32_t* m_pWest = nullptr;
  int32_t* m_pNorth = nullptr;
};
