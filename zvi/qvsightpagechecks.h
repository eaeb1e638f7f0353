#pragma once
// The checks and value steps of the ZVI run-data sheet's pages as functions of the page
// values, so that the pages call them and tests reach them without windows. A check
// returns an empty problem when the values pass, else the first failing check's message
// and the control that gets the focus.
#include "radar/qvechopagechecks.h"

#include <cstdint>
#include <string>
#include <vector>

class CQVProject;
struct CQvSightSheetData;

// The calculation grid of the Definition page: the centre inside the positive quadrant,
// radius and resolutions fitting each other.
CQvEchoPageProblem CheckZVIGrid(int32_t centreEast, int32_t centreNorth, int32_t radius,
                                int32_t resolution, int32_t heightResolution);

// A layout file as typed (relative to the project folder or full): given, its full path
// below 260 characters, and there. control is the field that gets the focus.
CQvEchoPageProblem CheckLayoutEntry(const std::string& projectFolder, const std::string& file,
                                    int control);

// The turbines of a layout's "TURBINES" group in layout order. Returns the message for a
// layout that cannot be read, has no such group or an empty one; the lists are then
// untouched. noGroupMessage: the grouping's text lacks the full stop.
struct CZVILayoutTurbines {
  std::vector<int32_t> ids, eastings, northings;
};
std::string ReadLayoutTurbines(CQVProject* project, const std::string& projectFolder,
                               const std::string& file, CZVILayoutTurbines* out,
                               bool withFullStop = true);

// A layout file in its stored form: the bare name in the project folder, else relative.
std::string StoredLayoutName(const std::string& projectFolder, const std::string& path);

// The automatic count groups from the wind farms' layouts and the counting settings:
// grouping becomes automatic; a missing or unreadable layout (message shown) leaves the
// groups as they were and answers false.
bool ComputeAutoGroups(CQvSightSheetData& d);

// The Region page, with the region as shown (relative to the origin when relative).
struct CZVIRegionValues {
  int32_t West = 0, South = 0, East = 8000, North = 8000;
  int32_t OriginEast = 4000, OriginNorth = 4000, Spacing = 50;
  bool Relative = true;
  int32_t SpecifyCircleRad = 0, DisplayRadius = 0;
};
CQvEchoPageProblem CheckZVIRegion(const CZVIRegionValues& v);
// The square of half-side radius around the origin, in the form shown.
void InitialiseRegion(CZVIRegionValues* v, int32_t radius);
