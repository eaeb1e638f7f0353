#pragma once
// Button pictures the tools draw themselves: a 48-pixel cell drawn in dark ink, with its
// disabled form in a mid grey that still reads on the bar, and the pictures several tools
// share.
#include <QIcon>

#include <functional>

class QColor;
class QPainter;

// The painter's pen is the ink at 4 pixels with round ends and joins; enabled is false for
// the disabled form, which keeps to the grey ink.
QIcon DrawnToolIcon(const std::function<void(QPainter&, const QColor& ink, bool enabled)>& draw);
// A magnifier with a plus: zooming in.
void DrawMagnifierPicture(QPainter& p);
// A frame with its corners pointed out: the view filling its window.
void DrawFramedCornersPicture(QPainter& p);
