/*
 * Moves a contour's style between its stored words and the line/region type dialog. Values are
 * copied out, edited as a separate struct and written back through ApplyTo, so the contour itself
 * stays untouched while the dialog is open.
 */
#include "contourviewer/ui/displayattributes.h"

#include "contourviewer/ui/dialogrun.h"
#include "mapview/ui/dialogs/qvfeaturedlg.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <algorithm>

ContourDisplay ContourDisplay::Of(const CMapContour& c) {
  return {c.m_nFeatureLow, c.m_nAttribute1, c.m_nAttribute2, c.m_nAttribute3, c.m_nAttribute4};
}

void ContourDisplay::ApplyTo(CMapContour& c) const {
  c.m_nFeatureHigh = 0;
  c.m_nFeatureLow = code;
  c.m_nAttribute1 = areaStyle;
  c.m_nAttribute2 = areaColour;
  c.m_nAttribute3 = lineWord;
  c.m_nAttribute4 = lineColour;
}

void ContourDisplay::MakeRegion() {
  // Styles of 100 and above leave both fields alone. Example: style 1 with line word 0 becomes 257
  // and 1, while style 100 with line word 0 stays as it is.
  if (areaStyle < 100) {
    areaStyle = 257;
    lineWord = std::max(lineWord, 1);
  }
}

bool EditContourDisplay(ContourDisplay& d, int32_t dataType, int32_t contourType,
                        int32_t& useForAll, bool showUseForAll, int32_t* region) {
  qvdlg::CQVFeatureDlg dlg;
  dlg.m_nFeatureCode = d.code;
  dlg.m_nFillType = d.areaStyle;
  dlg.m_crFillColour = static_cast<plat::ColorRef>(d.areaColour);
  dlg.m_nPackedStyle = d.lineWord;
  dlg.m_crStyleColour = static_cast<plat::ColorRef>(d.lineColour);
  dlg.m_nUseForAll = useForAll;
  dlg.m_nShowUseForAll = showUseForAll ? 1 : 0;
  // Region sets hold areas only, polyline sets lines only; roughness and boundary data
  // are areas whatever their contour type says.
  if (contourType == CMapConList::ctRegion || dataType == CMapConList::dtRoughness ||
      dataType == CMapConList::dtBoundary)
    dlg.m_nAllowedKinds = qvdlg::CQVFeatureDlg::allowRegions;
  else if (contourType == CMapConList::ctPolyline)
    dlg.m_nAllowedKinds = qvdlg::CQVFeatureDlg::allowLines;
  // Results are copied only after OK, which keeps d, useForAll and region unchanged on cancel.
  if (RunIsolineDialog(dlg) != plat::IdOk) return false;
  d.code = dlg.m_nFeatureCode;
  // Area style 0 marks a line, so a region's fill type is raised to at least 1; a region returned
  // with fill type 0 is stored as 1.
  d.areaStyle = dlg.m_nKind == qvdlg::CQVFeatureDlg::kindRegion ? std::max(dlg.m_nFillType, 1) : 0;
  d.areaColour = static_cast<int32_t>(dlg.m_crFillColour);
  d.lineWord = dlg.m_nPackedStyle;
  d.lineColour = static_cast<int32_t>(dlg.m_crStyleColour);
  useForAll = dlg.m_nUseForAll;
  if (region) *region = dlg.m_nKind == qvdlg::CQVFeatureDlg::kindRegion ? 1 : 0;
  return true;
}
