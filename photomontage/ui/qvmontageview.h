#pragma once
// The photomontage program's main view: the viewpoint's photograph with the layout's
// turbines rendered and composited into it, and the horizon view's wireframe, turbine
// symbols and labels, the run's locators, its exclusion zones and the label box on top.
#include "photomontage/data/montagemouse.h"
#include "photomontage/data/montageoptions.h"
#include "photomontage/data/qvmontagedisplay.h"
#include "photomontage/data/qvmontageprofile.h"
#include "photomontage/photo/photocontrol.h"
#include "photomontage/render/qvmontagerender.h"
#include "photomontage/ui/horizonview.h"
#include "photomontage/ui/qvlegend.h"
#include "photomontage/ui/rawprinter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDIBImage;
class CMontageBandExport;
class IQvMontageViewDialogs;
class CAnimRel5;
class CQvMontageData;
class QImage;
namespace qvdlg {
class CPageSetupSheet;
}

class CQvMontageView : public CHorizonView {
 public:
  CQvMontageView();
  ~CQvMontageView() override;

  // The program's holder of its main objects is told of the view (null when it goes).
  using Registrar = void (*)(CQvMontageView* view);
  static void SetRegistrar(Registrar registrar);

  // Binds the view to the document's terrain, run and viewpoint set.
  void OnInitialUpdate() override;
  // Hint 0 rebuilds the turbine tables, 501 drops them; every update copies the current
  // viewpoint, the run's blade, sun and lighting settings and sets re-render.
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  // In photo mode the window takes the photograph's shape at the display width (the
  // photograph's own size in photo-resolution mode), scrolled; a printed page holds the
  // photograph at its pixel size, scaled, or fitted to the page.
  void OnPrepareDC(plat::DC* dc, plat::PrintInfo* info = nullptr) override;
  void OnDraw(plat::DC* dc) override;

  // Printing: one page, the drawing where the page set-up puts it, then the set-up's
  // header and footer. The page set-up is the program's (null prints no header).
  qvdlg::CPageSetupSheet* m_pPageSetup = nullptr;
  // The page set-up's values into the view's page settings, and its run-file, title and
  // project texts from the run, the viewpoint and the project.
  void PreparePrintSettings();
  bool OnPreparePrinting(plat::PrintInfo* info) override;
  void OnPrint(plat::DC* dc, plat::PrintInfo* info) override;
  // The picture under the wireframe on a printed page, made at the page layout's size.
  void DrawPrintCopy(plat::DC& dc);
  int32_t m_nMarginUnits = 1, m_nOrientation = 0, m_nPaperSize = 9;
  // The printed drawing's place: in device units and in logical units, and their ratio.
  plat::Rect m_rectPrint, m_rectPrintLogical;
  float m_fPrintRatio = 0;

  // The display commands. Settings kept with the run or the viewpoint file mark the
  // document modified; view-only switches do not. The dialogs are the program's (null:
  // each answers Cancel).
  IQvMontageViewDialogs* m_pDialogs = nullptr;
  void OnViewPhotograph();
  void OnViewWireFrame();
  void OnViewHorizonOnly();
  void OnViewRidgelines();
  void OnViewLocatorLabels();
  void OnViewLegend();
  void OnOptionsBorders();
  void OnOptionsLineWidths();
  void OnOptionsEarthCurvature();
  void OnOptionsViewpointProfile();
  // Ctrl+T: the photo control's tiling through its dialog (a view-only setting).
  void OnOptionsTiledPhoto();
  // Commands 32861 to 32864.
  void OnOptionsProjection(int32_t command);
  // Commands 32923 to 32934; their enabling.
  void OnMoveZone(int32_t command);
  bool CanMoveZone() const;
  // Back to zoom level 1, drawn again.
  void ResetZoom();
  CMontageLineWidths m_LineWidths = kDefaultLineWidths;
  // View > Rendered Turbines and View > Refresh; Options > Turbine Settings and Scale,
  // the schematic type (Ctrl+W), Markers and Identifiers, Colours, Adaptive Grid and Ridge
  // Line Definition.
  void OnViewRenderedTurbines();
  // Rendering on or off; refused while the viewpoint's own turbine geometry is specified.
  void ToggleRendering();
  void OnViewRefresh();
  void OnOptionsTurbineSettings();
  void OnOptionsSchematic();
  void OnOptionsMarkers();
  void OnOptionsColours();
  void OnOptionsAdaptiveGrid();
  void OnOptionsRidgeLine();
  // After a display profile was loaded: with a run open the blades and the yaw come from
  // the run again; marked modified and redrawn.
  void OnProfileLoaded();
  // After an option: updated again unzoomed, or back to zoom level 1.
  void RefreshAfterOption();
  // The line widths and the identifier font of the target the drawing goes to.
  void SetTargetSizes(plat::DC& dc);
  int32_t m_nProjection = 1;
  int32_t m_bAddingZone = 0;

  // View > Wire Frame > None, View > Transparent Wire Frame, View > Label, View > Locators,
  // Options > Active Scroll, Options > Photograph Reprojection, the slower filled-strip
  // terrain (Ctrl+U) and the older earth-curvature method (Ctrl+J).
  void OnViewWireFrameNone();
  void OnViewTransparentWireFrame();
  void OnViewLabel();
  // The label is shown: the run's label flag with a run open, else the view's title switch.
  bool IsLabelShown() const;
  void OnViewLocators();
  void OnOptionsActiveScroll();
  void OnPhotoReprojection();
  void OnAlternateRender();
  void OnOlderCurvature();
  // The enabling (and check, -1 for none) of those commands and of Options > Open Map
  // Region; false for any other command.
  bool GetCommandState(int32_t command, bool& enabled, int& checked) const;

  // Exclusion zones on screen: Edit > Add Exclusion Zones starts digitising, the digitising
  // menu's New, Close and save (which shows the menu again where it was last opened), and
  // Exit; Edit > Delete Exclusion Zone; View > Exclusion Zones. A click while a zone is open
  // adds its photograph pixel.
  void OnAddExclusionZones();
  void OnNewZone();
  void OnCloseZone();
  void OnExitDigitise();
  void OnDeleteZone();
  void OnViewExclusionZones();
  void OnLButtonDown(unsigned flags, plat::Point p) override;
  // Active scroll: the picture is dragged with the left button; without it the scroll
  // bars' thumbs scroll only where they are let go.
  void OnLButtonUp(unsigned flags, plat::Point p) override;
  void OnMouseMove(unsigned flags, plat::Point p) override;
  void OnHScroll(int code, int pos) override;
  void OnVScroll(int code, int pos) override;
  int32_t m_bActiveScroll = 0, m_bDragging = 0;
  plat::Point m_ptLastDrag;
  // While digitising or with a zone selected: the digitising menu at the click.
  void OnRButtonDown(unsigned flags, plat::Point p) override;
  // The digitising menu at a client point, remembered for its zoom items and for showing
  // it again; the command chosen is run.
  void ShowDigitiseMenu(plat::Point p);
  // Client pixels to logical units through the screen's mapping, and logical units to
  // photograph pixels (y up from the bottom edge), rounded.
  plat::Point ClientToLogical(plat::Point p);
  void LogicalToPhoto(plat::Point logical, double& x, double& y) const;
  std::vector<std::pair<double, double>> m_DigitisedPoints;
  int32_t m_bZoneOpen = 0;
  // Ctrl+D: the diagnostic lines into a new numbered log file of the project's
  // Photomontage/Dump folder, and back off again.
  void OnDebugLog();
  int32_t m_bDebug = 0;
  // Animation: View > Animate plays the run's animation, Ctrl+G sets its panning and
  // Ctrl+E writes its frames and blocks as images. The animation file is the project's
  // Photomontage/Animations/<run>.mva.
  std::string GetAnimationFileName() const;
  // The animation dialog; true with an animation to play. Unless the existing one is
  // chosen, the frames are rendered into a new animation of the turbines' rotor speeds.
  bool AnimateData();
  // The flash cycle (hundredths of a second) of every aviation light of the viewpoint
  // set's wind farms.
  std::vector<int32_t> AnimationLightCycles() const;
  void OnViewAnimate();
  void OnStopAnimation();
  void OnAnimationPanning();
  void OnFileExportBlock();
  int32_t m_nFramesPerSecond = 10;
  double m_dRpmIncrease = 0.0;
  int32_t m_nRpmTolerance = 5, m_nLightTolerance = 20;
  int32_t m_bPan = 0, m_nPanTime = 10;
  int32_t m_bAnimating = 0, m_bStopAnimation = 1;
  CAnimRel5* m_pPlayer = nullptr;
  // The frame's command states brought up to date (the animating flag changed).
  std::function<void()> m_UpdateCommandStates;
  // The frame the player shows, drawn in place of the view's content while it plays.
  const CDIBImage* m_pAnimationFrame = nullptr;
  plat::Point m_ptAnimationScroll;

  // Image exports: File > Export Image... (the photomontage at the photograph's pixel
  // size, singly or a batch of run files) and File > Export Bitmap (the wireframe alone
  // without a run file, for one viewpoint or all of them). The printed size only scales
  // text and lines. A photograph-sized export goes band by band through the same steps
  // whether the photograph is held whole or tiled, with a world file in its pixels.
  void OnFileExportBatch();
  void OnFileExportBitmap();
  bool RunExportDialog(std::string& fileName);
  bool ExportMemoryPhoto(const std::string& fileName);
  bool ExportTiledPhoto(const std::string& fileName);
  // The view's graphics over the band's pixels, the band's first row `bandOffset` rows
  // below the photograph's top; with labelOnly only the frame and the label box.
  void ExportGraphics(CDIBImage& image, int32_t bandOffset, bool labelOnly);
  void ExportWireFrameBitmap();
  // The separate label image's name after the user's Yes, else empty.
  std::string AskLabelImageName(const std::string& fileName);
  // Selects viewpoint i (from 1) for the all-viewpoints export; the viewpoint form's
  // selection when the frame sets it.
  std::function<void(int32_t)> m_SelectViewpoint;
  double m_dPHMHSize = 40.0, m_dPHMVSize = 40.0;  // cm
  int32_t m_nPHMUnits = 0, m_nPHMRend = 0;
  std::string m_strLabelImageName, m_strExportFolder;
  double m_dBMPRes = 100.0, m_dBMPHSize = 25.0, m_dBMPVSize = 25.0;
  int32_t m_bBMPAspect = 1, m_nBMPUnits = 0, m_nBMPResUnits = 0;
  int32_t m_bExporting = 0, m_nBandOffset = 0;
  bool m_bLabelImageSaved = false;
  unsigned m_nExportThreads = 0;  // 0 every core
  // File > Export Vector File > HPGL Format (kind 2) and SVG Format (kind 3): the drawing
  // into the plot file, or into a temporary file sent raw to the printer.
  void OnVectorExport(int32_t kind);
  std::string m_strVectorFile;
  int32_t m_nVectorOrientation = 2;  // 1 portrait, 2 landscape
  // Every command that writes an output is refused while another job holds the view.
  bool CanExport() const;
  // Renders the turbines at the photograph's size and writes the bands (a message after
  // a failure).
  bool WriteBands(CMontageBandExport& e, const std::string& fileName, int32_t W, int32_t H);

  // Scroll sizes in photo mode: the photograph at the display width, at its own size in
  // photo-resolution mode, or the zoomed picture; a pending zoom position is scrolled to.
  void SetPhotoScrollSizes();
  // The display size the window maps onto in photo mode (the client width and the
  // photograph's shape at zoom level 1), or the client size.
  plat::Size GetDisplaySize() const;
  bool FittedPhotoNeedsVerticalBar() const;
  plat::Size PhotoScrollSize() const;
  plat::Point m_ptZoomOrigin;
  bool m_bZoomPending = false;

  // Locator sizes: while the document's locator display settings are in use, the cross
  // in tenths of a millimetre and the line width in device pixels.
  int32_t m_nLocatorCross = 0, m_nLocatorLineWidth = 1;
  bool m_bLocatorSizes = false;
  // While a bitmap export runs: its resolution in pixels per centimetre (0 otherwise).
  double m_dExportResolution = 0;

  // Opens the photograph (named from the project folder) in the photo control and shows
  // it; false (the photo control has said why) leaves the view without one.
  bool OpenPhotograph(const std::string& photoFile);
  void ReleasePhoto();
  // A tiled photograph at photo resolution with rendered turbines: the turbines rendered
  // and composited into every full-resolution tile of a new tiled archive, shown instead
  // of the photograph's own.
  void RenderTiledPhoto();
  void ReleaseRenderedTiledPhoto();
  std::unique_ptr<qvph::PhotoControl> m_pRenderedTiledPhoto;
  bool m_bTiledPhotoRendered = false;

  // Everything the window shows, drawn into an image at one pixel per pixel of the
  // image: the photograph at its own resolution with the turbines rendered in when the
  // image has the photograph's size. False when nothing is open.
  bool DrawMontageToImage(QImage& image);

  // The layers over the picture.
  void DrawLocators(plat::DC& dc);
  void DrawExclusionZones(plat::DC& dc);
  void DrawLabel(plat::DC& dc);

  // The display settings of the program profile: loaded by the constructor, put into the
  // horizon view and the members below, and saved by the destructor.
  CQvMontageDisplaySettings m_Display;
  void LoadDisplaySettings();
  void SaveDisplaySettings();
  // The display settings in the record and back into the view.
  void TakeDisplaySettings();
  void ApplyDisplaySettings();
  // Moves display profiles between the profile files and this view.
  CQvMontageProfileCopy MakeProfileCopy();

  CQvMontageRender m_Render;
  CQvMontageData* m_pRunData = nullptr;
  int32_t m_bHasRunData = 0, m_bHasViewData = 0;
  int32_t m_bShowPhoto = 1, m_bShowLocators = 1, m_bShowLocatorLabels = 1;
  int32_t m_bShowTitle = 1, m_bShowLegend = 1;
  int32_t m_bRenderTurbines = 0;
  int32_t m_bBusy = 0, m_bDisplayChanged = 0;
  int32_t m_bShowExclusionZones = 1;
  int32_t m_nPhotoBorderMask = 0, m_nWireBorderMask = 6;
  float m_fYawAngle = -10.0f;
  uint32_t m_LocatorColour = 0xFF0000, m_ZoneColour = 255;
  uint32_t m_BackgroundColour = 0xFFFFFF;
  std::string m_strPhotoFile;
  std::unique_ptr<qvph::PhotoControl> m_pPhoto;
  std::unique_ptr<CDIBImage> m_pRenderedDIB, m_pScreenPhoto;
  int32_t m_nScreenPhotoWidth = 0;
  CQVLegend m_Legend;
  // Vector output straight to a printer: the device's file is sent raw when the drawing
  // that wrote it ends, then deleted.
  int32_t m_bDirectPrint = 0;
  CRawPrinter m_RawPrinter;

  // ---- Zooming, the label box and the zones' vertices with the mouse.
  // The zoom cursor: a left click zooms in one level centred on the click, a right click
  // out one level. View > Zoom Cursor (shown photograph only), View > Refresh and View >
  // Photo Resolution leave the zoom; the digitising menu's Zoom in and Zoom out.
  int32_t m_bZoomCursor = 0;
  void OnViewZoomCursor();
  void OnViewPhotoResolution();
  void OnDigitiseZoomIn();
  void OnDigitiseZoomOut();
  bool ZoomCursorActive() const;
  // Zooms to the level around the client point and scrolls the point to the centre.
  void ZoomAt(int32_t level, plat::Point client);
  // The client area at the zoom level centred on the zoom point (logical units).
  void ComputeZoomWindow();
  CMontageZoomWindow m_ZoomWindow;
  plat::Point m_ptZoomPoint, m_ptMenuPoint;
  bool OnSetCursor() override;
  // The fitted photograph's width at zoom level 1: the client's, less the vertical bar's
  // where the picture at that width is taller than the client.
  int32_t FittedBaseWidth() const;
  // The label box dragged by its middle: its new corner goes into the run's label
  // position (photograph pixels).
  bool TrackLabel(plat::Point client);
  bool m_bTrackingLabel = false;
  // The zones' vertex under a client point (device pixels); -1 for none. Selects its zone.
  int32_t HitTestVertex(plat::Point client);
  int32_t m_nSelectedVertex = -1, m_bClosedPolygon = 1, m_bMovingVertex = 0;
  // The viewpoint form's controls: taken while zoomed, while zones are added or one is
  // selected; given back when none of these holds and the turbines are not rendered
  // (ready: only the zoom cursor's own state is asked about).
  void EnableViewpointForm(bool enable);
  void EnableFormUnlessZoomed(bool askZoomCursor);
  // Ctrl+H: locators and labels drawn with anti-aliased lines and text, or without.
  void OnToggleSmoothText();
  // File > Print Preview: the printed page in the toolkit's preview.
  void OnFilePrintPreview();

 private:
  // The picture under the wireframe for a target of the size: the rendered picture, the
  // photograph or the background; null when there is none.
  CDIBImage* PrepareDisplayPicture(int32_t width, int32_t height, bool photoResolution);
  // The rendered picture made again, of its size, from the picture it was rendered over.
  bool ResetRenderedPicture();
  // The photograph is shown from a tiled archive.
  bool HasTiledPhoto() const;
  // The photograph (plain or tiled) scaled into a new 24-bit picture; false when it fails.
  bool MakeScaledPhoto(CDIBImage& picture, int32_t width, int32_t height);
  void DrawPicture(plat::DC& dc, int32_t width, int32_t height, bool photoResolution);
  void DrawContent(plat::DC& dc, int32_t width, int32_t height, bool photoResolution);
  // Frames, closes and (printing directly) sends the open vector output.
  void EndVectorOutput();
  void CopyViewpoint();
  void CopyRunSettings();
  // The layout's turbine sizes against the viewpoint's own hub height and diameter.
  void CheckTurbineGeometry();
  // Logical units of a tenth of a millimetre on the target (the export's resolution
  // while a bitmap export runs).
  double LogicalPerTenthMM(plat::DC& dc) const;
  void FillBackground(CDIBImage& picture) const;
  // Photograph pixels (y up from the bottom edge) to logical units.
  plat::Point PhotoToLogical(double x, double y) const;
};
