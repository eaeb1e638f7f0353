#pragma once
// "Select Files": the user gathers files, possibly from several folders, into a list.
// "&Add" puts the files chosen in the file panel on the list (never one path twice),
// "&Delete" and a double click take a line off, "&Close" hands the list back through
// the caller's string list; the file panel's Cancel leaves that list untouched.
// The size is kept in the profile ("DIALOGSIZE": MFileDlgWidth, MFileDlgHeight,
// MFileDlgPixels). Without the Qt file dialogs (tests, console) the installed file-choice
// service answers: each path it gives is added, and its first cancel is "&Close".
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CHorzListBox;
class QFileDialog;
class QPushButton;

namespace qvdlg {

class CMFileDialog : public plat::Dialog {
public:
  // The filter in the class library's form; an empty start folder starts in the working
  // folder.
  CMFileDialog(const std::string& filter, const std::string& startFolder = {},
               QWidget* parent = nullptr);
  ~CMFileDialog() override;  // writes MFileDlgWidth and MFileDlgHeight

  // Runs the dialog; it always ends as cancelled (2): m_bClosed tells whether "&Close"
  // handed a list back. The working folder moves to the start folder when one is given.
  int DoModal();
  // The stored size, scaled by present ÷ stored resolution while the window exists; then
  // records the present resolution.
  void LoadSize();
  // The screen's horizontal resolution in pixels (0 when there is no screen).
  virtual int ScreenPixels() const;

  // What "&Add" does with the files chosen in the file panel.
  void AddFiles(const std::vector<std::string>& paths);
  void OnDelete();
  void OnClose();
  QFileDialog* GetFilePanel() const { return m_pPanel; }
  CHorzListBox* GetList() const { return m_pList; }

  std::string m_strFilter;
  std::string m_strStartFolder;
  int32_t m_nCount = 0;
  bool m_bClosed = false;
  // The caller's list (not owned): the files shown at the start and the files handed back.
  std::vector<std::string>* m_pStrings = nullptr;
  int32_t m_nFilterIndex = 1;  // 1-based, set before and read after the dialog
  int32_t m_nStoredWidth = 0, m_nStoredHeight = 0;
  int32_t m_nCurrentWidth = 0, m_nCurrentHeight = 0;
  int32_t m_nMinWidth = 0, m_nMinHeight = 0;

private:
  int RunScripted();
  CHorzListBox* m_pList = nullptr;
  QFileDialog* m_pPanel = nullptr;
  QPushButton* m_pClose = nullptr;
  QPushButton* m_pDelete = nullptr;
  bool m_bShowing = false;
};

}  // namespace qvdlg
