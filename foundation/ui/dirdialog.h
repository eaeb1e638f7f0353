#pragma once
// The suite's folder picker: the user walks the folder tree and presses "&Accept". The
// process's working folder follows the choice; Cancel puts the start folder back. The
// dialog's size is kept in the profile ("DIALOGSIZE": DirDlgWidth, DirDlgHeight,
// DirDlgPixels) and scaled when the screen's resolution changed.
#include <cstdint>
#include <string>

class QFileDialog;
class QWidget;

namespace qvdlg {

class CDirDialog {
public:
  explicit CDirDialog(QWidget* parent = nullptr);
  ~CDirDialog();
  // 1 (OK) when accepted, else 2 (Cancel). Saves the size afterwards.
  int DoModal();
  std::string GetFolder() const;  // the chosen folder when accepted, else the start folder
  void SaveSize();
  void LoadSize();
  // The screen's horizontal resolution in pixels (0 when there is no screen).
  virtual int ScreenPixels() const;

  bool m_bAccepted = false;
  std::string m_strStartFolder;
  std::string m_strCurrentFolder;
  int32_t m_nStoredWidth = 0, m_nStoredHeight = 0;
  int32_t m_nCurrentWidth = 0, m_nCurrentHeight = 0;
  int32_t m_nMinWidth = 0, m_nMinHeight = 0;
  bool m_bFirstSize = true;
  std::string m_strTitle = "Change Folder";

private:
  QWidget* m_pParent;
  QFileDialog* m_pDialog = nullptr;  // while it runs
};

}  // namespace qvdlg
