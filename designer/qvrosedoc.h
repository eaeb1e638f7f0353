#pragma once
// The wind-distribution document the main frame holds beside the project: a wind rose or
// wind step file of the open project. What the shell needs of it: whether a file is open,
// whether it changed, asking to save before a close, and the close itself. Reading and
// editing the files come with the Wind Distribution commands.
#include <cstdint>
#include <functional>

class CQVRoseDoc {
 public:
  bool IsFileOpen() const { return m_bFileOpen != 0 || m_bStepFileOpen != 0; }
  bool IsModified() const { return m_bModified; }
  // True when the file may be closed: unchanged, saved, or the changes given up.
  bool SaveModified();
  void CloseFile();

  int32_t m_bFileOpen = 0;
  int32_t m_bStepFileOpen = 0;
  bool m_bModified = false;
  // Writes the file; false when the write failed.
  std::function<bool()> m_save;
};
