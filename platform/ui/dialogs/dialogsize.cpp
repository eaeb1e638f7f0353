#include "platform/ui/dialogs/dialogsize.h"

#include "platform/registry.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace plat {

DialogSize LoadDialogSize(const std::string& prefix, int32_t defaultWidth, int32_t defaultHeight,
                          int32_t presentPixels) {
  DialogSize s{GetProfileInt("DIALOGSIZE", prefix + "Width", defaultWidth),
               GetProfileInt("DIALOGSIZE", prefix + "Height", defaultHeight)};
  int32_t stored = GetProfileInt("DIALOGSIZE", prefix + "Pixels", 0);
  if (stored > 0 && presentPixels > 0 && stored != presentPixels) {
    s.width = static_cast<int32_t>(static_cast<int64_t>(s.width) * presentPixels / stored);
    s.height = static_cast<int32_t>(static_cast<int64_t>(s.height) * presentPixels / stored);
  }
  return s;
}

void SaveDialogSize(const std::string& prefix, const DialogSize& size, int32_t pixels) {
  WriteProfileInt("DIALOGSIZE", prefix + "Width", size.width);
  WriteProfileInt("DIALOGSIZE", prefix + "Height", size.height);
  if (pixels > 0) WriteProfileInt("DIALOGSIZE", prefix + "Pixels", pixels);
}

DialogSize AtLeast(const DialogSize& size, const DialogSize& minimum) {
  return {std::max(size.width, minimum.width), std::max(size.height, minimum.height)};
}

int32_t TitleWidth(const QWidget* window) {
  if (!window || window->windowTitle().isEmpty()) return 0;
  QFont font = window->font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  // A frame button is about a title bar high, the bar some half as high again as its text
  // (and window managers draw titles in larger fonts than a dialog's): the icon and three
  // buttons (minimise, maximise or help, close), with the frame and the space around the
  // title, take some eight text heights.
  return metrics.horizontalAdvance(window->windowTitle()) + kTitleFrameHeights * metrics.height();
}

void FitTitle(QWidget* window) {
  // The size the window would be shown at (its own when it was given one), widened: its
  // layout keeps its own minimum.
  if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
  const int32_t width = TitleWidth(window);
  if (window->width() < width) window->resize(width, window->height());
}

}  // namespace plat
