#pragma once
// "Select a Group of Maps": the ordered list of map files of one map group. Files are
// added from a folder (chosen ones, all, or those matching a wild card), never one path
// twice (compared without regard to case); they can be deleted, sorted and moved. OK
// passes every file through the map check (CMapCheck) and stays open at the first one
// refused, with its message; Cancel leaves the caller's list untouched.
#include "platform/ui/dialogs/dialog.h"

#include <string>
#include <vector>

class CHorzListBox;
class QLineEdit;
class QPushButton;

namespace qvdlg {

class CMapGroupDlg : public plat::Dialog {
public:
  explicit CMapGroupDlg(QWidget* parent = nullptr);
  // The list the dialog starts with, and the list it ends with after OK.
  void SetMapList(const std::vector<std::string>& maps) { m_mapList = maps; }
  void GetMapList(std::vector<std::string>& maps) const { maps = m_mapList; }

  bool OnInitDialog() override;  // the working folder and the maps in their order
  void OnOK() override;

  // The commands of the buttons.
  void OnChangeFolder();
  void OnWildCards();
  void OnAddAllFolderFiles();
  void OnAddMaps();
  void OnDeleteSelection();
  void OnDeleteAll();
  void OnSortAscending();
  void OnSortDescending();
  void OnMoveUp();
  void OnMoveDown();
  // Appends the path unless the list holds it (ignoring case); true when appended.
  bool AddPath(const std::string& path);
  std::vector<std::string> ListedPaths() const;
  CHorzListBox* GetList() const { return m_pList; }

  std::vector<std::string> m_mapList;
  std::string m_strFolder;
  // OK checks every map (with the advice to delete a refused one from the list); off,
  // the list is taken as it stands.
  bool m_bCheckMaps = true;

private:
  void AfterChange();  // buttons 6408 to 6413 only while the list has entries
  void AddFolderFiles(const std::string& pattern);
  void Refill(const std::vector<std::string>& paths);
  void SelectionBounds(int& first, int& last) const;  // -1 without a selection
  QLineEdit* m_pFolder = nullptr;
  CHorzListBox* m_pList = nullptr;
};

}  // namespace qvdlg
