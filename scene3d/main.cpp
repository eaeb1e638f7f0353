// QvSceneR5, the 3D program: the project's wind farms, terrain and objects seen in 3D.
#include "scene3d/ui/qvsceneapp.h"

int main(int argc, char** argv) { return RunSceneProgram(argc, argv); }
