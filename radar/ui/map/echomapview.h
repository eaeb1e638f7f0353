#pragma once
// The map window of the visualisation programs (radar ceilings, zones of visual
// influence), on the grid view whose grid is the run's height grid for the altitude
// read-out: the mouse tools (position read-out, distance and angle with the landscape
// section, zoom by clicking, dragging the map, moving the legend), the editing of the
// run's zones (digitised, appended from a boundary file, vertices dragged, heights set,
// deleted), the background-map commands, the colours, the map export with its legend and
// the frame kept on screen while a calculation runs. The program's view supplies its run
// through the virtuals below and draws its own layers.
#include "radar/ui/map/echooverlays.h"

#include "gridviewer/digitising.h"

#include "foundation/ui/gridview/gridview.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class CDIBWorld;
class CGridData;
class CMapConList;
class CMapContour;
class CQVProject;
class CQvEchoLegend;
class QImage;
class QObject;
struct CSectionSettings;
namespace qvdlg {
class CSectionDlg;
}

class CQvEchoMapView : public CGridView {
 public:
  // How the program names its zones: "Interference" or "Exclusion" (the menus, messages
  // and the height dialog use it), the lowest height the dialog takes, whether a height
  // is also the zone's first value, and the profile key of the zone colour.
  struct ZoneWords {
    std::string word;
    double minHeight = -1.0;
    bool heightInFirstValue = true;
    std::string colourKey;
  };
  explicit CQvEchoMapView(ZoneWords words);
  ~CQvEchoMapView() override;

  // ---------------------------------------------------------------- mouse
  // Without flags the keyboard's Shift is asked for.
  void OnLButtonDown(plat::Point p) override;
  // Shift on a zone vertex starts its drag.
  void OnLButtonDown(unsigned flags, plat::Point p) override;
  void OnLButtonUp(plat::Point p);
  void OnMouseMove(plat::Point p, bool leftDown);
  void OnRButtonDown(plat::Point p) override;
  // The cross in distance mode and while digitising (not while its menu is open), the
  // tracker's cursor over a shown legend, else the arrow; a drag keeps its own.
  bool OnSetCursor() override;
  // After the legend was dragged from the rectangle: its place kept inside the map and
  // stored in the run, the document modified and OnLegendStored told.
  void OnLegendMoved(const plat::Rect& before);

  // The status panes at a device point (0 scale, 1 altitude, 2 position).
  std::array<std::string, 3> StatusTexts(plat::Point device);
  void SetStatusSink(std::function<void(int, const std::string&)> sink) {
    m_statusSink = std::move(sink);
  }
  // The device-to-logical conversion of the current screen mapping.
  plat::Point DeviceToLogical(plat::Point device);
  // A map point (metres) of a device point.
  void DeviceToMap(plat::Point device, int64_t* east, int64_t* north);

  // ---------------------------------------------------------------- tools
  void OnToggleZones();
  void OnToggleBackground() { Toggle(m_bShowBackground); }
  void OnToggleZoomMode();
  void OnToggleDistanceMode();
  // The landscape section window (made on the first right click in distance mode) with
  // the run's earth values; a drag in distance mode draws its line.
  void ShowSection();
  qvdlg::CSectionDlg* GetSection() const { return m_pSection.get(); }
  // After a change of the run data: distance mode off, the section window hidden and
  // given the run's curvature and refraction.
  void ResetDistanceMode();
  // Colours: the major and minor grid lines and the zones; OK repaints.
  void OnColours();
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

  // ---------------------------------------------------------------- zones
  // The digitise popup's entries.
  enum : int {
    ID_NEW_ZONE = 32813,
    ID_CLOSE_ZONE = 32815,
    ID_EXIT_ZONES = 32816,
    ID_ZONE_ZOOM_IN = 32817,
    ID_ZONE_ZOOM_OUT = 32818
  };
  // Edit > Add Zones > Digitise: the result layer hidden, the zones shown; an empty zone
  // list is set up as the run reader sets it.
  void OnDigitiseZones();
  // Edit > Add Zones > Append from Boundary File. Every file must hold boundary-like data
  // (types 2 to 4) of region contours; a refused or unreadable file leaves the zones as
  // they were.
  void OnAppendZonesFromFile();
  // The zone file read and appended (the questions and messages of the command); false
  // when nothing was appended.
  bool AppendZonesFrom(const std::string& path);
  // Edit > Delete Zone (and the Delete key). The zone after it becomes selected, or the
  // one before when it was the last.
  void OnDeleteZone();
  // The zone-height dialog on the selected zone; OK stores the height. False without a
  // selected zone or when cancelled.
  bool EditSelectedZoneHeight();
  // A dragged vertex dropped at a map point (whole metres); vertex 0 of a closed zone
  // takes the closing vertex with it. False for a vertex outside the zone.
  bool MoveZoneVertex(CMapContour& zone, int32_t vertex, int64_t east, int64_t north);
  bool IsZoneCommandEnabled(int id) const;
  // A popup entry; false when it is not enabled.
  bool OnZoneCommand(int id);
  // The popup at a client point; tests answer it through the choice function.
  void ShowZoneMenu(plat::Point client);
  void SetMenuChoice(std::function<int()> choice) { m_menuChoice = std::move(choice); }
  // Where the digitising menu opened last.
  plat::Point MenuPoint() const { return m_ptMenu; }
  bool IsZoneOpen() const { return m_bZoneOpen != 0; }
  const CDigitisedPoints& DigitisedPoints() const { return m_Points; }
  CMapContour* GetSelectedZone() const { return m_pSelectedZone; }
  const ZoneWords& GetZoneWords() const { return m_words; }

  // Display switches shared by the programs.
  int32_t m_bShowZones = 0;
  int32_t m_bZoomMode = 0;
  int32_t m_bDistanceMode = 0;
  int32_t m_bDigitising = 0;
  int32_t m_bGrey = 0;
  uint32_t m_crZoneColour = 255;
  // The last distance read-out, for the status panes.
  plat::Point m_ptDistanceStart{};
  int32_t m_bDistanceDrag = 0;

 protected:
  // ---------------------------------------------------------------- the program's run
  virtual bool HasRunData() const = 0;
  virtual CQVProject* Project() const = 0;
  // Results are loaded (the legend may be dragged, distance mode loads heights).
  virtual bool ResultsLoaded() const = 0;
  virtual bool LegendShown() const = 0;
  virtual void SetLegendShown(bool shown) = 0;
  virtual CQvEchoLegend& Legend() = 0;
  // Builds the legend at an export's pixels per inch into the file; false on failure.
  virtual bool SaveExportLegend(const std::string& path, int32_t ppi) = 0;
  // The legend's new place is in the run: the stored copies follow it.
  virtual void OnLegendStored() {}
  // The run's earth model into the section's settings.
  virtual void EarthToSection(CSectionSettings& settings) const = 0;
  // The run's height grid for the altitude read-out; false when it cannot be had.
  virtual bool LoadCalculationHeights() { return false; }
  // The zone list, null without a run.
  virtual CMapConList* EditedZones() = 0;
  // Zones count in the calculation.
  virtual bool ZonesInForce() const = 0;
  // An empty list set up for digitised zones.
  virtual void PrepareZoneSet() = 0;
  // The zone count and extents of the run follow the list.
  virtual void UpdateZoneCount() = 0;
  // The document told that a recalculation is needed (its results dropped).
  virtual void RecalculationNeeded() = 0;
  // The program's result layer, hidden while digitising.
  virtual int32_t& ResultLayerShown() = 0;

  // The map region from the run's rectangle (metres, its resolution as the grid spacing
  // when above 0), or without a run from the background image, or a 1000 m square in fit
  // mode; then the map view's initial update. The mouse moves are followed from now on.
  void InitialUpdateOver(bool hasRun, int32_t west, int32_t south, int32_t east, int32_t north,
                         int32_t resolution);
  // A height grid file read into the view's grid for the altitude read-out (never drawn);
  // false when it is missing or cannot be read.
  bool LoadHeightGridFile(const std::string& path);
  // The start of every paint: while a calculation runs the kept frame stands in (false:
  // draw nothing more); otherwise the background and, with gridLines, the grid lines.
  bool DrawMapBase(plat::DC& dc, bool calculating, bool gridLines);
  bool m_bGridLinesDrawn = false;  // by the last DrawMapBase
  // Pixels of the screen per 96 (the screen scale of pens and symbols).
  double ScreenFactor() const { return m_nPixPerInch > 0 ? m_nPixPerInch / 96.0 : 1.0; }
  // The result image ANDed over the map (from a screen copy on screen); an image that
  // misses the background map switches the map off with the message after the paint.
  void DrawResultOverMap(plat::DC& dc, CDIBWorld& image, std::unique_ptr<CDIBWorld>& screenCopy);
  // The legend built for the context (mode 0 screen, 1 printing, else an export's pixels
  // per inch) and placed on the map.
  void DrawLegendLayer(plat::DC& dc, const std::function<bool(int32_t mode)>& build);
  // The height of circle labels in logical units: 35 on screen and in an export; on a page
  // the print resolution (pixels per cm) x 88.9 / the view's pixels per inch, so that the
  // labels print as large as an export at that resolution shows them.
  int32_t CircleLabelHeight(plat::DC& dc) const;
  // Draws the zones (when shown) with the selection and the points being digitised.
  void DrawZoneLayer(plat::DC& dc, bool printing);
  // The view as it stands, drawn instead while a calculation runs.
  void KeepFrame();
  void DropKeptFrame();
  // The kept frame on screen; nothing when printing or without one.
  void DrawKeptFrame(plat::DC& dc);
  void Toggle(int32_t& flag);
  void TrackMouse();
  void ShowStatus(plat::Point device);
  // Forgets the zone selection and the points being digitised (the run's list is gone).
  void ForgetZones();

 private:
  class MouseTracker;
  void ApplyEarthToSection();
  void UpdateSectionLine(plat::Point device);
  // The distance drag as a rubber-band line until the button is let go.
  void TrackDistance(plat::Point pressed);
  // Map archives between colour and grey; false when none are shown.
  bool SetArchiveGreyScale(int32_t flag);
  void OnDigitiseClick(plat::Point client);
  void OnNewZone();
  void OnCloseZone();
  void OnExitZones();
  // The height dialog in the program's words; false when cancelled.
  bool AskZoneHeight(double& height);
  void SetZoneHeight(CMapContour& zone, double height) const;
  // After a change of the zones: the document modified and, when zones count in the
  // calculation (before or after the change), the results dropped as Exit drops them.
  void ZonesEdited(bool inForceBefore);

  ZoneWords m_words;
  std::unique_ptr<CGridData> m_pHeightGrid;
  std::unique_ptr<QImage> m_pKeptFrame;
  std::unique_ptr<qvdlg::CSectionDlg> m_pSection;
  CMapContour* m_pSelectedZone = nullptr;
  CDigitisedPoints m_Points;
  std::function<int()> m_menuChoice;
  plat::Point m_ptMenu{};
  double m_dZoneHeight = 0;
  int32_t m_bZoneOpen = 0;
  int32_t m_bMenuShown = 0;
  int32_t m_bMenuPending = 0;  // a press came while the menu was open: shown at it after
  plat::Point m_ptMenuPending{};
  int32_t m_bResultLayerSaved = 1;  // the result layer's display while digitising
  std::function<void(int, const std::string&)> m_statusSink;
  QObject* m_pTracker = nullptr;  // owned by the view's window
  int32_t m_nDragVertex = -1;     // the selected zone's vertex being dragged
  int32_t m_bTrackingDistance = 0;
};
