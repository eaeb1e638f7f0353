#pragma once
// The contour viewer's view: the contour listing view with the commands and the mouse.
// It steps through the contours, selects a contour by a click on one of its points and
// moves a point with Shift held, re-orders by clicks, edits a contour's values and
// display with the right button, deletes one or all contours, changes the map region,
// checks height contours for intersections and digitises new contours over the map.
#include "contourviewer/ui/contourdataview.h"
#include "contourviewer/ui/displayattributes.h"
#include "gridviewer/digitising.h"

#include "terrain/contours/mapconlist.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CQvIsolineR5Doc;
class QObject;
namespace qvdlg {
class CPageSetupSheet;
}

class CQvIsolineView : public CContourDataView {
 public:
  CQvIsolineView();
  ~CQvIsolineView() override;

  void SetIsolineDocument(CQvIsolineR5Doc* doc) { m_pDoc = doc; }
  CQvIsolineR5Doc* GetIsolineDocument() const { return m_pDoc; }
  // Where the status goes: pane 0 scale, 1 level, 2 position.
  void SetStatusSink(std::function<void(int, const std::string&)> sink) {
    m_statusSink = std::move(sink);
  }
  // Asks the frame to refresh its command states (after a mode changed).
  void SetCommandSink(std::function<void()> sink) { m_commandSink = std::move(sink); }

  // Takes the document's region and path, then reads; a failed read empties the document.
  void OnInitialUpdate() override;
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  void OnDraw(plat::DC* dc) override;
  // Every mode and the selection cleared, the digitising points freed, then the base.
  void ResetMapControl() override;
  // The map view's own initial update (the scroll area follows the region), no reading.
  void MapInitialUpdate() { CMapView::OnInitialUpdate(); }

  // ------------------------------------------------------------ mouse (device pixels)
  void OnLButtonDown(plat::Point p) override;
  // With Shift held over a point of the selected contour: that point is held until the
  // button is released, where it moves.
  void OnShiftLButtonDown(plat::Point p);
  void OnLButtonUp(plat::Point p);
  void OnRButtonDown(plat::Point p) override;
  // The zoom cursor in zoom mode, the cross while digitising, else the arrow.
  bool OnSetCursor() override;
  void OnMouseMove(plat::Point p);
  plat::Point DeviceToLogical(plat::Point device);

  // ------------------------------------------------------------ status bar
  // The three pane texts for a logical point; all empty without data.
  std::array<std::string, 3> StatusTexts(plat::Point logical) const;
  void ShowStatus(plat::Point logical);

  // ------------------------------------------------------------ commands
  void OnReorderContours();
  void OnStepThroughContours();
  void OnFirstContour();
  void OnPreviousContour();
  void OnNextContour();
  void OnLastContour();
  void OnDeleteSelectedContour();
  void OnDeleteAllContours();
  void OnEditMapRegion();
  void OnViewContours();
  void OnCheckIntersections();
  void OnOpenBackgroundMap();
  void OnCloseBackgroundMap();
  void OnColours();
  void OnExportMap();
  // The page set-up fields before printing.
  void PreparePageSetup();

  // ------------------------------------------------------------ digitising
  enum : int {
    ID_NEW_CONTOUR = 32803,
    ID_DISCARD_CONTOUR = 32804,
    ID_END_CONTOUR = 32805,
    ID_CLOSE_CONTOUR = 32806,
    ID_EXIT_DIGITISING = 32807,
    ID_ZOOM_IN = 32816,
    ID_ZOOM_OUT = 32817,
  };
  // Options > Digitise contours...: more contours for the digitised set, the selected
  // contour extended, contours added to the open file, or a new file.
  void OnDigitise();
  void OnNewDigitisedContour();
  void OnDiscardDigitisedContour();
  void OnEndDigitisedContour();
  // The first point appended once more, then as End; a contour without points is dropped.
  void OnCloseDigitisedContour();
  // A new file is written and opened (a failed write is reported and digitising goes on
  // with the set kept, after offering another name); into the open file the contours
  // move to the end of the open set.
  void OnExitDigitising();
  // Stores the open contour into the digitised set when it has a point.
  void StoreDigitisedContour();
  // Whether a digitising menu command is enabled now.
  bool IsDigitiseCommandEnabled(int id) const;
  // Runs a digitising menu command when it is enabled.
  bool OnDigitiseCommand(int id);
  // Shows the digitising menu at a client point and runs the chosen command. With
  // m_menuChoice set (tests) it answers the command id instead of the menu (0: none).
  void ShowDigitiseMenu(plat::Point client);
  // A left click while digitising: the point joins the open contour, or without one
  // the digitising menu opens.
  void OnDigitiseClick(plat::Point client);
  // The digitised contours and the open one, in the contour line colour.
  void DrawDigitised(plat::DC* dc);
  std::function<int()> m_menuChoice;

  // The open project's map groups, offered by Open background map (null: no project).
  std::function<const std::vector<smrt::ref_ptr<qvma::MapList>>*()> m_projectGroups;
  // The application's page set-up and project title, which printing fills in.
  qvdlg::CPageSetupSheet* m_pPageSetup = nullptr;
  std::string m_strProjectTitle;
  // The document's has-data flag as of the last update.
  int32_t m_bHasData = 0;
  int32_t m_bRulersHidden = 0;
  int32_t m_bZoomMode = 0;
  int32_t m_bMoving = 0;  // a point is being moved (the press held it)
  int32_t m_bUseForAll = 0;

  // Digitising state.
  int32_t m_bDigitising = 0;
  int32_t m_bContourOpen = 0;
  int32_t m_bDigitisedData = 0;
  int32_t m_bMenuOpen = 0;
  int32_t m_nDigitiseKind = 0;  // 0 height, 1 roughness, 2 feature, 3 boundary
  plat::Point m_ptMenu{};
  CMapConList m_Digitised;
  std::string m_strDigitisedPath;
  int32_t m_bIntoOpenFile = 0;
  double m_dDigValue1 = 0, m_dDigValue2 = 0, m_dDigValue3 = 0, m_dDigValue4 = 0;
  ContourDisplay m_DigDisplay{0, 257, 0, 1, 0};
  int32_t m_bDigUseForAll = 0;
  CDigitisedPoints m_Points;

 private:
  class MouseTracker;
  void TrackMouse();
  void Modified();
  void Changed();  // redraw and refresh the command states
  void EditSelectedContour();
  bool ConfirmUseForAll(bool feature, bool region);
  void ShowStatusForSelection();
  void DigitisingChanged();
  bool WriteDigitisedFile();

  CQvIsolineR5Doc* m_pDoc = nullptr;
  std::function<void(int, const std::string&)> m_statusSink;
  std::function<void()> m_commandSink;
  QObject* m_pTracker = nullptr;
};
