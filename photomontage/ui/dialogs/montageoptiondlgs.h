#pragma once
// The photomontage view's small option dialogs. Each is filled by the view, shown, and
// read back after OK; they only exchange and check values.
//   CLegendVisibleDlg    674 "Display of Legend"
//   CQVLineWidthsDlg     489 "Line Widths" (tenths of a millimetre, 0 one pixel)
//   CQVPanAnimationDlg   393 "Animation Panning"
//   CQVBordersDlg        488 "Borders" (masks: bit 0 screen, 1 export, 2 print)
//   CQVEarthCurvDlg      323 "Earth's Radius", with the project's defaults
//   CQVExportBlock       671 "Export Animation Frame and Block Images"
#include "photomontage/data/montageoptions.h"
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <cstdint>
#include <string>

class CQVProject;

class CLegendVisibleDlg : public plat::Dialog {
 public:
  enum : int { IDD = 674, idShowLegend = 6741, idShowAll = 6742 };
  explicit CLegendVisibleDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_bShowLegend = 0;
  int32_t m_bShowAllLegends = 0;
};

class CQVLineWidthsDlg : public plat::Dialog {
 public:
  enum : int { IDD = 489, idFirst = 4890, idDefaults = 4899 };
  explicit CQVLineWidthsDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  // All nine back to their defaults, shown.
  void OnDefaults();
  // Wire frame, turbines, markers; each screen, export, print.
  CMontageLineWidths m_nWidths = kDefaultLineWidths;
};

class CQVPanAnimationDlg : public plat::Dialog {
 public:
  enum : int { IDD = 393, idPan = 3930, idPanTime = 3931 };
  explicit CQVPanAnimationDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_bPan = 0;
  int32_t m_nPanTime = 10;  // seconds from one side to the other
};

class CQVBordersDlg : public plat::Dialog {
 public:
  enum : int { IDD = 488, idWireScreen = 4881, idPhotoScreen = 4884 };
  explicit CQVBordersDlg(QWidget* parent = nullptr);
  // Unpacks the masks into the boxes, then shows them.
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  std::array<int32_t, 3> m_bWire{}, m_bPhoto{};
  int32_t m_nWireMask = 0;
  int32_t m_nPhotoMask = 0;
};

class CQVEarthCurvDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 323, idCurvature = 3220, idRadius = 3221, idCoeff = 3222, idRefraction = 3223,
    idReset = 3224
  };
  // project: for "Reset to project defaults" (none: the button does nothing).
  explicit CQVEarthCurvDlg(const CQVProject* project = nullptr, QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnReset();
  // The radius and refraction box with curvature, the coefficient with both.
  void EnableFields();
  int32_t m_bUseCurvature = 1;
  int32_t m_bUseRefraction = 0;
  int32_t m_nRadiusKM = 6370;
  double m_dRefractCoeff = 0.075;

 private:
  const CQVProject* m_pProject;
};

class CQVExportBlock : public plat::Dialog {
 public:
  enum : int { IDD = 671, idFile = 6710, idBrowse = 6711, idPng = 6712, idBmp = 6713, idJpeg = 6714 };
  explicit CQVExportBlock(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  // Without a file name: "Please specify a file name", and the dialog stays open.
  void OnOK() override;
  // An animation file (*.mva) from the current folder, which is kept.
  void OnBrowse();
  int32_t m_nImageType = 0;  // 0 PNG, 1 BMP, 2 JPEG
  std::string m_strFileName;
};
