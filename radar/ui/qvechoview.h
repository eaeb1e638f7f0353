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
#include "radar/ui/echooverlays.h"
#include "radar/ui/qvecholegend.h"
#include "radar/ui/qvechoseams.h"

#include "gridviewer/digitising.h"

#include "foundation/dibworld.h"
#include "foundation/gridview/gridview.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGridData;
class CMapContour;
class QImage;
class QObject;
namespace plat {
class Variant;
}
namespace qvdlg {
class CSectionDlg;
}

class CQvEchoView : public CGridView, public IQvEchoViewCalls {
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

  // ---------------------------------------------------------------- view slots
  // The map region from the run (or the background map, or a 1000 m square).
  void OnInitialUpdate() override;
  // Nothing while a calculation runs (the run and its lattice are the calculation's).
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  void OnDraw(plat::DC* dc) override;
  // Without flags the keyboard's Shift is asked for.
  void OnLButtonDown(plat::Point p) override;
  // Shift on a zone vertex starts its drag.
  void OnLButtonDown(unsigned flags, plat::Point p) override;
  void OnLButtonUp(plat::Point p);
  // After the legend was dragged from the rectangle: its place kept inside the map and
  // stored in the run, the document modified and the results' ".R00" rewritten (its
  // revision kept).
  void OnLegendMoved(const plat::Rect& before);
  void OnMouseMove(plat::Point p, bool leftDown);
  void OnRButtonDown(plat::Point p) override;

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
  void OnToggleZones();
  void OnToggleLegend();
  void OnToggleBackground() { Toggle(m_bShowBackground); }
  void OnToggleZoomMode();
  void OnToggleDistanceMode();
  // Colours: the major and minor grid lines and the interference zones; OK repaints.
  void OnColours();
  // The landscape section window (made on the first right click in distance mode) with
  // the run's earth values; a drag in distance mode draws its line.
  void ShowSection();
  qvdlg::CSectionDlg* GetSection() const { return m_pSection.get(); }
  // After a change of the run data: distance mode off, the section window hidden and
  // given the run's curvature and refraction.
  void ResetDistanceMode() override;
  // Open background map (the project's map groups offered); the region follows a first
  // map when there is no run. Close background map closes images and archives.
  void OnOpenBackgroundMap();
  void OnCloseBackgroundMap();
  // "Convert map to grey scale" and "Revert to colour": map archives through their grey
  // display, a single image converted (and read again to revert).
  void OnConvertToGrey();
  void OnRevertToColour();

  // Export Map: the export settings, the legend-image question when the legend is shown,
  // then the map (band by band from map archives) and the legend as its own image.
  void OnExportMap();
  // The export itself; with separateLegend the map is written without the legend and the
  // legend beside it ("mapLeg.png"). False when the legend could not be written.
  bool ExportMapTo(const std::string& path, bool reduce256, bool separateLegend);
  // The zone-height dialog on the selected zone; OK stores the height and marks the
  // document modified. False without a selected zone or when cancelled.
  bool EditSelectedZoneHeight();
  CMapContour* GetSelectedZone() const { return m_pSelectedZone; }
  // A dragged vertex dropped at a map point (whole metres); vertex 0 of a closed zone
  // takes the closing vertex with it. The document is marked modified. False for a
  // vertex outside the zone.
  bool MoveZoneVertex(CMapContour& zone, int32_t vertex, int64_t east, int64_t north);
  // Zone editing. The digitise popup's entries.
  enum : int {
    ID_NEW_ZONE = 32813,
    ID_CLOSE_ZONE = 32815,
    ID_EXIT_ZONES = 32816,
    ID_ZONE_ZOOM_IN = 32817,
    ID_ZONE_ZOOM_OUT = 32818
  };
  // Edit > Add Interference Zones > Digitise: the radar map hidden, the zones shown; an
  // empty zone list is set up as the run reader sets it.
  void OnDigitiseZones();
  // Edit > Add Interference Zones > Append from Boundary File. Every file must hold
  // boundary-like data (types 2 to 4) of region contours; a refused or unreadable file
  // leaves the zones as they were.
  void OnAppendZonesFromFile();
  // The zone file read and appended (the questions and messages of the command); false
  // when nothing was appended.
  bool AppendZonesFrom(const std::string& path);
  // Edit > Delete Interference Zone (and the Delete key).
  void OnDeleteZone();
  bool IsZoneCommandEnabled(int id) const;
  // A popup entry; false when it is not enabled.
  bool OnZoneCommand(int id);
  // The popup at a client point; tests answer it through the choice function.
  void ShowZoneMenu(plat::Point client);
  void SetMenuChoice(std::function<int()> choice) { m_menuChoice = std::move(choice); }
  bool IsZoneOpen() const { return m_bZoneOpen != 0; }
  const CDigitisedPoints& DigitisedPoints() const { return m_Points; }
  // Loads <project>/<Abbreviation>RAD.GTH into the view's grid; false when it cannot.
  bool LoadCalculationHeights();
  // Rebuilds the ceiling image for the drawn rectangle (metres) at the pixel size.
  bool BuildCeilingImage(int32_t west, int32_t south, int32_t east, int32_t north, int32_t width,
                         int32_t height);

  // The status panes at a device point (0 scale, 1 altitude, 2 position).
  std::array<std::string, 3> StatusTexts(plat::Point device);
  void SetStatusSink(std::function<void(int, const std::string&)> sink) {
    m_statusSink = std::move(sink);
  }
  // The project refresh before a calculation (the designer saves; true without one).
  void SetRefreshProject(std::function<bool()> refresh) { m_refreshProject = std::move(refresh); }
  // The device-to-logical conversion of the current screen mapping.
  plat::Point DeviceToLogical(plat::Point device);
  // A map point (metres) of a device point.
  void DeviceToMap(plat::Point device, int64_t* east, int64_t* north);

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
  int32_t m_bShowZones = 0;
  int32_t m_bZoomMode = 0;
  int32_t m_bDistanceMode = 0;
  int32_t m_bDigitising = 0;
  int32_t m_bGrey = 0;
  int32_t m_bResults = 0;
  uint32_t m_crZoneColour = 255;
  // The last distance read-out, for the status panes.
  plat::Point m_ptDistanceStart{};
  int32_t m_bDistanceDrag = 0;

 private:
  class Host;
  class MouseTracker;
  void TrackMouse();
  void Toggle(int32_t& flag);
  void ApplyEarthToSection();
  void UpdateSectionLine(plat::Point device);
  // The distance drag as a rubber-band line until the button is let go.
  void TrackDistance(plat::Point pressed);
  // The view as it stands, drawn instead while a calculation runs.
  void KeepFrame();
  // Map archives between colour and grey; false when none are shown.
  bool SetArchiveGreyScale(int32_t flag);
  void ShowStatus(plat::Point device);
  CQVProject* Project() const;
  void OnDigitiseClick(plat::Point client);
  void OnNewZone();
  void OnCloseZone();
  void OnExitZones();
  // After a change of the zones: the document modified and, when zones count in the
  // calculation (before or after the change), the results dropped as Exit drops them.
  void ZonesEdited(bool inForceBefore);

  std::unique_ptr<Host> m_pHost;
  CQvEchoDriver m_Driver;
  CQvEchoLegend m_Legend;
  CRadarData* m_pRunData = nullptr;
  std::unique_ptr<CDIBWorld> m_pCeilingImage;
  std::unique_ptr<CDIBWorld> m_pScreenCopy;
  std::unique_ptr<QImage> m_pKeptFrame;
  std::unique_ptr<CGridData> m_pHeightGrid;
  std::unique_ptr<qvdlg::CSectionDlg> m_pSection;
  CMapContour* m_pSelectedZone = nullptr;
  CDigitisedPoints m_Points;
  std::function<int()> m_menuChoice;
  plat::Point m_ptMenu{};
  double m_dZoneHeight = 0;
  int32_t m_bZoneOpen = 0;
  int32_t m_bMenuShown = 0;
  int32_t m_bRadarMapSaved = 1;  // the radar map's display while digitising
  std::function<void(int, const std::string&)> m_statusSink;
  std::function<bool()> m_refreshProject;
  QObject* m_pTracker = nullptr;  // owned by the view's window
  int32_t m_nDragVertex = -1;     // the selected zone's vertex being dragged
  int32_t m_bTrackingDistance = 0;
};
