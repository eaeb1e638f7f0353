// QvDesignR5, the designer: the suite's hub program.
#include "designer/ui/frame/designerprogram.h"

int main(int argc, char** argv) { return RunDesigner(argc, argv); }
