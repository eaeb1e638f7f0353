// QvPlaceR5, the layout optimisation program: moves a layout's turbines for the most
// energy (or only to meet its limits) under boundaries, spacing, slope, houses and noise.
#include "optimisation/ui/qvplaceapp.h"

int main(int argc, char** argv) { return RunPlaceProgram(argc, argv); }
