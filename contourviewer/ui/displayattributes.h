#pragma once
// The display attributes of one contour as the contour viewer edits them: display code
// (a built-in feature code, 0 for the contour's own style), area style, area colour,
// line attribute word and line colour, held in the contour's feature code and its four
// attribute words; and the line/region type dialog over them.
#include <cstdint>

class CMapContour;

struct ContourDisplay {
  int32_t code = 0;
  int32_t areaStyle = 1;
  int32_t areaColour = 0;
  int32_t lineWord = 0;
  int32_t lineColour = 0;

  static ContourDisplay Of(const CMapContour& contour);
  // Also clears the contour's second display word.
  void ApplyTo(CMapContour& contour) const;
  // Roughness and boundary areas are always filled regions: an area style below 100
  // becomes 257 and the line attribute word at least 1.
  void MakeRegion();
};

// The line/region type dialog on the attributes for a set of the data and contour
// type. useForAll is the dialog's "Use for all contours" switch (shown when asked);
// region is set to 1 when a region was chosen. False when cancelled (nothing changes).
bool EditContourDisplay(ContourDisplay& display, int32_t dataType, int32_t contourType,
                        int32_t& useForAll, bool showUseForAll, int32_t* region = nullptr);
