#pragma once
// The sample project's ZVI run: the six turbines of its layout seen from eye height over
// the project's map region, with range circles at 1 and 2 km.
#include <string>

// Writes <folder>/Sample/ZVI/ZSMP001.QVZ for the sample project that WriteSampleProject made
// in the folder. False when the project cannot be read or the file cannot be written (the
// message has been shown).
bool WriteSampleZVIRun(const std::string& folder);
