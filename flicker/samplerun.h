#pragma once
// The sample project's shadow flicker run: the layout's house with its window, the
// project's region at 50 m, the year 2025 and the rotor-edges visibility mode, no
// real-world data, and a distance limit that reaches every turbine from every window.
#include <cstdint>
#include <string>

class CQVLayout;

// The smallest multiple of 500 m at or above the distance from every house with windows
// to every turbine of the layout; 0 without such a house or without turbines.
int32_t FlickerReachOfLayout(CQVLayout& layout);

// Writes <folder>/Sample/ShadowFlicker/KSMP001.QVK (with its Results and Dump folders) for
// the sample project that WriteSampleProject made in the folder. False when the project or
// its layout cannot be read or the file cannot be written.
bool WriteSampleFlickerRun(const std::string& folder);
