#pragma once
// The energy yield program's default sets: the project defaults (the project's
// abbreviation with ".QVY" in the module folder) begun as a copy of the system defaults
// ("QVDESIGN.QVY" in the program folder), what an edited default set keeps, and the
// writers of the system defaults and of the sample project's first run.
#include <string>

class CQVProject;
class CQVYieldData;

std::string YieldProjectDefaultsPath(const CQVProject& project);
std::string YieldSystemDefaultsPath(const std::string& programFolder);

// Copies the system defaults to a missing project defaults file. False after "Could not
// find the system default energy yield file." when there is none to copy, or when the copy
// fails.
bool EnsureYieldProjectDefaults(const CQVProject& project, const std::string& programFolder);

// What an edited default set is saved with: no layout, rose or turbine file, wind-farm
// mode; the system defaults (mode 2) without a flow file and with their title, the project
// defaults (mode 1) with theirs and the project's name.
void SetDefaultSetForSave(CQVYieldData& run, int mode, const std::string& projectName);

// Writes the system defaults the installation puts into the program folder.
bool WriteYieldSystemDefaults(const std::string& path);

// Writes <folder>/Sample/EnergyYield/YSMP001.QVY (with its Results and Dump folders) for
// the sample project that WriteSampleProject made in the folder: the project defaults'
// settings, the sample layout and its anemometer with the sample wind rose at confidence
// 100, no wind flow. False when the project, its defaults or its layout cannot be read or
// the file cannot be written.
bool WriteSampleYieldRun(const std::string& folder);
