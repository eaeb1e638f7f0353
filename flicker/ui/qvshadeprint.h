#pragma once
// The run-data listing of a flicker run as a printable listing and a ".RUK" listing file,
// space- or tab-delimited. Never shown as a window; the lines are the run's listing.
#include "foundation/ui/listview.h"

#include <string>

class CFlikData;

class CQvShadePrint : public CListView {
 public:
  // The run is not owned.
  CQvShadePrint(plat::Document* document, QWidget* parent, const CFlikData* run,
                std::string runFileName);

  void PrintBody(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;

 private:
  const CFlikData* m_pRun;
  std::string m_strRunFileName;
};
