/*
 * Derives the legend's path from the map's export path, then shows either a Yes/No question or,
 * when that path is too long, the same text with a refusal.
 */
#include "mapview/ui/asklegendexport.h"

#include "platform/messagebox.h"
#include "platform/paths.h"

#include <climits>
#include <cstdio>

namespace qvdlg {

std::string LegendExportPath(const std::string& exportPath) {
  const size_t sep = plat::LastSeparator(exportPath);
  const size_t dot = exportPath.rfind('.');
  // A last dot before the last separator belongs to a folder: "maps.v2/site" gives
  // "maps.v2/siteLeg.png", while "maps/site.png" gives "maps/siteLeg.png".
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
    return exportPath + "Leg.png";
  return exportPath.substr(0, dot) + "Leg" + exportPath.substr(dot);
}

bool AskLegendExport(const std::string& exportPath) {
  const std::string legend = LegendExportPath(exportPath);
  std::string question = std::string("Do you want the legend exported as a separate image?") +
                         "\n\n" + "If you do, it will not appear on the map and it will be saved as :" +
                         "\n\n" + legend + "\n";
  // The system's limit on a path stands where the other system had 259 characters.
  if (legend.size() < static_cast<size_t>(PATH_MAX))
    return plat::MessageBox(question, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  // Only fixed words and one number go into the buffer; the path itself stays in the string, so
  // its length does not matter here.
  char tail[160];
  std::snprintf(tail, sizeof tail, "\nThis path is too long with a length of %d.\n%s",
                static_cast<int>(legend.size()), "It will not be stored.");
  plat::MessageBox(question + tail, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  return false;
}

}  // namespace qvdlg
