#pragma once
// The photomontage program's small dialogs: photo tiling, turbine settings and scale, the
// viewpoint file's profile, the viewpoint's title and label and the main wind farm's
// label. Each exchanges its values; the caller fills them before and takes them after OK.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <functional>
#include <string>

class CTilePhotoDlg : public plat::Dialog {
 public:
  enum : int { IDD = 491, idTiling = 4901, idNoTiling = 4902, idThreshold = 4903, idTileSize = 4904 };
  explicit CTilePhotoDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nTiling = 1;  // 0 none, 1 tiling
  int32_t m_nThresholdMB = 200;
  int32_t m_nTileSize = 1600;
};

class CTurbineScaleDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 340, idBottomRadius = 3400, idTopRadius = 3401, idChord = 3402, idBladeAngle = 3403, idYaw = 3404,
    idYawLabel = 3405, idRandomRendered = 3406, idBlades = 3407, idTipCircle = 3408, idRandomSchematic = 3409,
    idHorizonLine = 3410, idReset = 3411, idRandomLocation = 3412, idSpecGeometry = 3413,
  };
  explicit CTurbineScaleDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The four schematic fields are enabled only without the specified geometry.
  void UpdateGeometryStates();
  void OnReset();
  float m_fBladeAngle = 0, m_fYaw = 0;
  int32_t m_bRandomRendered = 0, m_bRandomSchematic = 0, m_bRandomLocation = 0, m_bSpecGeometry = 0;
  int32_t m_nBlades = 3;
  float m_fBottomRadius = 4.5f, m_fTopRadius = 2.5f, m_fChord = 7.5f;
  int32_t m_bTipCircle = 0, m_bHorizonLine = 0;
  int32_t m_bWindDirectionMode = 0;
};

class CViewpointProfileDlg : public plat::Dialog {
 public:
  enum : int { IDD = 665, idDescription = 6650, idBrowse = 6651, idUse = 6652 };
  explicit CViewpointProfileDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnBrowse();
  std::string m_strDescription;
  int32_t m_bUse = 0;
  // The profile list in Select mode: the chosen description, false when cancelled.
  std::function<bool(std::string&)> m_RunSelect;
};

class CViewPointTitlesDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 350, idIdent = 3501, idEasting = 3502, idNorthing = 3503, idDirection = 3504, idIncAngle = 3505,
    idTitle = 3506, idLabel = 3507,
  };
  explicit CViewPointTitlesDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nIdent = 1, m_nEasting = 0, m_nNorthing = 0;
  float m_fDirection = 0, m_fIncAngle = 0;
  std::string m_strTitle, m_strLabel;
  int32_t m_bOwnSet = 0;
};

class CQuorvaneLabelDlg : public plat::Dialog {
 public:
  enum : int { IDD = 666, idLabel = 6660 };
  explicit CQuorvaneLabelDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  std::string m_strLabel;
};
