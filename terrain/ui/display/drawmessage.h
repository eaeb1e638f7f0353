#pragma once
// Messages raised while contours are drawn. A drawing may run inside a window's paint,
// where a modal box cannot be shown, and pumps events while it runs; the owner of the
// paint may install a function that shows such messages after it (the map view queues
// them). Without one, messages raised while a window paints are kept until the drawing
// ends and then shown from the event loop, once the paint is over; any other is shown
// at once.
#include <functional>
#include <string>

namespace plat {
class DC;
}

using DrawMessageHook = std::function<void(const std::string& text)>;

// Installs the function (empty: the default); returns the one it replaces.
DrawMessageHook SetDrawMessageHook(DrawMessageHook hook);
// Shows or queues a message of a drawing on the context (null: not a paint).
void ShowDrawMessage(const std::string& text, const plat::DC* dc);

// Marks a drawing for its scope; messages of a window's paint wait for its end.
class DrawingScope {
 public:
  DrawingScope();
  ~DrawingScope();
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
};
