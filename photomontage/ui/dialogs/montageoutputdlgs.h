#pragma once
// The dialogs the photomontage view shows before it writes an output file:
//   CQVHPGLOutputDlg       394 vector output, HP-GL (plain or in PCL 5, to a file or
//                          straight to the printer) or SVG
//   CQVExportQvMontageDlg  398 "Export Photomontage": file, printed size (it only scales
//                          text), viewing distances, content and the legend file's name
//   CQVExportWireDlg       634 "Export Map" on the map export dialog: file, size, aspect
//                          or scale, resolution and the resulting pixels
// They only exchange and check values; the view writes the files.
#include "mapview/ui/dialogs/qvexportmapdlg.h"
#include "photomontage/data/montageexport.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class CQVHPGLOutputDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 394, idPath = 3940, idBrowse = 3941, idPcl = 3942, idPlain = 3943, idHAdjust = 3944,
    idVAdjust = 3945, idWireLW = 3946, idTurbineLW = 3947, idFill = 3948, idPage = 3949,
    idDirect = 3950, idMarkerLW = 3951, idRatio = 3952, idPortrait = 3953, idLandscape = 3954
  };
  explicit CQVHPGLOutputDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Neither a path nor direct print: "An output file or direct print must be specified".
  void OnOK() override;
  void OnDirect();
  void OnFormat(int32_t format);
  // A ".plt" or ".svg" file to write, chosen in the module folder.
  void OnBrowse();
  void UpdateStates();

  int32_t m_nKind = 2;  // 2 HP-GL, 3 SVG; set by the caller
  int32_t m_bDirectPrint = 0;
  std::string m_strPath;
  int32_t m_nFormat = 0;       // 0 PCL 5 wrapped, 1 plain HP-GL/2
  int32_t m_nOrientation = 1;  // 0 portrait, 1 landscape
  int32_t m_nPage = 0;
  int32_t m_nWireLW = 2, m_nTurbineLW = 2, m_nMarkerLW = 4;
  int32_t m_bSolidFill = 0;
  double m_dRatio = 0.8;
  double m_dHAdjust = 0.0, m_dVAdjust = 0.0;
};

class CQVExportQvMontageDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 398, idFile = 3980, idBrowse = 3981, idWidth = 3982, idHeight = 3983, idUnit = 3984,
    idPixelWidth = 3985, idPixelHeight = 3986, idRendered = 3987, idOutline = 3989,
    idRenderedWire = 3990, idExportLabel = 3991, idFlat = 3992, idCurved = 3993, idLegendName = 3994
  };
  explicit CQVExportQvMontageDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Without a file name "Please specify an output file name."; sizes go back in cm.
  void OnOK() override;
  void OnChangeWidth();
  void OnChangeHeight();
  void OnUnit();
  void OnBrowse();
  void UpdateDistances();
  // The legend's name beside the file name and its text.
  void UpdateLegendName();

  std::string m_strFileName;
  double m_dWidth = 40.0, m_dHeight = 40.0;  // the caller gives and takes centimetres
  int32_t m_nUnit = 0;                       // 0 cm, 1 inches
  int32_t m_nContent = 0;
  int32_t m_bExportLabel = 0;
  double m_dIncludedAngle = 90.0;
  int32_t m_nPixelWidth = 0, m_nPixelHeight = 0;  // the picture's, set by the caller
  std::string m_strStartFolder;
  std::string m_strLegendName;  // "Leg" before the name's last full stop
  int32_t m_nFilterIndex = 0;   // of the last file choice

 private:
  double m_dAspect = 1.0;
  bool m_bSync = false;
};

class CQVExportWireDlg : public qvdlg::CQVExportMapDlg {
 public:
  enum : int { IDD = 634 };
  explicit CQVExportWireDlg(QWidget* parent = nullptr);
  // The window's (or background map's) size in pixels sets the aspect; no map groups.
  void SetWindowPixels(int32_t width, int32_t height);
  bool OnInitDialog() override;
};
