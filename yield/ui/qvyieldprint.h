#pragma once
// The run-data listing of a yield run as a printable listing. Never shown as a window; the
// lines are the run's listing.
#include "foundation/ui/listview.h"

class CQVYieldData;

class CQVYieldPrint : public CListView {
 public:
  // The run is not owned.
  CQVYieldPrint(plat::Document* document, QWidget* parent, const CQVYieldData* run);

  void PrintBody(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;

 private:
  const CQVYieldData* m_pRun;
};
