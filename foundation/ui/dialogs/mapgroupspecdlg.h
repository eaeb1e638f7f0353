#pragma once
// "Map Groups": the project's map groups, each an ordered list of map files with a name,
// a scale and display settings. The first group is the background map: it can be edited
// but neither deleted nor moved. The dialog works on copies; the caller's groups change
// only through CopyMapListsOut after OK.
#include "foundation/images/maplist.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QTableWidget;

namespace qvdlg {

class CMapGroupSpecDlg : public plat::Dialog {
public:
  using MapListRef = smrt::ref_ptr<qvma::MapList>;

  explicit CMapGroupSpecDlg(QWidget* parent = nullptr);
  ~CMapGroupSpecDlg() override;  // empties and releases the copies

  // The dialog keeps copies of the groups; no group is current until the controls load.
  void CopyMapListsIn(const std::vector<MapListRef>& groups);
  // Empties and releases the caller's groups and gives it fresh copies of the dialog's.
  void CopyMapListsOut(std::vector<MapListRef>& groups) const;

  bool OnInitDialog() override;
  // Storing fails with "Maximum scale must be greater than 0" for a group drawn up to a
  // maximum scale below 1 (its other values are stored by then).
  void DoDataExchange(plat::DataExchange* dx) override;

  // The commands: each stores the controls first (nothing more when that fails), then
  // reloads them, refills the list and highlights the current group.
  void OnClickList(int row);
  void OnPrev();
  void OnNext();
  void OnModeOrDisplay();
  void OnAddGroup();
  void OnDeleteSelection();
  void OnMoveUp();
  void OnMoveDown();
  // The map selection dialog for the current group's maps. A map that cannot be added
  // leaves the group's maps as they were, and the message names it.
  void OnSelectMaps();
  // The map selection dialog ("Select a Group of Maps") started with the group's maps;
  // true with the chosen maps after OK.
  virtual bool ChooseMaps(const std::vector<std::string>& maps, std::vector<std::string>& chosen);
  // Typing: the name (first 30 characters) and scales go to the current group at once.
  void OnNameEdited();
  void OnScaleEdited(bool maximum);
  void OnGroupCountChanged();

  void FillList();
  void Highlight();
  void EnableControls();

  QTableWidget* m_pList = nullptr;
  int32_t m_nGroups = 0;
  int32_t m_nCurrent = 0;  // counted from 1; 0 none
  int32_t m_nMaps = 0;
  int32_t m_nScale = 0;
  int32_t m_nMode = 0;  // display mode - 1
  int32_t m_nMaxScale = 0;
  int32_t m_nDisplay = 1;
  std::string m_strName;
  bool m_bInitialised = false;
  bool m_bInExchange = false;
  std::vector<MapListRef> m_groups;

  QLineEdit *m_pCount = nullptr, *m_pCurrent = nullptr, *m_pMapCount = nullptr,
            *m_pName = nullptr, *m_pScale = nullptr, *m_pMaxScale = nullptr;
  QAbstractButton *m_pAlways = nullptr, *m_pUpTo = nullptr, *m_pDisplay = nullptr;

private:
  template <class F>
  void Command(F&& change);
  qvma::MapList* Current() const;
};

}  // namespace qvdlg
