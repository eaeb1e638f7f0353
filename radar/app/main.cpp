// QvEchoR5, the radar program: radar ceilings over the project's terrain.
#include "radar/ui/qvechoapp.h"

int main(int argc, char** argv) { return RunRadarProgram(argc, argv); }
