#include "scene3d/engine/view/controlfile.h"

#include <cstdio>
#include <fstream>

namespace {

// One line of at most 259 characters, without its line end; false at the end of the file.
bool NextLine(std::ifstream& in, std::string& line, int& number) {
  if (!std::getline(in, line)) return false;
  ++number;
  if (line.size() > 259) line.resize(259);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return true;
}

// The text after the line's keyword.
std::string Word(const std::string& line) {
  char key[260] = {0}, value[260] = {0};
  return std::sscanf(line.c_str(), "%259s %259s", key, value) == 2 ? value : std::string();
}

bool Int(const std::string& line, int& v) {
  char key[260] = {0};
  return std::sscanf(line.c_str(), "%259s %d", key, &v) == 2;
}

}  // namespace

bool ReadControlFile(const std::string& path, std::vector<ControlPanel>& panels, std::string& error,
                     int& badLine) {
  panels.clear();
  error.clear();
  badLine = 0;
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  int number = 0;
  int count = 0;
  auto refuse = [&] {
    error = "line";
    badLine = number;
    panels.clear();
    return false;
  };
  if (!NextLine(in, line, number)) return true;
  if (!NextLine(in, line, number)) return true;
  if (!Int(line, count)) return refuse();
  for (int p = 0; p < count; ++p) {
    ControlPanel panel;
    if (!NextLine(in, line, number)) break;
    panel.name = Word(line);
    if (panel.name.empty()) return refuse();
    if (!NextLine(in, line, number)) break;
    panel.picture = Word(line);
    if (panel.picture.empty()) return refuse();
    if (!NextLine(in, line, number)) break;
    if (!Int(line, panel.width)) return refuse();
    if (!NextLine(in, line, number)) break;
    // The panel's scale divides by the picture's height.
    if (!Int(line, panel.height) || panel.height <= 0) return refuse();
    int regions = 0, buttons = 0;
    if (!NextLine(in, line, number)) break;
    if (!Int(line, regions)) return refuse();
    bool ended = false;
    for (int r = 0; r < regions && !ended; ++r) {
      if (!NextLine(in, line, number)) {
        ended = true;
        break;
      }
      ControlRegion g;
      char name[260] = {0};
      if (std::sscanf(line.c_str(), "%259s %d %d %d %d", name, &g.x, &g.y, &g.width, &g.height) != 5)
        return refuse();
      g.name = name;
      panel.regions.push_back(g);
    }
    if (!ended && NextLine(in, line, number)) {
      if (!Int(line, buttons)) return refuse();
      for (int b = 0; b < buttons; ++b) {
        if (!NextLine(in, line, number)) {
          ended = true;
          break;
        }
        ControlButton k;
        char name[260] = {0};
        if (std::sscanf(line.c_str(), "%259s %d %d %d %d %d %d %d %d %d %d %d", name, &k.mouseMask,
                        &k.pressKind, &k.hoverKind, &k.frameKind, &k.reserved, &k.x, &k.y, &k.width,
                        &k.height, &k.rangeX, &k.rangeY) != 12)
          return refuse();
        k.name = name;
        panel.buttons.push_back(k);
      }
    } else {
      ended = true;
    }
    panels.push_back(std::move(panel));
    if (ended) break;
  }
  return true;
}
