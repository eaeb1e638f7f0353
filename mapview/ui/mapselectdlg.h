#pragma once
// "Select Maps": how the background maps are chosen when map archives are in use, one
// map (mode 0), several maps (1) or one of the open project's map groups (2). The group
// list is offered only when the caller has a project to take groups from.
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QRadioButton;

namespace qvdlg {

class CMapSelectDlg : public plat::Dialog {
 public:
  enum : int { IDD = 643, IDC_SINGLE = 6430, IDC_MULTIPLE = 6431, IDC_GROUP = 6432,
               IDC_GROUPS = 6433 };

  explicit CMapSelectDlg(QWidget* parent = nullptr);

  // The group button and list only when groups are offered; the list filled with the
  // group names, the first selected.
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Any mode button: takes the values; with groups offered but none in the project it
  // says so, otherwise the list follows the group mode.
  void OnModeButton();

  int32_t m_nMode = 0;
  int32_t m_nGroup = 0;
  bool m_bGroupsOffered = false;
  std::vector<std::string> m_groupNames;  // the project's map groups, in project order

 private:
  void EnableGroupList();
  std::array<QRadioButton*, 3> m_pModes{};
  QComboBox* m_pGroups = nullptr;
};

}  // namespace qvdlg
