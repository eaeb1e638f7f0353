#pragma once
// The designer's own pictures, drawn here: the strip of the fourteen map symbols that the
// symbols dialog offers (16 by 16 each, black on white, red where transparent). The zoom
// cursor is every map window's.
#include "mapview/ui/mapcursors.h"

#include <QImage>

// 224 by 16: symbol i (1-14) in the cell from x = 16 (i - 1).
QImage SymbolStripImage();
