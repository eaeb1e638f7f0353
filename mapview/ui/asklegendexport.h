#pragma once
// The question, before a map export, whether the legend goes into an image of its own
// beside the map ("map.png" gives "mapLeg.png").

#include <string>

namespace qvdlg {

// The legend image's path: "Leg" before the file name's last dot, or "Leg.png" after a
// name without one. A dot in a folder name is not an extension.
std::string LegendExportPath(const std::string& exportPath);

// Asks (Yes/No) and returns true on Yes. A legend path longer than the system allows is
// refused with a message and gives false; the map is still the caller's to export.
bool AskLegendExport(const std::string& exportPath);

}  // namespace qvdlg
