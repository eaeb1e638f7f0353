#pragma once
// The contour dialogs behind the model's seams. Programs call InstallContourDialogs once
// at start-up: contour settings are then edited in the "Contour Display" interval dialog
// (contour data) or sheet (grids), and E00 and shapefile imports ask for their height
// attribute in "Input File Attributes".
#include <cstdint>

struct ContourSettings;

namespace qvdlg {

void InstallContourDialogs();
// The settings editor installed: shows the settings and, after OK, hands them back
// edited; true when accepted.
bool EditContourSettings(ContourSettings& settings);

}  // namespace qvdlg
