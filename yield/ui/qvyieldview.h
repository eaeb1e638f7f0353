#pragma once
// The energy yield program's view: the printable listing where the open run is calculated
// (Run > Calculate Energy Yield, Stop), its results re-created from a stored dump, and
// shown, printed and exported as the results listing or the power and energy listing.
#include "datadocs/settings/graphtitles.h"
#include "designer/yield/qvyieldcalc.h"
#include "foundation/ui/listview.h"
#include "foundation/ui/menuvcpopup.h"
#include "yield/qvmultilist.h"
#include "yield/qvpowerlist.h"
#include "yield/qvturbulencelist.h"
#include "yield/qvwindlist.h"
#include "yield/qvyieldave.h"
#include "yield/yieldchart.h"
#include "yield/yieldresults.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CQVYieldR5Doc;
namespace plat {
class ChartWidget;
}

class CQVYieldView : public CListView {
 public:
  enum Listing { kResults = 0, kTurbulence = 1, kWind = 2, kPower = 3, kMulti = 4 };

  CQVYieldView();
  ~CQVYieldView() override;

  void OnInitialUpdate() override;
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  void PrintHeader(plat::DC* dc) override;
  void PrintBody(plat::DC* dc) override;

  // The tool base's refresh from the designer, run before every check of the run.
  void SetRefresh(std::function<void()> refresh) { m_Refresh = std::move(refresh); }
  // The run's inputs read and checked against its layout's anemometers (messages shown).
  bool CheckRunData();
  // Run > Calculate Energy Yield: every used rose, their total, then the run saved.
  void OnCalculateEnergyYield();
  // Run > Stop Calculation: asks, then sets or clears the calculation's stop flag.
  void OnStopCalculation();
  bool IsCalculating() const { return m_bCalculating; }
  // View > Results: the result-choice dialog, then the listing, the graph or the export.
  void OnResults();
  // What the result-choice dialog hands back: the action (1 list, 2 graph, 3 export) and
  // the choices, then the results set up for them.
  void TakeResultChoices(int32_t action, const CQVYieldChoices& choices);
  // Edit > Graph Titles: the user's titles, kept with the run (which is then modified);
  // the results stay.
  void OnEditGraphTitles();
  QVGraphTitles& GetGraphTitles() { return m_graphTitles; }
  bool IsGraphShown() const { return m_nMode == 2 && m_pChart != nullptr; }
  plat::ChartWidget* GetChart() const { return m_pChart.get(); }
  // The chart's kind, data, series colours, built-in axis titles and fixed fonts.
  static void FillChart(plat::ChartWidget& chart, const CQVYieldChartData& data);
  // View > Power or Energy Listing: its options, then the listing (or its export).
  void OnPowerListing();
  // View > Turbulence Listing and View > Wind Distribution Listing likewise.
  void OnTurbulenceListing();
  void OnWindListing();
  // View > Multi-Anemometer Listing: how a run over several roses combined them.
  void OnMultiListing();
  // The run is a wind farm run over more than one wind rose, with results.
  bool MultiRoseWindFarm() const;
  // Ctrl+Y: the earlier integration of the last speed bin on or off, said; the results
  // are discarded.
  void OnTogglePre42();
  // Writes the listing shown to a ".WYX" file of the user's choice; false when cancelled.
  bool ExportListing();

  const CQVYieldCalc& GetCalc() const { return m_calc; }
  bool RunOpen() const;
  bool ResultsPresent() const { return m_bResults; }
  bool ResultsShown() const { return m_bShown; }
  bool SingleRoseWindFarm() const;
  // Lines of the listing shown, heading apart.
  int32_t CountListingLines();

  CQVYieldChoices m_choices;
  int32_t m_nMode = 1;  // 1 listing, 2 graph, 3 export
  int32_t m_nListing = kResults;
  CQVPowerList m_powerList;
  CQVTurbulenceList m_turbulenceList;
  CQVWindList m_windList;
  CQVMultiList m_multiList;

 private:
  CQVYieldR5Doc* Doc() const;
  // Re-creates the results of an opened run from its stored dump.
  void RecreateResults();
  // After a calculation or re-creation: the current listing again, else the results.
  void ResultsReady();
  void SetUpResults();
  void SetUpListing();
  void ShowListing(int32_t width);
  void DiscardResults();
  // The chart over the whole view, made when first needed; false when it cannot be.
  bool SetUpChart();
  void DestroyChart();
  // The current listing's links to this run; false after its message.
  bool InitListing();
  // The current listing's data, body, width, export request and tab choice.
  bool ListingData();
  std::vector<CListingItem> ListingBody() const;
  int32_t ListingWidth() const;
  int32_t& ListingExport();
  bool ListingTabs() const;


  CQVYieldCalc m_calc;
  CQVYieldAve m_average;
  CQVYieldResultArrays m_arrays;
  std::function<void()> m_Refresh;
  std::unique_ptr<plat::ChartWidget> m_pChart;
  qvdlg::CMenuVCPopup m_chartMenu;
  QVGraphTitles m_graphTitles;
  bool m_bResults = false, m_bShown = false, m_bCalculating = false;
};
