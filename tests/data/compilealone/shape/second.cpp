// Uses std::string without including <string>: it compiles only after first.cpp in their
// batch.
#include "shape/count.h"

int Count() { return 2; }
std::string Label() { return std::to_string(Count()); }
