/*
 * Measures and draws the map legend into a bitmap for the screen, for printing or for an export
 * file. Build stores the run and placement, then RenderBitmap is given ComputeSize and Render,
 * which must agree on the layout: a row per count group, a row per wind farm group, or the circle
 * diagram. Both read the run through m_pData, so Build has to set it first. Sizes are in tenths of
 * a millimetre, and y runs downwards as negative values.
 */
#include "zvi/ui/qvsightlegend.h"

#include "zvi/zvidata.h"
#include "zvi/zvidisplayimage.h"
#include "zvi/zvireport.h"

#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string Number(long v) { return std::to_string(v); }

// The sign is not counted, and zero takes one digit: 0 gives 1, 250 gives 3.
int32_t Digits(int32_t v) {
  int32_t d = 1;
  for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++d;
  return d;
}

}  // namespace

CQvSightLegend::CQvSightLegend() {
  m_nStyle = 0;  // no border, no handles
  m_notify = [](const std::string& text) { plat::MessageBox(text); };
}

CQvSightLegend::~CQvSightLegend() = default;

int32_t CQvSightLegend::CircleSizeMm() const {
  // Kept to the legend page's range: a file's value must not size a huge bitmap.
  return std::clamp(m_pData->CircleSize, 5, 100);
}

// The group list must hold every combination of the farms, 3 for two farms and 7 for three. With
// fewer, type 4 is kept but the legend is laid out as rows.
bool CQvSightLegend::IsCircleDiagram() const {
  if (!m_pData || !IsZVIGroupDisplay(*m_pData) || m_pData->CumulativeType != 4) return false;
  const int32_t n = m_pData->NoOfQuorvanes();
  return (n == 2 || n == 3) && m_pData->m_DisplayList.GetGroupCount() >= (n == 3 ? 7 : 3);
}

// Any real range widens every label to two numbers and the four characters of " to ". With groups
// 1 to 9 and 10 to 12 the largest value has 2 digits, so the width is 2 * 2 + 4 = 8, as "10 to 12"
// needs.
int32_t CQvSightLegend::CountGroupRows(int32_t* digits) const {
  const std::vector<int32_t> listed = ListedCountGroups(*m_pData);
  int32_t largest = 0;
  bool ranges = false;
  for (int32_t g : listed) {
    largest = std::max(largest, m_pData->Groups[size_t(g)].To);
    ranges = ranges || m_pData->Groups[size_t(g)].From != m_pData->Groups[size_t(g)].To;
  }
  int32_t d = listed.empty() ? 0 : Digits(largest);
  if (ranges) d = d * 2 + 4;
  if (digits) *digits = d;
  return static_cast<int32_t>(listed.size());
}

// A farm beyond the group list gives an empty label instead of an index out of range.
std::string CQvSightLegend::CircleLabel(int32_t farm) const {
  const CZVIDisplayList& g = m_pData->m_DisplayList;
  if (farm >= g.GetGroupCount()) return {};
  if (m_pData->CumulativeType == 0) return g.GetNumberLabel(farm);
  if (m_pData->CumulativeType == 1) return g.GetListLabel(farm);
  return g.GetLabelLine(farm, 0, false);
}

// When one turbine is counted, its number replaces the range whatever the group.
std::string CQvSightLegend::GroupText(int32_t group) const {
  if (m_pData->CountNumber >= 1) return "Turbine ID " + Number(ZVICountedTurbineIdent(*m_pData));
  const CZVICountGroup& g = m_pData->Groups[size_t(group)];
  if (g.From == g.To) return Number(g.From);
  return Number(g.From) + " to " + Number(g.To);
}

void CQvSightLegend::ComputeSize(plat::DC& dc) {
  CZVIData& run = *m_pData;
  const int32_t titleWidth = MeasureTitle(dc, SplitTitle(run.LegendTitle));
  m_nRows = CountGroupRows(&m_nLabelDigits);
  const bool labels = run.LegendShowLabel != 0;
  const bool groups = IsZVIGroupDisplay(run);
  const int32_t farms = run.NoOfQuorvanes();
  // The change is written to the run itself, so it outlasts this legend and the message does not
  // come up again at the next build.
  if (run.CumulativeType == 4 && (!groups || (farms != 2 && farms != 3))) {
    if (m_notify)
      m_notify("Cannot have a circular legend unless number of wind farms is 2 or 3.\n"
               "Changing the legend type.");
    run.CumulativeType = 1;
  }
  const int32_t cw = m_nCharWidth;
  int32_t rows = m_nRows;
  if (IsCircleDiagram()) {
    const int32_t c = CircleSizeMm();
    const bool three = farms == 3;
    const std::string names[3] = {CircleLabel(0), CircleLabel(1), three ? CircleLabel(2) : ""};
    MeasureCircleDiagram(dc, names, three ? 3 : 2, c, labels);
    m_nWidth = std::max(titleWidth, m_nRowWidth);
    // One and a half lines are added below the title, and the circle size in millimetres is turned
    // into tenths. With one title line, a line height of 40 and 20 mm circles, two farms need 5 *
    // 40 / 2 + 200 = 300; a third farm adds 100.
    m_nHeight = (2 * m_nTitleLines + 3) * m_nLineHeight / 2 + 10 * c + (three ? 5 * c : 0);
    return;
  }
  if (groups) {
    const CZVIDisplayList& g = run.m_DisplayList;
    const int32_t type = run.CumulativeType;
    const std::string longest = type == 0   ? g.GetLongestNumberLabel()
                                : type == 1 ? g.GetLongestListLabel()
                                            : g.GetLongestLabel(type == 3);
    m_nRowWidth = (labels ? dc.GetTextExtent(longest).cx : 0) + 3 * cw + 100;
    rows = g.CountDisplayed(type == 3);
  } else {
    const std::string sample =
        run.CountNumber >= 1
            ? std::string("Turbine ID 999")
            : std::string("999999999999").substr(0, size_t(std::clamp(m_nLabelDigits, 0, 12)));
    // The width is measured on a sample of nines as long as the widest label, so it follows the
    // legend font. Without labels only the key and margins remain.
    m_nRowWidth = (labels ? dc.GetTextExtent(sample).cx : 0) + 3 * cw + 100;
  }
  m_nWidth = std::max(titleWidth, m_nRowWidth);
  m_nHeight = (m_nTitleLines + rows + 1) * m_nLineHeight;
}

void CQvSightLegend::DrawCircleLabels(plat::DC& dc, int32_t top) {
  if (!m_pData->LegendShowLabel) return;
  const bool three = m_pData->NoOfQuorvanes() == 3;
  const std::string names[3] = {CircleLabel(0), CircleLabel(1), three ? CircleLabel(2) : ""};
  DrawCircleTexts(dc, top, names, three ? 3 : 2, CircleSizeMm());
}

// Uses the line height, title lines and width left by ComputeSize, so it must run after it on the
// same run.
void CQvSightLegend::Render(plat::DC& dc) {
  const CZVIData& run = *m_pData;
  dc.SetTextColor(run.m_LegendFont.m_crColour);
  dc.SetBkMode(plat::TRANSPARENT);
  dc.SelectPen({plat::PS_SOLID, 0, 0});
  dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
  DrawTitle(dc, SplitTitle(run.LegendTitle));
  const bool labels = run.LegendShowLabel != 0;
  int32_t y = -m_nLineHeight / 2 - m_nTitleLines * m_nLineHeight;
  if (IsCircleDiagram()) {
    // One and a half lines below the last title line's top, one line without a title.
    const int32_t top = -(m_nTitleLines + 1) * m_nLineHeight;
    const bool three = run.NoOfQuorvanes() == 3;
    DrawCircleDiagram(dc, top, run.m_DisplayList, three ? 3 : 2, CircleSizeMm());
    DrawCircleLabels(dc, top);
  } else if (IsZVIGroupDisplay(run)) {
    DrawGroupRows(dc, y, run.m_DisplayList, run.CumulativeType, labels, run.CumulativeType == 3);
  } else {
    for (int32_t g : ListedCountGroups(run)) {
      const CZVICountGroup& grp = run.Groups[size_t(g)];
      // Red is in the low byte, then green, then blue, the order in which they are passed to Rgb
      // below.
      const uint32_t c = grp.Colour;
      const std::string text = GroupText(g);
      DrawKeyRow(dc, y, labels ? &text : nullptr,
                 plat::Rgb(LightenChannel(c & 0xFF, grp.Intensity),
                           LightenChannel((c >> 8) & 0xFF, grp.Intensity),
                           LightenChannel((c >> 16) & 0xFF, grp.Intensity)));
    }
  }
  // The pen and brush are selected again because drawing the rows may have changed them; a filled
  // brush would paint over the legend.
  dc.SelectPen({plat::PS_SOLID, 0, 0});
  dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
  dc.Rectangle(0, 0, m_nWidth, -m_nHeight);
}

// The old bitmap is dropped first, so a failed build leaves no stale legend behind. The run is
// kept by pointer, and its LegendWest and LegendNorth are handed over by address.
bool CQvSightLegend::Build(CZVIData* run, const CMapRegion* region, int32_t mode,
                           const std::string& fileName, int32_t exportScale) {
  m_Bitmap.DestroyImage();
  m_pData = run;
  SetPlacement(region, run ? &run->LegendWest : nullptr, run ? &run->LegendNorth : nullptr);
  if (!run || !region) return false;
  // The counted turbine's number comes from the first wind farm's layout.
  if (run->CountNumber >= 1 && !run->Farms.empty() && run->Farms[0].TurbineIds.empty())
    run->LoadFarmLayouts();
  // 254 pixels per inch is 10 per millimetre, so in print one pixel is one legend unit.
  const int32_t ppi = mode == 0 ? m_nPixPerInch : mode == 1 ? 254 : mode;
  if (!RenderBitmap(run->m_LegendFont.GetFont(), ppi, [this](plat::DC& dc) { ComputeSize(dc); },
                    [this](plat::DC& dc) { Render(dc); }))
    return false;
  return fileName.empty() || SaveBitmap(fileName, ppi, exportScale);
}
