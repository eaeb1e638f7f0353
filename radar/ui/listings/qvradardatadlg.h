#pragma once
// "Radar Data": the open run at a glance (header, region, resolutions, circle limits,
// earth model, radars, bands or groups) with its point statistics, and the run report
// printed or exported as a ".RUD" listing, space- or tab-delimited.
#include "radar/radarstatistics.h"
#include "radar/ui/listings/rundatadlg.h"

#include <string>

class CRadarData;
class QTreeWidget;
namespace plat { class Document; }

class CQVRadarDataDlg : public CRunDataDlg {
 public:
  enum : int {
    idBandBox = 3711, idCircleText = 3712, idHeightRes = 3721, idResolution = 3722,
    idBandList = 3723, idRadarCount = 3724, idCircleValue = 3725, idRadarList = 3726,
    idRadarBox = 3727, idStatList = 3729,
    idWest = 3734, idNorth = 3735, idSouth = 3736, idEast = 3737,
  };

  // Neither the document nor the run is owned; runName is the run file's name.
  CQVRadarDataDlg(plat::Document* document, const CRadarData* run, const std::string& runName,
                  CRadarPointCounts points = {}, QWidget* parent = nullptr);
  ~CQVRadarDataDlg() override;

  bool OnInitDialog() override;
  void OnExport();
  void OnPrint();

 private:
  void OnExportCommand() override { OnExport(); }
  void OnPrintCommand() override { OnPrint(); }
  plat::Document* m_pDocument;
  const CRadarData* m_pRun;
  std::string m_strRunName;
  CRadarPointCounts m_Points;
};
