#pragma once
// The 3D program's object property dialogs: the forests of one object file, stepped through
// one at a time on a private copy of the file's group that the caller puts in place on OK.
#include "foundation/referenced.h"
#include "mapdata/objects/group.h"
#include "platform/ui/dialog.h"
#include "scene3d/data/objectrecords.h"

#include <cstdint>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPushButton;

class ForestPropDlg : public plat::Dialog {
 public:
  enum : int {
    idPrev = 3231, idNext = 3232, idNumber = 3233, idTitle = 3234, idFirstType = 3235,
    idTreeList = 3239, idDensity = 3241, idFirstDensityMode = 3242, idHeightMin = 3244,
    idHeightMax = 3245, idFirstColour = 3246, idAspectMin = 3252, idAspectMax = 3253,
    idFirstModel = 3254, idFirstPreset = 3256
  };

  explicit ForestPropDlg(int unused = 0, QWidget* parent = nullptr);
  ~ForestPropDlg() override;
  // The copy is made at the first hand-over; later ones are ignored.
  void SetGroup(const qv::Group* group);
  qv::Group* GetGroup() const { return m_pGroup.get(); }
  int32_t CountForests() const;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void OnPrev();
  void OnNext();
  void OnPreset();
  void OnTreeType();

  int32_t m_nCurrent = 1;  // 1-based; -1 is taken as 1
  qv3d::ForestRecord m_Record;

 private:
  void Load();
  bool Save();
  void UpdateEnabling();
  smrt::ref_ptr<qv::Group> m_pGroup;
  std::vector<QAbstractButton*> m_Types, m_DensityModes, m_Models, m_Presets;
  QLineEdit* m_pNumber = nullptr;
  QLineEdit* m_pTitle = nullptr;
  QLineEdit* m_pTreeList = nullptr;
  QLineEdit* m_pDensity = nullptr;
  QLineEdit* m_pHeight[2] = {};
  QLineEdit* m_pAspect[2] = {};
  QLineEdit* m_pColour[6] = {};  // red min, red max, green min, green max, blue min, blue max
  QPushButton* m_pPrev = nullptr;
  QPushButton* m_pNext = nullptr;
};
