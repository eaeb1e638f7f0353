#pragma once
// "Select Radars": the run's radars (the internal list) beside a read-only external list
// taken from a radar list file or an outside text list. Radars are copied across,
// created, edited, deleted and reordered, and the internal list can be saved as a radar
// list file. OK refuses more radars than a run holds. The nested dialogs are virtual
// steps, so that tests can answer them.
#include "platform/ui/dialogs/dialog.h"
#include "radar/radarlocation.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CQVProject;
class QTreeWidget;

// "Open Radar List File": which kind of list to open.
class CQVRadarListOpenDlg : public plat::Dialog {
 public:
  enum : int { idQuorvane = 4801, idExternal = 4802 };
  explicit CQVRadarListOpenDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nType = 0;  // 0 radar list file, 1 external text list
};

// "Radar List Title": the title of a radar list about to be saved.
class CRadListTitleDlg : public plat::Dialog {
 public:
  enum : int { idTitle = 2501, idFile = 2502 };
  explicit CRadListTitleDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  std::string m_strFileName;
  std::string m_strTitle;
};

class CRadarSelectDlg : public plat::Dialog {
 public:
  enum : int {
    idExternalList = 3611, idInternalList = 3612, idAddNew = 3613, idAdd = 3614,
    idAddAll = 3615, idEdit = 3616, idDelete = 3617, idMoveUp = 3618, idMoveDown = 3619,
    idExternalFile = 3620, idOpen = 3621, idSaveAs = 3622, idHelp = 9,
  };
  // The dialog's own help topic.
  static constexpr int kHelpContext = 0x20169;

  CRadarSelectDlg(CQVProject* project, QWidget* parent = nullptr);
  ~CRadarSelectDlg() override;

  bool OnInitDialog() override;
  void OnOK() override;

  void OnAddNew();
  void OnAdd();
  void OnAddAll();
  void OnEdit();
  void OnDelete();
  void OnMoveUp();
  void OnMoveDown();
  void OnOpen();
  void OnSaveAs();
  // A list control's selection changed: its first selected row becomes its selection and
  // clears the other list's.
  void OnSelectionChanged(bool internal);
  // Limited to -1 .. last row; selected and focused in the internal list.
  void SetSelection(int row);
  void EnableButtons();
  void FillList(bool internal);

  QTreeWidget* GetList(bool internal) const { return internal ? m_pInternal : m_pExternal; }

  std::vector<CRadarLocation> m_InternalList;
  std::vector<CRadarLocation> m_ExternalList;
  std::string m_strExternalFile;
  int m_nInternalSel = -1;
  int m_nExternalSel = -1;
  // Opens a help topic: this dialog's, and the outside list import's.
  std::function<void(int context)> m_Help;

 protected:
  // The radar edit dialog on *radar; false when cancelled.
  virtual bool EditRadar(CRadarLocation* radar);
  // The kind question: 0 radar list file, 1 external list, -1 cancelled.
  virtual int AskListKind();
  // The outside text list import; false when cancelled.
  virtual bool ImportExternal(std::string* fileName, std::vector<CRadarLocation>* radars);
  // The title question; false when cancelled.
  virtual bool AskListTitle(const std::string& fileName, std::string* title);

 private:
  void ReadRadarListFile();
  CQVProject* m_pProject;
  QTreeWidget* m_pExternal = nullptr;
  QTreeWidget* m_pInternal = nullptr;
  bool m_bFilling = false;
};
