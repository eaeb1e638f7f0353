#pragma once
// Button pictures of the photomontage tool bar's own commands.
#include <QIcon>

class QMainWindow;

// The picture of a view command's button; a null icon for a command without one.
QIcon MontageToolIcon(int id);
// Gives each of those commands found in the window's menus its picture.
void SetMontageToolIcons(QMainWindow* window);
