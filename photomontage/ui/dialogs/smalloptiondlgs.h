#pragma once
// Small dialogs of one to three values each. The caller sets the members, shows the
// dialog and applies the members after OK:
//   CQVAdaptiveGridDlg 399 "Adaptive Grid" (with "Save settings as the default")
//   CQVRidgeLineDlg    670 "Ridge Line Definition" (with "Save settings as the default")
//   CWTSchematicDlg    680 "Turbine Schematic Type"
//   CWndSplitDlg       682 "Window Split"; ApplyWindowSplit tells and stores a change
//   CQVWireFrameDlg    396 "Wire Frame Display on Startup"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class CQVAdaptiveGridDlg : public plat::Dialog {
 public:
  enum : int { IDD = 399, idUse = 3995, idStep = 3996, idSave = 3997 };
  explicit CQVAdaptiveGridDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void Enable();
  // Writes "ADAPTGRID" "AdaptiveGrid" and "GridStep" once the values pass (switching the
  // grid off asks first). The dialog stays open.
  void OnSaveDefault();
  int32_t m_bAdaptiveGrid = 1;
  int32_t m_nGridStep = 5000;  // metres
};

class CQVRidgeLineDlg : public plat::Dialog {
 public:
  enum : int { IDD = 670, idAngle = 6717, idVisible = 6718, idSave = 6719 };
  explicit CQVRidgeLineDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  // Writes "RIDGELINE" "RidgeAng" and "RidgeVis" once the values pass; the dialog stays open.
  void OnSaveDefault();
  int32_t m_nRidgeAng = 2;  // degrees between panels (its box is hidden)
  int32_t m_nRidgeVis = 2;  // degrees between the view direction and the panel
};

class CWTSchematicDlg : public plat::Dialog {
 public:
  enum : int { IDD = 680, idOld = 6800, idScaled = 6801, idGeometry = 6802, idSimple = 6803 };
  explicit CWTSchematicDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void Enable();
  int32_t m_nSchematicType = 2;  // 0 old, 1 scaled, 2 the turbine's geometry
  int32_t m_bSimpleNacelle = 0;
  // The simplified nacelle the view takes: only with type 2.
  bool SimpleNacelle() const { return m_bSimpleNacelle != 0 && m_nSchematicType == 2; }
};

class CWndSplitDlg : public plat::Dialog {
 public:
  enum : int { IDD = 682, idAbove = 6820, idSide = 6821 };
  explicit CWndSplitDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nSplit = 0;  // 0 one above the other, 1 side by side
};

// After the split dialog's OK: a choice other than the present one is told (it takes
// effect at the next start) and written to "SPLITWND" "SplitVert". True when it changed.
bool ApplyWindowSplit(int32_t present, int32_t chosen);

class CQVWireFrameDlg : public plat::Dialog {
 public:
  enum : int { IDD = 396, idNone = 3957, idFull = 3958, idHorizon = 3959 };
  explicit CQVWireFrameDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  // 0 when the wireframe is off, 2 when it is on and horizon only, 1 otherwise.
  static int32_t ModeOf(int32_t wireFrame, int32_t horizon) { return !wireFrame ? 0 : horizon ? 2 : 1; }
  // The view's switches for a mode: on with horizon only off, then 0 off and 2 horizon only.
  static void Apply(int32_t mode, int32_t& wireFrame, int32_t& horizon) {
    wireFrame = mode == 0 ? 0 : 1;
    horizon = mode == 2 ? 1 : 0;
  }
  int32_t m_nWireFrame = 1;
};
