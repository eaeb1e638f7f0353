#pragma once
// The radar program's view: the run of its document over the project's maps, on the grid
// view (whose grid is the radar height grid of the last calculation, for the altitude
// read-out). It owns the calculation driver and draws, in order, the background and grid
// lines, the ceiling image (AND over the map), the hatching of individual radars, the
// markers and labels, the circles, the interference zones and the legend.
//
// While a calculation runs the view shows the frame from before it and every command but Stop is
// refused by the platform's busy guard; messages raised in a paint are shown after it.
#include "radar/qvechodriver.h"
#include "radar/ui/map/echomapview.h"
#include "radar/ui/map/qvecholegend.h"
#include "radar/ui/qvechoseams.h"

#include "foundation/images/dibworld.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Variant;
}

class CQvEchoView : public CQvEchoMapView, public IQvEchoViewCalls {
 public:
  CQvEchoView();
  ~CQvEchoView() override;

  // ---------------------------------------------------------------- document calls
  void SetRunData(CRadarData* run) override;
  void ResetCalculation() override;
  void ResetMapControl() override;
  void ClearGrid() override;
  void InitialUpdate() override { OnInitialUpdate(); }
  // Deletes the ceiling image and its screen copy, and counts the points again.
  void ResetCeilingDisplay() override;
  void SetResultsShown(bool shown) override { m_bResults = shown ? 1 : 0; }
  void Repaint() override { Invalidate(); }
  // Rebuilds the lattice from the run's result files; on success the radar height grid
  // is loaded; then the initial update and a repaint.
  void ReloadResults() override;
  void ResetDistanceMode() override { CQvEchoMapView::ResetDistanceMode(); }

  // ---------------------------------------------------------------- view slots
  // The view takes the document's open run (none without one), then the map region from
  // the run (or the background map, or a 1000 m square).
  void OnInitialUpdate() override;
  // Nothing while a calculation runs (the run and its lattice are the calculation's).
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  void OnDraw(plat::DC* dc) override;

  // ---------------------------------------------------------------- commands
  // Run > Calculate Radar Ceilings: under the busy guard, then a full repaint.
  void OnCalculateRadarCeilings();
  // The automation gate while a calculation runs: the radar document's SaveDocument and
  // SetDocumentInfo wait (their callers stay blocked) until it has ended.
  static bool RadarCallMayRun(const std::string& classId, int32_t dispId,
                              const std::vector<plat::Variant>& args);
  // Run > Stop Calculation: "Please confirm that you wish to stop the calculation."
  void OnStopCalculation();
  void OnToggleRadarMap() { Toggle(m_bShowRadarMap); }
  void OnToggleMarkers() { Toggle(m_bShowMarkers); }
  void OnToggleLabels() { Toggle(m_bShowLabels); }
  void OnToggleCircles() { Toggle(m_bShowCircles); }
  void OnToggleLegend();
  // The project refresh before a calculation (the designer saves; true without one).
  void SetRefreshProject(std::function<bool()> refresh) { m_refreshProject = std::move(refresh); }
  // Loads <project>/<Abbreviation>RAD.GTH into the view's grid; false when it cannot.
  bool LoadCalculationHeights() override;
  // Rebuilds the ceiling image for the drawn rectangle (metres) at the pixel size.
  bool BuildCeilingImage(int32_t west, int32_t south, int32_t east, int32_t north, int32_t width,
                         int32_t height);

  CRadarData* GetRunData() const { return m_pRunData; }
  bool AreResultsShown() const { return m_bResults != 0; }
  bool IsCalculating() const { return m_Driver.IsCalculating(); }
  CQvEchoDriver& GetDriver() { return m_Driver; }
  CQvEchoLegend& GetLegend() { return m_Legend; }
  CDIBWorld* GetCeilingImage() const { return m_pCeilingImage.get(); }

  // Display switches.
  int32_t m_bShowRadarMap = 1;
  int32_t m_bShowMarkers = 1;
  int32_t m_bShowLabels = 1;
  int32_t m_bShowCircles = 1;
  int32_t m_bResults = 0;

 protected:
  bool HasRunData() const override { return m_pRunData != nullptr; }
  CQVProject* Project() const override;
  bool ResultsLoaded() const override { return m_bResults != 0; }
  bool LegendShown() const override;
  void SetLegendShown(bool shown) override;
  CQvEchoLegend& Legend() override { return m_Legend; }
  bool SaveExportLegend(const std::string& path, int32_t ppi) override;
  // The results' ".R00" copy of the run carries the legend's place too (its revision kept).
  void OnLegendStored() override;
  void EarthToSection(CSectionSettings& settings) const override;
  CMapConList* EditedZones() override;
  bool ZonesInForce() const override;
  void PrepareZoneSet() override;
  void UpdateZoneCount() override;
  void RecalculationNeeded() override;
  int32_t& ResultLayerShown() override { return m_bShowRadarMap; }

 private:
  class Host;

  std::unique_ptr<Host> m_pHost;
  CQvEchoDriver m_Driver;
  CQvEchoLegend m_Legend;
  CRadarData* m_pRunData = nullptr;
  std::unique_ptr<CDIBWorld> m_pCeilingImage;
  std::unique_ptr<CDIBWorld> m_pScreenCopy;
  std::function<bool()> m_refreshProject;
};
