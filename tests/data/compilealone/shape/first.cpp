/*
 * Defines Name(), which returns a fixed word as a std::string.
 */
#include "shape/names.h"

std::string Name() { return "first"; }
