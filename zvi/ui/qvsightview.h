#pragma once
// The ZVI program's view: the open run over the project's maps, on the visualisation
// programs' map view (whose grid is the run's ZVI height grid, for the altitude
// read-out). It owns the calculation object and the run control behind Run > Calculate
// ZVI, Run > Stop Calculation and Run > Test colours, and draws, in order, the
// background and grid lines, the ZVI display image (AND over the map: white leaves the
// map visible), the hatching of single wind farms, the wind-farm markers and labels, the
// circles, the exclusion zones and the legend.
//
// While a run is in progress the view shows the frame from before it; drawing and updates
// read nothing of the run meanwhile.
#include "zvi/qvsightcalc.h"
#include "zvi/ui/qvsightlegend.h"
#include "zvi/ui/qvsightseams.h"
#include "zvi/zvireport.h"
#include "zvi/zviruncontrol.h"

#include "radar/ui/map/echomapview.h"

#include "foundation/images/dibworld.h"

#include <functional>
#include <memory>
#include <string>

class CQVProject;
class CQvSightR5Doc;
namespace plat {
class WaitCursor;
}

class CQvSightView : public CQvEchoMapView,
                     public IQvSightViewCalls,
                     private CZVIRunHost,
                     private CSightCalcUI {
 public:
  explicit CQvSightView(CQVProject& project);
  ~CQvSightView() override;

  // ---------------------------------------------------------------- view slots
  // The view takes the document's open run (none without one), then the map region from
  // the run's display rectangle (or the background map, or a 1000 m square in fit mode).
  void OnInitialUpdate() override;
  // Nothing while a run is in progress.
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  void OnDraw(plat::DC* dc) override;
  // The images and the zones being digitised are let go.
  void ResetMapControl() override;

  // ---------------------------------------------------------------- document calls
  // Also ends distance mode and gives the section window the run's earth model.
  void SetRunData(CZVIData* run) override;
  void ClearResults() override;
  bool ShowPreviousResults() override;
  bool IsCalculating() const override;

  // ---------------------------------------------------------------- commands
  // Run > Calculate ZVI for the document's run; refused while a run is in progress.
  void OnCalculateZVI();
  // Run > Stop Calculation.
  void OnStopCalculation();
  // Run > Test colours: the colour test as the display image.
  void OnTestColours();
  void OnToggleZVI() { Toggle(m_bShowZVI); }
  void OnToggleMarkers() { Toggle(m_bShowMarkers); }
  void OnToggleLabels() { Toggle(m_bShowLabels); }
  void OnToggleCircles() { Toggle(m_bShowCircles); }
  // View > Legend: [LEGEND] Show toggled, the document modified.
  void OnToggleLegend();

  // The display image for the visible region (metres) at the drawing size (pixels):
  // rebuilt from the result grid, or freed when nothing of the result is visible.
  bool BuildDisplayImage(int32_t west, int32_t south, int32_t east, int32_t north, int32_t width,
                         int32_t height);
  // Loads the run's ZVI height grid into the view for the altitude read-out.
  bool LoadCalculationHeights() override;

  const CDIBWorld& GetDisplayImage() const { return m_DisplayImage; }
  CQvSightCalc& GetCalc() { return m_calc; }
  CZVIRunControl* GetRunControl() { return m_pControl.get(); }
  const CZVIVisibility& GetVisibility() const { return m_visibility; }
  CZVIData* GetRunData() const { return m_pRunData; }
  bool IsZVILoaded() const { return m_pControl && m_pControl->IsZVILoaded(); }
  CQvSightLegend& GetLegend() { return m_Legend; }

  // Display switches.
  int32_t m_bShowZVI = 1;
  int32_t m_bShowMarkers = 1;
  int32_t m_bShowLabels = 1;
  int32_t m_bShowCircles = 1;

  // Set by the frame: the designer's save and the project's re-reading before a run,
  // the progress bar and the pump of the sweep (the platform's by default).
  std::function<void()> m_SaveDesignerDocuments;
  std::function<void(const std::string&, int64_t)> m_StartProgress;
  std::function<void(int64_t)> m_MoveProgress;
  std::function<void()> m_EndProgress;
  std::function<void()> m_Pump;

 protected:
  bool HasRunData() const override { return m_pRunData != nullptr; }
  CQVProject* Project() const override { return &m_project; }
  bool ResultsLoaded() const override { return IsZVILoaded(); }
  bool LegendShown() const override;
  void SetLegendShown(bool shown) override;
  CQvEchoLegend& Legend() override { return m_Legend; }
  bool SaveExportLegend(const std::string& path, int32_t ppi) override;
  // A run file on disk takes the legend's new place at once, its revision kept.
  void OnLegendStored() override;
  void EarthToSection(CSectionSettings& settings) const override;
  CMapConList* EditedZones() override;
  // Zones count in the calculation: at least one, with a zone method (ExcBoundary not 0).
  bool ZonesInForce() const override;
  void PrepareZoneSet() override;
  void UpdateZoneCount() override;
  // The document drops the shown result and its ".Z00".
  void RecalculationNeeded() override;
  int32_t& ResultLayerShown() override { return m_bShowZVI; }

 private:
  CQvSightR5Doc* Doc() const;
  void DrawMarkersAndLabels(plat::DC& dc, bool printing, double factor);
  void DrawCircles(plat::DC& dc, bool printing, double factor);
  void DrawSingleFarmHatching(plat::DC& dc, bool printing);
  // CZVIRunHost
  bool CheckFarmLayout(int32_t farm) override;
  CQVLayout* GetLayout() override;
  void SaveDesignerDocuments() override;
  void SetDocumentSaved() override;
  void WaitCursor(bool on) override;
  void RefreshDisplay() override;
  void LoadHeightGrid() override { LoadCalculationHeights(); }
  void Redraw() override { Invalidate(); }
  // CSightCalcUI
  void StartProgress(const std::string& caption, int64_t range) override;
  void MoveProgress(int64_t position, const std::string& text) override;
  void EndProgress() override;
  void Pump() override;
  void ShowCoverage(const CQVMapCover& cover, const CMapRegion& square) override;

  CQVProject& m_project;
  CQvSightCalc m_calc;
  CZVIData* m_pRunData = nullptr;
  std::unique_ptr<CZVIRunControl> m_pControl;
  std::unique_ptr<plat::WaitCursor> m_pWait;
  CZVIVisibility m_visibility;
  CDIBWorld m_DisplayImage;
  std::unique_ptr<CDIBWorld> m_pScreenImage;
  CQvSightLegend m_Legend;
  // A zone edit is telling the document: its selection survives the refresh.
  bool m_bZoneEditRefresh = false;
};
