#pragma once
// The wind-flow program's view: a printable listing of the open run's results, or a chart
// of one result quantity over the domain. Both are shown once the calculation and the
// analysis give them; until then the view is empty. It runs Run > Calculate Wind Flow and
// its stop.
#include "datadocs/settings/graphtitles.h"
#include "foundation/ui/listview.h"
#include "foundation/ui/menuvcpopup.h"
#include "terrain/ui/display/vcchart.h"
#include "windflow/flowchartscale.h"
#include "windflow/model/qvstreamanal.h"

#include <cstdint>
#include <functional>
#include <string>

class CQVFlowData;
struct CQVAnalysisValues;
class CQvStreamCalc;
class CQvStreamR5Doc;
namespace plat {
class FrameWindow;
}

class CQvStreamView : public CListView {
 public:
  CQvStreamView();
  ~CQvStreamView() override;

  // Run > Calculate Wind Flow on the document's run, the progress in the frame's status
  // bar. The project is read again by the caller first.
  void OnCalculate(CQvStreamR5Doc& doc, plat::FrameWindow& frame);
  // Run > Stop Calculation: asks, and sets or clears the running calculation's stop flag.
  void OnStopCalculation();
  bool IsCalculating() const { return m_pCalc != nullptr; }
  // The analysis of the run's results (Init and the profile); false falls back to the
  // listing.
  bool AnalyseResults(CQvStreamR5Doc& doc);
  // Results of the open run found in the results folder, with the run unchanged since,
  // are analysed and listed.
  void LoadExistingResults(CQvStreamR5Doc& doc);
  void OnInitialUpdate() override;
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  // Lays the listing out again for the mode and repaints.
  void ShowResults();
  // View > Listing and View > Export...: the listing, or the listing written to a ".QVX"
  // file (space- or tab-delimited) in the results folder.
  void OnListing();
  void OnExport();
  // A run is open with an analysed profile.
  bool CanList(CQvStreamR5Doc& doc) const;

  // View > Graphs...: the graph-type dialog, then the chart of its choice (mode 4). The
  // run's speed-up grid must be there.
  void OnGraphs(CQvStreamR5Doc& doc);
  // Edit > Graph Titles and Edit > Vertical Scale: the shared dialogs, then the chart
  // set up again. A custom scale of too many divisions is refused with its message.
  void OnGraphTitles(CQvStreamR5Doc& doc);
  void OnVerticalScale();
  // The chart of the present choice: its grid (extracted only when the choice changed),
  // the window, scale, title and the set-up of the style. False falls back to the listing.
  bool ShowChart();
  void OnDraw(plat::DC* dc) override;
  // The chart's scale, title and style set-up from the present settings.
  void SetUpChart();
  // The extracted grid into the chart's data grid, its first row the northern edge.
  void FillChartData();
  // The direction list in use: the rose's sectors for quantities above 1 with a rose file.
  const std::vector<float>& GraphDirections() const;
  CVcChart& Chart() { return m_chart; }

  // Edit > Analysis Data: the analysis sheet over the run's settings; OK takes them, and
  // results of the unchanged run are analysed again and listed.
  void OnAnalysisData(CQvStreamR5Doc& doc);
  // The sheet, run modally and answered by the test when set.
  std::function<bool(CQVAnalysisValues&)> m_AnalysisSheet;
  // Run > Create Output Data...: the output dialog, then the chosen grids made from the
  // present analysis settings. Run > Check for Existing Output...: which stored grids the
  // charts read. Ctrl+Y: the energy yield's last wind-speed bin integration switched.
  void OnCreateOutputData(CQvStreamR5Doc& doc);
  void OnCheckOutput(CQvStreamR5Doc& doc);
  void OnToggleLastBinIntegration();
  // Output data can be made: results of the unchanged run with an analysed profile.
  bool CanMakeOutput(CQvStreamR5Doc& doc) const;
  // The output choices: wind speed, power density, turbine energy.
  int32_t m_bWindSpeedOut = 1, m_bPowerDensityOut = 1, m_bEnergyOut = 1;

  // The chart's choice: quantity 0..6, style 1 surface or 2 contours, 1-based height and
  // direction indices; the grid last extracted (height, direction, quantity).
  int32_t m_nGraphQuantity = 0, m_nGraphStyle = 1, m_nGraphHeight = 1, m_nGraphDirection = 1;
  int32_t m_nCacheHeight = 0, m_nCacheDirection = 0, m_nCacheQuantity = -1;
  CQvChartScale m_scale;
  CQvChartCustomScale m_customScale;
  QVGraphTitles m_graphTitles;
  void PrintHeader(plat::DC* dc) override;
  void PrintBody(plat::DC* dc) override;
  CQvStreamAnal& Analysis() { return m_anal; }
  // A run is open and made by the built-in model (not imported).
  static bool CanCalculate(CQvStreamR5Doc& doc);

  // What the view shows: 0 nothing yet, 1 the results listing, 4 the chart.
  int32_t m_nMode = 0;
  // The run's site velocity grid and normalisation listing are there and current.
  bool m_bResults = false;
  bool m_bListingReady = false;
  bool m_bShowProgress = true;

 private:
  CQvStreamCalc* m_pCalc = nullptr;
  CQvStreamAnal m_anal;
  CQVFlowData* m_pFlowData = nullptr;
  std::string m_strRunFile;
  CVcChart m_chart;
  qvdlg::CMenuVCPopup m_popup;
  class ChartSizer;
  ChartSizer* m_pSizer = nullptr;
};
