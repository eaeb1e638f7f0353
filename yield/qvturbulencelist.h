#pragma once
// The turbulence listing of a single-rose wind farm run: per turbine the hours of the year
// binned by wind speed and turbulence intensity at the rotor, or the mean rotor speed or
// mean turbulence of those bins, read back from the run's dump in one pass in file order,
// optionally re-binned onto the run's speed bins (and the turbulence bins).
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <vector>

class CLayout;
class CQVYieldCalc;
class CQVYieldData;

class CQVTurbulenceList {
 public:
  struct Options {
    int32_t includeRunData = 0, exportToFile = 0, tabDelimited = 0;
    int32_t rebin = 1;  // 0 none, 1 wind speeds, 2 wind speeds and turbulence
    int32_t kind = 0;   // 0 hours, 1 wind speeds, 2 turbulence
    int32_t oneTurbine = 1, turbineNumber = 1;
    float maximum = 30.0f, minimum = 8.0f, width = 2.0f;
  };

  // Resets and takes the calculation's run; false after "Could not locate TURBINES in
  // the layout file" when the layout has none.
  bool InitFiles(const CQVYieldCalc* calc, const CQVYieldData* run, const CLayout* turbines);
  void Reset();
  // Fills the listed turbines' tables from the dump; false after the message.
  bool GetData();
  bool HasData() const { return !m_tables.empty(); }
  std::vector<CListingItem> Body() const;
  int32_t ListingLines() const;
  int32_t ListingWidth() const { return 6 * m_nBins + 6; }
  int32_t TurbulenceBins() const { return m_nBins; }
  float Centre(int32_t e) const { return e >= 1 && e <= m_nBins ? m_centre[size_t(e)] : 0.0f; }
  // Speed bin s and turbulence bin e from 1 of turbine t.
  float Value(int32_t t, int32_t s, int32_t e) const;

  Options m_options;
  const CQVYieldCalc* m_pCalc = nullptr;
  const CQVYieldData* m_pRun = nullptr;
  const CLayout* m_pTurbines = nullptr;

 private:
  bool Listed(int32_t t) const { return !m_options.oneTurbine || t == m_options.turbineNumber; }
  int32_t m_nTurbines = 0, m_nSpeeds = 0, m_nBins = 0;
  std::vector<float> m_lower, m_upper, m_centre;
  std::vector<std::vector<float>> m_tables;  // by turbine from 1, (S + 1) x (N + 1)
};
