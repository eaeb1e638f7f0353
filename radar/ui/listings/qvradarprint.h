#pragma once
// The radar run report as a printable listing and a ".RUD" listing file, space- or
// tab-delimited. Never shown as a window; the lines come from the run's report rows.
#include "foundation/ui/listview.h"
#include "radar/radarstatistics.h"

#include <string>

class CRadarData;

class CQVRadarPrint : public CListView {
 public:
  // The run is not owned; runName is the run file's name as the header shows it.
  CQVRadarPrint(plat::Document* document, QWidget* parent, const CRadarData* run,
                const std::string& runName, CRadarPointCounts points = {});

  void PrintBody(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;

 private:
  const CRadarData* m_pRun;
  std::string m_strRunName;
  CRadarPointCounts m_Points;
};
