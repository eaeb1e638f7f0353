#pragma once
// The turbine dialog: the turbine data file of every turbine of the layout in one
// table, chosen for one turbine, for all, or for the shown one and those after it. Full
// paths are shown and chosen; the layout keeps them relative to the project folder.
#include "designer/ui/objects/locationstepdlg.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CLayout;
class CQVProject;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CQVTurbineSpecDlg : public CLocationStepDlg {
 public:
  enum : int {
    idCount = 4980, idTurbineNo = 4981, idIdent = 4982, idPrev = 4983, idNext = 4984, idFile = 4985,
    idBrowse = 4986, idList = 4987, idClearAll = 4988, idUseForAll = 4989, idFollowing = 4990
  };

  CQVTurbineSpecDlg(CQVProject* project, QWidget* parent = nullptr);
  ~CQVTurbineSpecDlg() override;

  // The full file path of every turbine; "Use this turbine for all locations" starts
  // ticked when every path is the same, letter case included.
  void SetData(const CLayout& turbines, int32_t n);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Refuses a set of files that names some turbines' files but not all.
  void OnOK() override;
  // The names into the list, relative to the project folder; with a changed count only
  // the positions both have, after the mismatch messages.
  void GetData(CLayout& turbines) const;

  void SelectCurrent() override;
  void OnBrowse();
  void OnUseForAll();
  void OnSetFollowing();
  void OnClearAll();

  std::string m_strFile;
  int32_t m_nTurbineNo = 1;
  int32_t m_nIdent = 1;
  CQVProject* m_pProject;
  std::vector<std::string> m_Names;
  std::string m_strTurbineFolder;
  std::vector<int32_t> m_pIdents;
  // The file choice of "Browse" (tests answer it); unset, the index dialog of turbine files.
  std::function<std::optional<std::string>(const std::string& folder)> m_chooseFile;

  QTreeWidget* m_pList = nullptr;
  QLineEdit* m_pFile = nullptr;
  QCheckBox* m_pUseForAll = nullptr;
  QLabel *m_pTurbineNo = nullptr, *m_pIdent = nullptr, *m_pCount = nullptr;

 private:
  void RefreshList();
};
