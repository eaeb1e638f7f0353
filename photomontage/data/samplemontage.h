#pragma once
// The sample project's photomontage: one viewpoint south-west of the turbines' ridge, by the
// lane at the map region's south-west corner, looking across the valley at the six
// turbines on a summer afternoon.
#include <cstdint>
#include <string>

class CViewPoint;

// The sample viewpoint: 410600, 5610900 at 1.6 m eye height, aimed at the middle of the six
// turbines, with an included angle of 40 degrees.
void SetSampleViewpoint(CViewPoint& viewpoint);

// Writes <folder>/Sample/Photomontage/SMP01.VPT (the viewpoint file) and SMP01.QVV (the run
// with that viewpoint, the sample layout and the sun from a date and time) for the sample
// project that WriteSampleProject made in the folder. The run names the photograph
// Photomontage/Photos/SMP01.jpg. False when the project cannot be read or a file cannot be
// written (the message has been shown).
bool WriteSamplePhotomontage(const std::string& folder);
