#pragma once
// What a new wind-flow run of the built-in model takes from its project before the run-data
// sheet: its domain and analysis anemometer at the site region's centre and the project's
// default roughness at the domain's edge, and the anemometer of the designer's layout.
#include <cstdint>
#include <string>

class CQVFlowData;
class CQVProject;

// Centre ((West + East) / 2, (South + North) / 2, whole metres), anemometer there and edge
// roughness from the project.
void SetNewFlowRunDefaults(CQVFlowData& run, const CQVProject& project);

// The first object of the layout's "ANEMOMETERS" group. False when the layout cannot be
// read; true with *found false when it has no anemometer.
bool ReadLayoutAnemometer(CQVProject* project, const std::string& layoutPath, int32_t* east,
                          int32_t* north, bool* found);
