#pragma once
// Which wind analysis runs write a wind rose: the run files (*.QVW) of a folder whose
// output rose is that file. Each run is read only as far as its output name, quietly: a
// file that is not a wind analysis run is passed over.
#include <string>
#include <vector>

// The output name of a run file as written ([OUTPUT] OutputName); false when the file is
// not a wind analysis run or names no output.
bool ReadRunOutputName(const std::string& path, std::string& outputName);
// The file names of the runs in the folder, the one at ownRun left out, whose output name
// made absolute against the base folder names the rose (an existing file).
std::vector<std::string> RunsWritingRose(const std::string& folder, const std::string& baseFolder,
                                         const std::string& rose, const std::string& ownRun);
