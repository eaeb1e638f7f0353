#pragma once
// The "Optimisation Parameters" sheet: every setting of an optimisation run on the shared
// Data Files, Wind Files and Averaging pages and the General, Control, Turbines, Houses,
// Gradient and Noise pages. The run is copied into the pages, shown, and copied back only
// when the user accepts; the house values then follow the layout's houses, and a sheet
// whose wind roses do not match the layout's anemometers goes back to "Wind Files".
#include "optimisation/ui/qvoptimlimitpages.h"
#include "optimisation/yieldpages/ui/qvyieldpages.h"
#include "optimisation/ui/qvoptimsheetpages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQVOptimData;
class CQVProject;
class CWTurbList;
class QWidget;
namespace qvplace {
class CNoiseCalcSheet;
}
namespace plat {
class PropertySheet;
}

class COptimSheet {
 public:
  static constexpr int32_t kSheetKind = 400;  // a wind-farm run

  // Neither the project nor the run is owned; a sheet without a run loads and stores nothing.
  COptimSheet(CQVProject* project, CQVOptimData* run, QWidget* parent = nullptr);
  ~COptimSheet();
  COptimSheet(const COptimSheet&) = delete;
  COptimSheet& operator=(const COptimSheet&) = delete;

  // The run into the pages, with the layout's turbine and house identifiers read from the
  // run's layout file.
  void LoadRunData();
  // IdOk when accepted; the house values then number the layout's houses.
  int DoModal();
  void StoreRunData();
  // Loads, shows and on OK stores; true when accepted.
  bool Edit();

  // The layout's identifiers in layout order, as the pages see them.
  void SetLayoutFacts(std::vector<int32_t> turbineIds, std::vector<int32_t> houseIds);
  plat::PropertySheet& Sheet() { return *m_pSheet; }

  // Shows the sheet and answers its result (tests press its buttons here).
  std::function<int(plat::PropertySheet&)> m_RunModal;

  int32_t m_nSheetKind = kSheetKind;
  int32_t m_nDefaultSet = 0;
  CQvYieldPageSet m_yieldPages;
  COptimGenPage m_genPage;
  COptimCtrlPage m_ctrlPage;
  COptimTurbPage m_turbPage;
  COptimHousePage m_housePage;
  COptimGradPage m_gradPage;
  COptimNoisePage m_noisePage;
  // The noise model sheet the Noise page opens, and whether it was accepted since loading
  // (only then does storing take its settings into the run).
  std::unique_ptr<qvplace::CNoiseCalcSheet> m_pNoiseSheet;
  int32_t m_bNoiseModelChanged = 0;
  // The run's turbine types as the Data Files page read them.
  std::unique_ptr<CWTurbList> m_pTurbineTypes;

  // "Set up noise model" on the Noise page.
  void OnSetUpNoiseModel();

 private:
  void ReadLayoutFacts();

  CQVProject* m_pProject;
  CQVOptimData* m_pRunData;
  std::vector<int32_t>& m_houseIds;  // the data-files page's, read from its layout
  std::unique_ptr<plat::PropertySheet> m_pSheet;
};
