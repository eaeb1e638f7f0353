#pragma once
// The run-data listing of a shadow flicker run: its heading, its body and the length the
// printed listing is given, as the run-data dialog prints and exports it (*.RUK), and the
// texts the dialog shows for the same values.
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CFlikData;

// Project name and the run file's name, then an empty line.
std::vector<std::string> ShadeListingHeader(const CFlikData& run, const std::string& runFileName);
std::vector<CListingItem> ShadeListingBody(const CFlikData& run);
// The printed listing's line count: 26, the title's and the comment's lines (at least one
// each) and the three heading lines.
int32_t ShadeListingLength(const CFlikData& run);

// The maximum distance of shadow influence by its mode ("2500 metres").
std::string ShadeMaxDistanceText(const CFlikData& run);
// The visibility mode's sentence.
std::string ShadeVisibilityText(const CFlikData& run);
// Whether the run's real-world data are in use: switched on with a file named.
bool ShadeUsesRealWorld(const CFlikData& run);

// The run-data dialog's texts: label and value by control, in the dialog's order; the
// labels of the value-only lines are empty.
struct CQvShadeDataField {
  int control;
  std::string label, text;
};
std::vector<CQvShadeDataField> ShadeDataFields(const CFlikData& run, const std::string& runFileName);
