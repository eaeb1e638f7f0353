#pragma once
// The run-data listing of an optimisation run as a printable listing and a ".RUO" listing
// file, space- or tab-delimited. Never shown as a window.
#include "foundation/ui/listview.h"

#include <cstdint>
#include <vector>

class CQVOptimData;

class CQvPlacePrint : public CListView {
 public:
  // Neither the run nor the house idents are owned.
  CQvPlacePrint(plat::Document* document, QWidget* parent, const CQVOptimData* run,
                const std::vector<int32_t>* houseIds);

  void PrintBody(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;

 private:
  const CQVOptimData* m_pRun;
  const std::vector<int32_t>* m_pHouseIds;
};
