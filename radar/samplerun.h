#pragma once
// The sample project's radar run over its map region: a radar in the river valley west of
// the turbines' ridge, one on the coastal plain to the north-east, and one interference
// zone (a forestry block of 25 m trees) south-east of the turbines.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The forestry block's outline (easting, northing), closed: between the turbines and the
// Hillside farm. The radar run takes it as an interference zone; the background map shows
// it as woodland.
std::vector<std::pair<int32_t, int32_t>> SampleForestOutline();

// Writes <folder>/Sample/Radar/SMP01.QVD for the sample project that WriteSampleProject made
// in the folder. False when the project cannot be read or the file cannot be written (the
// message has been shown).
bool WriteSampleRadarRun(const std::string& folder);
