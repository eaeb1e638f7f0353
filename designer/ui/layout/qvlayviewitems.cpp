// The layout view's lines, areas and text boxes, its rectangle tracker and its printing
// on one page.
#include "designer/ui/layout/qvlayview.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvfeaturedata.h"
#include "datadocs/project/qvprojectexc.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvtextboxdraw.h"
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "foundation/globalvars.h"
#include "foundation/ui/gdihatch.h"
#include "platform/paths.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Swaps the red and blue bytes and forces full opacity: 0x000000FF, red in the BGR order of the
// style tables, becomes 0xFFFF0000. Any high byte in the input is dropped.
uint32_t Argb(uint32_t bgr) {
  return 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
uint32_t Bgr(int32_t r, int32_t g, int32_t b) {
  return static_cast<uint32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Style 0 and any number outside 1 to 4 fall back to a solid line.
plat::DashStyle Dash(int32_t style) {
  switch (style) {
    case 1: return plat::DashStyle::Dash;
    case 2: return plat::DashStyle::Dot;
    case 3: return plat::DashStyle::DashDot;
    case 4: return plat::DashStyle::DashDotDot;
    default: return plat::DashStyle::Solid;
  }
}

}  // namespace

// ---------------------------------------------------------------- features and boundaries

void CQVLayView::DrawFeatures(plat::DC* dc, int32_t kind, bool editing) {
  CQVFeatureData* data = m_pCurrentFeatureData;
  if (!m_pCurrentList || !data || data->GetFeatureCount() == 0) return;
  if (kind == 5) {
    // Boundary lines take the colour chosen for them, whatever the style table says.
    for (int32_t n = 2; n <= 4; ++n) {
      if (const CLine* line = m_LineStyles.FindLine(n)) {
        // The colour is written into the m_LineStyles table itself, so the FindLine lookup in the
        // drawing loop below picks it up, and it stays there after this call returns. Styles
        // absent from the table are skipped.
        auto* l = const_cast<CLine*>(line);
        l->m_nRed = m_crOptBoundary & 0xFF;
        l->m_nGreen = (m_crOptBoundary >> 8) & 0xFF;
        l->m_nBlue = (m_crOptBoundary >> 16) & 0xFF;
      }
    }
  }
  // Vertex numbers start at 1, so 0 means nothing is selected. The feature owning the selected
  // vertex is brought to the front before any drawing, because the reordering can renumber
  // vertices.
  if (editing && m_nSelected > 0) {
    data->m_bModified = 1;
    for (size_t f = 0; f < data->GetFeatureCount(); ++f) {
      const CQVFeature* feature = data->GetFeature(f);
      if (feature->m_nCount <= 0) continue;
      const int32_t first = feature->m_nFirst, last = first + feature->m_nCount - 1;
      m_nEditFirstVertex = first;
      m_nEditLastVertex = last;
      if (m_nSelected >= first && m_nSelected <= last) {
        data->BringToFront(f);
        const CQVFeature* moved = data->GetCurrent();
        // Keeps the selection on the same vertex of the moved feature: if it ran from 5 with
        // vertex 7 selected and now starts at 1, the selection becomes 1 + 7 - 5 = 3.
        m_nSelected = moved->m_nFirst + m_nSelected - first;
        m_nEditFirstVertex = moved->m_nFirst;
        m_nEditLastVertex = moved->m_nFirst + moved->m_nCount - 1;
        break;
      }
    }
  }
  const int32_t scalePercent = GetGlobalVars().ScreenScale;
  for (size_t f = 0; f < data->GetFeatureCount(); ++f) {
    const CQVFeature* feature = data->GetFeature(f);
    if (feature->m_nCount <= 0) continue;
    // The type packs an area style (100 and up) and a line style (the last two digits): 10203
    // gives t = 203, which is area style 203 outlined with line style 3. A remainder of 0 means
    // the feature carries its own attributes.
    int32_t t = feature->m_nType % 10000;
    const bool own = t == 0;
    if (own) t = (feature->m_nAttribute1 > 0 ? 100 : 0) + (feature->m_nAttribute2 > 0 ? 1 : 0);
    const bool handles = editing && feature->m_nFirst == m_nEditFirstVertex;
    std::vector<plat::GpPoint> pts;
    for (int32_t v = 0; v < feature->m_nCount; ++v) {
      plat::Point p;
      GetLocationPoint(feature->m_nFirst + v, &p);
      pts.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    const int n = static_cast<int>(pts.size());
    // The first point is repeated at the end so an area's outline can close; n was taken before
    // this and still counts only the real vertices.
    pts.push_back(pts.front());
    const bool area = t >= 100;
    if (area) {
      int32_t fillKind = -1, hatch = 0;
      uint32_t colour = 0;
      if (own) {
        // The high part selects the fill and the low byte the hatch: 515 is 2 * 256 + 3, so hatch
        // 3. Values 1 to 255 give a solid fill, and a high part other than 0 or 2 gives no fill.
        const int32_t k = feature->m_nAttribute1 / 256;
        fillKind = k == 0 ? 0 : k == 2 ? 2 : -1;
        hatch = feature->m_nAttribute1 % 256;
        colour = static_cast<uint32_t>(feature->m_nAttribute3);
      } else if (const CArea* style = m_AreaStyles.FindArea(t)) {
        if (style->m_nFillStyle == CArea::solidFill) fillKind = 0;
        else if (style->m_nFillStyle != CArea::noFill) fillKind = 2, hatch = style->m_nFillStyle;
        colour = Bgr(style->m_nRed, style->m_nGreen, style->m_nBlue);
      }
      if (fillKind == 0) {
        dc->GpFillPolygon(Argb(colour), pts.data(), n);
      } else if (fillKind == 2) {
        // Up to and including 150 percent a hatched brush does the fill; above that a hatch image
        // is used instead.
        if (scalePercent <= 150) {
          // The null pen keeps Polygon from drawing a border, since the outline is drawn
          // separately below.
          const plat::Pen keepPen = dc->SelectPen(plat::StockPen(plat::NULL_PEN));
          const plat::Brush keepBrush = dc->SelectBrush({plat::BS_HATCHED, colour, hatch});
          const int keepBk = dc->SetBkMode(plat::TRANSPARENT);
          std::vector<plat::Point> ipts(n);
          for (int i = 0; i < n; ++i)
            ipts[i] = {static_cast<int32_t>(pts[i].x), static_cast<int32_t>(pts[i].y)};
          dc->SetPolyFillMode(plat::ALTERNATE);
          dc->Polygon(ipts.data(), n);
          dc->SetBkMode(keepBk);
          dc->SelectBrush(keepBrush);
          dc->SelectPen(keepPen);
        } else {
          CGdiHatch holder;
          // Hatch numbers above 5 get no image, so they end in the message with the area left
          // unfilled.
          QImage* image = hatch <= 5 ? holder.HatchImage(hatch, Argb(colour)) : nullptr;
          if (image && !image->isNull()) dc->GpFillPolygon(*image, pts.data(), n);
          else PostPaintMessage("Failure loading hatch image.");
        }
      }
    }
    if (t % 100 > 0) {
      plat::GpPen pen;
      bool draw = true;
      if (own) {
        pen.argb = Argb(static_cast<uint32_t>(feature->m_nAttribute4));
        // Bit 0 is left out of the dash, bits 1 to 7 hold it, and the part above the low byte
        // holds the width: 517 gives dash 2, a dotted line, and width 3.0 * 2 = 6.
        pen.dash = Dash((feature->m_nAttribute2 >> 1) & 0x7F);
        pen.width = 3.0 * std::max(1, feature->m_nAttribute2 / 256);
      } else if (const CLine* line = m_LineStyles.FindLine(t % 100)) {
        pen.argb = Argb(Bgr(line->m_nRed, line->m_nGreen, line->m_nBlue));
        pen.dash = Dash(line->m_nPenStyle);
        // Integer division groups the widths in fours: 0 to 3 give 3.0, 4 to 7 give 6.0.
        pen.width = 3.0 * (line->m_nWidth / 4 + 1);
      } else {
        draw = false;
      }
      // The feature being edited drops its own colour and dash for a default pen. If its line
      // style was not found, draw stays false and only the handles appear.
      if (handles) {
        pen = plat::GpPen{};
        pen.width = 3.0 * 2;
      }
      // An area uses the repeated first point to close its outline; a line stops at its last
      // vertex.
      if (draw) dc->GpDrawLines(pen, pts.data(), area ? n + 1 : n);
    }
    if (handles) {
      for (int i = 0; i < n; ++i) {
        // The selected vertex gets a red handle and the others black, each a 24 unit square
        // centred on the vertex.
        const uint32_t colour = feature->m_nFirst + i == m_nSelected ? 0xFFFF0000u : 0xFF000000u;
        dc->GpFillRectangle(colour, pts[i].x - 12, pts[i].y - 12, 24, 24);
      }
    }
  }
}

// ---------------------------------------------------------------- text boxes

void CQVLayView::DrawTextBoxes(plat::DC* dc) {
  if (!m_pCurrentList || !m_pMapRegion) return;
  // A resolution below 10, including an unset 0, is replaced by 96.
  const int32_t ppi = GetGlobalVars().PixPerInch >= 10 ? GetGlobalVars().PixPerInch : 96;
  // Boxes are counted from 1, so 0 marks none as selected outside edit mode 10.
  const int32_t selected = m_nEditMode == 10 ? m_nSelected : 0;
  CQVLayR5Doc* doc = GetLayoutDoc();
  const CQVTextBox* defaultBox = nullptr;
  // Defaults come from the open layout first, then from the project, and finally from the
  // default-constructed fallback.
  if (doc && doc->IsLayoutOpen() && doc->GetLayout()) defaultBox = &doc->GetLayout()->m_textBox;
  else if (doc && doc->GetProject()) defaultBox = &doc->GetProject()->m_textBox;
  const CQVTextBox fallback;
  CQVTextBoxDraw box(ppi);
  box.m_bPrinting = dc->IsPrinting();
  for (int32_t i = 1; i <= m_pCurrentList->GetCount(); ++i) {
    CLocation* loc = m_pCurrentList->GetAt(i);
    if (!loc) continue;
    // The one box object is reused, so Prepare has to load each location before Draw.
    box.Prepare(i == selected, loc, defaultBox ? *defaultBox : fallback, m_pMapRegion, m_nScale);
    box.Draw(dc, GetGlobalVars().PixelScaleFactor);
  }
}

CTextBoxTracker::CTextBoxTracker(CQVLayView* view, const plat::Rect& rect, plat::Point offset)
    : plat::RectTracker(rect, solidLine), m_ptOffset(offset), m_pView(view) {}

void CTextBoxTracker::DrawTrackerRect(const plat::Rect* rect, QWidget* clipTo, plat::DC* dc,
                                      QWidget* window) {
  // The status bar follows the drag before the band moves; the erase of the old band
  // reports nothing, so that each move of the mouse is reported once.
  const plat::Point corner{rect->left + m_ptOffset.x, rect->top + m_ptOffset.y};
  if (!m_bErase) {
    // A callback, when set, replaces the report to the view. Both get the rectangle's top left
    // corner shifted by m_ptOffset.
    if (m_onMove) m_onMove(corner);
    else if (m_pView) m_pView->OnMouseMove(0, corner);
  }
  plat::RectTracker::DrawTrackerRect(rect, clipTo, dc, window);
}

// ---------------------------------------------------------------- printing

bool CQVLayView::OnPreparePrinting(plat::PrintInfo* info) {
  // Set before the base class call, so that the base already sees the one-page limit.
  info->SetMaxPage(1);  // a layout prints on one page
  return CGridView::OnPreparePrinting(info);
}

void CQVLayView::OnPrint(plat::DC* dc, plat::PrintInfo* info) { CGridView::OnPrint(dc, info); }

void CQVLayView::OnEndPrinting(plat::DC* dc, plat::PrintInfo* info) {
  CGridView::OnEndPrinting(dc, info);
  if (GetWidget()) Invalidate();
}

void CQVLayView::SetPrintHeader() {
  auto* app = dynamic_cast<CQvDesignUiApp*>(QvDesignApp());
  qvdlg::CPageSetupSheet* sheet = app ? app->GetPageSetupSheet() : nullptr;
  if (!sheet) return;
  TakePageSetup(sheet->m_pageGen);
  CQVLayR5Doc* doc = GetLayoutDoc();
  const bool open = doc && doc->IsLayoutOpen();
  std::string name = open ? plat::FileNamePart(doc->GetPathName()) : std::string();
  // Only the last extension is cut: "a.b.c" becomes "a.b".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  sheet->m_strRunName = name;
  // %T is the title of the layout's header ("Layout title :"), not its file name.
  sheet->m_strRunTitle = open && doc->GetLayout() ? doc->GetLayout()->m_header.Title : std::string();
  sheet->m_strProjectTitle = doc && doc->GetProject() ? doc->GetProject()->GetTitle() : std::string();
  sheet->m_nMapScale = m_nScale < 0 ? -m_nScale : m_nScale;
  // The callback keeps the raw sheet pointer, so the sheet must outlive the printing. Page number
  // and scale are refreshed at each call, while the names and titles stay as set above.
  CMapView::SetHeaderFooterPrinter([sheet](plat::DC& dc, plat::PrintInfo& info, const CMapView& view) {
    sheet->m_nPageNumber = static_cast<int32_t>(info.m_nCurPage);
    sheet->m_nMapScale = view.m_nScale < 0 ? -view.m_nScale : view.m_nScale;
    sheet->PrintHeader(&dc, &info);
    sheet->PrintFooter(&dc, &info);
  });
}

int CQVLayView::PrintLayout(plat::PrintInfo& info) {
  // Must come before DoPrint, so that the header and footer use the current layout's names and
  // page setup.
  SetPrintHeader();
  return DoPrint(info);
}

void CQVLayView::PrintPreviewLayout() {
  SetPrintHeader();
  DoPrintPreview();
}
