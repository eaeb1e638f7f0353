#pragma once
// The grid viewer's view: the grid view base over the document's grid, which it opens by
// the document's grid path on every initial update, shaded with the contour settings.
// It tracks the mouse for the status read-out (scale, value, position) and carries the
// modes the toolbar switches: mouse zoom, digitising and the digitised data shown.
#include "gridviewer/digitising.h"
#include "gridviewer/scratchgrid.h"

#include "foundation/ui/gridview/gridview.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/grids/griddata.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMapConList;
class CQvMeshR5Doc;
class QObject;
namespace qvma {
class MapList;
}

class CQvMeshGridView : public CGridView {
 public:
  CQvMeshGridView();
  ~CQvMeshGridView() override;

  void SetMeshDocument(CQvMeshR5Doc* doc) { m_pDoc = doc; }
  // Takes the document's grid path, then the grid view's initial update.
  void OnInitialUpdate() override;

  // Where the read-out goes: pane 0 scale, 1 value, 2 position.
  void SetStatusSink(std::function<void(int, const std::string&)> sink) {
    m_statusSink = std::move(sink);
  }
  // The three pane texts at a position in logical units; all empty without a grid or
  // with the mouse outside the window.
  std::array<std::string, 3> StatusTexts(int32_t x, int32_t y) const;
  void UpdateStatusText(int32_t x, int32_t y);
  // A mouse position in the window's pixels, in logical units of the current mapping.
  plat::Point DeviceToLogical(plat::Point device);

  // The grid view base, then the digitised data while digitising or while shown.
  void OnDraw(plat::DC* dc) override;
  // Zoom mode: a left click zooms in, a right click out. Digitising: a left click adds a
  // point to the open contour, or opens the digitise menu as a right click does.
  // Otherwise, with active scroll on, a drag scrolls the map until the button is let go.
  void OnLButtonDown(plat::Point p) override;
  void OnLButtonUp();
  void OnRButtonDown(plat::Point p) override;
  // The zoom cursor in zoom mode, the cross while digitising, else the arrow.
  bool OnSetCursor() override;

  // ---------------------------------------------------------------- background maps
  // The open project's map groups offered by Open background map (null: no project).
  using MapGroups = std::vector<smrt::ref_ptr<qvma::MapList>>;
  void SetProjectMapGroups(std::function<const MapGroups*()> groups) {
    m_projectGroups = std::move(groups);
  }
  // Open background map: the map selection, then the maps opened (a "Default" group of
  // them with map archives, else the first as one bitmap). A map shown without a grid
  // gets the scratch grid under it. Messages on failure; nothing changes then.
  void OnOpenBackgroundMap();
  // Closes the maps and archives; the scratch grid goes with them.
  void OnCloseBackgroundMap();
  void OnToggleBackgroundMap();
  // The zero-height grid under a map shown alone, opened as the document's grid. False
  // without a map or when it cannot be written (the document then stays empty).
  bool CreateScratchGrid();
  // What the document's close of its grid undoes in the view: the scratch grid deleted
  // (and the document's flags with it), zoom mode and the roughness contours off, then
  // the grid view's reset. (The grid view resets its map control on every load, so these
  // cannot live there.)
  void ResetGrid();

  // ---------------------------------------------------------------- display settings
  // Interval above 0 taken, else no interval, no limit and no labelled contours; limits
  // taken when maximum > minimum. Redraws.
  void SetContourLevels(double interval, double minimum, double maximum);
  // Before a newly opened grid loads: the contour levels back to defaults (asked when an
  // interval is set), fit mode at the scale shown, roughness contours on for roughness.
  void PrepareForNewGrid();
  // The contour display sheet over the loaded range; redraws.
  void OnContours();
  // The two grid-line colours; OK stores both and redraws.
  void OnColours();
  // Export Map: the export settings, then the image band by band from the map archives
  // when they are in use, else in one piece, with its world file.
  void OnExportMap();
  // Digitising. Commands of the toolbar and of the digitise menu.
  enum : int {
    ID_DIGITISE = 32801,
    ID_NEW_CONTOUR = 32802,
    ID_END_CONTOUR = 32803,
    ID_CLOSE_CONTOUR = 32804,
    ID_EXIT_DIGITISING = 32805,
    ID_ZOOM_IN = 32816,
    ID_ZOOM_OUT = 32817,
  };
  // Enters digitising: a second file or more contours for the same one, the new-file
  // dialog, the instructions. While digitising it only says how to finish.
  void OnDigitise();
  // The level dialog, then a new open contour.
  void OnNewContour();
  // Store the open contour (Close first repeats its first point), then the menu again at
  // the last click.
  void OnEndContour();
  void OnCloseContour();
  // Writes the whole set and leaves digitising; an empty set writes nothing and says so.
  // A failed write shows the writer's error; the set stays either way, so a later Exit
  // writes it again.
  void OnExitDigitising();
  // Runs a command of the digitise menu by id; false for another id or one greyed now.
  bool OnDigitiseCommand(int id);
  // Whether a menu item is enabled in the current state.
  bool IsDigitiseCommandEnabled(int id) const;
  // Shows the digitise menu centred on a window point and runs the chosen command.
  void ShowDigitiseMenu(plat::Point device);
  // Told after every change of the digitising state, for the toolbar.
  void SetStateSink(std::function<void()> sink) { m_stateSink = std::move(sink); }
  const CMapConList& DigitisedSet() const { return m_DigitisedSet; }
  const CDigitisedPoints& CapturedPoints() const { return m_Points; }
  const std::string& DigitisedPath() const { return m_strDigitisedPath; }

  bool IsGridOpen() const;  // the document's grid, the scratch grid included
  bool IsScratch() const;
  bool IsRoughness() const;
  bool HasDigitisedData() const { return m_DigitisedSet.GetCount() > 0; }

  // Sets or raises the loaded values inside the held boundaries and widens the value
  // range again; false (nothing changed) without rows or boundaries.
  bool ApplyHeightModification();
  // The height of the last held boundary holding the point (metres), its level for a
  // roughness grid; false when none does.
  bool FindBoundaryHeight(double x, double y, double& height) const;

  CGridData m_Grid;
  int32_t m_bMouseInside = 0;
  int32_t m_bZoomMode = 0;
  int32_t m_bDigitising = 0;
  int32_t m_bDigitisedShown = 0;
  int32_t m_bCapturing = 0;  // a contour is open
  int32_t m_bPopupOpen = 0;
  int32_t m_nDigitiseKind = dkHeight;
  double m_dLevel = 0.0;             // of the open contour
  int32_t m_bRoughnessContours = 0;  // roughness-change contours, roughness grids only
  // The document's boundaries while it holds any, and its modification mode.
  const CMapConList* m_pBoundaries = nullptr;
  int32_t m_nModificationMode = 0;
  CQvMeshScratchGrid m_Scratch;

 private:
  class MouseTracker;
  void TrackMouse();
  void OnMouseMove(plat::Point device);
  void OnMouseLeave();

  // Digitising state changed: cursor, redraw, the toolbar told.
  void DigitisingChanged();
  void AddCapturedPoint(plat::Point device);
  void StoreContour();

  CQvMeshR5Doc* m_pDoc = nullptr;
  std::function<const MapGroups*()> m_projectGroups;
  std::function<void(int, const std::string&)> m_statusSink;
  std::function<void()> m_stateSink;
  CMapConList m_DigitisedSet;
  std::string m_strDigitisedPath;
  CDigitisedPoints m_Points;
  plat::Point m_ptPopup;          // where the menu last opened, for its zoom items
  plat::Point m_ptLastClick;      // window pixels
  QObject* m_pTracker = nullptr;  // owned by the view's window
};
