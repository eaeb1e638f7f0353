#pragma once
// Seed inputs for every fuzz target, made with the suite's own writers (and copied from
// the sample project), so that they follow the formats as the code writes them today.
#include <string>

namespace qvfuzz {

// Writes FOLDER/NAME/... for each target NAME (only for the target ONLY when one is named);
// returns the number of files written.
int MakeSeeds(const std::string& folder, const std::string& only = {});

}  // namespace qvfuzz
