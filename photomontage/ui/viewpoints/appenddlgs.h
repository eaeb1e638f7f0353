#pragma once
// File > Append Viewpoints File and File > Append Locators: a choice of source, then the
// dialog of that source (another viewpoint or run file, or a survey text file in fixed
// columns or free fields). OK returns only after the data were appended.
#include "photomontage/import/pointimport.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CMapRegion;
class CQVProject;
class CQvMontageData;
class CQvWireData;
class QLabel;
class QWidget;

// "Append Viewpoints": 0 a viewpoint file, 1 an outside text file.
class CQVViewpointAppendDlg : public plat::Dialog {
 public:
  enum : int { IDD = 480, idQuorvane = 4801, idExternal = 4802 };
  explicit CQVViewpointAppendDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nSource = 0;
};

// "Append Locators": 0 a run file, 1 an outside text file.
class CQVLocatorAppendDlg : public plat::Dialog {
 public:
  enum : int { IDD = 667, idRunFile = 6672, idExternal = 6673 };
  explicit CQVLocatorAppendDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nSource = 0;
};

// Viewpoints of another viewpoint file (*.VPT).
class CQVViewpointAppQVDlg : public plat::Dialog {
 public:
  enum : int { IDD = 481, idBrowse = 4811, idFile = 4810, idDeleteAll = 4869 };
  CQVViewpointAppQVDlg(CQVProject* project, CQvWireData* wire, const CMapRegion* region,
                       QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void OnBrowse();
  int32_t m_bDeleteAll = 0;
  std::string m_strFileName;

 private:
  CQVProject* m_pProject;
  CQvWireData* m_pWire;
  const CMapRegion* m_pRegion;
};

// Locators of another run file (*.QVV).
class CQVLocatorAppPHDlg : public plat::Dialog {
 public:
  enum : int { IDD = 668, idBrowse = 6676, idFile = 6675, idDeleteAll = 6677 };
  CQVLocatorAppPHDlg(CQVProject* project, CQvMontageData* run, const CMapRegion* region,
                     QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void OnBrowse();
  int32_t m_bDeleteAll = 0;
  std::string m_strFileName;

 private:
  CQVProject* m_pProject;
  CQvMontageData* m_pRun;
  const CMapRegion* m_pRegion;
};

// A survey text file of viewpoints.
class CQVViewpointAppExDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 483, idFile = 4830, idBrowse = 4831, idReadTitle = 4832, idFree = 4833, idFixed = 4834,
    idHeader = 4835, idPoints = 4836, idEastStart = 4837, idEastEnd = 4838, idNorthStart = 4839,
    idNorthEnd = 4840, idTitleStart = 4841, idTitleEnd = 4842, idTargetEastStart = 4843,
    idTargetEastEnd = 4844, idTargetNorthStart = 4845, idTargetNorthEnd = 4846, idDirStart = 4847,
    idDirEnd = 4848, idIncStart = 4849, idIncEnd = 4850, idPitchStart = 4851, idPitchEnd = 4852,
    idDeleteAll = 4869, idDefTargetEast = 4870, idDefTargetNorth = 4871, idDefDir = 4872,
    idDefInc = 4873, idDefPitch = 4874, idHeightStart = 4876, idHeightEnd = 4878, idDefHeight = 4879,
    idUseTargetEast = 3998, idUseTargetNorth = 3999, idUseDir = 4000, idUseInc = 4001,
    idUsePitch = 4002, idUseHeight = 4003,
  };
  CQVViewpointAppExDlg(CQVProject* project, CQvWireData* wire, const CMapRegion* region,
                       QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void OnBrowse();
  // Labels, shown end fields and enabled defaults for the format and flags.
  void UpdateFieldLabels();
  CViewpointImportSettings m_Settings;

 private:
  CQVProject* m_pProject;
  CQvWireData* m_pWire;
  std::vector<std::pair<QLabel*, std::string>> m_StartLabels;  // label, value name
  std::vector<QWidget*> m_EndWidgets;
};

// A survey text file of locators.
class CQVLocatorAppExDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 669, idDeleteAll = 6677, idFile = 6680, idBrowse = 6681, idFree = 6682, idFixed = 6683,
    idHeader = 6684, idPoints = 6685, idEastStart = 6686, idEastEnd = 6687, idNorthStart = 6688,
    idNorthEnd = 6689, idLabelHeightStart = 6690, idLabelHeightEnd = 6691, idMarkerStart = 6692,
    idMarkerEnd = 6693, idLabelStart = 6694, idLabelEnd = 6695, idDefLabelHeight = 6706,
    idDefMarker = 6707, idUseLabelHeight = 6708, idUseMarker = 6709, idReadLabel = 6710,
  };
  CQVLocatorAppExDlg(CQVProject* project, CQvMontageData* run, QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void OnBrowse();
  void UpdateFieldLabels();
  CLocatorImportSettings m_Settings;

 private:
  CQVProject* m_pProject;
  CQvMontageData* m_pRun;
  std::vector<std::pair<QLabel*, std::string>> m_StartLabels;
  std::vector<QWidget*> m_EndWidgets;
};
