#pragma once
// The multi-anemometer listing of a wind farm run over several wind roses: how the turbine
// yields were combined, from the averaging object of the run's last total calculation or
// re-creation: each anemometer's weight per turbine, each anemometer's turbine yields with
// their weighted average, or the weighted yields with their total.
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <vector>

class CQVYieldAve;
class CQVYieldCalc;
class CQVYieldData;

class CQVMultiList {
 public:
  struct Options {
    int32_t includeRunData = 0, exportToFile = 0, tabDelimited = 0;
    int32_t kind = 1;  // 0 weightings, 1 turbine yields and average, 2 weighted yields and total
  };

  void InitFiles(const CQVYieldCalc* calc, const CQVYieldData* run, const CQVYieldAve* average);
  void Reset();
  // False while the averaging object holds no anemometers or turbines.
  bool GetData() const;
  std::vector<CListingItem> Body() const;
  // T + 2 lines of weightings, T + 4 of yields (run data apart).
  int32_t ListingLines() const;
  int32_t ListingWidth() const;

  Options m_options;
  const CQVYieldCalc* m_pCalc = nullptr;
  const CQVYieldData* m_pRun = nullptr;
  const CQVYieldAve* m_pAverage = nullptr;
};
