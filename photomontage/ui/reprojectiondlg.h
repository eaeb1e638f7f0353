#pragma once
// Options > Photograph Reprojection: converts a 24-bit photograph between the planar and
// the cylindrical projection for a horizontal included angle and writes a new image file.
#include "photomontage/photo/photoreprojection.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class CQVProject;

class CReprojectionDlg : public plat::Dialog {
public:
  enum : int {
    IDD = 650,
    idInputFile = 6500,
    idBrowseInput = 6501,
    idCylindrical = 6502,
    idPlanar = 6503,
    idAngle = 6504,
    idInputSize = 6505,
    idOutputFile = 6506,
    idBrowseOutput = 6507,
    idOutputProjection = 6508,
    idAngleShown = 6509,
    idOutputSize = 6510,
    idNearest = 6511,
    idSimple = 6512,
    idComplex = 6513,
    idReproject = 6514,
    idFullImage = 6515,
  };

  explicit CReprojectionDlg(QWidget* parent = nullptr);
  // With the document's project its folder is the dialog's project folder; without one the
  // program's "Project" folder is.
  CReprojectionDlg(CQVProject* project, QWidget* parent);
  ~CReprojectionDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Works out the output size and shows it with the sizes and the angle.
  void UpdateSizes();
  void OnChoiceClicked();
  void OnAngleChanged();
  void OnBrowseInput();
  void OnBrowseOutput();
  void OnReproject();
  // The conversion run; false with its message shown.
  bool ReprojectPhoto();

  int32_t m_nProjection = 0;  // 0 cylindrical, 1 planar input
  double m_dAngle = 90.0;
  std::string m_strInputFile;
  std::string m_strOutputFile;
  int32_t m_bFullImage = 0;
  int32_t m_nWidth = 1200, m_nHeight = 800;
  int32_t m_nOutWidth = 0, m_nOutHeight = 0;
  int32_t m_nResampling = 2;
  int32_t m_nFileType = 1;
  CQVProject* m_pProject = nullptr;

 private:
  // The folder inputs are found from and made current after browsing.
  std::string ProjectFolder() const;
  void MakeProjectFolderCurrent() const;
};
