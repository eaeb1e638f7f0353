#pragma once
// The suite's dialog for opening a data file: Qt's own file panel with a panel below it
// that lists the files of the folder being shown that really are of the wanted kind, each
// with the title from its header, and a keyword search over those titles. The list is
// rebuilt whenever the folder or the file type changes and on each search. Confirming a
// file that cannot be opened says "Could not open :<path>" and keeps the dialog open; a
// file of another kind (empty, cut short, not of the tag or not a grid) says what is wrong
// with it and keeps the dialog open too. The size is kept in the profile
// ("DIALOGSIZE": IndexDlgWidth, IndexDlgHeight, IndexDlgPixels).
// Without the Qt file dialogs (tests, console) the installed file-choice service answers:
// each path it gives is confirmed as above, and its cancel is Cancel.
#include "foundation/files/indexfilelist.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class QFileDialog;
class QLineEdit;
class QTreeWidget;

namespace qvdlg {

class CIndexDialog : public plat::Dialog {
 public:
  enum : int { idKeyword = 4041, idSearch = 4042, idList = 4043 };

  // The tag is the first-line tag ("[QVLAYOUT]") or the grid type code ("GTH1"); the
  // filter is in the class library's form. An empty title, caption or start folder means
  // none: "Open", "File Name" and the working folder.
  CIndexDialog(const std::string& tag, const std::string& filter, const std::string& title = {},
               const std::string& caption = {}, const std::string& startFolder = {},
               int32_t kindFlags = CIndexFileList::kindText, QWidget* parent = nullptr);
  ~CIndexDialog() override;  // writes IndexDlgWidth and IndexDlgHeight once it has run

  // 1 (OK) with the chosen file in GetPathName, else 2 (Cancel). The working folder moves
  // to the start folder when one is given, and follows the navigation.
  int DoModal();
  std::string GetPathName() const { return m_strPathName; }
  // The word for the files' kind in the refusal of a damaged file ("radar": "is not a
  // radar file or it has been corrupted.").
  void SetKindName(const std::string& kind) { m_Listing.m_strKindName = kind; }

  // Rebuilds the list for the working folder and the chosen file type; clears the
  // file-name field unless a candidate name begins with its text.
  void FillFileList();
  // True keeps the dialog open (see above).
  bool OnFileNameOK(const std::string& path);
  // "Search for Keyword": the keyword edit becomes the keyword, then a refill.
  void OnSearchKeyword();
  // A click on a listed file puts its name (with the hidden extension) into the
  // file-name field; a double click then confirms it.
  void OnListClick();
  void OnListDoubleClick();
  // The stored size, scaled to the present screen and kept below it (80 %) once a
  // resolution has been recorded; records the present resolution while the window shows.
  void LoadSize();
  // The screen's resolution in pixels (0 when there is no screen).
  virtual int ScreenPixels() const;
  virtual int ScreenHeightPixels() const;

  bool ReadTextFileTitle(const std::string& path, std::string& title) const {
    return m_Listing.ReadTextFileTitle(path, title);
  }
  bool ReadGridFileTitle(const std::string& path, std::string& title) const {
    return m_Listing.ReadGridFileTitle(path, title);
  }
  const CIndexFileList& GetListing() const { return m_Listing; }
  QFileDialog* GetFilePanel() const { return m_pPanel; }
  QTreeWidget* GetList() const { return m_pList; }
  QLineEdit* GetKeywordEdit() const { return m_pKeyword; }
  // The file panel's file-name field, null when it has none.
  QLineEdit* GetFileNameField() const;

  int32_t m_nFlags;
  int32_t m_nTagLength;
  bool m_bKeywordActive = false;
  bool m_bShowExtension = true;  // every caller of the suite clears it
  std::string m_strTag;
  std::string m_strFilter;
  std::string m_strCaption;
  std::string m_strStartFolder;
  std::string m_strExtension;
  std::string m_strKeyword;
  int32_t m_nStoredWidth = 0, m_nStoredHeight = 0;
  int32_t m_nCurrentWidth = 0, m_nCurrentHeight = 0;
  int32_t m_nMinWidth = 0, m_nMinHeight = 0;
  bool m_bFirstSize = true;

 private:
  int RunScripted();
  void OnInitDone();
  std::string ChosenTypeText() const;

  std::string m_strTitle;
  std::string m_strPathName;
  std::string m_strListedFolder;  // of the last fill
  CIndexFileList m_Listing;
  QFileDialog* m_pPanel = nullptr;
  QLineEdit* m_pKeyword = nullptr;
  QTreeWidget* m_pList = nullptr;
  bool m_bShowing = false;
  bool m_bRan = false;
};

}  // namespace qvdlg
