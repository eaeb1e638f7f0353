#pragma once
// The aviation-light dialogs of a wind farm: the list ("Aviation Lights") to add, edit and
// delete lights, "New Aviation Light", the light's specification, the positions of its
// lights on the turbine and the turbines it is fitted to. The values live in the
// window-free records of avlightedit.h; these dialogs move them to and from controls.
#include "photomontage/lights/avlightedit.h"
#include "platform/ui/dialogs/dialog.h"

#include <functional>
#include <vector>

class CColourBtn;
class QListWidget;
class QTreeWidget;

// "New Aviation Light": the type, and whether to start from an existing light.
class CAvLightDlg : public plat::Dialog {
 public:
  enum : int { IDD = 663, idNacelle = 6630, idTower = 6631, idInit = 6632, idNumber = 6633 };
  explicit CAvLightDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void Enable();
  int32_t m_nType = 0;  // 0 nacelle, 1 tower
  int32_t m_bInit = 0;
  int32_t m_nLight = 1;
  int32_t m_nLights = 0;  // lights of the wind farm, given
};

// "Turbines with Aviation Lights": the layout's turbines on the left, the light's on the right.
class CAvTurbSpecDlg : public plat::Dialog {
 public:
  enum : int { IDD = 655, idLayout = 6551, idAdd = 6552, idAddAll = 6553, idDeleteAll = 6554,
               idDelete = 6555, idChosen = 6556 };
  explicit CAvTurbSpecDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;
  void OnAdd();
  void OnAddAll();
  void OnDelete();
  void OnDeleteAll();
  void Enable();
  QListWidget* Layout() const { return m_pLayout; }
  QListWidget* Chosen() const { return m_pChosen; }
  std::vector<int32_t> m_LayoutIDs;  // given
  std::vector<int32_t> m_List;       // in and out

 private:
  void FillChosen();
  QListWidget *m_pLayout, *m_pChosen;
};

// "Aviation Light Location": the number of lights of one type and each one's position.
class CAvLocationDlg : public plat::Dialog {
 public:
  enum : int { IDD = 656, idCountLabel = 6560, idCount = 6561, idSpin = 6562, idCurrent = 6563,
               idPrev = 6564, idNext = 6565, idHeight = 6567, idAboveHub = 6568,
               idAboveGround = 6569, idX = 6570, idY = 6571 };
  explicit CAvLocationDlg(QWidget* parent = nullptr);
  // Count, type (0 nacelle, 1 tower) and positions; slots from the count on defaulted.
  void LoadPositions(int32_t number, int32_t type, const CAvLightSpecValues& v);
  // Count and positions back; true when anything changed.
  bool StorePositions(CAvLightSpecValues& v) const { return m_Positions.Store(v); }
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void OnCountChanged();
  void OnPrev();
  void OnNext();
  void Enable();
  CAvLightPositions m_Positions;
  int32_t m_nCurrent = 0;  // 1-based; 0 with no positions

 private:
  void ShowCurrent();
  bool m_bInitialised = false;
};

// "Aviation Light Specification", captioned "Aviation Light %d".
class CAvLightSpecDlg : public plat::Dialog {
 public:
  enum : int { IDD = 652, idNacelle = 6520, idTower = 6521, idLight = 6523, idAll = 6524,
               idSelected = 6525, idColour = 6526, idLocation = 6527, idLinear = 6528,
               idSquare = 6529, idRange = 6530, idMinLight = 6531, idFlashing = 6532,
               idPattern = 6533, idSelectTurbines = 6534, idSize = 6535, idModel = 6536,
               idSizeAt = 6537, idCore = 6538, idGradLabel = 6539, idGrad = 6540,
               idMinPixel = 6541, idEdgeText = 6542, idEdgeModel = 6543, idRandom = 6544,
               idBuiltIn = 6545, idSaved = 6546, idSave = 6547, idConstant = 6548 };
  explicit CAvLightSpecDlg(QWidget* parent = nullptr);
  void LoadLight(const CAviationLight& light);
  void StoreLight(CAviationLight& light) const { m_v.StoreLight(light); }
  // Drops identifiers the layout lacks; says so when the layout's are missing.
  void CheckTurbineID();
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void UpdateControls();
  void OnType();
  void OnFlashing();
  void OnAllTurbines();
  void OnSelectedTurbines();
  void OnSelectTurbines();
  void OnLocation();
  void OnModel();
  void OnAttenuation(bool linearEdited);
  void OnBuiltInDefaults();
  void OnSavedDefaults();
  void OnSaveDefaults();

  CAvLightSpecValues m_v;
  std::vector<int32_t> m_WTID;  // the layout's identifiers, given
  int32_t m_nLightNo = 0;       // for the caption
  // The two sub-dialogs' runs; false when cancelled. Tests answer them.
  std::function<bool(CAvLocationDlg&)> m_RunLocation;
  std::function<bool(CAvTurbSpecDlg&)> m_RunTurbines;

 private:
  // The controls' values into m_v, without the checks; false when a box does not read.
  bool ReadBack();
  CColourBtn* m_pColour;
  bool m_bFilling = false;
};

// "Aviation Lights": the wind farm's lights, edited on the dialog's own copy.
class CAvLightListDlg : public plat::Dialog {
 public:
  enum : int { IDD = 664, idList = 6640, idAdd = 6641, idEdit = 6642, idDelete = 6643 };
  explicit CAvLightListDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void FillList();
  void OnAdd();
  void OnEdit();
  void OnDelete();
  QTreeWidget* GetList() const { return m_pList; }

  int32_t m_nSelected = -1;
  std::vector<int32_t> m_WTID;  // the layout's identifiers, given
  CAviationLightList m_Lights;  // owned
  // The new-light and specification dialogs' runs; false when cancelled. Tests answer them.
  std::function<bool(CAvLightDlg&)> m_RunNew;
  std::function<bool(CAvLightSpecDlg&)> m_RunSpec;

 private:
  QTreeWidget* m_pList;
};
