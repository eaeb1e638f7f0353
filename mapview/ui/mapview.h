#pragma once
// The scrolling view that draws a georeferenced map: the map region (metres) at a scale,
// with grid lines and figures, a background (one georeferenced bitmap or tiled map
// archives), whatever a derived view draws on top, printing and export to an image.
//
// Drawing order of a derived view's OnDraw: DrawBackground (optional, when its content
// must lie above the background), its own content, then CMapView::OnDraw, which computes
// the grid steps, updates the rulers, draws the background unless already drawn and then
// grid, figures and frame. Logical units are tenths of a millimetre of map at the shown
// scale times the region's zoom divisor (1, 2, 4 ...: CMapRegion::GetReduction), y
// pointing north; the region in use is m_pMapRegion (supplied by the derived view).
//
// Nothing inside a paint may open a message box (it would repaint into the modal box):
// drawing code calls PostPaintMessage, and the texts are shown once after the paint.
#include "foundation/geometry/mapregion.h"
#include "foundation/images/dibblend.h"
#include "foundation/referenced.h"
#include "platform/logfont.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/docview.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CContourControl;
class CDIBWorld;
class CRulerBar;

namespace qvma {
class MapControl;
class MapList;
}  // namespace qvma
namespace qvdlg {
class CPageSetupGen;
}

class CMapView : public plat::ScrollView {
 public:
  // Prints the page set-up's header and footer on a printed page, after the map, its
  // masking and border (the context is in device pixels, MM_TEXT, unclipped); the view
  // gives the page's print scale (m_nScale) and print percentage.
  using HeaderFooterPrinter =
      std::function<void(plat::DC& dc, plat::PrintInfo& info, const CMapView& view)>;

  // Reads the display settings ("GRID") and the grid font from the profile.
  CMapView();
  // Writes the settings back, resets the map control, closes the background.
  ~CMapView() override;

  // ------------------------------------------------------------ view slots
  void OnInitialUpdate() override;
  // Finds the rulers (ids 10001 and 10002) in the view's top-level window.
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  // Screen, export bitmap or printer mapping (isotropic); swaps the scale for printing.
  void OnPrepareDC(plat::DC* dc, plat::PrintInfo* info = nullptr) override;
  void OnDraw(plat::DC* dc) override;
  // Frees the contour control's items, blend layers and grid state (first own slot).
  virtual void ResetMapControl();
  // True when the view holds a terrain grid (second own slot).
  virtual bool HasGridData() const { return m_bHasGridData != 0; }

  // ------------------------------------------------------------ printing
  // Refuses (with a message, no job) when the margins leave no printable width or
  // height or the print percentage is below 1.
  bool OnPreparePrinting(plat::PrintInfo* info) override;
  // The map, the masking outside the margins and the border, then the header and footer.
  void OnPrint(plat::DC* dc, plat::PrintInfo* info) override;
  // Both put the screen scale back.
  void OnEndPrinting(plat::DC* dc, plat::PrintInfo* info) override;
  void OnEndPrintPreview() override;
  // The header and footer printer of the process (the page set-up sheet's); null: none.
  static void SetHeaderFooterPrinter(HeaderFooterPrinter printer);
  // Called on each printed page after the border; the installed printer by default.
  virtual void PrintHeaderFooter(plat::DC* dc, plat::PrintInfo* info);
  // The page set-up's location, margins, border, percentage and fit switch.
  void TakePageSetup(const qvdlg::CPageSetupGen& page);

  // ------------------------------------------------------------ scale, zoom, scroll
  // Zoom factor relative to the region's base scale; 0 or less returns to fit mode.
  void SetZoomScale(double zoom);
  // The zoom dialog with the current percentage; OK zooms.
  void ZoomWithDialog();
  // Doubles (zoomIn) or halves the scale about a client point (device pixels).
  void ZoomAtPoint(bool zoomIn, plat::Point client);
  // Drag scrolling (active scroll): a drag starts only with active scroll on and a set
  // scale (fit mode has nothing to scroll to); the map follows the mouse while it lasts.
  bool BeginDragScroll(plat::Point device);
  void DragScrollTo(plat::Point device);
  // True when a drag was in progress.
  bool EndDragScroll();
  // Recomputes the fitted scale (in fit mode) and the scroll sizes; invalidates.
  void UpdateScrollSizes();
  // Scroll events (SB_* codes): the ruler gets thumb tracking first.
  void OnHScroll(int code, int pos) override;
  void OnVScroll(int code, int pos) override;

  // ------------------------------------------------------------ grid (view settings)
  // 0 none, 1 automatic, 2 automatic with minor lines, 3 user spacing (asks for it).
  void SetGridMode(int32_t mode);
  // The grid label dialog; OK takes mode, interval, font, fixed switch and colour.
  void EditGridLabels();
  // Grid steps for the paint and the rulers' ranges; the steps in metres come back too.
  void CalcGridSteps(plat::DC* dc, int32_t* majorStep = nullptr, int32_t* minorStep = nullptr);
  void DrawGridAndLabels(plat::DC* dc);
  void DrawGridLines(plat::DC* dc);

  // ------------------------------------------------------------ contours and planes
  // Hands the contour data settings to the contour control, then its settings dialog.
  void EditContourSettings();
  // The same settings, then the levels again without a dialog (grid views).
  void UpdateGridContourDisplay();
  // Plane of a grid of more than two dimensions; OK with another plane stores it (1-based)
  // and invalidates. sizes: x count, y count, then the further dimensions.
  void RunPlaneDialog(int32_t& plane, int32_t dimensions, const int32_t* sizes);
  // The blend settings a derived view's shaded image takes (options and percentages of
  // the contour control), kind 0.
  void FillBlendSettings(CDIBBlend& blend) const;

  // ------------------------------------------------------------ print layout
  // Printable rectangle in device pixels: margins on a printer, the band in export mode,
  // else the client rectangle.
  plat::Rect GetPrintMarginRect(plat::DC* dc) const;
  // Print scale and the map's device rectangle for the region's logical size.
  void CalcPrintLayout(plat::DC* dc, int32_t logicalWidth, int32_t logicalHeight);
  // The printable rectangle widened by 2 pixels, in logical units, cut to the given one.
  MapRect GetPrintDrawRect(plat::DC* dc, const MapRect& logical) const;
  // White masks outside the printable rectangle and the border (printing only).
  void DrawPrintBorder(plat::DC* dc);

  // ------------------------------------------------------------ background maps
  // One georeferenced bitmap; an empty path succeeds with none. Messages on failure.
  bool OpenBackgroundMap(const std::string& path);
  void CloseBackgroundMap();
  // Map groups of tiled archives (tiling what needs it after asking). Messages on failure.
  bool OpenMapGroupImages(const std::vector<smrt::ref_ptr<qvma::MapList>>& groups);
  bool OpenMapImage(const qvma::MapList& group);
  bool CheckMapArchive(const std::string& mapFile);
  void CloseMapArchive();
  // The background for the visible (or printable, or band) part, then the blend layers.
  void DrawBackground(plat::DC* dc);
  void DrawBackgroundBitmap(plat::DC* dc);
  void MakeScreenBitmap(int32_t width);
  void DrawArchiveTiles(plat::DC* dc);
  void DrawBlendedLayers(plat::DC* dc);

  // ------------------------------------------------------------ export
  // The Export Map dialog; true when confirmed (path and reduce-to-256 flag set).
  bool AskExportMapSettings(std::string& path, bool& reduce256);
  // The whole image at once (single bitmap), or band by band (map archives).
  void ExportMapBitmap(const std::string& path, bool reduce256);
  void ExportBitmapArchive(const std::string& path, bool reduce256);
  // Pixel sizes of each background (group) over the region, and the region's size in m.
  void GetBackgroundResolutions(int32_t& count, std::vector<int32_t>& widths,
                                std::vector<int32_t>& heights, int32_t& regionWidth,
                                int32_t& regionHeight);

  // ------------------------------------------------------------ paint messages
  // Queues a message raised while drawing; it is shown once (the same text only once)
  // after the current paint has returned. Outside a paint it still waits for the event
  // loop or ShowPaintMessages.
  void PostPaintMessage(const std::string& text, plat::Icon icon = plat::Icon::Exclamation);
  // Shows the queued messages now; false when there were none.
  bool ShowPaintMessages();
  bool HasPaintMessages() const { return !m_PaintMessages.empty(); }

  // ------------------------------------------------------------ settings
  void LoadSettings();  // profile "GRID"
  void SaveSettings();
  // The view's grid font to its default (Courier New bold, -51).
  static plat::LogFont DefaultGridFont();

  CRulerBar* GetHorzRuler() const { return m_pHorzRuler; }
  CRulerBar* GetVertRuler() const { return m_pVertRuler; }
  // The region whose edges the grid, figures and frame follow: the saved copy of the whole
  // region in export mode (a band's region is only part of it), else the one in use.
  // Positions always convert through the region in use (m_pMapRegion), which the
  // mapping follows.
  CMapRegion* DrawRegion();
  // The logical edges of DrawRegion() in the units of the region in use.
  MapRect DrawRegionExtent();

  // ============================================================ state
  // Grid settings.
  int32_t m_nGridMode = 1;     // 0 none, 1 automatic, 2 with minor lines, 3 user
  int32_t m_nGridKm = 1;       // user major spacing, km
  int32_t m_nGridMm = 200;     // user minor spacing, m
  int32_t m_nGridLabel = 0;    // 0 none, 1 metres, 2 kilometres
  int32_t m_nGridLabelKm = 1;  // label interval, km
  // Scale denominator: positive 1:value; negative fit mode at |value|.
  int32_t m_nScale = -10000;

  // Display switches.
  int32_t m_bActiveScroll = 0;  // left drags scroll the map
  int32_t m_bDragScroll = 0;    // a drag is in progress
  plat::Point m_ptDrag{};       // its last mouse position, device pixels
  int32_t m_bShowBackground = 1;
  int32_t m_bBackgroundLoaded = 0;
  int32_t m_bBackgroundDrawn = 0;  // already drawn during this paint
  int32_t m_bRebuildScreenBitmap = 1;
  int32_t m_bPrinting = 0;  // printing, not preview
  int32_t m_bNoRulerTracking = 0;
  int32_t m_bPreview = 0;
  int32_t m_bUserMinorGrid = 0;
  int32_t m_nScreenScale = -10000;  // the screen scale while printing
  int32_t m_bScreenScaleSaved = 0;

  // Background map state.
  std::unique_ptr<CDIBWorld> m_pScreenBitmap;      // screen-resolution copy
  std::unique_ptr<CDIBWorld> m_pBackgroundBitmap;  // the bitmap itself
  std::string m_strBackgroundPath;
  int32_t m_bMapArchiveMode = 0;
  int32_t m_bRegenerateDisplay = 1;
  int32_t m_bReduceTo256 = 1;
  std::string m_strFirstMapFile;
  std::unique_ptr<qvma::MapControl> m_pMapControl;
  // Layers to compose with the background in this paint (not owned): derived views put
  // theirs at the head before the background is drawn; the composition takes them all.
  std::list<CDIBBlend*> m_BlendList;
  CDIBBlend m_Blend;

  // The contour control of the heights or grid values that derived views draw. Its
  // fields hold the contour line settings (colour, width, type, the label line set),
  // the levels and shading colours, the shading flags, the blend options (opaque, AND)
  // and percentages (transparency, intensity) and the two class-value settings.
  std::unique_ptr<CContourControl> m_pContourControl;

  // Device metrics (tenths of a millimetre).
  int32_t m_nPageWidth = 2500;
  int32_t m_nPageHeight = 1875;
  int32_t m_nScreenWidth = 2500;
  int32_t m_nScreenHeight = 1875;
  int32_t m_nPixPerInch = 85;
  int32_t m_nPixPerInch100 = 8500;
  int32_t m_nTenthMMPerInch = 254;
  int32_t m_nTenthMMPerInch100 = 25400;

  // Current layout: the region's logical edges at the current scale, its logical size,
  // the logical position of the window's top-left corner, and for printing the map's
  // device rectangle and size.
  int32_t m_nLogLeft = 0, m_nLogRight = 0, m_nLogBottom = 0, m_nLogTop = 0;
  int32_t m_nLogWidth = 0, m_nLogHeight = 0;
  plat::Point m_ptWindowTopLeft;
  int32_t m_nDevLeft = 0, m_nDevRight = 0, m_nDevTop = 0, m_nDevBottom = 0;
  int32_t m_nDevWidth = 0, m_nDevHeight = 0;

  // Export state. The export code sets export mode, the output (band) bitmap and the
  // band fields around its OnPrepareDC/OnDraw calls; OnPrepareDC then maps the logical
  // left-top of the region in use (the band's region) onto the bitmap's (0, 0) at
  // m_nPixPerInch, without the scroll position, and keeps that region's logical
  // rectangle in m_rcExport.
  int32_t m_bExportMode = 0;
  int32_t m_bUseBackgroundResolution = 1;
  int32_t m_bMaintainAspect = 1;
  int32_t m_nExportScale = 25000;
  int32_t m_nSizeUnits = 0;              // 0 cm, 1 inches
  int32_t m_nResolutionUnits = 0;        // 0 pixels per cm, 1 pixels per inch
  double m_dResolution = 100.0;          // pixels per cm
  double m_dOutputWidth = 20.0;          // cm
  double m_dOutputHeight = 20.0;         // cm
  CDIBWorld* m_pOutputBitmap = nullptr;  // not owned
  int32_t m_nEdgeMask = 0;  // frame edges of the band: 1 west, 2 north, 4 east, 8 south
  int32_t m_bFrame = 1;
  int32_t m_nOutputWidthPixels = 0;
  int32_t m_nOutputHeightPixels = 0;
  CMapRegion m_SavedRegion;  // 0, 0, 1000, 1000 m, base 10000
  int32_t m_nBands = 0;
  int32_t m_nBandStartRow = 0;
  int32_t m_nBandHeight = 0;
  int32_t m_bFirstBand = 0;
  int32_t m_bLastBand = 0;
  MapRect m_rcExport;  // logical, y up (left, top, right, bottom)

  // Print layout.
  int32_t m_nAlignment = 4;  // mod 3: left, centre, right; div 3: top, middle, bottom
  float m_fMarginBottom = 2.0f, m_fMarginLeft = 2.0f, m_fMarginRight = 2.0f,
        m_fMarginTop = 2.0f;   // cm
  int32_t m_nBorderWidth = 1;  // logical units; 0 none
  int32_t m_nPrintPercent = 100;
  int32_t m_bFitToPage = 0;

  // Contour data settings given to the contour control.
  int32_t m_nDataKind = 1;  // 1 heights
  double m_dHeightFactor = 1.0;
  float m_fDataMin = 1.0e20f;
  float m_fDataMax = -1.0e20f;

  // Grid drawing.
  plat::LogFont* m_pGridFont = nullptr;  // in use: m_GridFont unless a derived view's
  int32_t m_bGridFontFixed = 1;
  uint32_t m_crGridFontColour = 0;  // 0x00BBGGRR
  CRulerBar* m_pHorzRuler = nullptr;
  CRulerBar* m_pVertRuler = nullptr;
  CMapRegion* m_pMapRegion = nullptr;  // supplied by the derived view
  uint32_t m_crGridMajor = 0xff0000;
  uint32_t m_crGridMinor = 0xff0000;
  int32_t m_nMajorStep = 1000;  // metres, this paint
  int32_t m_nMinorStep = 200;
  plat::LogFont m_GridFont;

  // State the grid views read and write.
  std::string m_strGridPath;
  int32_t m_bHasGridData = 0;  // the grid is valid
  int32_t m_bScaled = 0;       // the height factor differs from 1
  int32_t m_bGridShown = 0;
  int32_t m_bContourShown = 0;
  int32_t m_bShadeShown = 0;
  int32_t m_bNoGridLayers = 0;  // the grid layers are not drawn (cleared by a reset)
  // Map metres of the client area (left = west, top = north) and its device corners,
  // kept by CalcGridSteps.
  MapRect m_rcDrawRegion;
  plat::Rect m_rcDrawDevice;

 protected:
  // The screen (or export bitmap) mapping: isotropic, the region's left-top on the
  // scrolled document origin, clipped to the region.
  void PrepareMapDC(plat::DC* dc, bool applyScroll = true);
  // The printing mapping after CalcPrintLayout.
  void PreparePrintDC(plat::DC* dc);
  // Saves or restores the screen scale around printing.
  void SwapPrintScale(bool printing);
  void RestoreScreenScale();
  // The region's logical edges and size as the current layout (m_nLog...).
  void KeepLogicalLayout(const MapRect& logical);

 private:
  struct PaintMessage {
    std::string text;
    plat::Icon icon;
  };
  std::vector<PaintMessage> m_PaintMessages;
  bool m_bPaintMessagesPosted = false;
  void FindRulers();
};
