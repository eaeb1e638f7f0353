// The frame's settings in the program's profile.
#include "platform/registry.h"
#include "platform/ui/frame/frame.h"

#include <QByteArray>
#include <QMainWindow>

#include <cstdint>
#include <cstdio>

namespace plat {

void RecentFileList::Load() {
  files_.clear();
  for (size_t i = 1; i <= size_; ++i) {
    std::string f = GetProfileString("Recent File List", "File" + std::to_string(i));
    if (!f.empty()) files_.push_back(f);
  }
}

void RecentFileList::Save() const {
  for (size_t i = 1; i <= size_; ++i)
    WriteProfileString("Recent File List", "File" + std::to_string(i),
                       i <= files_.size() ? files_[i - 1] : std::string());
}

bool SaveWindowPlacement(const WindowPlacement& p, const std::string& section) {
  char rect[64];
  std::snprintf(rect, sizeof rect, "%04d %04d %04d %04d", p.left, p.top, p.right, p.bottom);
  bool ok = WriteProfileString(section, "Rect", rect);
  ok = WriteProfileInt(section, "Icon", p.minimised ? 1 : 0) && ok;
  ok = WriteProfileInt(section, "Max", p.maximised ? 1 : 0) && ok;
  ok = WriteProfileInt(section, "Pixels", p.pixels) && ok;
  return ok;
}

bool LoadWindowPlacement(WindowPlacement& p, const std::string& section) {
  std::string rect = GetProfileString(section, "Rect");
  WindowPlacement q;
  if (std::sscanf(rect.c_str(), "%d %d %d %d", &q.left, &q.top, &q.right, &q.bottom) != 4)
    return false;
  q.minimised = GetProfileInt(section, "Icon", 0) != 0;
  q.maximised = GetProfileInt(section, "Max", 0) != 0;
  q.pixels = GetProfileInt(section, "Pixels", 0);
  p = q;
  return true;
}

WindowPlacement ScaledPlacement(const WindowPlacement& p, int pixels) {
  WindowPlacement q = p;
  if (p.pixels > 0 && pixels > 0 && pixels != p.pixels) {
    q.right = static_cast<int>(int64_t{pixels} * (p.right - p.left) / p.pixels + p.left);
    q.bottom = static_cast<int>(int64_t{pixels} * (p.bottom - p.top) / p.pixels + p.top);
  }
  return q;
}

WindowPlacement OnScreenPlacement(const WindowPlacement& p) {
  WindowPlacement q = p;
  if (q.left < 0) {
    q.right -= q.left;
    q.left = 0;
  }
  if (q.top < 0) {
    q.bottom -= q.top;
    q.top = 0;
  }
  return q;
}

void FrameWindow::SaveBarState() {
  QByteArray state = Window()->saveState();
  std::vector<uint8_t> bytes(state.begin(), state.end());
  WriteProfileBinary("DockState", "State", bytes);
}

void FrameWindow::LoadBarState() {
  std::vector<uint8_t> bytes;
  if (!GetProfileBinary("DockState", "State", bytes) || bytes.empty()) return;
  Window()->restoreState(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<qsizetype>(bytes.size())));
}

}  // namespace plat
