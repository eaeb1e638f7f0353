#pragma once
// The sample project's 3D run: the site's terrain as one terrain-database run, the sample
// layout's wind farm, a colour sky, the sun of a summer afternoon, no fog, the home position
// south-west of the ridge with the six turbines in view, and three object files: the
// forestry block south-east of the turbines, a row of single trees by the lane and a hedge,
// and an animation file with one flight round the turbines.
#include <string>
#include <vector>

// The files the writer makes below <folder>, as paths relative to the folder, sorted.
std::vector<std::string> SampleSceneFiles();

// Writes the files of SampleSceneFiles for the sample project that WriteSampleProject made in
// the folder. The terrain run names the site's height grid and its archive relative to the
// Data folder, which is the folder. The single trees name the image "Oak.png" of the
// TreeData folder. False when the project cannot be read or a file cannot be written.
bool WriteSampleScene(const std::string& folder);
