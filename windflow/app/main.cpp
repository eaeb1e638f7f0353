// QvStreamR5, the wind-flow program: flow over the site's terrain and roughness for the
// project's wind-flow runs.
#include "windflow/ui/qvstreamapp.h"

int main(int argc, char** argv) { return RunWindFlowProgram(argc, argv); }
