#pragma once
// The model: no windows, though a name may hold "ui" or start with Q.
#include <queue>
#include "terrain/build/uitext.h"
#include "terrain/levels.h"
