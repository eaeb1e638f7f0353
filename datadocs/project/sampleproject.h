#pragma once
// The bundled sample project: a small site with a layout of turbines, an anemometer and
// houses. WriteSampleProject makes it in a folder (the samples folder holds what it
// wrote); DescribeSamples opens every project below a folder with its layouts and
// describes them as the sample program prints them.
#include <string>

// Writes <folder>/Sample/Sample.QVP, its height grid SampleHill.GTH, Layout1.QVL, the
// turbine file, the default energy-yield settings EnergyYield/SMP.QVY and the mast's wind rose
// WindData/RSMP001.QVR. False when a file cannot be written (the message has been shown).
bool WriteSampleProject(const std::string& folder);

// The text the sample program prints for every project file in the folder's sub-folders
// (and the folder itself): the project's name, its folders and each layout's groups with
// their object counts. Empty when no project could be opened.
std::string DescribeSamples(const std::string& folder);
