#pragma once
// The wind distribution listing of a single-rose wind farm run: for each turbine the
// hours per speed bin and wind rose sector binned by the wind speeds at its rotor and
// re-binned onto the run's bins, its overall mean speed and Weibull values; read back from
// the run's dump in one pass in file order. Each distribution is also a frequency-table
// wind rose without a project, saved on request as <run><id>.QVR in the Results folder.
#include "datadocs/settings/qvrosedata.h"
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLayout;
class CQVYieldCalc;
class CQVYieldData;
class CWTurbList;

class CQVWindList {
 public:
  struct Options {
    int32_t includeRunData = 0, exportToFile = 0, rebin = 1, createFiles = 0, summary = 1, tabDelimited = 0;
    int32_t quantity = 0, oneTurbine = 0, turbineNumber = 1;
  };

  // Frees earlier results and takes the run; false after "Could not locate TURBINES in
  // the layout file" when the layout has none.
  bool InitFiles(const CQVYieldCalc* calc, const CQVYieldData* run, const CQVRoseData* rose,
                 const CLayout* turbines, const CWTurbList* types);
  void Reset();
  // The listed turbines' distributions and roses (saved when asked, once); false after
  // the message.
  bool GetData();
  bool HasData() const { return !m_roses.empty(); }
  std::vector<CListingItem> Body() const;
  int32_t ListingLines() const;
  int32_t ListingWidth() const { return 6 * m_nSectors + 6; }
  // Turbine t's rose (null when not listed).
  const CQVRoseData* Rose(int32_t t) const;
  // The file of turbine t's rose: the run's folder, "Results", the run name and "%03ld.QVR".
  std::string RosePath(int32_t t) const;

  Options m_options;
  const CQVYieldCalc* m_pCalc = nullptr;
  const CQVYieldData* m_pRun = nullptr;
  const CQVRoseData* m_pRose = nullptr;
  const CLayout* m_pTurbines = nullptr;
  const CWTurbList* m_pTypes = nullptr;

 private:
  int32_t Ident(int32_t t) const;
  int32_t m_nTurbines = 0, m_nBins = 0, m_nSectors = 0;
  std::vector<float> m_centre;
  std::vector<std::unique_ptr<CQVRoseData>> m_roses;  // by turbine from 1
};
