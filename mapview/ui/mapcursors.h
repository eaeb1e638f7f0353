#pragma once
// Cursors that every map window shows in the same modes.
#include <QCursor>

namespace plat {
class View;
}

// A magnifying glass with a plus, its hot spot at the centre of the glass: zoom mode.
QCursor ZoomCursor();

// The cursor of a map window in its mode: zoom, digitising (a cross) or the arrow. A scroll
// drag keeps whatever it shows and answers false; otherwise true.
bool SetMapModeCursor(plat::View& view, bool dragScroll, bool zoomMode, bool digitising);
