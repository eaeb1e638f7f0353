#pragma once
// ArcInfo E00 contour reader: checks an export, lets the user choose the arc attribute
// that holds the contour height (arcattributechoice.h), then hands out one contour per
// arc. The caller applies the coordinate transform to the points itself.
#include "mapdata/formats/arce00.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class CArcE00Contour : public CArcE00 {
 public:
  enum : int32_t { errZeroHeightsDeclined = 15305 };

  CArcE00Contour();
  ~CArcE00Contour() override;

  // Also frees the arc-to-record index and clears ready.
  void Clear() override;
  // Clears, checks the export header (15300, 15301) and reads every section until EOS
  // for the extent (m_nXMin ...: that of the last ARC or BND read). 0 or the error.
  int32_t OpenE00(std::istream& file);
  // Loads the .AAT attributes and asks for the height attribute (no attributes: the
  // zero-height question, No gives 15305), matches arcs to records by user id and
  // positions the file at the first ARC record. 0 with ready set, or the error.
  int32_t ChooseHeightAttribute(std::istream& file);
  // The next arc's point count (0 after the last arc) and, with a chosen attribute that
  // every arc matched, its height; otherwise the height is left as given. Returns 0, or
  // -1 on error. Read the points next with ReadArcPoints (n, x, y, false, false).
  int32_t ReadArcHeight(int32_t& pointCount, double& height);

  bool m_bReady = false;
  std::string m_strName;
  int32_t m_nChosen = 0;  // 1-based, 0 for none
  int32_t m_nCurrentArc = -1;
  std::vector<int32_t> m_ArcToRecord;
  bool m_bAllMatched = false;
  bool m_bArcsLeft = false;  // the file stands in an ARC section

 private:
  bool SkipToArc();
};
