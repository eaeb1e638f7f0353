#pragma once
// "Radar Data": the open run at a glance (header, region, resolutions, circle limits,
// earth model, radars, bands or groups) with its point statistics, and the run report
// printed or exported as a ".RUD" listing, space- or tab-delimited.
#include "platform/ui/dialog.h"
#include "radar/radarstatistics.h"

#include <string>

class CRadarData;
class QTreeWidget;
namespace plat { class Document; }

class CQVRadarDataDlg : public plat::Dialog {
 public:
  enum : int {
    idProject = 3701, idRunName = 3702, idTitle = 3703, idAuthor = 3704, idComment = 3705,
    idCreated = 3706, idSaved = 3707, idVersion = 3708, idExport = 3709, idPrint = 3710,
    idBandBox = 3711, idCircleText = 3712, idHeightRes = 3721, idResolution = 3722,
    idBandList = 3723, idRadarCount = 3724, idCircleValue = 3725, idRadarList = 3726,
    idRadarBox = 3727, idStatList = 3729, idEarth1 = 3730, idEarth2, idEarth3, idEarth4,
    idWest = 3734, idNorth = 3735, idSouth = 3736, idEast = 3737,
  };

  // Neither the document nor the run is owned; runName is the run file's name.
  CQVRadarDataDlg(plat::Document* document, const CRadarData* run, const std::string& runName,
                  CRadarPointCounts points = {}, QWidget* parent = nullptr);
  ~CQVRadarDataDlg() override;

  bool OnInitDialog() override;
  void OnExport();
  void OnPrint();
  QTreeWidget* GetList(int id) const;

 private:
  plat::Document* m_pDocument;
  const CRadarData* m_pRun;
  std::string m_strRunName;
  CRadarPointCounts m_Points;
};
