#pragma once
// The photomontage run-data listing, printed or written as a ".RUV" file, space- or
// tab-delimited. Never shown as a window; its lines come from the run's listing.
#include "foundation/ui/listview.h"

#include <string>

class CQvMontageData;

class CQvMontagePrint : public CListView {
 public:
  // The run is not owned; runName is the run file's name as the heading shows it.
  CQvMontagePrint(plat::Document* document, QWidget* parent, const CQvMontageData* run,
                  const std::string& runName);

  void PrintBody(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;

 private:
  const CQvMontageData* m_pRun;
  std::string m_strRunName;
};
