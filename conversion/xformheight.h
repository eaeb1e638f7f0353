#pragma once
// The height output page's work: the region proposed from an input file, and the
// conversion of a contour or outside grid file into the suite's height grid (*.GTH) or
// contour file (*.CTH). Failures are shown in message boxes as the page reports them.
#include "conversion/xformpagechecks.h"

#include <cstdint>
#include <string>

// What the height page takes from its sibling pages.
struct CQvXformInputs {
  int32_t code = 0;
  std::string inputFile;
  CQvXformTransValues trans;
  CQvXformGenParValues genPar;
  CQvXformGenGridValues genGrid;
};

// Height input codes this program has a reader for.
bool IsXformHeightReadable(int32_t code);
// "Initialise from input data": true with the title, region, spacing and scales taken
// and the region-initialised mark set; false (message shown) leaves v as it was.
bool XformHeightRegionInit(CQvXformHeightValues& v, const CQvXformInputs& in);
// The conversion: true when the output was written. A failed conversion leaves an
// earlier file under the output name as it was.
bool XformHeightConvert(const CQvXformHeightValues& v, const CQvXformInputs& in);
