#pragma once
// A window outside a ui/ folder.
#include "platform/ui/drawing/dc.h"

#include <QPushButton>
