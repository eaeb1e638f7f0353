// QvMeshR5, the grid viewer: any grid of the suite shaded over the project's maps.
#include "gridviewer/ui/qvmeshapp.h"

int main(int argc, char** argv) { return RunGridViewerProgram(argc, argv); }
