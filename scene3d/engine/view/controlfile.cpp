/*
 * Reads the panel file strictly in order: a value's meaning comes from its line's place, and
 * keywords are not checked. ReadControlFile draws lines through NextLine, which keeps the line
 * number, and takes values out with Word, Int or a scan of its own. A bad value discards all
 * panels, while an early end of the file keeps those read so far.
 */
#include "scene3d/engine/view/controlfile.h"

#include "foundation/files/fieldkind.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>

namespace {

// One line of at most 259 characters, without its line end; false at the end of the file.
bool NextLine(std::ifstream& in, std::string& line, int& number) {
  if (!std::getline(in, line)) return false;
  ++number;
  // The cut keeps every token within the 260-byte buffers used below; the rest of a longer line is
  // dropped.
  if (line.size() > 259) line.resize(259);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return true;
}

// The text after the line's keyword.
std::string Word(const std::string& line) {
  // Takes one token only: "Name Main Panel" gives "Main". A missing value gives an empty string,
  // which the callers refuse.
  char key[260] = {0}, value[260] = {0};
  return std::sscanf(line.c_str(), "%259s %259s", key, value) == 2 ? value : std::string();
}

// The whole number after the line's keyword, of a field of the kind.
bool Int(const std::string& line, int& v, const qvfile::FieldKind& kind) {
  char key[260] = {0};
  // Reading stops at the first character that is no digit, so "Width 12.5" gives 12. v may already
  // be changed when the kind check fails.
  return std::sscanf(line.c_str(), "%259s %d", key, &v) == 2 && qvfile::FieldHolds(kind, v);
}

// Positions and sizes on the panel's picture, and its size: pixels of a picture that a
// screen shows whole.
constexpr qvfile::FieldKind kPicturePixels = qvfile::FieldKind::Within(-100000, 100000, "picture pixels");
constexpr qvfile::FieldKind kPictureSize = qvfile::FieldKind::Within(1, 100000, "a picture's size");

bool OnPicture(std::initializer_list<int> values) {
  for (int v : values)
    if (!qvfile::FieldHolds(kPicturePixels, v)) return false;
  return true;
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
  // The first line is skipped unread; a file ending before the count is valid and has no panels.
  if (!NextLine(in, line, number)) return true;
  if (!NextLine(in, line, number)) return true;
  if (!Int(line, count, qvfile::FieldKind::count)) return refuse();
  for (int p = 0; p < count; ++p) {
    ControlPanel panel;
    // An end of file from here to the region count drops this panel but keeps the earlier ones.
    if (!NextLine(in, line, number)) break;
    panel.name = Word(line);
    if (panel.name.empty()) return refuse();
    if (!NextLine(in, line, number)) break;
    panel.picture = Word(line);
    if (panel.picture.empty()) return refuse();
    if (!NextLine(in, line, number)) break;
    if (!Int(line, panel.width, kPictureSize)) return refuse();
    if (!NextLine(in, line, number)) break;
    // The panel's scale divides by the picture's height.
    if (!Int(line, panel.height, kPictureSize)) return refuse();
    int regions = 0, buttons = 0;
    if (!NextLine(in, line, number)) break;
    if (!Int(line, regions, qvfile::FieldKind::count)) return refuse();
    bool ended = false;
    for (int r = 0; r < regions && !ended; ++r) {
      if (!NextLine(in, line, number)) {
        ended = true;
        break;
      }
      ControlRegion g;
      char name[260] = {0};
      // The first token is the region's name here, not a keyword: "Pad 10 20 30 40" is complete.
      if (std::sscanf(line.c_str(), "%259s %d %d %d %d", name, &g.x, &g.y, &g.width, &g.height) != 5 ||
          !OnPicture({g.x, g.y, g.width, g.height}))
        return refuse();
      g.name = name;
      panel.regions.push_back(g);
    }
    // When the regions were cut short no further line is read, and the panel is kept without
    // buttons.
    if (!ended && NextLine(in, line, number)) {
      if (!Int(line, buttons, qvfile::FieldKind::count)) return refuse();
      for (int b = 0; b < buttons; ++b) {
        if (!NextLine(in, line, number)) {
          ended = true;
          break;
        }
        ControlButton k;
        char name[260] = {0};
        // A name and eleven numbers; only the positions, sizes and ranges are checked against the
        // pixel limits, the mask and kinds pass as read.
        if (std::sscanf(line.c_str(), "%259s %d %d %d %d %d %d %d %d %d %d %d", name, &k.mouseMask,
                        &k.pressKind, &k.hoverKind, &k.frameKind, &k.reserved, &k.x, &k.y, &k.width,
                        &k.height, &k.rangeX, &k.rangeY) != 12 ||
            !OnPicture({k.x, k.y, k.width, k.height, k.rangeX, k.rangeY}))
          return refuse();
        k.name = name;
        panel.buttons.push_back(k);
      }
    } else {
      ended = true;
    }
    // Stored before ended is tested, so a panel cut off among its regions or buttons keeps those
    // already read.
    panels.push_back(std::move(panel));
    if (ended) break;
  }
  return true;
}
