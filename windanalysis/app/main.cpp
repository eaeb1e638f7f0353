// QvMastR5, the wind analysis program: measure-correlate-predict runs of the project's
// wind data, their results listed from the analysis or its dump.
#include "windanalysis/ui/qvmastapp.h"

int main(int argc, char** argv) { return RunWindAnalysisProgram(argc, argv); }
