// QvXformR5, the data conversion program: outside height files into the suite's height
// grids and contour files, in one wizard.
#include "conversion/ui/xformapp.h"

int main(int argc, char** argv) { return RunConversionProgram(argc, argv); }
