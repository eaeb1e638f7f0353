#pragma once
// The run-data listing of a wind-flow run as a printable listing and a ".RUF" listing
// file, space- or tab-delimited. Never shown as a window; the lines are the run's listing.
#include "foundation/ui/listview.h"

class CQVFlowData;

class CQVFlowPrint : public CListView {
 public:
  // The run is not owned.
  CQVFlowPrint(plat::Document* document, QWidget* parent, const CQVFlowData* run);

  void PrintBody(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;

 private:
  const CQVFlowData* m_pRun;
};
