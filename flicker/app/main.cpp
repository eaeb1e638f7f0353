// QvShadeR5, the shadow flicker program: shadow times at the layout's house windows and
// flicker maps of the project's flicker runs.
#include "flicker/ui/qvshadeapp.h"

int main(int argc, char** argv) { return RunShadowFlickerProgram(argc, argv); }
