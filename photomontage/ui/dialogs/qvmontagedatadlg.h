#pragma once
// "Photomontage Data": the open run at a glance (file information, photograph, blades,
// lighting, Earth's curvature, fog, the first viewpoint and the wind farm layouts), and
// the run-data listing printed or exported as a ".RUV" file, space- or tab-delimited.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class CQvMontageData;
class QGridLayout;
class QTreeWidget;
namespace plat {
class Document;
}

class CQvMontageDataDlg : public plat::Dialog {
 public:
  enum : int {
    idProject = 3341, idRunName = 3342, idTitle = 3343, idAuthor = 3344, idComment = 3345,
    idCreated = 3346, idSaved = 3347, idRevision = 3348, idExport = 3355, idPrint = 3356,
    idPhotoFile = 3703, idTurbineFile = 3704,
    idViewTitle = 3705, idViewEast, idViewNorth, idEyeHeight, idTargetEast, idTargetNorth,
    idUseTarget, idIncAngle, idDirection, idPitch, idHubHeight, idDiameter, idUseGeom,
    idSunEast = 3718, idSunNorth, idSunAlt, idAmbient, idDiffuse, idAmbientVar, idSpecular,
    idBright, idRedShift, idBlueShift, idGreenShift, idPhotoAngle, idWindDir, idBlades,
    idBlur, idEarth1, idEarth2, idEarth3, idEarth4, idLayoutBox, idLayoutList,
    idFog1 = 3740, idFogLast = 3754,
  };
  // Neither the document nor the run is owned; runName is the run file's name.
  CQvMontageDataDlg(plat::Document* document, const CQvMontageData* run,
                    const std::string& runName, QWidget* parent = nullptr);
  ~CQvMontageDataDlg() override;

  bool OnInitDialog() override;
  QTreeWidget* GetLayoutList() const;
  // Asks for tabs, then the ".RUV" file in the module folder; the project folder after.
  void OnExport();
  // Prints the listing; pdfPath set: into that PDF. The pages printed, -1 on failure.
  int OnPrint(const std::string& pdfPath = {});

 private:
  void AddField(QGridLayout* grid, int& row, int id, const char* label);
  plat::Document* m_pDocument;
  const CQvMontageData* m_pRun;
  std::string m_strRunName;
};
