#pragma once
// The splash window of a program's start-up: the program's splash picture, grown with the
// display's small icons, in a borderless top-most window centred on the screen and shown
// without taking the focus. It goes when its 2000 ms timer runs out, which the start-up's
// pause lets happen only once messages are dispatched again, or when a key or a mouse
// button is pressed anywhere in the program; that press does nothing else. One at a time.
class QEvent;
class QPixmap;
class QSize;

namespace plat {

class CSplashWnd {
 public:
  // Whether ShowSplashScreen shows anything: off for a start that only serves automation.
  static void EnableSplashScreen(bool enable);
  // Shows the picture (the program's splash bitmap) at once, painted; nothing when the
  // splash is off, one is up already or the picture is empty.
  static void ShowSplashScreen(const QPixmap& bitmap);
  // Every event reaching the program while the splash is up comes here first: a key or
  // mouse button press closes the splash and is consumed (true); anything else goes on.
  static bool PreTranslateAppMessage(QEvent* event);
  // The splash is up.
  static bool IsShown();
  // Quarters by which the picture grows: the small icons' width divided by 4 when they are
  // wider than 16 pixels, else 4 (the picture's own size).
  static int ScaleFactor(int smallIconWidth);
  // The window's size for a picture: its size times the factor, divided by 4.
  static QSize WindowSize(const QSize& bitmap, int smallIconWidth);

 private:
  class Window;
  static void DestroySplash();
};

}  // namespace plat
