#pragma once
// "ZVI Data": the open run at a glance (header, calculation, earth model, region,
// layouts, groups) with its visibility statistics, and the run report printed or exported
// as a ".RUZ" listing, space- or tab-delimited.
#include "zvi/zvireport.h"

#include "radar/ui/listings/rundatadlg.h"

#include <string>

class CZVIData;
class QTreeWidget;
namespace plat {
class Document;
}

class CQvSightDataDlg : public CRunDataDlg {
 public:
  enum : int {
    idGroupBox = 3711,
    idShape = 3712,
    idVisiblePoint = 3714,
    idViewHeight = 3715,
    idTowerPoint = 3717,
    idCentreEast = 3719,
    idCentreNorth = 3720,
    idRadius = 3721,
    idResolution = 3722,
    idGroupList = 3723,
    idMode = 3724,
    idCounting = 3725,
    idLayoutList = 3726,
    idLayoutBox = 3727,
    idVisibilityList = 3729,
    idWest = 3166,
    idNorth = 3167,
    idSouth = 3168,
    idEast = 3169,
  };

  // Reads the run's layouts first, for the turbine numbers. Neither the document nor the
  // run is owned; runName is the run file's name.
  CQvSightDataDlg(plat::Document* document, CZVIData* run, const std::string& runName,
                  CZVIVisibility points = {}, QWidget* parent = nullptr);
  ~CQvSightDataDlg() override;

  bool OnInitDialog() override;
  // Asks for tabs, then the ".RUZ" file in the module folder; the project folder after.
  void OnExport();
  // Prints the report; pdfPath set: into that PDF. The pages printed, -1 on failure.
  int OnPrint(const std::string& pdfPath = {});
  // The expected length of the printed report in lines, for its page count.
  int32_t ExpectedLines() const;

 private:
  void OnExportCommand() override { OnExport(); }
  void OnPrintCommand() override { OnPrint(); }
  plat::Document* m_pDocument;
  CZVIData* m_pRun;
  std::string m_strRunName;
  CZVIVisibility m_Points;
  int32_t m_nGroupsListed = 0;
};
