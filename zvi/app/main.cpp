// QvSightR5, the ZVI program: zones of visual influence of wind farms over the terrain.
#include "zvi/ui/qvsightapp.h"

int main(int argc, char** argv) { return RunZviProgram(argc, argv); }
