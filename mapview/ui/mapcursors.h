#pragma once
// Cursors that every map window shows in the same modes.
#include <QCursor>

// A magnifying glass with a plus, its hot spot at the centre of the glass: zoom mode.
QCursor ZoomCursor();
