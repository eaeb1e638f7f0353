#pragma once
// The designer's map of the open project: a grid view over the project's map region with
// the layout's objects, their symbols, labels and separation areas, features, boundaries,
// text boxes and the contour overlays. Without a project it shows an empty map. The
// planner edits the layout on it with the mouse: one list at a time (the edit mode), its
// objects picked, Shift-dragged, nudged, added by double click and deleted, every change
// reported to a running photomontage program.
#include "designer/noise/noiseresults.h"
#include "designer/ui/blocks/qvaddblock.h"
#include "designer/ui/layout/layoutviewlink.h"
#include "foundation/ui/gridview/gridview.h"
#include "platform/ui/frame/recttracker.h"
#include "terrain/grids/gridstore.h"
#include "terrain/levels/arealist.h"
#include "terrain/levels/linelist.h"
#include "terrain/ui/display/arraydisplay.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CLayout;
class CQVFeatureData;
class CQVLayout;
class CQVLayLocDlg;
class CQVLayR5Doc;
class CRenumberDlg;
class CAddLineDlg;
class CQVAddBlockDlg;
class CQVHouseNoiseDataDlg;
class CQVNumberDlg;
class CQVProjectExc;
struct CIdentSlot;
namespace qvdlg {
class CColourDialog;
class CSectionDlg;
class CQVSeparationDlg;
class CQVGoToDlg;
class CQVFeatureDlg;
class CQVFeatureFileDlg;
class CQvPlaceTypeDlg;
}

class CQVLayView : public CGridView, public CLayoutViewLink {
 public:
  CQVLayView();
  ~CQVLayView() override;
  // Takes the project's map region (null: the empty map) and redraws at the fitting scale.
  void SetProject(const CQVProjectExc* project);
  void OnInitialUpdate() override;
  bool HasProject() const { return m_bHasProject; }
  // Set while project dialogs run: no drawing meanwhile.
  int32_t m_bBusy = 0;
  void OnDraw(plat::DC* dc) override;

  // The document's calls.
  int32_t GetEditMode() const override { return m_nEditMode; }
  void LeaveEditMode() override { m_nEditMode = 0; }
  void ResetEditMode() override;
  void SelectTurbine(int32_t n) override;
  void SelectViewpoint(int32_t n) override;
  void SetLocatorsActive(bool active) override { m_bLocatorsActive = active ? 1 : 0; }
  void MirroredListsChanged() override { RefreshLists(); }
  void ShowRegion(const CMapRegion* region) override;
  void ReleaseMaps() override;
  void SetupBackgroundMaps() override;
  // The frame became active: boundaries the optimiser changed meanwhile are read again
  // while boundary editing is permitted; without the permission the view lets its
  // boundaries go and ends a boundary edit.
  void OnActivateFrame();
  bool ShowsBackgroundMap() const override { return false; }
  // The height contours of the site grid on or off (Toggle height contours).
  void SetHeightContours(bool on) override { m_bGridShown = on ? 1 : 0; }
  void InitialUpdate() override;
  void FreeNoiseResults() override;
  void ClearLocationEditor() override;
  void SetBusy(bool busy) override { m_bBusy = busy ? 1 : 0; }
  void Repaint() override { Invalidate(); }

  // Listings.
  const CHouseNoiseResults* GetHouseNoiseResults() const override { return &m_houseResults; }
  CGridView* GetListingView() override { return this; }
  // The last noise run's levels at the houses, and its grid over the map region.
  CHouseNoiseResults m_houseResults;
  CComputedNoiseGrid m_computedNoise;

  int32_t m_nEditMode = 0;
  int32_t m_nEditKind = 1;  // 1 while point objects are edited, 2 while lines or areas
  int32_t m_nSelected = 0;
  int32_t m_bLocatorsActive = 0;

  // ================================================ commands (qvlayviewcmds.cpp)
  // The menu, toolbar and key commands the view handles; the frame asks before its own.
  static bool IsViewCommand(int32_t id);
  static bool IsViewCommandCheckable(int32_t id);
  bool IsViewCommandEnabled(int32_t id) const;
  bool IsViewCommandChecked(int32_t id) const;
  // Runs an enabled command (a disabled one does nothing).
  void OnViewCommand(int32_t id);
  // Zoom factors, fit and the zoom dialog; the location editor follows the corner.
  void OnZoomCommand(int32_t id);
  // The toolbar's zoom cursor, which ends the distance mode.
  void OnZoomCursor();
  // Ctrl+D and Ctrl+Y, each with its message.
  void OnReleaseHeightData();
  void OnYieldIntegration();
  // Edit > Renumber: the dialog, or the end of renumbering by clicking (qvlayviewrenumber.cpp).
  void OnRenumber();
  // A click while renumbering by clicking, on the object picked (m_nSelected).
  void RenumberClicked();
  // The renumbering report (viewpoints only) and the viewpoint records that follow it.
  void ReportRenumber(int32_t position, int32_t number, int32_t third, int32_t toEnd);
  void MoveViewpointRecord(int32_t position, bool toEnd);
  // Runs the renumbering dialog; true after OK (tests answer it).
  std::function<bool(CRenumberDlg&)> m_runRenumberDialog;
  // Ctrl+A: the line dialog, then its turbines (qvlayviewadd.cpp).
  void OnAddLine();
  // Appends turbines at map points with new identifiers, each reported; marks the layout
  // modified once.
  void AddTurbines(const std::vector<std::pair<int32_t, int32_t>>& positions);
  // Runs the line dialog; true after OK (tests answer it).
  std::function<bool(CAddLineDlg&)> m_runAddLineDialog;
  // Edit > Add Block of Turbines: the block dialog, then its turbines at once or the
  // editable block on the map (qvlayviewadd.cpp).
  void OnAddBlock();
  // The block's context menu: the turbines of the edited block, or no block.
  void OnAddBlockOK();
  void OnAddBlockCancel();
  // Zoom by two at the point of the right click that opened the menu.
  void OnAddBlockZoomIn();
  void OnAddBlockZoomOut();
  // The block placement's mouse: a press on a handle drags, turns or stretches the block;
  // a right press opens its menu.
  void BlockButtonDown(plat::Point device);
  void BlockRightButtonDown(plat::Point device);
  bool BlockSetCursor();
  // Repaints the block's area (logical bounding box of outline and handles) in the views.
  void InvalidateBlock(const plat::Rect& logical);
  // Runs the block dialog; true after OK (tests answer it).
  std::function<bool(CQVAddBlockDlg&)> m_runAddBlockDialog;
  // Shows the block's menu at a screen point; returns the command chosen, 0 for none
  // (tests answer it).
  std::function<int32_t(plat::Point screen)> m_runBlockMenu;
  // The block being placed, and the device point of the last right click on it.
  CQVAddBlock m_AddBlock;
  plat::Point m_ptBlockMenu;
  // Runs the separation dialog of View > Separation...; true after OK (tests answer it).
  std::function<bool(qvdlg::CQVSeparationDlg&)> m_runSeparationDialog;
  // View > House Noise Levels...: says why there is nothing to show, or shows the levels
  // with the project's noise settings.
  void OnViewHouseNoiseLevels();
  // Runs the house noise dialog (tests answer it).
  std::function<void(CQVHouseNoiseDataDlg&)> m_runHouseNoiseDialog;
  // Options > Colours...: the four layout colours, both grid-line colours and the
  // optimisation boundaries'; the layout's own are kept for the program's next start.
  void OnColourSettings();
  std::function<bool(qvdlg::CColourDialog&)> m_runColourDialog;
  // Edit > Symbols and Labels...: the layout's identifier slots of the six point kinds,
  // the label switch and both label fonts.
  void OnSymbolsAndLabels();
  std::function<bool(CQVNumberDlg&)> m_runNumberDialog;
  // Whether boundary editing is permitted (an optimisation run file is open).
  bool CanEditBoundaries() const;
  // The menu update of Edit > Optimisation Boundaries: a boundary edit that is no longer
  // permitted ends there.
  void OnUpdateEditBoundaries();
  // Lets the boundaries go and ends editing.
  void EndBoundaryEditing();
  // Whether grid values are freed once the contours are drawn.
  int32_t m_bReleaseHeightData = 0;

  // ================================================ drawing (qvlayviewdraw.cpp)
  // The map view's preparation, then the pick size, the redraw margin and the list of
  // the edit mode.
  void OnPrepareDC(plat::DC* dc, plat::PrintInfo* info = nullptr) override;
  // Takes the document's lists, ends an edit whose list went, repaints on hint 999.
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  // The lists and the layout from the document (also on every initial update, so that
  // nothing points into a layout the document let go).
  void RefreshLists();
  // Writes the view's profile settings and frees the noise results before the grid
  // view's reset.
  void ResetMapControl() override;
  // Every object of m_pCurrentList as kind (1-3, 6-8) with symbol, separation area and
  // label; each object's extent is stored in it for picking.
  void DrawLocations(plat::DC* dc, int32_t kind);
  // One symbol of the shape table at p (logical units); returns its extent about p.
  plat::Rect DrawSymbol(plat::DC* dc, int32_t shape, int32_t half, double direction,
                        double angle, plat::Point p);
  void DrawTextBoxes(plat::DC* dc);
  // Features (kind 4) or optimisation boundaries (kind 5) with GDI+.
  void DrawFeatures(plat::DC* dc, int32_t kind, bool editing);
  void DrawGridOverlay(plat::DC* dc, bool lines, bool image);
  void DrawNoiseContours(plat::DC* dc, bool lines, bool image);
  // The logical point of object n of m_pCurrentList; (0, 0) and 0 for n 0 or past the end.
  int32_t GetLocationPoint(int32_t n, plat::Point* out) const;
  // The label of object n of kind (1-based in m_pCurrentList), at most 255 characters.
  std::string LabelText(int32_t kind, int32_t n) const;
  // The symbol size of a slot at a scale denominator (Part of the symbols dialog's rule).
  static int32_t SymbolSize(const CIdentSlot* slot, int32_t scale);
  // Mode 0, kind 1, no list; repaints.
  void OnNotEditing();
  // Makes position n (0: none) the selection.
  void SelectLocation(int32_t n);
  CQVLayR5Doc* GetLayoutDoc() const;
  // The section window's callback while its arrow is dragged (logical units): the point
  // goes to the mouse-move handling as a move with the left button held, and the line,
  // in map metres, to the section window when it is open.
  void OnSectionCursorMoved(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The view that started the section, which the callback addresses.
  static CQVLayView* s_pSectionView;
  // Where the moves go; unset, the measurement's status bar.
  std::function<void(plat::Point)> m_onSectionMove;
  // Whether the photomontage program runs (the tool list asks; tests set it).
  std::function<bool()> m_isMontageRunning;

  // ================================================ editing (qvlayviewedit.cpp)
  // The mouse (device pixels of the client area).
  void OnLButtonDown(unsigned flags, plat::Point p) override;
  void OnMouseMove(unsigned flags, plat::Point p) override;
  void OnLButtonUp(unsigned flags, plat::Point p) override;
  void OnRButtonDown(unsigned flags, plat::Point p) override;
  // Adds an object of the list being edited, or a vertex, at the point.
  void OnLButtonDblClk(unsigned flags, plat::Point p) override;
  bool OnSetCursor() override;
  // The edit modes; each first asks CanLeaveEditMode.
  void OnEditTurbines();
  void OnEditAnemometers();
  void OnEditHouses();
  void OnEditFeatures();
  void OnEditBoundaries();
  void OnEditViewpoints();
  void OnEditLocators();
  void OnEditTarget();
  void OnEditTextBoxes();
  // Edit > Edit: the location editor for the list being edited.
  void OnEditLocation();
  // Moves the selection by the command's step (1, 10 or 100 m); nothing when the new
  // point leaves the client area or the map region.
  void OnNudge(int32_t commandId);
  // Ctrl+G: the go-to dialog, then the object found at its point is selected.
  void OnGoTo();
  // Delete and Edit > Clear: removes the selected object or vertex.
  void OnEditClear();
  // Edit > Clear All: empties the list after the question of its mode.
  void OnEditClearAll();
  // View > Distance and Angle.
  void OnDistanceAngle();
  // Whether the command is enabled now (nudges, go to, clear, clear all, edit, distance).
  bool CanNudge() const;

  // Position in m_pCurrentList of the object under a device point, 0 for none; moves
  // m_ptCurrent (to the object's point, or (0, 0)) and m_ptPrevious.
  int32_t HitTestLocation(int32_t x, int32_t y);
  // Moves object n to a map point and reports it; a rectangle's corner keeps it one.
  void MoveLocationTo(int32_t n, int32_t easting, int32_t northing);
  void MoveLocationToPoint(int32_t n, int32_t x, int32_t y);
  // The location editor's typed position: n becomes the selection at the map point and
  // the move is reported; with checkRegion a point outside the map region is refused
  // (false, nothing changes). Point objects keep their stored coordinates here.
  bool SelectAndMoveTo(int32_t n, int32_t easting, int32_t northing, bool checkRegion);
  // Repaints the area of object n drawn at the logical point.
  void InvalidateLocation(int32_t n, int32_t x, int32_t y);
  // Marks the owner of the edited list modified (layout, features, boundaries, project).
  void SetLayoutModified();
  // False (after its message) while a feature being edited has a single vertex; ends a
  // feature edit with the question how to keep the features.
  bool CanLeaveEditMode();
  // The status bar for position n (0 the plain mouse, -1 a measurement) at a logical point.
  void UpdateStatusBar(int32_t n, int32_t x, int32_t y);
  // The turbine nearest to a map point (never object n itself while turbines are edited).
  float NearestTurbine(int32_t n, int32_t easting, int32_t northing, int32_t* ident);
  // From object n of a list (the current one by default) to the nearest turbine.
  float NearestTurbineDistance(int32_t n, int32_t* ident, CLayout* list = nullptr);
  // The mapping of the client area, as a paint prepares it.
  plat::Mapping ClientMapping();

  int32_t m_bDragging = 0;
  int32_t m_bScrollDrag = 0;
  int32_t m_bDistanceAngle = 0;
  int32_t m_nRenumberNext = 0;  // the number the next click gives; 0 not renumbering
  plat::Point m_ptAnchor;
  plat::Rect m_rcPendingRedraw;  // map units; empty when nothing waits
  // The status bar's panes 0-2 (the frame sets it; unset, nothing is written).
  std::function<void(int, const std::string&)> m_setPaneText;
  // The modal dialogs of editing, one call each, so that tests and the frame answer
  // them; unset they run modally. True after OK.
  std::function<bool(qvdlg::CQVGoToDlg&)> m_runGoToDialog;
  std::function<bool(qvdlg::CQvPlaceTypeDlg&)> m_runPlaceTypeDialog;
  std::function<bool(qvdlg::CQVFeatureFileDlg&)> m_runFeatureFileDialog;
  std::function<bool(qvdlg::CQVFeatureDlg&)> m_runFeatureTypeDialog;
  // The distance measurement's rubber band (tests queue its input first).
  bool TrackDistance(plat::Point device);

  // Printing: one page, the page set-up's header and footer.
  bool OnPreparePrinting(plat::PrintInfo* info) override;
  void OnPrint(plat::DC* dc, plat::PrintInfo* info) override;
  void OnEndPrinting(plat::DC* dc, plat::PrintInfo* info) override;
  // The page set-up's margins into the map view and its header values from the layout.
  void SetPrintHeader();
  // File > Print... (into info's PDF when it names one) and File > Print Preview.
  int PrintLayout(plat::PrintInfo& info);
  void PrintPreviewLayout();

  // Separation areas (qvlayviewsep.cpp).
  void RebuildSeparationTables();
  int32_t ComputeTurbineSeparation();
  int32_t ComputeHouseSeparation();
  void LoadSeparationSettings();
  void SaveSeparationSettings() const;
  // The settings into the separation dialog, and back after OK with the tables rebuilt.
  void FillSeparationDialog(qvdlg::CQVSeparationDlg& dialog) const;
  void TakeSeparationDialog(const qvdlg::CQVSeparationDlg& dialog);

  int32_t m_bShowTurbines = 1, m_bShowAnemometers = 1, m_bShowFeatures = 1,
          m_bShowHouses = 1, m_bShowViewpoints = 1, m_bShowLocators = 1, m_bShowTarget = 1,
          m_bShowOptBounds = 1, m_bShowTextBoxes = 1;
  int32_t m_bShowNumbers = 1;
  int32_t m_nPrevSelected = 0;
  plat::Point m_ptCurrent, m_ptPrevious;
  int32_t m_bLayoutOpen = 0;
  CQVLayout* m_pLayout = nullptr;
  CLayout* m_pCurrentList = nullptr;
  CLayout *m_pTurbines = nullptr, *m_pAnemometers = nullptr, *m_pHouses = nullptr;
  CLayout *m_pViewpoints = nullptr, *m_pLocators = nullptr, *m_pTargets = nullptr;
  CLayout *m_pFeatureList = nullptr, *m_pBoundaryList = nullptr;
  CLayout *m_pLayoutTextBoxes = nullptr, *m_pProjectTextBoxes = nullptr;
  CQVFeatureData *m_pFeatureData = nullptr, *m_pBoundaryData = nullptr,
                 *m_pCurrentFeatureData = nullptr;
  uint32_t m_crTurbine = 0, m_crAnemometer = 0, m_crHouse = 0, m_crLocator = 0xFF0000,
           m_crOptBoundary = 0;
  int32_t m_bDrawing = 0;
  int32_t m_nMaxSymbolHalf = 0;
  int32_t m_nPickSize = 30;
  plat::Rect m_rcPick;
  plat::Rect m_rcRedrawMargin;
  int32_t m_nEditFirstVertex = 0, m_nEditLastVertex = 0;
  int32_t m_bAddBlock = 0;
  // The toolbar's zoom cursor: clicks zoom while it is on; a map control reset ends it.
  int32_t m_bZoomCursor = 0;
  CGridStore m_NoiseGrid;
  CArrayDisplay m_NoiseDisplay;
  CLineList m_LineStyles;
  CAreaList m_AreaStyles;
  // The location editor: made with the view, its window on demand.
  std::unique_ptr<CQVLayLocDlg> m_pLocEditor;
  std::unique_ptr<qvdlg::CSectionDlg> m_pSectionDlg;
  // Set once the section window was made (the first right press of the distance mode).
  int32_t m_bSectionWindow = 0;

  // Separation settings (profile SEPARATION) and their shape tables.
  int32_t m_bDrawTurbineSep = 0, m_bHalfEllipse = 0, m_bRectangles = 0, m_bUseDiameters = 0,
          m_bUseTurbDiameter = 0;
  int32_t m_bDrawHouseSep = 0, m_bHatchHouseSep = 0, m_bHouseNorth = 0, m_bHouseSouth = 0;
  int32_t m_nHouseRadiusPC = 100, m_nHouseRadius = 500;
  int32_t m_nDownWindMetres = 300, m_nCrossWindMetres = 300;
  double m_dDownWindDiams = 300.0, m_dCrossWindDiams = 300.0, m_dDownWindAngle = 0.0,
         m_dDiameter = 60.0;
  float m_CircleCos[60] = {}, m_CircleSin[60] = {}, m_EllipseX[60] = {}, m_EllipseY[60] = {};
  plat::Point m_SepPoly[60];
  int32_t m_nSepMinX = 0, m_nSepMinY = 0, m_nSepMaxX = 0, m_nSepMaxY = 0;

 private:
  // The display switch a View command flips; null for other commands.
  static int32_t CQVLayView::*DisplaySwitch(int32_t id);
  CMapRegion m_LayRegion;
  bool m_bHasProject = false;
  // Editing helpers (qvlayviewedit.cpp).
  bool InClient(plat::Point device) const;
  bool InRegion(plat::Point logical) const;
  int32_t HitTestLogical(plat::Point p);
  void SetEditMode(int32_t mode, CLayout* list, int32_t kind);
  void ReportLocation(int32_t action, int32_t a, int32_t b = 0, int32_t c = 0, int32_t d = 0);
  void TrackSelection(plat::Point device, unsigned flags);
  void AddAt(int32_t easting, int32_t northing);
  bool AddFeatureAt(int32_t easting, int32_t northing);
  bool AddBoundaryAt(int32_t easting, int32_t northing);
  // Shows position n (of list, the current one by default) in the editor's window.
  void ShowLocationEditor(int32_t n, CLayout* list = nullptr);
  // Opens the editor (read-only or not), made when it has none, shown when hidden.
  void OpenLocationEditor(bool readOnly);
  // A contour display over the map: its shading into the blend (image) and its lines.
  void DrawContourLayer(plat::DC* dc, CArrayDisplay& display, bool lines, bool image);
  // Pen width of symbols in logical units for this paint.
  int32_t SymbolPenWidth(plat::DC* dc, int32_t weight) const;
  // The separation area of object i about p, drawn in colour; its box joins the extent.
  void DrawSeparation(plat::DC* dc, int32_t kind, int32_t i, plat::Point p, uint32_t colour,
                      int32_t penWidth, int32_t points, plat::Rect& extent);
};

// Drags an object's rectangle; every redraw of the band reports its corner plus the
// offset as a mouse move to the view, so the status bar follows the drag.
class CTextBoxTracker : public plat::RectTracker {
 public:
  CTextBoxTracker(CQVLayView* view, const plat::Rect& rect, plat::Point offset);
  void DrawTrackerRect(const plat::Rect* rect, QWidget* clipTo, plat::DC* dc,
                       QWidget* window) override;
  // Where the moves go; unset, the view's mouse-move handling without buttons.
  std::function<void(plat::Point)> m_onMove;
  plat::Point m_ptOffset;

 private:
  CQVLayView* m_pView;
};
