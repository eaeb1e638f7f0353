// QvGainR5, the energy yield program: yield runs and defaults of the project, calculated
// with the designer's yield calculation and averaged over anemometers.
#include "yield/ui/qvyieldapp.h"

int main(int argc, char** argv) { return RunEnergyYieldProgram(argc, argv); }
