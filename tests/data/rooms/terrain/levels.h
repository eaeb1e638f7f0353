#pragma once
// Model code that reaches a window header.
#include <cstdint>
#include "mapview/ui/sectiondlg.h"
