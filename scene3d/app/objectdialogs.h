#pragma once
// The 3D program's object property dialogs: the forests of one object file, stepped through
// one at a time on a private copy of the file's group that the caller puts in place on OK;
// and the viewpoint dialogs, which work on the open viewpoint file's own list.
#include "foundation/referenced.h"
#include "mapdata/objects/group.h"
#include "platform/ui/dialog.h"
#include "scene3d/data/objectrecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QListWidget;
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

// The viewpoints of the open viewpoint file, edited in place one at a time.
class ViewpointPropDlg : public plat::Dialog {
 public:
  enum : int {
    idPrev = 3561, idNext = 3562, idNumber = 3563, idTitle = 3564, idEast = 3565,
    idNorth = 3566, idHeight = 3567, idDirection = 3568, idIncAngle = 3569, idPitch = 3570,
    idTargetEast = 3571, idTargetNorth = 3572, idUseTarget = 3573, idIdent = 3574
  };

  explicit ViewpointPropDlg(QWidget* parent = nullptr);
  ~ViewpointPropDlg() override;
  void SetGroup(qv::Group* group) { m_pGroup = group; }
  int32_t CountViewpoints() const;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void OnPrev();
  void OnNext();
  void OnUseTarget();

  int32_t m_nCurrent = 0;  // 1-based; 0 is taken as 1
  std::string m_strTitle;
  int32_t m_nIdent = 0;
  double m_dEast = 0, m_dNorth = 0, m_dHeight = 2, m_dDirection = 0, m_dIncAngle = 40,
         m_dPitch = 0, m_dTargetEast = 0, m_dTargetNorth = 0;
  int32_t m_bUseTarget = 0;

 private:
  void Load();
  bool Save();
  void UpdateEnabling();
  qv::Group* m_pGroup = nullptr;
  QLineEdit* m_pEdits[14] = {};  // by id - idPrev
  QPushButton* m_pPrev = nullptr;
  QPushButton* m_pNext = nullptr;
  QAbstractButton* m_pUseTarget = nullptr;
};

class CHorzListBox;
class TreeGroup;

// Tools > Tree Group Manager: creates, opens, describes and saves tree group files. A save
// that fails keeps the changes and the Save button, so that nothing is lost unasked.
class TreeGroupDlg : public plat::Dialog {
 public:
  enum : int {
    idNew = 3580, idOpen = 3581, idSave = 3582, idInfo = 3583, idPath = 3584, idSelect = 3585,
    idList = 3586
  };

  explicit TreeGroupDlg(QWidget* parent = nullptr);
  ~TreeGroupDlg() override;
  bool OnInitDialog() override;
  void OnCancel() override;
  // The buttons: each runs its dialog, then applies the result below.
  void OnNew();
  void OnOpen();
  bool OnSave();  // whether the file was written
  void OnInfo();
  void OnSelect();

  // A new file of this name (no qualifier) in the TreeData folder, optionally read first
  // from another tree group file.
  void NewFile(const std::string& name, const std::string& title,
               const std::string& initialiseFrom);
  void OpenFile(const std::string& path);
  void SetTreeFiles(const std::vector<std::string>& files);
  TreeGroup& GetGroup() { return *m_pGroup; }
  bool IsLoaded() const { return !m_strFileName.empty(); }

  bool m_bModified = false;
  std::string m_strFileName;

 private:
  void Refresh();
  std::unique_ptr<TreeGroup> m_pGroup;
  QLineEdit* m_pPath = nullptr;
  CHorzListBox* m_pList = nullptr;
};

// How the digitised objects of a kind are saved: 0 in their own files, 1 all in a new
// single file, 2 not at all.
class QVObjectSaveDlg : public plat::Dialog {
 public:
  enum : int { idFirstChoice = 4930 };
  explicit QVObjectSaveDlg(const std::string& kinds, QWidget* parent = nullptr);
  ~QVObjectSaveDlg() override;
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  std::string m_strKinds;  // "Forests"
  int32_t m_nChoice = 0;

 private:
  std::vector<QAbstractButton*> m_Choices;
};
