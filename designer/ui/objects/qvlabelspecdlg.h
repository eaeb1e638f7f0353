#pragma once
// The label dialog: the labels of every location of one group (turbines,
// anemometers or houses), stepped through one by one, typed for one, for all, or for the
// current one and those after it. A label held as "default" is the type's own label.
#include "designer/ui/objects/locationstepdlg.h"

#include <cstdint>
#include <string>
#include <vector>

class CLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CQVLabelSpecDlg : public CLocationStepDlg {
 public:
  enum : int {
    idCount = 5050, idLocNo = 5051, idIdent = 5052, idPrev = 5053, idNext = 5054, idLabel = 5055,
    idList = 5056, idClearAll = 5057, idUseForAll = 5058, idFollowing = 5059, idCountText = 5060,
    idLocNoText = 5061, idGroup = 5062
  };

  explicit CQVLabelSpecDlg(QWidget* parent = nullptr);
  ~CQVLabelSpecDlg() override;

  // The working labels from the group; first is the 1-based location shown first.
  // "Use for all locations" starts ticked when every label is the same, letter case
  // included.
  void SetData(const std::string& typeName, const CLayout& group, int32_t first);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Writes the working labels into the group: only the positions it still has, after the
  // mismatch messages when its count changed.
  void GetData(CLayout& group) const;

  void SelectCurrent() override;
  void OnLabelChanged(const std::string& text);
  void OnUseForAll();
  void OnSetFollowing();
  void OnClearAll();

  std::string m_strTypeName;
  int32_t m_nLocNo = 1;
  int32_t m_nIdent = 1;
  std::string m_strLabel;
  std::vector<std::string> m_labels;
  std::vector<int32_t> m_pIdents;

  QLineEdit* m_pLabel = nullptr;
  QCheckBox* m_pUseForAll = nullptr;
  QTreeWidget* m_pList = nullptr;
  QLabel *m_pLocNo = nullptr, *m_pIdent = nullptr, *m_pCount = nullptr, *m_pCountText = nullptr,
         *m_pLocNoText = nullptr;

 private:
  void RefreshList();
  std::string Current() const { return m_strLabel.empty() ? std::string("default") : m_strLabel; }
  bool m_bFilling = false;
};
