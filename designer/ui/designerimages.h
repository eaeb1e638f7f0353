#pragma once
// The designer's own pictures, drawn here: the strip of the fourteen map symbols that the
// symbols dialog offers (16 by 16 each, black on white, red where transparent) and the
// zoom cursor of the view's zoom mode.
#include <QCursor>
#include <QImage>

// 224 by 16: symbol i (1-14) in the cell from x = 16 (i - 1).
QImage SymbolStripImage();
// A magnifying glass with a plus, its hot spot at the centre of the glass.
QCursor ZoomCursor();
