// Adding many turbines at once: a line of turbines from its dialog, or a block of
// turbines generated at once or placed, moved, stretched and turned on the map first.
// Each turbine is added as a double click would add it and reported on its own; the
// layout is marked modified once at the end.
#include "datadocs/layout/layout.h"
#include "designer/mainmenu.h"
#include "designer/ui/blocks/addlinedlg.h"
#include "designer/ui/blocks/qvaddblockdlg.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "foundation/automation/docautomationserver.h"
#include "platform/messagebox.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;

// The widget the view's mouse events arrive at.
QWidget* MouseSurface(QWidget* view) {
  auto* area = qobject_cast<QAbstractScrollArea*>(view);
  return area ? area->viewport() : view;
}

// A context prepared as the view paints, for the tracker's conversions.
class PreparedDC {
 public:
  explicit PreparedDC(CQVLayView& view) : image_(1, 1, QImage::Format_RGB32), painter_(&image_), dc_(&painter_) {
    view.OnPrepareDC(&dc_);
  }
  plat::DC* operator->() { return &dc_; }
  plat::DC* get() { return &dc_; }

 private:
  QImage image_;
  QPainter painter_;
  plat::DC dc_;
};

// The block's turbines row by row, row 1 first, from the dialog or the edited block.
template <class Block>
std::vector<std::pair<int32_t, int32_t>> BlockPositions(const Block& block, int32_t rows, int32_t perRow) {
  std::vector<std::pair<int32_t, int32_t>> positions;
  for (int32_t r = 1; r <= rows; ++r)
    for (int32_t t = 1; t <= perRow; ++t) {
      int32_t e = 0, n = 0;
      block.GetTurbinePosition(r, t, e, n);
      positions.emplace_back(e, n);
    }
  return positions;
}

}  // namespace

void CQVLayView::AddTurbines(const std::vector<std::pair<int32_t, int32_t>>& positions) {
  if (!m_pTurbines || positions.empty()) return;
  CQVLayR5Doc* doc = GetLayoutDoc();
  for (const auto& [e, n] : positions) {
    CLocation* loc = m_pTurbines->AddLocation(e, n, 0, {});
    if (!loc) continue;
    // The report's save writes only a changed layout, and the photomontage program
    // reads the file for the turbine announced.
    if (doc) doc->SetModifiedFlag(true);
    ReportLocation(DIA_ADD, m_pTurbines->GetCount(), loc->m_nIdent, e, n);
  }
  SetLayoutModified();
}

void CQVLayView::OnAddLine() {
  if (!m_pMapRegion) return;
  CAddLineDlg dialog(m_pMapRegion, GetWidget());
  const bool ok = m_runAddLineDialog ? m_runAddLineDialog(dialog) : dialog.DoModal() == plat::IdOk;
  if (!ok) return;
  // Refused while a one-vertex line is being edited (its message was shown).
  OnEditTurbines();
  if (m_nEditMode != 1) return;
  AddTurbines(dialog.GetPositions());
  Invalidate();
}

void CQVLayView::OnAddBlock() {
  if (!m_pMapRegion || !m_bHasProject) return;
  if (m_bAddBlock) {
    plat::MessageBox("Right click and select OK or Cancel to end", {}, plat::Buttons::Ok, plat::Icon::None);
    return;
  }
  CQVAddBlockDlg dialog(m_pMapRegion, GetWidget());
  const bool ok = m_runAddBlockDialog ? m_runAddBlockDialog(dialog) : dialog.DoModal() == plat::IdOk;
  if (!ok) return;
  if (dialog.m_nGenerate == 1) {
    OnEditTurbines();
    if (m_nEditMode != 1) return;
    AddTurbines(BlockPositions(dialog, dialog.m_nRows, dialog.m_nPerRow));
    m_bAddBlock = 0;
    Invalidate();
    return;
  }
  m_bAddBlock = 1;
  CQVAddBlock& block = m_AddBlock;
  const MapRect& rc = dialog.m_rcBlock;
  block.SetBlock(m_pMapRegion, rc.left, rc.bottom, rc.right, rc.top);
  block.m_nPattern = dialog.m_nPattern;
  block.m_nPerRow = dialog.m_nPerRow;
  block.m_nRows = dialog.m_nRows;
  {
    PreparedDC dc(*this);
    block.SetHandleSizeFromDC(dc.get());
  }
  block.RotateTo(dialog.m_fDirection * kRadiansPerDegree);
  if (dialog.m_nMode == 2 || dialog.m_nMode == 3) {
    // The first row on the typed points, whatever the rounding after the turn.
    block.LogicalToMap();
    auto& c = block.m_ptMapCorner;
    const int32_t se = dialog.m_nStartE - c[0][0], sn = dialog.m_nStartN - c[0][1];
    c[0][0] += se, c[0][1] += sn, c[1][0] += se, c[1][1] += sn;
    const int32_t ee = dialog.m_nEndE - c[3][0], en = dialog.m_nEndN - c[3][1];
    c[3][0] += ee, c[3][1] += en, c[2][0] += ee, c[2][1] += en;
    block.MapToLogical();
  }
  OnNotEditing();
  plat::Rect box;
  block.GetTrueRect(&box);
  InvalidateBlock(box);
}

void CQVLayView::InvalidateBlock(const plat::Rect& logical) {
  if (!GetWidget()) return;
  const plat::Mapping m = ClientMapping();
  const plat::Point a = m.LPtoDP(plat::Point{logical.left, logical.top});
  const plat::Point b = m.LPtoDP(plat::Point{logical.right, logical.bottom});
  plat::Rect device{std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 2,
                    std::max(a.y, b.y) + 2};
  if (CQVLayR5Doc* doc = GetLayoutDoc())
    doc->UpdateAllViews(nullptr, 0, &device);
  else
    InvalidateRect(device);
}

void CQVLayView::BlockButtonDown(plat::Point device) {
  QWidget* view = GetWidget();
  if (!view) return;
  PreparedDC dc(*this);
  CQVAddBlock& block = m_AddBlock;
  // A zoom since the block was last drawn: its ground corners hold.
  if (block.IsScaleStale()) block.MapToLogical();
  const int h = block.HitTest(dc->Map().DPtoLP(device));
  if (h < 0) return;
  plat::Rect before;
  block.GetTrueRect(&before);
  if (!block.Track(h, MouseSurface(view), dc.get(), device)) return;
  block.LogicalToMap();
  plat::Rect after;
  block.GetTrueRect(&after);
  InvalidateBlock(before);
  InvalidateBlock(after);
}

void CQVLayView::BlockRightButtonDown(plat::Point device) {
  m_ptBlockMenu = device;
  QWidget* view = GetWidget();
  QWidget* surface = view ? MouseSurface(view) : nullptr;
  const QPoint screen = surface ? surface->mapToGlobal(QPoint(device.x, device.y)) : QPoint(device.x, device.y);
  int32_t chosen = 0;
  if (m_runBlockMenu) {
    chosen = m_runBlockMenu({screen.x(), screen.y()});
  } else {
    using namespace designer_cmd;
    QMenu menu(surface);
    for (const auto& [id, text] : {std::pair{kBlockZoomIn, "Zoom In"}, {kBlockZoomOut, "Zoom Out"},
                                   {kBlockCancel, "Cancel"}, {kBlockOK, "OK"}})
      menu.addAction(text)->setData(id);
    // Centred across the point.
    if (QAction* a = menu.exec(QPoint(screen.x() - menu.sizeHint().width() / 2, screen.y())))
      chosen = a->data().toInt();
  }
  if (chosen != 0) OnViewCommand(chosen);
}

bool CQVLayView::BlockSetCursor() {
  QWidget* view = GetWidget();
  if (!view) return false;
  QWidget* surface = MouseSurface(view);
  const QPoint at = surface->mapFromGlobal(QCursor::pos());
  PreparedDC dc(*this);
  return m_AddBlock.SetCursor(surface, {at.x(), at.y()}, dc.get());
}

void CQVLayView::OnAddBlockOK() {
  if (!m_bAddBlock) return;
  if (!m_bLayoutOpen) {
    plat::MessageBox("An open layout is needed to save the locations.", {}, plat::Buttons::Ok,
                     plat::Icon::None);
    return;
  }
  // Refused while a one-vertex line is being edited (its message was shown).
  OnEditTurbines();
  if (m_nEditMode != 1) return;
  CQVAddBlock& block = m_AddBlock;
  if (block.IsScaleStale()) block.MapToLogical();
  AddTurbines(BlockPositions(block, block.m_nRows, block.m_nPerRow));
  m_bAddBlock = 0;
  Invalidate();
}

void CQVLayView::OnAddBlockCancel() {
  if (!m_bAddBlock) return;
  m_bAddBlock = 0;
  Invalidate();
}

void CQVLayView::OnAddBlockZoomIn() {
  if (m_bAddBlock) ZoomAtPoint(true, m_ptBlockMenu);
}

void CQVLayView::OnAddBlockZoomOut() {
  if (m_bAddBlock) ZoomAtPoint(false, m_ptBlockMenu);
}
