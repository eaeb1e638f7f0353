#pragma once
// The sample project's wind-flow run: the built-in model over 256 x 256 points of 50 m
// round the site's centre, twelve directions and two heights, analysed at the layout's
// mast with the sample's wind rose and turbine.
#include <string>

// Writes <folder>/Sample/ZedeRazo/FSMP001.QVF for the sample project that WriteSampleProject
// made in the folder. False when the project or its layout cannot be read or the file
// cannot be written (the message has been shown).
bool WriteSampleFlowRun(const std::string& folder);
