#pragma once
// The 3D program's object property dialogs: the forests of one object file, stepped through
// one at a time on a private copy of the file's group that the caller puts in place on OK;
// and the viewpoint dialogs, which work on the open viewpoint file's own list.
#include "foundation/referenced.h"
#include "mapdata/objects/group.h"
#include "platform/ui/dialogs/dialog.h"
#include "scene3d/data/objectrecords.h"
#include "scene3d/data/sceneobjects.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QPushButton;

// What the four object property dialogs share: a private copy of one object file's objects
// of one kind, stepped through one at a time with "<< Prev" and "Next >>"; the caller puts
// the copy in place of the file's group on OK.
class ObjectPropDlg : public plat::Dialog {
 public:
  ~ObjectPropDlg() override;
  // The copy (the group's node part and its link to the object file, with copies of the
  // objects of the kind) is made at the first hand-over; later ones are ignored.
  void SetGroup(const qv::Group* group);
  qv::Group* GetGroup() const { return m_pGroup.get(); }
  int32_t CountObjects() const;

  bool OnInitDialog() override;
  void OnOK() override;
  void OnPrev();
  void OnNext();

  int32_t m_nCurrent = 1;  // 1-based; -1 is taken as 1

 protected:
  // The ids of "<< Prev", "Next >>", the number and the title follow from firstId.
  ObjectPropDlg(QWidget* parent, const char* caption, const char* noObjects, int firstId);
  virtual bool IsOfKind(const qv::Node& node) const = 0;
  // The object's values into the members the controls show; null gives the empty record.
  virtual void LoadObject(const qv::Node* object) = 0;
  virtual void StoreObject(qv::Node& object, int32_t ident) = 0;
  virtual void UpdateEnabling();
  void ExchangeHeader(plat::DataExchange* dx, std::string& title);
  void Load();
  bool Save();
  qv::Node* Current() const;

  smrt::ref_ptr<qv::Group> m_pGroup;
  QLineEdit* m_pNumber = nullptr;
  QLineEdit* m_pTitle = nullptr;
  QPushButton* m_pPrev = nullptr;
  QPushButton* m_pNext = nullptr;

 private:
  const char* m_noObjects;
};

// The dialog of one kind: its objects and the record its controls show.
template <class Object, class Record>
class ObjectPropDlgOf : public ObjectPropDlg {
 public:
  Record m_Record;

 protected:
  using ObjectPropDlg::ObjectPropDlg;
  bool IsOfKind(const qv::Node& node) const override {
    return dynamic_cast<const Object*>(&node) != nullptr;
  }
  void LoadObject(const qv::Node* object) override {
    if (object)
      m_Record.Load(static_cast<const Object&>(*object));
    else
      m_Record = Record{};
  }
  void StoreObject(qv::Node& object, int32_t ident) override {
    m_Record.Store(static_cast<Object&>(object), ident);
  }
};

class ForestPropDlg : public ObjectPropDlgOf<qv::Forest, qv3d::ForestRecord> {
 public:
  enum : int {
    idPrev = 3231, idNext = 3232, idNumber = 3233, idTitle = 3234, idFirstType = 3235,
    idTreeList = 3239, idSelect = 3240, idDensity = 3241, idFirstDensityMode = 3242,
    idHeightMin = 3244, idHeightMax = 3245, idFirstColour = 3246, idAspectMin = 3252,
    idAspectMax = 3253, idFirstModel = 3254, idFirstPreset = 3256
  };

  explicit ForestPropDlg(int unused = 0, QWidget* parent = nullptr);
  ~ForestPropDlg() override;
  int32_t CountForests() const { return CountObjects(); }

  void DoDataExchange(plat::DataExchange* dx) override;
  void OnPreset();
  void OnTreeType();
  // "Select": the tree group index dialog, then the choice below.
  void OnSelect();
  // A chosen tree group file into the tree list, relative to the TreeData folder when
  // there is one.
  void SelectTreeGroup(const std::string& path);

 private:
  void UpdateEnabling() override;
  std::vector<QAbstractButton*> m_Types, m_DensityModes, m_Models, m_Presets;
  QLineEdit* m_pTreeList = nullptr;
  QPushButton* m_pSelect = nullptr;
  QLineEdit* m_pDensity = nullptr;
  QLineEdit* m_pHeight[2] = {};
  QLineEdit* m_pAspect[2] = {};
  QLineEdit* m_pColour[6] = {};  // red min, red max, green min, green max, blue min, blue max
};

// The trees of a tree file; the 3D model chosen applies to every tree of the file.
class TreePropDlg : public ObjectPropDlgOf<qv::Tree, qv3d::TreeRecord> {
 public:
  enum : int {
    idPrev = 3261, idNext = 3262, idNumber = 3263, idTitle = 3264, idFile = 3265,
    idSelect = 3266, idHeight = 3268, idAspect = 3269, idFirstColour = 3270, idEast = 3273,
    idNorth = 3274, idFirstModel = 3275
  };
  explicit TreePropDlg(int unused = 0, QWidget* parent = nullptr);
  ~TreePropDlg() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // "Select": an image file from the TreeData folder (or the project folder without one).
  void OnSelect();

 private:
  void StoreObject(qv::Node& object, int32_t ident) override;
  std::vector<QAbstractButton*> m_Models;
};

// The hedges of a hedge file; their lines, `Style` and `Tree` travel with the copy.
class HedgePropDlg : public ObjectPropDlgOf<qv::Hedge, qv3d::HedgeRecord> {
 public:
  enum : int {
    idPrev = 3281, idNext = 3282, idNumber = 3283, idTitle = 3284, idFile = 3285,
    idSelect = 3286, idHeight = 3287, idWidth = 3288, idPanelSize = 3289, idFirstColour = 3290
  };
  explicit HedgePropDlg(int unused = 0, QWidget* parent = nullptr);
  ~HedgePropDlg() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // "Select": an image file from the TreeData folder, stored relative to it.
  void OnSelect();
};

class ModelPropDlg : public ObjectPropDlgOf<qv::Model, qv3d::ModelRecord> {
 public:
  enum : int {
    idPrev = 3301, idNext = 3302, idNumber = 3303, idTitle = 3304, idFile = 3305,
    idSelect = 3306, idEast = 3307, idNorth = 3308, idHeight = 3309, idRotation = 3310,
    idFirstScale = 3311, idFirstOrigin = 3314, idFirstUpAxis = 3317
  };
  explicit ModelPropDlg(int unused = 0, QWidget* parent = nullptr);
  ~ModelPropDlg() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // "Select": an OSG file from the ModelData folder (or the project folder without one),
  // stored relative to the project folder.
  void OnSelect();

 private:
  std::vector<QAbstractButton*> m_UpAxes;
};

// The property dialog of a kind (a forest, tree, hedge or model type) on one object file's
// group (fileGroup, a child of the run's group of that kind), from object current (1-based;
// -1 the first). After OK the edited copy, marked modified, takes fileGroup's place in
// kindGroup and true is returned; the caller then refreshes the scene. Cancel, or a kind
// without a dialog, changes nothing.
bool EditObjectProperties(int32_t type, QWidget* parent, qv::Group& kindGroup,
                          qv::Group& fileGroup, int32_t current);
// After a dialog's OK: its copy, marked modified, in place of fileGroup.
void PutEditedGroup(qv::Group& kindGroup, qv::Group& fileGroup, qv::Group& edited);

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

class QComboBox;
class QTreeWidget;
class QvSceneData;
namespace qvdlg {
class CSumInfoDialog;
}

// Where new objects of a kind go when digitising starts: a new object file (its path
// chosen with Browse, and a title) or one of the open files of the kind.
class QVObjectFileDlg : public plat::Dialog {
 public:
  enum : int { idFirstChoice = 4920, idFileName = 4922, idBrowse = 4923, idTitle = 4924,
               idExisting = 4925 };
  // The kind name: "Forest", "Tree", "Hedge" or "Model".
  explicit QVObjectFileDlg(const std::string& kind, QWidget* parent = nullptr);
  ~QVObjectFileDlg() override;
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnBrowse();
  void UpdateEnabling();

  std::string m_strKind;
  // The open files of the kind, as the run holds them; null shows only the new-file fields.
  const std::vector<std::string>* m_pExisting = nullptr;
  std::vector<std::string> m_FullPaths;
  int32_t m_nChoice = 0;     // 0 a new file, 1 an existing one
  int32_t m_nExisting = -1;  // the chosen existing file
  std::string m_strFileName, m_strTitle;

 private:
  std::vector<QAbstractButton*> m_Choices;
  QComboBox* m_pCombo = nullptr;
};

// Edit > Forests, Trees, Hedges or Models > Properties...: the open object files of a kind,
// whose objects and file information are edited, and which are added and removed.
class GroupSelect : public plat::Dialog {
 public:
  enum : int { idList = 3490, idLabel = 3491, idEditGroup = 3492, idEditInfo = 3493,
               idRemove = 3494, idAdd = 3495 };
  GroupSelect(int32_t type, QvSceneData& run, QWidget* parent = nullptr);
  ~GroupSelect() override;
  bool OnInitDialog() override;
  void FillList();
  void OnSelectionChanged();
  void OnEditGroup();
  void OnEditInfo();
  void OnRemove();
  void OnAdd();
  QTreeWidget* GetList() const { return m_pList; }

  int32_t m_nType;
  std::string m_strKind;
  int32_t m_nSelected = -1;
  int32_t m_nCount = 0;
  bool m_bFileListChanged = false;
  bool m_bFileDataModified = false;
  // The property dialog's run on a file group of the kind group; true after OK, with the
  // edited copy in place. The file information dialog's modal run; true after OK. Tests
  // answer them.
  std::function<bool(qv::Group& kindGroup, qv::Group& fileGroup)> m_EditProperties;
  std::function<bool(qvdlg::CSumInfoDialog&)> m_RunInfo;

 private:
  qv::Group* KindGroup() const;
  qv::Group* FileGroup(int32_t row) const;
  std::string FileTitle(const qv::Group& file) const;
  QvSceneData& m_run;
  QTreeWidget* m_pList = nullptr;
};
