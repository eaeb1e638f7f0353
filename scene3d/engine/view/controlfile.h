#pragma once
// The control description file of the on-screen control panel (QvSceneControl.dat in the
// program folder): per panel its name, picture, the picture's size, the solid regions and
// the buttons with their kinds and stick ranges, in picture pixels from the bottom left.
// Read line by line; every line starts with a free keyword.
#include <string>
#include <vector>

struct ControlRegion {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};

struct ControlButton {
  std::string name;
  int mouseMask = 0, pressKind = 0, hoverKind = 0, frameKind = 0, reserved = 0;
  int x = 0, y = 0, width = 0, height = 0, rangeX = 0, rangeY = 0;
};

struct ControlPanel {
  std::string name;
  std::string picture;  // relative to the program folder
  int width = 0, height = 0;
  std::vector<ControlRegion> regions;
  std::vector<ControlButton> buttons;
};

// False when the file cannot be opened (error "") or a line gives fewer values than its
// format asks, a count below 0, a picture size below 1 or a position or size beyond
// 100 000 pixels (error names the line number); counts beyond the file stop at its end.
bool ReadControlFile(const std::string& path, std::vector<ControlPanel>& panels, std::string& error,
                     int& badLine);
