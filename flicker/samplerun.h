#pragma once
// The sample project's shadow flicker run: the layout's houses with their windows, the
// project's region at 50 m, the year 2025 and the rotor-edges visibility mode, the mast's
// series as its real-world data (switched off), and a distance limit that reaches every
// turbine from every window.
#include <cstdint>
#include <string>

class CQVLayout;

// The smallest multiple of 500 m at or above the distance from every house with windows
// to every turbine of the layout; 0 without such a house or without turbines.
int32_t FlickerReachOfLayout(CQVLayout& layout);

// The mast series' real-world definition on its own, below the samples folder.
inline constexpr const char* kSampleRealWorldDefinition = "Sample/ShadowFlicker/SMPSUN.TSW";

// Writes <folder>/Sample/ShadowFlicker/KSMP001.QVK (with its Results and Dump folders) for
// the sample project that WriteSampleProject made in the folder, and the real-world
// definition beside it. False when the project or its layout cannot be read or a file
// cannot be written.
bool WriteSampleFlickerRun(const std::string& folder);
