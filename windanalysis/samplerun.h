#pragma once
// The sample project's wind analysis run: the sample mast's 60 m speeds as the site series,
// its 40 m speeds as the concurrent met series and again as the historical series, York
// fits in the twelve sectors of the mast's rose, and the long-term rose WindData/RSMP002.QVR
// at the site's height. The bundled sample holds the run only; AnalyseSampleWindRun makes
// its rose and dump on a copy.
#include <string>

class CQVProject;
struct CQVMcpSheetData;

// The run data, with file names as the run file stores them (relative to the project).
CQVMcpSheetData SampleWindAnalysisRunData();

// The run's path below the project folder: WindData/WSMP001.QVW.
std::string SampleWindAnalysisRunFile(const CQVProject& project);

// Writes <folder>/Sample/WindData/<run> for the sample project that WriteSampleProject
// made in the folder. False when the project cannot be read or the file cannot be written.
bool WriteSampleWindAnalysisRun(const std::string& folder);

// Reads the run below the project folder and runs the analysis on it, writing its output
// rose and its dump (WindData/Dump/<run>.WDU), as Run > MCP Analysis does with Analyse and
// Finish. False, with the engine's message, when the run cannot be read or analysed.
bool AnalyseSampleWindRun(const std::string& projectFolder);
