#pragma once
// Edit > Copy Wind Farms: chosen wind farms of one run or viewpoint file copied into many
// files (replacing their wind farms or merging by layout file), and the wind-farm
// selection dialog that chooses them from the source.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CHorzListBox;
class CMapRegion;
class CQVProject;
class QTreeWidget;

// "Select Wind Farms": the source's wind farms on the left, the chosen on the right.
class CQVSelectDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 681, idSourceList = 6811, idChosenList = 6812, idAdd = 6813, idAddAll = 6814, idDelete = 6815,
    idDeleteAll = 6816, idSource = 6817, idHelp = 9,
  };
  static constexpr int kHelpContext = 131753;
  // names: the layout files chosen before (given and returned).
  CQVSelectDlg(CQVProject* project, const CMapRegion* region, std::string source, std::vector<std::string>* names,
               QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;
  void OnAdd();
  void OnAddAll();
  void OnDelete();
  void OnDeleteAll();
  void UpdateButtons();
  QTreeWidget* GetSourceList() const { return m_pSource; }
  QTreeWidget* GetChosenList() const { return m_pChosen; }
  // The program's help at a topic.
  std::function<void(int)> m_Help;

 private:
  bool IsChosen(const std::string& layout) const;
  void AddRow(const std::string& layout, const std::string& label);
  CQVProject* m_pProject;
  const CMapRegion* m_pRegion;
  std::string m_strSource;
  std::vector<std::string>* m_pNames;
  std::vector<std::pair<std::string, std::string>> m_Farms;  // layout, label
  QTreeWidget* m_pSource;
  QTreeWidget* m_pChosen;
};

class CCopyQVDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 677, idSource = 6770, idBrowse = 6771, idFolder = 6772, idChangeFolder = 6773, idAddAll = 6775,
    idWild = 6776, idAddFiles = 6777, idDeleteSelection = 6778, idDeleteAll = 6779, idDestinations = 6780,
    idCopy = 6781, idFarms = 6782, idSelectFarms = 6783, idReplace = 6784, idAppend = 6785, idHelp = 9,
  };
  // The wild-card dialog's pattern and folder here.
  static constexpr int kWildId = 6786, kWildFolderId = 6787;
  CCopyQVDlg(CQVProject* project, const CMapRegion* region, std::string folder, std::string source,
             QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnCancel() override;
  // The source's wind farms into the list; false (the list empty) when it cannot be used.
  bool LoadSourceFarms();
  void OnBrowse();
  void OnSelectFarms();
  void OnChangeFolder();
  void OnAddFiles();
  void OnAddAllFolderFiles();
  void OnWildCards();
  void OnDeleteSelection();
  void OnDeleteAll();
  void OnCopy();
  void UpdateButtons();
  // Adds the file unless listed already (case ignored).
  void AddDestination(const std::string& path);
  // Every plain file matching the pattern, folder + "/" + name.
  void AddMatching(const std::string& pattern);

  std::vector<std::string> m_Names;
  std::vector<std::string> m_Destinations;
  std::string m_strSource, m_strFolder, m_strOpenPath;
  int32_t m_nMode = 1;
  int32_t m_bCopied = 0;
  // The program's help at a topic.
  std::function<void(int)> m_Help;

 private:
  void FillLists();
  CQVProject* m_pProject;
  const CMapRegion* m_pRegion;
  CHorzListBox* m_pFarms;
  CHorzListBox* m_pDestinations;
};
