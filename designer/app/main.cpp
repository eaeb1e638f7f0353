// QvDesignR5, the designer: the suite's hub program.
#include "designer/ui/designerprogram.h"

int main(int argc, char** argv) { return RunDesigner(argc, argv); }
