// QvMontageR5, the photomontage program: the project's photomontage runs, each showing its
// viewpoint's photograph with the layout's turbines, above the viewpoint pane.
#include "photomontage/ui/qvmontageapp.h"

int main(int argc, char** argv) { return RunPhotomontageProgram(argc, argv); }
