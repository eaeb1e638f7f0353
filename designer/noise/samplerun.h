#pragma once
// The sample project's noise run: ISO 9613 with octave-band spreading, the ISO 9613-1
// absorption of air at 10 degrees C and 70 % humidity and porous ground, at the houses of
// the layout and over the site map region, for the turbines' sound power at 8 m/s.
#include <string>

// Writes <folder>/Sample/Noise/NSMP001.qvn for the sample project that WriteSampleProject
// made in the folder. False when the project cannot be read or the file cannot be written
// (the message has been shown).
bool WriteSampleNoiseRun(const std::string& folder);
