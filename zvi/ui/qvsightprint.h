#pragma once
// The ZVI run report as a printable listing and a ".RUZ" listing file, space- or
// tab-delimited. Never shown as a window; the lines come from the run's report.
#include "zvi/zvireport.h"

#include "foundation/ui/listview.h"

#include <string>

class CZVIData;

class CQvSightPrint : public CListView {
 public:
  // The run is not owned; runName is the run file's name as the heading shows it.
  CQvSightPrint(plat::Document* document, QWidget* parent, const CZVIData* run,
                const std::string& runName, CZVIVisibility points = {});

  void PrintBody(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;

 private:
  const CZVIData* m_pRun;
  std::string m_strRunName;
  CZVIVisibility m_Points;
};
