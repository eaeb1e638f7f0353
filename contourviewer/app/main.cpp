// QvIsolineR5, the contour viewer: contour files of every format the suite reads, stepped
// through, edited, checked, digitised and saved.
#include "contourviewer/ui/qvisolineapp.h"

int main(int argc, char** argv) { return RunContourViewerProgram(argc, argv); }
