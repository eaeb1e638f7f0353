/*
 * Checks and completes a set of grid tiles in two passes over the chosen files. The first pass
 * reads the headers and compares spacings; the second opens each file for writing and fills it
 * from the others. A spacing mismatch therefore stops the run before this code has opened a file
 * for writing.
 */
#include "conversion/xformcrosscheck.h"

#include "foundation/errors/errorlist.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "terrain/inputs/contours/qvmap.h"

#include <cstdio>

namespace {

constexpr const char* kCheckWhere = "CQvXformHeightPage::CrossCheckFiles()";

void ShowCheckError(int32_t number, const std::string& file) {
  plat::MessageBox(GetErrorNumberText(number, file.c_str(), kCheckWhere), {}, plat::Buttons::Ok,
                   plat::Icon::Exclamation);
}

std::string Spacing(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

}  // namespace

bool XformOffersCrossCheck(int32_t code) {
  // The codes 1142 to 1145 lie between these but are not offered the check.
  return code == 1141 || (code >= 1146 && code <= 1149);
}

std::string XformCrossCheckPrompt(int32_t kind, bool afterConversion) {
  std::string s = kind == 2 ? "Select all gridded roughness (*.GTR) files to be cross checked"
                            : "Select all gridded height (*.GTH) files to be cross checked";
  if (afterConversion) s += "\nincluding the new file just created.";
  return s + "\n\nAll files must have the same grid spacing.";
}

bool XformCrossCheckFiles(int32_t kind, const std::vector<std::string>& files) {
  if (files.size() < 2) return false;
  const std::string type = kind == 2 ? "GTR1" : "GTH1";
  double required = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    CGridData g;
    if (!g.OpenGrid(files[i], type, CDAFile::modeRead)) {
      ShowCheckError(g.GetGridError(), files[i]);
      return false;
    }
    // A divisor of 0 or 1 leaves the spacing alone; a dx of 500 with divisor 10 means 50.
    const double d = g.Header().divisor > 1 ? g.Header().divisor : 1;
    const double dx = g.Header().dx / d, dy = g.Header().dy / d;
    g.CloseGrid(false);
    const std::string head = "File " + files[i] + "\n\nGrid spacing is " + Spacing(dx) + " x " + Spacing(dy) + "\n\n";
    // The first file alone needs this test, since the later ones must match its spacing in both
    // directions.
    if (i == 0 && dx != dy) {
      plat::MessageBox(head + "It must be the same in both directions.", {}, plat::Buttons::Ok,
                       plat::Icon::Exclamation);
      return false;
    }
    if (i == 0) required = dx;
    if (dx != required || dy != required) {
      plat::MessageBox(head + "It must be " + Spacing(required) + ", the same as first file.", {},
                       plat::Buttons::Ok, plat::Icon::Exclamation);
      return false;
    }
  }
  // Each file is closed and saved before the next is opened, so a later file can draw on what an
  // earlier one gained, and the order of the files can affect the result.
  for (size_t j = 0; j < files.size(); ++j) {
    std::vector<std::string> others;
    for (size_t k = 0; k < files.size(); ++k)
      if (k != j) others.push_back(files[k]);
    CQVMap map;
    if (!map.OpenGrid(files[j], type, CDAFile::modeReadWrite)) {
      ShowCheckError(map.GetGridError(), files[j]);
      return false;
    }
    // The other files are tried first, so that their data takes precedence over closing a gap from
    // within the tile.
    if (!map.FillGapsFromFiles(others) || !map.FillSingleGaps()) {
      ShowCheckError(map.GetErrorNumber(), files[j]);
      // Rows already written in place stay; the header is left as it was.
      map.CloseGrid(false);
      return false;
    }
    if (!map.CloseGrid(true)) {
      // 15103 is the fallback when the close fails but the grid has no error number to show.
      ShowCheckError(map.GetGridError() != 0 ? map.GetGridError() : 15103, files[j]);
      return false;
    }
  }
  return true;
}
