#pragma once
// A list box whose horizontal scroll range always fits its widest line, tabs included.
#include <QListWidget>

#include <cstdint>
#include <string>
#include <vector>

class CHorzListBox : public QListWidget {
public:
  explicit CHorzListBox(QWidget* parent = nullptr, bool useTabStops = false);
  // The position of the new line, or -1.
  int AddString(const std::string& text);
  int InsertString(int index, const std::string& text);
  // Paths are shown in the file system's encoding and handed back byte for byte.
  int InsertPath(int index, const std::string& path);
  int AddPath(const std::string& path) { return InsertPath(count(), path); }
  std::string GetPath(int index) const;
  // The remaining count, or -1 when the position is outside the list.
  int DeleteString(int index);
  // Stops in dialog template units; stored in pixels of the list's font.
  bool SetTabStops(const std::vector<int>& stops);
  void ResetContent();  // clears the lines, their widths and the widest
  void SuspendUpdates(bool suspend) { m_bSuspend = suspend; }
  // The pixel width a line takes (tabs expanded at the stops) plus 6.
  int MeasureItem(const std::string& text);
  void MeasureAll();
  int GetHorizontalExtent() const { return m_nWidest; }
  const std::vector<int32_t>& Widths() const { return m_widths; }
  const std::vector<int32_t>& TabStopsPixels() const { return m_tabStops; }

private:
  void ApplyExtent();
  std::vector<int32_t> m_widths;
  bool m_bSuspend = false;
  int32_t m_nWidest = 0;
  std::vector<int32_t> m_tabStops;
  bool m_bUseTabStops;
};
