#pragma once
// The command identifiers of the radar program's menus, given to its window's commands by
// their menu texts; the texts no command has (none, in a complete window).
#include <string>
#include <vector>

class QWidget;

std::vector<std::string> SetRadarCommandIds(QWidget* window);
