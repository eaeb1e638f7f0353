#pragma once
// The start-up check of a tool program's run files: every run file of the module folder
// read in turn and its Earth's curvature setting counted, and the message when the
// settings disagree or some files could not be read.
#include <functional>
#include <string>

class CQVData;

struct CRunCurvatureCount {
  long total = 0, failed = 0, on = 0, off = 0;
};

// Reads every file of the folder matching pattern with run, which is reset after each;
// curvatureOn tells the setting of the run as read. Files that do not read count as failed.
CRunCurvatureCount CountRunCurvature(CQVData& run, const std::string& folder,
                                     const std::string& pattern,
                                     const std::function<bool()>& curvatureOn);
// The message for the counts with the programs' word for its files ("ZVI"): some files
// unread while the rest agree, or the files disagree; empty otherwise.
std::string RunCurvatureMessage(const CRunCurvatureCount& count, const std::string& kind);
