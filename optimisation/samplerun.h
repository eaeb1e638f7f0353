#pragma once
// The sample project's optimisation run: the sample layout's turbines under every kind of
// limit the optimiser has (a region, a fixed turbine, an inclusion polygon with a margin,
// an exclusion rectangle, house separation, a noise limit and a slope limit that the
// hill's steepest flank exceeds), all met by the layout as it stands.
#include <string>

// Writes <folder>/Sample/Optimisation/OSMP001.QVO (with the Results folder beside it) for
// the sample project that WriteSampleProject made in the folder. False when the project or
// its layout cannot be read or the file cannot be written (the message has been shown).
bool WriteSampleOptimisationRun(const std::string& folder);
