#pragma once
// The power or energy listing of a single-rose wind farm run: for each turbine, or the
// whole wind farm, the mean power (kW, MW) or the energy (MWh, GWh) by wind speed bin and
// wind rose sector, read back from the run's dump in one pass in file order.
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <string>
#include <vector>

class CLayout;
class CQVRoseData;
class CQVYieldCalc;
class CQVYieldData;

class CQVPowerList {
 public:
  struct Options {
    int32_t includeRunData = 0, exportToFile = 0, total = 1, tabDelimited = 0;
    int32_t quantity = 0;  // 0 power, 1 energy
    int32_t oneTurbine = 0, turbineNumber = 1;
  };

  // Resets and takes the calculation's run; false after "Could not locate TURBINES in
  // the layout file" when the layout has none.
  bool InitFiles(const CQVYieldCalc* calc, const CQVYieldData* run, const CQVRoseData* rose,
                 const CLayout* turbines);
  void Reset();
  // The options as the dialog leaves them: one turbine never with the total.
  void TakeOptions(const Options& o);
  // Fills the tables of the listed turbines and the wind farm from the dump; false after
  // the message (the tables then reset).
  bool GetData();
  bool HasData() const { return !m_farm.empty(); }

  std::vector<CListingItem> Body() const;
  int32_t ListingLines() const;
  int32_t ListingWidth() const { return 6 * m_nDirections + 6; }
  // The table value (speed bin s and direction bin d from 1) of turbine t, or of the wind
  // farm for t 0.
  float Value(int32_t t, int32_t s, int32_t d) const;
  float DirectionCentre(int32_t d) const { return d >= 1 && d <= m_nDirections ? m_centre[size_t(d)] : 0.0f; }
  // The direction bin from 1 of a direction.
  int32_t DirectionBin(double direction) const;

  Options m_options;
  const CQVYieldCalc* m_pCalc = nullptr;
  const CQVYieldData* m_pRun = nullptr;
  const CQVRoseData* m_pRose = nullptr;
  const CLayout* m_pTurbines = nullptr;

 private:
  bool Listed(int32_t t) const;
  int32_t m_nTurbines = 0, m_nSpeeds = 0, m_nDirections = 0;
  std::vector<float> m_lower, m_upper, m_centre;
  std::vector<std::vector<float>> m_tables;  // by turbine from 1, (S + 1) x (D + 1)
  std::vector<float> m_farm;
};
