#pragma once
// The shadow flicker program's view: a printable listing of the open run's results. It
// runs Run > Flicker Analysis after the site checks and asks before a stop; a run whose
// dump is there and matches its inputs opens with its results. Until there are results
// the view is empty.
#include "datadocs/settings/graphtitles.h"
#include "flicker/shadegraph.h"
#include "flicker/shaderesults.h"
#include "foundation/ui/listview.h"
#include "foundation/ui/menuvcpopup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CQVGraphTypeDlg;
class CQVShadowCalc;
struct CQvShadeReceptors;
class CQVListTypeDlg;
class CQvShadeMapGridDlg;
class CQvShadeR5Doc;
namespace qvdlg {
class CQVAxisScaleDlg;
}
namespace plat {
class ChartWidget;
class Dialog;
class FrameWindow;
}

class CQvShadeView : public CListView {
 public:
  // The date display and the shutdown format come from the profile and go back to it.
  CQvShadeView();
  ~CQvShadeView() override;

  // The designer saves its files and the working copy is read again, as the tool base does
  // it for this program; false when the project could not be read.
  void SetRefresh(std::function<bool()> refresh) { m_Refresh = std::move(refresh); }
  void SetFrame(plat::FrameWindow* frame) { m_pFrame = frame; }

  // Run > Flicker Analysis on the document's run.
  void OnFlickerAnalysis();
  // Run > Map Creation: the map grid dialog, the site checks, then the map over the run's
  // region into its two grids. The grids of an earlier map are replaced only once both new
  // ones are written, so a stopped or failed map keeps them.
  void OnMapCreation();
  // Runs the map grid dialog; true after OK. Without one the dialog is shown modally.
  void SetMapGridRun(std::function<bool(CQvShadeMapGridDlg&)> run) { m_MapGridRun = std::move(run); }
  // Run > Stop Calculation: asks, and sets or clears the calculation's stop flag.
  void OnStopCalculation();
  bool IsCalculating() const { return m_bCalculating; }
  // The site checks; false when a question was not answered Yes.
  bool CheckSite();
  // View > Summary Listing by Window, House, Turbine.
  void OnSummaryListing(int32_t type);
  // Ctrl+W: the summary listings by days or by events.
  void OnSummaryBasis();
  // Ctrl+L: the old or the new boundary limit of the next analysis.
  void OnBoundaryLimit();
  // Ctrl+H: the minimum sun height used or not; the results are derived again from the
  // stored shadow times, without a new analysis.
  void OnUseMinSunHeight();
  // View > Detailed Listing: the listing-type dialog on the selection; OK lists its choice.
  void OnDetailedListing();
  // Runs the listing-type dialog; true after OK. Without one the dialog is shown modally.
  void SetListTypeRun(std::function<bool(CQVListTypeDlg&)> run) { m_ListTypeRun = std::move(run); }
  // View > Graph...: the graph-type dialog on the graph's selection; OK shows the graph.
  void OnGraph();
  void SetGraphTypeRun(std::function<bool(CQVGraphTypeDlg&)> run) { m_GraphTypeRun = std::move(run); }
  // View > Sunrise and Sunset: the two curves on the graph or off.
  void OnSunriseSunset();
  // Edit > Graph Titles...: the titles kept with the run; OK marks the run modified.
  void OnEditGraphTitles();
  // Ctrl+Y and Ctrl+M: the run's calculation year and visibility mode; a change marks the
  // run modified and drops the results.
  void OnCalculationYear();
  void OnVisibilityMode();
  // Runs the year and visibility-mode dialogs; true after OK. Without one they are modal.
  void SetDialogRun(std::function<bool(plat::Dialog&)> run) { m_DialogRun = std::move(run); }
  // View > Next Window, Previous Window, the first and the last window of the graph.
  void OnStepWindow(ShadeWindowStep step);
  bool CanStepWindow(bool forward) const;
  // The PageDown and PageUp keys: the listing scrolls a page; the graph steps a window.
  void OnPageKey(bool down);
  // A right-button press on the listing (the chart has its own menu).
  void OnRButtonDown(plat::Point p) override;
  bool IsGraphShown() const { return m_nOutputMode == 4; }
  plat::ChartWidget* GetChart() const { return m_pChart.get(); }
  ShadeGraphChoice GraphChoice() const;
  // The graph of the choice on a chart: the XY chart on the fixed scales, its titles and
  // one pen colour for every series.
  static void FillChart(plat::ChartWidget& chart, const CQVShadowCalc& calc, const ShadeGraphChoice& choice,
                        const QVGraphTitles& titles, const std::string& runTitle,
                        const ShadeScale& x = kShadeDayScale, const ShadeScale& y = kShadeHourScale);
  // Edit > X Axis Scale and Y Axis Scale while the graph is shown: a custom scale, or
  // without one the axis's own.
  void OnAxisScale(bool yAxis);
  void SetAxisScaleRun(std::function<bool(qvdlg::CQVAxisScaleDlg&)> run) { m_AxisScaleRun = std::move(run); }
  ShadeScale m_xScale = kShadeDayScale, m_yScale = kShadeHourScale;
  // The day axis as drawn: the user's scale, or the calculation year's days.
  ShadeScale XScale() const;
  static constexpr int kGraphRed = 0, kGraphGreen = 0, kGraphBlue = 160;
  // View > Export Listing...: the listing into a *.WKX file in the Results folder.
  void OnExportListing();
  bool HasResults() const { return m_bResultsValid && m_bDisplayReady; }
  // Makes the output mode take effect: line count and repaint.
  void SetUpResults();

  void OnInitialUpdate() override;
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  void PrintHeader(plat::DC* dc) override;
  void PrintBody(plat::DC* dc) override;

  // The detailed listing (types 10 to 32) as the view's selection and switches give it.
  ShadeListingChoice ListingChoice() const;

  int32_t m_nListType = 0;     // 0, 1, 2 summary by window, house, turbine; 10 to 32 detailed
  int32_t m_nListHouse = 0, m_nListWindow = 0, m_nListTurbine = 0;  // 0 all, else 1-based
  int32_t m_nDateDisplay = 0;  // 1 dates, 0 day numbers
  int32_t m_nShutdown = 0;     // type 32 as the shutdown list
  std::string m_strShutdownFormat = "%d%m;%B%b;%E%e";
  int32_t m_nSummaryBasis = 0;  // 0 days, 1 events
  int32_t m_nOutputMode = 1;    // 1 listing, 4 graph
  int32_t m_nGraphHouse = 0, m_nGraphWindow = 0, m_nGraphTurbine = 0;  // 0 all, else 1-based
  int32_t m_nGraphRealWorld = 0;
  int32_t m_bSunriseSunset = 1;
  QVGraphTitles m_graphTitles;
  bool m_bResultsValid = false;
  bool m_bDisplayReady = false;

 private:
  CQvShadeR5Doc* Doc() const;
  // Reloads the results of an unchanged run from its dump when there is one.
  void ReloadDump();

  std::function<bool()> m_Refresh;
  void SetUpChart();
  void DestroyChart();
  // The dialogs' house, window and turbine choices from a selection.
  void FillReceptors(CQvShadeReceptors& r, int32_t house, int32_t window, int32_t turbine) const;
  std::function<bool(CQVListTypeDlg&)> m_ListTypeRun;
  std::function<bool(CQVGraphTypeDlg&)> m_GraphTypeRun;
  std::function<bool(plat::Dialog&)> m_DialogRun;
  std::function<bool(qvdlg::CQVAxisScaleDlg&)> m_AxisScaleRun;
  // What each axis's scale dialog holds between showings; unused until first shown.
  struct AxisDialogValues {
    bool used = false;
    int32_t custom = 0, divisions = 1;
    double lo = 0, hi = 0, increment = 1.0;
  } m_xAxisDlg, m_yAxisDlg;
  // The run's value through its dialog; a new one drops the results.
  void ChangeRunValue(plat::Dialog& dlg, const int32_t& edited, int32_t& value);
  std::unique_ptr<plat::ChartWidget> m_pChart;
  qvdlg::CMenuVCPopup m_chartMenu;
  std::function<bool(CQvShadeMapGridDlg&)> m_MapGridRun;
  plat::FrameWindow* m_pFrame = nullptr;
  bool m_bCalculating = false;
};
