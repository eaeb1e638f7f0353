#pragma once
// The sample project's radar run: two radars on either side of the sample hill and one
// interference zone (a forestry block) beside the turbines, over the project's map region.
#include <string>

// Writes <folder>/Sample/Radar/SMP01.QVD for the sample project that WriteSampleProject made
// in the folder. False when the project cannot be read or the file cannot be written (the
// message has been shown).
bool WriteSampleRadarRun(const std::string& folder);
