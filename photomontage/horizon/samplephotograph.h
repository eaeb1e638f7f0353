#pragma once
// The sample run's photograph: the sample terrain seen from the sample viewpoint, filled
// in a ground colour under a sky gradient, at 1200 x 800 pixels over the view's window.
#include <string>

// Writes <folder>/Sample/Photomontage/Photos/SMP01.jpg from the sample's grid (the sample
// project must be there). False, with nothing left behind, when the grid cannot be read or
// the picture cannot be written.
bool WriteSamplePhotograph(const std::string& folder);
