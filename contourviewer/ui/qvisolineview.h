#pragma once
// The contour viewer's view: the contour listing view with the commands and the mouse.
// It steps through the contours, selects a contour by a click on one of its points and
// moves a point with Shift held, re-orders by clicks, edits a contour's values and
// display with the right button, deletes one or all contours, changes the map region,
// checks height contours for intersections and digitises new contours over the map.
#include "contourviewer/ui/contourdataview.h"
#include "contourviewer/ui/displayattributes.h"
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
  void OnDigitise();
  void OnNewDigitisedContour();
  void OnDiscardDigitisedContour();
  void OnEndDigitisedContour();
  void OnCloseDigitisedContour();
  void OnExitDigitising();
  // Stores the open contour into the digitised set when it has a point.
  void StoreDigitisedContour();
  // The digitising menu's item states: new, delete, end, close, exit.
  std::array<bool, 5> DigitiseMenuStates() const;
  // Appends a point (map metres) to the buffer, growing it by 200 points when full.
  void AddDigitisedPoint(double east, double north);
  // Shows the digitising menu at a client point; the default pops it up.
  virtual void ShowDigitiseMenu(plat::Point client);
  // A left click while digitising: the point joins the open contour, or without one
  // the digitising menu opens.
  void OnDigitiseClick(plat::Point client);
  // The digitised contours and the open one, in the map view's digitising colour.
  void DrawDigitised(plat::DC* dc);

  // The application's page set-up and project title, which printing fills in.
  qvdlg::CPageSetupSheet* m_pPageSetup = nullptr;
  std::string m_strProjectTitle;
  // The document's has-data flag as of the last update.
  int32_t m_bHasData = 0;
  int32_t m_bRulersHidden = 0;
  plat::Point m_ptDrag{};
  int32_t m_bDragScroll = 0;
  int32_t m_bZoomMode = 0;
  int32_t m_bActiveScroll = 0;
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
  int32_t m_bIntoOpenFile = 0;
  double m_dDigValue1 = 0, m_dDigValue2 = 0, m_dDigValue3 = 0, m_dDigValue4 = 0;
  ContourDisplay m_DigDisplay{0, 257, 0, 1, 0};
  int32_t m_bDigUseForAll = 0;
  int32_t m_nPoints = 0;
  int32_t m_nCapacity = 0;
  std::vector<double> m_Points;  // easting, northing pairs

 private:
  class MouseTracker;
  void TrackMouse();
  void Modified();
  void Changed();  // redraw and refresh the command states
  void EditSelectedContour();
  bool ConfirmUseForAll(bool feature, bool region);
  void ShowStatusForSelection();
  void ShowInstructions();

  CQvIsolineR5Doc* m_pDoc = nullptr;
  std::function<void(int, const std::string&)> m_statusSink;
  std::function<void()> m_commandSink;
  QObject* m_pTracker = nullptr;
};
