// The layout view's drawing: the order of the layers, point symbols with their labels and
// extents, the lists the document provides, and the profile settings of the view.
#include "designer/ui/layout/qvlayview.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvfeaturedata.h"
#include "datadocs/project/qvprojectexc.h"
#include "designer/layout/layoutedit.h"
#include "designer/qvdesignapp.h"
#include "designer/toollist.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "foundation/globalvars.h"
#include "foundation/ui/markersymbol.h"
#include "platform/registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Colours are packed with red in the low byte and blue in the high one, so 0x0000FF is red and
// 0xFF0000 is blue.
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0;
constexpr int32_t kMontageTool = 913;
constexpr const char* kColours = "COLOURS";

// Grows extent in place until it also covers r. With the order left, top, right, bottom, {-5, 5,
// 5, -5} joined with {8, 3, 40, -9} becomes {-5, 5, 40, -9}.
void Join(plat::Rect& extent, const plat::Rect& r) {
  // Logical rectangles with y upwards: top is the larger value.
  extent.left = std::min(extent.left, r.left);
  extent.right = std::max(extent.right, r.right);
  extent.top = std::max(extent.top, r.top);
  extent.bottom = std::min(extent.bottom, r.bottom);
}

// One pass: a replacement is never searched again ("%%%%" gives "%%").
void ReplaceEach(std::string& text, const std::string& find, const std::string& with) {
  // The search resumes behind the inserted text, which also lets the loop end when the replacement
  // contains the text searched for.
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + with.size()))
    text.replace(at, find.size(), with);
}

int32_t AbsScale(int32_t scale) { return scale < 0 ? -scale : scale; }

}  // namespace

// ---------------------------------------------------------------- document and lists

CQVLayR5Doc* CQVLayView::GetLayoutDoc() const {
  // Gives null when the view has no document or one of another class, so callers test the result
  // before using it.
  return dynamic_cast<CQVLayR5Doc*>(GetDocument());
}

// Fetches the view's list pointers again from the document. The view borrows these lists, so this
// has to run whenever the document may have replaced them; without a layout document the old
// values stay.
void CQVLayView::RefreshLists() {
  if (CQVLayR5Doc* doc = GetLayoutDoc()) {
    m_bLayoutOpen = doc->m_bLayoutOpen;
    m_pLayout = doc->GetLayout();
    // Gives null without a layout or without a group of that name. Null means nothing to draw or
    // pick, and the edit commands create the group when it is needed.
    auto group = [this](const char* name) { return m_pLayout ? m_pLayout->FindLayout(name) : nullptr; };
    m_pTurbines = group("TURBINES");
    m_pAnemometers = group("ANEMOMETERS");
    m_pHouses = group("HOUSES");
    m_pLayoutTextBoxes = group("TEXTBOXES");
    const CQVProjectExc* project = doc->GetProject();
    const bool projectData = project && !project->IsEmpty();
    m_pProjectTextBoxes = projectData ? project->FindTextBoxLayout() : nullptr;
    m_pFeatureData = &doc->m_features;
    // The feature data is set in either case, but the list stays null without project data.
    // OnEditFeatures looks at the list, so feature editing cannot start then.
    m_pFeatureList = projectData ? &doc->m_features.Vertices() : nullptr;
    m_pBoundaryData = &doc->m_bounds;
    m_pBoundaryList = doc->m_bounds.GetFeatureCount() > 0 ? &doc->m_bounds.Vertices() : nullptr;
    // Cleared first, so a pointer from an earlier state survives only if the conditions below set
    // it again.
    m_pViewpoints = m_pLocators = m_pTargets = nullptr;
    if (doc->m_vptLayout.GetCount() >= 1) {
      m_pViewpoints = &doc->m_vptLayout;
      // The callback, when set, answers instead of the application's tool list. Without a
      // callback, an application or a tool list the montage counts as not running.
      const bool montage = m_isMontageRunning
                               ? m_isMontageRunning()
                               : (QvDesignApp() && QvDesignApp()->GetToolList() &&
                                  QvDesignApp()->GetToolList()->IsToolRunning(kMontageTool));
      // Targets need a running montage and at least one viewpoint; locators need m_bLocatorsActive
      // as well.
      if (montage) {
        m_pTargets = &doc->m_targLayout;
        if (m_bLocatorsActive) m_pLocators = &doc->m_locLayout;
      }
    } else {
      m_bLocatorsActive = 0;
    }
    // An edit whose list went ends here.
    bool gone = false;
    switch (m_nEditMode) {
      case 1: gone = !m_pTurbines; break;
      case 2: gone = !m_pAnemometers; break;
      case 3: gone = !m_pHouses; break;
      case 6: gone = !m_pViewpoints; break;
      case 7: gone = !m_pLocators; break;
      case 8: gone = !m_pTargets; break;
      case 10: gone = !m_pLayoutTextBoxes && !m_pProjectTextBoxes; break;
      default: break;
    }
    // These modes edit lists that do not come from the layout, or, for text boxes, can fall back
    // to the project's. Modes 1 to 3 work on groups of the layout and end when it closes.
    const bool keepsWithoutLayout = (m_nEditMode >= 4 && m_nEditMode <= 8) || m_nEditMode == 10;
    if (gone || (!m_bLayoutOpen && !keepsWithoutLayout)) {
      // Kind and mode are reset before the call because OnNotEditing asks CanLeaveEditMode only
      // when the mode is not 0. An edit whose list is gone therefore cannot be kept alive by a
      // refusal.
      m_nEditKind = 1;
      m_nEditMode = 0;
      OnNotEditing();
    }
  }
}

void CQVLayView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  // Comes first, so that the repaints started below find the document's present lists.
  RefreshLists();
  CMapView::OnUpdate(nullptr, 0, nullptr);  // the rulers; the base repaints nothing we want
  if (hint == CQVLayR5Doc::kHintProject) {
    Invalidate();
  } else if (m_bAddBlock && hintObject && GetWidget()) {
    // While a block is placed, the hint is the block's rectangle in device pixels.
    plat::Rect r = *static_cast<const plat::Rect*>(hintObject);
    // The hint may have its corners in either order; InvalidateRect gets them sorted, with y
    // growing downwards in device pixels.
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    InvalidateRect(r);
  }
  (void)sender;
}

// Turns the stored map position of entry n, counted from 1, into logical units. On failure it
// returns 0 and leaves {0, 0} in out, so callers may pass 0 for "nothing selected".
int32_t CQVLayView::GetLocationPoint(int32_t n, plat::Point* out) const {
  *out = {};
  if (!m_pCurrentList || !m_pMapRegion || n <= 0) return 0;
  const CLocation* loc = m_pCurrentList->GetAt(n);
  if (!loc) return 0;
  const double s = m_pMapRegion->GetMetresPerUnit();
  out->x = MapToLogical(loc->m_nEasting, m_pMapRegion->GetOriginX(), s);
  out->y = MapToLogical(loc->m_nNorthing, m_pMapRegion->GetOriginY(), s);
  return 1;
}

// ---------------------------------------------------------------- preparation

void CQVLayView::OnPrepareDC(plat::DC* dc, plat::PrintInfo* info) {
  // The base prepares dc first, since the margin at the end of this method is converted with dc's
  // mapping. ClientMapping also comes through here, so mouse handling refreshes the pick size and
  // the current list too.
  CGridView::OnPrepareDC(dc, info);
  const int32_t S = AbsScale(m_nScale);
  // Half of the largest symbol met in the last drawing gives the pick size: OnDraw zeroes the
  // value and DrawLocations raises it. While it is 0, the scale decides instead.
  if (m_nMaxSymbolHalf != 0) {
    m_nPickSize = m_nMaxSymbolHalf;
  } else {
    m_nPickSize = 30;
    // At 1:50000 this gives 3000 / 500 = 6, and at 1:200000 the result 1 is raised to 2. Scales up
    // to 1:9999 keep 30.
    if (S > 9999) m_nPickSize = std::clamp(3000 / (S / 100), 2, 30);
  }
  // Half width and half height of the repaint margin, with floors for small symbols: a = 6 gives
  // 90 and 30, a = 30 gives 180 and 60.
  int32_t a = m_nPickSize, b = std::max(90, 6 * a), c = std::max(30, 2 * a);
  if (m_bExportMode && m_nPixPerInch > 0) {
    // The factor 2.54 takes the resolution from dots per centimetre to dots per inch. 120 per
    // centimetre on a 96 per inch display gives 304.8 / 96, rounded to 3.
    const int32_t ratio =
        static_cast<int32_t>(std::lround(m_dResolution * 2.54 / m_nPixPerInch));
    a *= ratio;
    b *= ratio;
    c *= ratio;
  }
  m_rcPick = {-a, a, a, -a};
  int32_t ex = 2 * b, ey = 2 * c;
  // Separation shapes can reach far beyond the symbol, so the margin grows to hold them. With
  // values of 500 and 300, half ellipses and a house radius of 400, t is 251 and 403 metres win,
  // which is 40 units at 10 metres per unit.
  if (m_pMapRegion && (m_bDrawTurbineSep || m_bDrawHouseSep || m_bHatchHouseSep)) {
    int32_t t = std::max(m_nDownWindMetres, m_nCrossWindMetres) + 3;
    if (m_bHalfEllipse) t /= 2;
    const int32_t e = static_cast<int32_t>(
        std::lround(std::max(m_nHouseRadius + 3, t) / m_pMapRegion->GetMetresPerUnit()));
    ex = std::max(ex, e);
    ey = std::max(ey, e);
  }
  const plat::Size dev = dc->Map().LPtoDP(plat::Size{ex, ey});
  // Device pixels in the order left, top, right, bottom. The right side takes the wider measure
  // because a label lies to the right of its symbol by default.
  m_rcRedrawMargin = {dev.cy, dev.cy * 3 / 2, dev.cx, dev.cy};
  // The list is chosen again from the mode at each preparation, so pointers renewed by
  // RefreshLists come into use without a new edit command.
  switch (m_nEditMode) {
    case 1: m_pCurrentList = m_pTurbines; break;
    case 2: m_pCurrentList = m_pAnemometers; break;
    case 3: m_pCurrentList = m_pHouses; break;
    case 6: m_pCurrentList = m_pViewpoints; break;
    case 7: m_pCurrentList = m_pLocators; break;
    case 8: m_pCurrentList = m_pTargets; break;
    case 10: m_pCurrentList = m_bLayoutOpen ? m_pLayoutTextBoxes : m_pProjectTextBoxes; break;
    case 4:
      m_pCurrentList = m_pFeatureList;
      m_pCurrentFeatureData = m_pFeatureData;
      break;
    case 5:
      m_pCurrentList = m_pBoundaryList;
      m_pCurrentFeatureData = m_pBoundaryData;
      break;
    // A mode without a case falls back to 0, the state in which nothing is edited.
    default:
      m_nEditMode = 0;
      m_pCurrentList = nullptr;
      break;
  }
}

// ---------------------------------------------------------------- drawing order

void CQVLayView::OnDraw(plat::DC* dc) {
  // Drawing swaps the current list and feature data, so a nested call would work on, and then
  // restore, the wrong ones.
  if (m_bBusy || m_bDrawing) return;
  m_bDrawing = 1;
  CLayout* keepList = m_pCurrentList;
  CQVFeatureData* keepData = m_pCurrentFeatureData;
  // The drawing methods read m_pCurrentList instead of taking a list, so it is set for each layer.
  // Null and empty lists are skipped, and the edited list comes back at the end.
  auto with = [this](CLayout* list, auto&& draw) {
    if (!list || list->GetCount() == 0) return;
    m_pCurrentList = list;
    draw();
  };

  // The overlays' shading joins the blend again only when they still shade.
  m_BlendList.remove(&m_NoiseDisplay.m_Blend);
  if (CQVLayR5Doc* doc = GetLayoutDoc()) m_BlendList.remove(&doc->m_gridOverlay.m_Display.m_Blend);
  // This first pass only prepares shading for the blend list. The lines of the same overlay follow
  // after the grid view's own drawing, so they lie above it.
  DrawGridOverlay(dc, false, true);
  if (m_bLayoutOpen) DrawNoiseContours(dc, false, true);
  if (!m_bNoGridLayers) DrawGridImage(dc);
  CalcGridSteps(dc);
  DrawBackground(dc);
  m_bBackgroundDrawn = 1;
  // Starts the maximum afresh, so that symbols of layers switched off or made smaller since no
  // longer enlarge the pick size.
  m_nMaxSymbolHalf = 0;
  // Below 1 means that no feature is open for vertex editing; the mouse, adding and deleting code
  // tests for that.
  m_nEditFirstVertex = 0;
  if (m_bShowFeatures && m_pFeatureData) {
    m_pCurrentFeatureData = m_pFeatureData;
    with(m_pFeatureList, [&] { DrawFeatures(dc, 4, m_nEditMode == 4); });
  }
  CGridView::OnDraw(dc);
  DrawGridOverlay(dc, true, false);
  if (CQVLayR5Doc* doc = GetLayoutDoc()) {
    if (doc->m_contourOverlay.m_bConDataLoaded && m_pMapRegion) {
      doc->m_contourOverlay.Draw(dc, m_pMapRegion, m_bShowBackground && m_bBackgroundLoaded,
                                 m_bExportMode != 0,
                                 static_cast<int32_t>(std::lround(m_dResolution * 2.54)),
                                 m_nPixPerInch);
    }
  }
  // The kind passed is also the edit mode's number. DrawLocations compares the two to find the
  // selected object, and uses the kind as index of the layout's symbol slot.
  if (m_bShowViewpoints) with(m_pViewpoints, [&] { DrawLocations(dc, 6); });
  if (m_bShowLocators) with(m_pLocators, [&] { DrawLocations(dc, 7); });
  if (m_bShowTarget) with(m_pTargets, [&] { DrawLocations(dc, 8); });
  if (m_bShowTextBoxes) with(m_pProjectTextBoxes, [&] { DrawTextBoxes(dc); });
  if (m_bLayoutOpen) {
    if (m_bShowTextBoxes) with(m_pLayoutTextBoxes, [&] { DrawTextBoxes(dc); });
    if (m_bShowTurbines) with(m_pTurbines, [&] { DrawLocations(dc, 1); });
    if (m_bShowAnemometers) with(m_pAnemometers, [&] { DrawLocations(dc, 2); });
    if (m_bShowHouses) with(m_pHouses, [&] { DrawLocations(dc, 3); });
    if (m_bShowOptBounds && m_pBoundaryData) {
      m_pCurrentFeatureData = m_pBoundaryData;
      with(m_pBoundaryList, [&] { DrawFeatures(dc, 5, m_nEditMode == 5); });
    }
    DrawNoiseContours(dc, true, false);
  }
  // The block being placed lies over everything; the print border is the map view's own
  // printing.
  if (m_bAddBlock) m_AddBlock.Draw(dc);
  // Puts back what the edit mode had chosen, since picking and moving work on these two members
  // between drawings.
  m_pCurrentList = keepList;
  m_pCurrentFeatureData = keepData;
  m_bDrawing = 0;
}

// Serves two passes. The image pass puts the shading into the blend list, the line pass draws the
// contours; OnDraw runs them apart so that other layers can come between.
void CQVLayView::DrawContourLayer(plat::DC* dc, CArrayDisplay& display, bool lines, bool image) {
  if (image) {
    // The shading of what the window (or the exported image) shows joins the blend; a
    // display that stopped shading leaves it.
    m_BlendList.remove(&display.m_Blend);
    // Only the part of the region to be shown is shaded. The removal above also keeps the display
    // from standing in the list twice after repeated drawings.
    const MapRect extent = m_pMapRegion->GetLogicalExtent();
    if (display.m_bShading &&
        display.PrepareShadeBitmap(dc, m_pMapRegion, GetPrintDrawRect(dc, extent)))
      m_BlendList.push_front(&display.m_Blend);
  }
  if (lines) {
    // A pass for lines alone switches the shading off during Draw, because the image pass has
    // handled it. The display's own setting is put back afterwards.
    const int32_t keep = display.m_bShading;
    display.m_bShading = image ? 1 : 0;
    display.Draw(dc, m_pMapRegion, m_bShowBackground && m_bBackgroundLoaded, m_bExportMode != 0,
                 static_cast<int32_t>(std::lround(m_dResolution * 2.54)), m_nPixPerInch);
    display.m_bShading = keep;
  }
}

void CQVLayView::DrawGridOverlay(plat::DC* dc, bool lines, bool image) {
  CQVLayR5Doc* doc = GetLayoutDoc();
  // The overlay's rows stay in memory after its file was let go.
  if (!doc || !m_pMapRegion || !doc->HasGridOverlay()) return;
  CArrayDisplay& display = doc->m_gridOverlay.m_Display;
  if (!display.m_bAttached || !display.m_bVisible) return;
  DrawContourLayer(dc, display, lines, image);
}

void CQVLayView::DrawNoiseContours(plat::DC* dc, bool lines, bool image) {
  if (!m_pMapRegion || !m_NoiseDisplay.m_bAttached || !m_NoiseDisplay.m_bVisible) return;
  DrawContourLayer(dc, m_NoiseDisplay, lines, image);
}

// ---------------------------------------------------------------- symbols and labels

int32_t CQVLayView::SymbolSize(const CIdentSlot* slot, int32_t scale) {
  // A slot whose number is 0 is not in use and gives no symbol.
  if (!slot || slot->m_nNumber == 0) return 0;
  const int32_t S = AbsScale(scale);
  int32_t size = slot->m_nSizeMax;
  // Full size up to 1:10000, then shrinking with the scale. A maximum of 40 gives 40 * 100 / 500 =
  // 8 at 1:50000; at 1:1000000 the result is 0 and the slot's minimum applies. The test for 100
  // keeps S / 100 from being 0.
  if (S >= 100) size = std::min(size * 100 / (S / 100), slot->m_nSizeMax);
  return std::max(size, slot->m_nSizeMin);
}

std::string CQVLayView::LabelText(int32_t kind, int32_t n) const {
  if (!m_pCurrentList) return {};
  const int32_t ident = m_pCurrentList->GetLocationIdent(n);
  const std::string number = std::to_string(ident);
  std::string text = m_pCurrentList->GetLocationLabel(n);
  if (!text.empty()) {
    ReplaceEach(text, "%I", number);
    ReplaceEach(text, "%i", number);
    ReplaceEach(text, "%%", "%");
  } else {
    const CIdentSlot* slot =
        m_pLayout && kind > 0 && kind < CQVLayout::kSlots ? &m_pLayout->m_slots[kind] : nullptr;
    if (!slot || slot->m_nNumber == 0) text = number;
    else if (slot->m_bShowIdent && slot->m_bShowText) text = slot->m_strPrefix + number;
    else if (slot->m_bShowIdent) text = number;
    else if (slot->m_bShowText) text = slot->m_strPrefix;
  }
  // The drawing buffer holds 255 characters.
  if (text.size() > 255) text.resize(255);
  return text;
}

// Works out the width in device pixels and converts it to logical units. Weight 2 with a scale
// factor of 1.5 is 3 pixels on the screen, and 6 when printing. Both steps keep at least 1, so a
// thin line does not vanish at small scales.
int32_t CQVLayView::SymbolPenWidth(plat::DC* dc, int32_t weight) const {
  const double factor = GetGlobalVars().PixelScaleFactor;
  const int32_t device =
      dc->IsPrinting() ? weight * 3 : static_cast<int32_t>(std::lround(weight * factor));
  return std::max(1, dc->Map().DPtoLP(plat::Size{std::max(1, device), 0}).cx);
}

// The rectangle returned is relative to p, with y upwards; DrawLocations adds p again before it
// converts the extent to map units.
plat::Rect CQVLayView::DrawSymbol(plat::DC* dc, int32_t shape, int32_t r, double direction,
                                  double angle, plat::Point p) {
  return DrawMarkerSymbol(*dc, shape, r, direction, angle, p);
}

// Besides drawing the current list, this stores in each object the extent of its symbol and label.
// Picking, repainting and dragging use that extent, so it is as old as the last drawing.
void CQVLayView::DrawLocations(plat::DC* dc, int32_t kind) {
  if (!m_pCurrentList || !m_pMapRegion) return;
  const int32_t S = AbsScale(m_nScale);
  const CIdentSlot* slot =
      m_pLayout && kind > 0 && kind < CQVLayout::kSlots ? &m_pLayout->m_slots[kind] : nullptr;
  const bool inUse = slot && slot->m_nNumber != 0;

  // Font and text colour of the labels.
  plat::LogFont font = m_pLayout ? m_pLayout->m_identFont : plat::LogFont{};
  // Beyond 1:10000 the letters shrink with the scale: a height of -20 becomes -10 at 1:20000. The
  // product is formed in 64 bits so that it cannot overflow.
  if (m_pLayout && !m_pLayout->m_nIdentFixedSize && S > 10000)
    font.lfHeight = static_cast<int32_t>(static_cast<int64_t>(font.lfHeight) * 10000 / S);
  const bool ownFont = m_pLayout && font.lfFaceName != "System";
  const plat::LogFont keepFont = ownFont ? dc->SelectFont(font) : dc->GetFont();
  const plat::ColorRef keepText = dc->SetTextColor(m_pLayout ? m_pLayout->m_nIdentColour : 0);
  const int keepBk = dc->SetBkMode(plat::TRANSPARENT);
  // The label position computed below is the text's upper left corner, so the alignment has to
  // match.
  const unsigned keepAlign = dc->SetTextAlign(plat::TA_LEFT | plat::TA_TOP);

  const int32_t shape = inUse ? slot->m_nSymbol : 0;
  const int32_t weight = inUse && slot->m_nWeight >= 1 ? slot->m_nWeight : 1;
  const int32_t h = SymbolSize(slot, m_nScale) / 2;
  m_nMaxSymbolHalf = std::max(m_nMaxSymbolHalf, h);
  uint32_t colour = kBlack;
  switch (kind) {
    case 1: colour = m_crTurbine; break;
    case 2: colour = m_crAnemometer; break;
    case 3: colour = m_crHouse; break;
    case 7: colour = m_crLocator; break;
    default: break;
  }
  // The selected object is marked in red, or in blue when its own colour is red already.
  const uint32_t highlight = colour == kRed ? kBlue : kRed;
  const int32_t penWidth = SymbolPenWidth(dc, weight);
  const plat::Pen objectPen{plat::PS_SOLID, penWidth, colour};
  const plat::Pen highlightPen{plat::PS_SOLID, penWidth, highlight};
  const plat::Brush objectBrush{plat::BS_SOLID, colour, 0};
  const plat::Brush highlightBrush{plat::BS_SOLID, highlight, 0};
  const plat::Brush hollow = plat::StockBrush(plat::NULL_BRUSH);
  const plat::Pen keepPen = dc->SelectPen(objectPen);
  const plat::Brush keepBrush = dc->SelectBrush(hollow);

  int32_t sepPoints = 0;
  if (kind == 1 && m_bDrawTurbineSep) sepPoints = ComputeTurbineSeparation();
  if (kind == 3 && (m_bDrawHouseSep || m_bHatchHouseSep)) sepPoints = ComputeHouseSeparation();
  CQVLayR5Doc* doc = GetLayoutDoc();
  const double s = m_pMapRegion->GetMetresPerUnit();
  const int32_t count = m_pCurrentList->GetCount();
  for (int32_t i = 1; i <= count; ++i) {
    CLocation* loc = m_pCurrentList->GetAt(i);
    if (!loc) continue;
    plat::Point p;
    GetLocationPoint(i, &p);
    // The selection is the screen's: an export or a print shows every object in its colour.
    const bool selected =
        i == m_nSelected && kind == m_nEditMode && !m_bExportMode && !dc->IsPrinting();
    // Shapes above 8 are filled, the others hollow. The brush goes back to hollow after each
    // symbol, so it is selected again for each object.
    if (shape > 8) dc->SelectBrush(objectBrush);
    if (selected) {
      dc->SelectPen(highlightPen);
      if (shape > 8) dc->SelectBrush(highlightBrush);
    }
    double direction = 0, angle = 40;
    if (kind == 6) {
      // The document's viewpoint list counts from 0 and the layout's from 1, so object 1 reads
      // entry 0. Without an entry the defaults 0 and 40 hold.
      if (doc && i - 1 < static_cast<int32_t>(doc->m_vptList.size()) && doc->m_vptList[i - 1]) {
        direction = doc->m_vptList[i - 1]->ViewDirection;
        angle = doc->m_vptList[i - 1]->ViewIncAngle;
      }
      if (shape == 14) dc->SelectBrush(hollow);
    }
    plat::Rect extent = DrawSymbol(dc, shape, h, direction, angle, p);
    if (sepPoints > 0)
      DrawSeparation(dc, kind, i, p, selected ? highlight : colour, penWidth, sepPoints, extent);
    if (selected) dc->SelectPen(objectPen);
    dc->SelectBrush(hollow);

    const std::string label = LabelText(kind, i);
    const int32_t ident = loc->m_nIdent;
    if (!label.empty()) {
      const plat::Size te = dc->GetTextExtent(label);
      const int32_t P = inUse ? slot->m_nTextPosition : 5;
      const int32_t H = inUse ? slot->m_nHAlign : 2, V = inUse ? slot->m_nVAlign : 2;
      // Positions 0 to 8 form a grid of three by three, row by row from the top left. Position 5
      // gives c = 1 and v = 0, to the right; position 0 gives -1 and 1, above left.
      const int32_t c = P % 3 - 1, v = 1 - P / 3;
      int32_t rx, ry;
      if (kind == 6) {
        // A viewpoint's symbol need not be centred on its point, so the label is placed from the
        // middle of the extent. Three quarters of the width is a quarter beyond its edge: 30 from
        // the middle of an extent 40 wide.
        const int32_t cx = (extent.left + extent.right) / 2, cy = (extent.top + extent.bottom) / 2;
        rx = p.x + cx + c * 3 * (extent.right - extent.left) / 4;
        ry = p.y + cy + v * 3 * (extent.top - extent.bottom) / 4;
      } else {
        const int32_t q = 3 * h / 2;
        rx = p.x + c * q;
        ry = p.y + v * q;
      }
      // H of 0, 1 or 2 puts the text's right end, middle or left end at rx. For a text 60 wide
      // that is rx - 60, rx - 30 or rx.
      const int32_t left = rx + (H - 2) * te.cx / 2;
      // V = 1 centres the text on ry, and the other values shift it by a quarter of its height:
      // with a height of 20 the top lies 5, 10 or 15 above ry for V of 0, 1 and 2.
      const int32_t top = ry + te.cy / 2 + (V - 1) * te.cy / 4;
      if (m_bShowNumbers && ident > 0) dc->TextOut(left, top, label);
      // The label's rectangle counts even when the numbers are hidden, so the pick and repaint
      // area does not depend on that switch.
      Join(extent, {left - p.x, top - p.y, left + te.cx - p.x, top - te.cy - p.y});
    }
    // The extent in map units about the object, for picking.
    const int32_t ox = m_pMapRegion->GetOriginX(), oy = m_pMapRegion->GetOriginY();
    // Stored as offsets from the object in map units, so the extent moves along when the object's
    // coordinates change.
    loc->m_rect.left = LogicalToMap(extent.left + p.x, ox, s) - loc->m_nEasting;
    loc->m_rect.right = LogicalToMap(extent.right + p.x, ox, s) - loc->m_nEasting;
    loc->m_rect.top = LogicalToMap(extent.top + p.y, oy, s) - loc->m_nNorthing;
    loc->m_rect.bottom = LogicalToMap(extent.bottom + p.y, oy, s) - loc->m_nNorthing;
  }
  dc->SelectBrush(keepBrush);
  dc->SelectPen(keepPen);
  dc->SetTextColor(keepText);
  dc->SetBkMode(keepBk);
  dc->SetTextAlign(keepAlign);
  if (ownFont) dc->SelectFont(keepFont);
}

// ---------------------------------------------------------------- settings

void CQVLayView::ResetMapControl() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(m_NoiseDisplay.m_crLineColour));
  plat::WriteProfileString(kColours, "NoiseContour", buf);
  SaveSeparationSettings();
  FreeNoiseResults();
  m_bZoomCursor = 0;
  CGridView::ResetMapControl();
}

// Detaches the display before the grid's rows are freed. With m_bAttached at 0, drawing and the
// status bar no longer turn to the noise grid.
void CQVLayView::FreeNoiseResults() {
  m_NoiseDisplay.ClearDisplay();
  m_NoiseDisplay.m_bAttached = 0;
  m_NoiseGrid.CloseGrid(false);  // the rows go; the result file stays as written
  m_computedNoise.Clear();
  m_houseResults.Clear();  // counts and valid flag to 0
}
