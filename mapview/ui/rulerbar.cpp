/*
 * Turns the map range reported by a view into painted ticks and figures. SetRange stores the
 * range, and each paint lays the cells out afresh from it and the drag offset, so no cells are
 * kept between paints. While a scroll thumb is dragged, TrackScroll changes only that offset, and
 * afterwards it hands the last position to the view. Create fixes the orientation, from which the
 * font and bar size follow, and AddRulerBars calls it for both bars as it docks them.
 */
#include "mapview/ui/rulerbar.h"

#include "platform/ui/frame/docview.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/drawing/text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

// Red is in the lowest byte, so 255 is pure red and 0xff0000 pure blue.
QColor ToQColor(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int SmallIconWidth() {
  QStyle* style = QApplication::style();
  int w = style ? style->pixelMetric(QStyle::PM_SmallIconSize) : 16;
  return w > 0 ? w : 16;
}

}  // namespace

CRulerBar::CRulerBar(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
}

CRulerBar::~CRulerBar() = default;

bool CRulerBar::Create(QWidget* parent, uint32_t, int id) {
  m_nId = id;
  // The orientation has to be set before CreateRulerFont, which takes the text direction from it
  // and, through CalcBarSize, the side that gets the fixed thickness.
  m_nOrientation = id == kVertRulerId ? 2 : 1;
  if (parent && parentWidget() != parent) setParent(parent);
  setObjectName(QString("ruler%1").arg(id));
  if (m_nOrientation == 1)
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  else
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  CreateRulerFont();
  return true;
}

void CRulerBar::CreateRulerFont() {
  plat::LogFont lf;
  // The small icon width stands in for the resolution: 16 pixels count as 96 per inch, so 8 points
  // become 8 * 96 / 72, rounded to 11. The minus sign asks for a character height rather than a
  // cell height.
  lf.lfHeight = -plat::MulDiv(8, SmallIconWidth() * 6, 72);
  lf.lfWeight = plat::FW_NORMAL;
  lf.lfPitchAndFamily = plat::VARIABLE_PITCH | plat::FF_SWISS;
  lf.lfEscapement = m_nOrientation == 2 ? 900 : 0;
  lf.lfOrientation = lf.lfEscapement;
  lf.lfFaceName = "Arial";
  m_RulerFont = lf;
  CalcBarSize();
}

void CRulerBar::CalcBarSize() {
  const QFont font = plat::ToQFont(m_RulerFont, m_RulerFont.lfHeight);
  const QFontMetrics m(font);
  m_nTextHeight = m.ascent() + m.descent();
  m_nInternalLeading = std::max(0, m_nTextHeight - font.pixelSize());
  // A set thickness wins. The automatic one is the text height without its internal leading plus
  // half a small icon: text of 14 pixels with a leading of 3 and icons of 16 gives 14 + 8 - 3 =
  // 19.
  int32_t thickness = m_nThickness > 0
                          ? m_nThickness
                          : m_nTextHeight + SmallIconWidth() / 2 - m_nInternalLeading;
  if (m_nOrientation == 1) {
    m_nBarWidth = 32767;
    m_nBarHeight = thickness;
    setFixedHeight(thickness);
  } else {
    m_nBarWidth = thickness;
    m_nBarHeight = 32767;
    setFixedWidth(thickness);
  }
  updateGeometry();
}

QSize CRulerBar::CalcFixedLayout() const { return {m_nBarWidth, m_nBarHeight}; }

QSize CRulerBar::minimumSizeHint() const {
  int t = m_nOrientation == 1 ? m_nBarHeight : m_nBarWidth;
  return m_nOrientation == 1 ? QSize(10, t) : QSize(t, 10);
}

QSize CRulerBar::sizeHint() const {
  // The layout stretches the bar along its frame edge; its length only says "as long
  // as there is room".
  int t = m_nOrientation == 1 ? m_nBarHeight : m_nBarWidth;
  return m_nOrientation == 1 ? QSize(100, t) : QSize(t, 100);
}

void CRulerBar::SetThickness(int32_t pixels) {
  if (pixels < 0) return;
  m_nThickness = pixels;
  CalcBarSize();
  if (QWidget* p = parentWidget()) p->updateGeometry();
}

void CRulerBar::ToggleVisible() {
  // When a tool bar holds the ruler, the tool bar is switched, since hiding the ruler alone would
  // leave its holder in the frame. UpdateVisibleCmd asks the same widget, so the check mark
  // agrees.
  QWidget* bar = qobject_cast<QToolBar*>(parentWidget()) ? parentWidget() : this;
  bar->setVisible(!bar->isVisible());
}

bool CRulerBar::UpdateVisibleCmd() const {
  const QWidget* bar = qobject_cast<QToolBar*>(parentWidget()) ? parentWidget() : this;
  return bar->isVisible();
}

void CRulerBar::SetRange(int32_t mapStart, int32_t mapEnd, int32_t majorStep, int32_t minorStep,
                         int32_t subdivisions, int32_t deviceStart, int32_t deviceEnd) {
  RulerRange r;
  if (!MakeRulerRange(r, mapStart, mapEnd, majorStep, minorStep, subdivisions, deviceStart,
                      deviceEnd)) {
    // Only the change from active to inactive needs a repaint, which wipes the old ticks. m_Range
    // keeps its former value, but DoPaint draws nothing while the ruler is inactive.
    if (m_bActive) update();
    m_bActive = 0;
    return;
  }
  // A leftover drag offset counts as a change even when the range is equal, because setting it to
  // 0 below moves the cells.
  const bool same = m_bActive && r.mapStart == m_Range.mapStart && r.mapEnd == m_Range.mapEnd &&
                    r.majorStep == m_Range.majorStep && r.minorStep == m_Range.minorStep &&
                    r.subdivisions == m_Range.subdivisions && r.deviceStart == m_Range.deviceStart &&
                    r.deviceEnd == m_Range.deviceEnd && m_dOffset == 0;
  m_Range = r;
  m_bActive = 1;
  m_dOffset = 0;
  // Every paint of the view sets the range again: only a change repaints the bar.
  if (!same) update();
}

bool CRulerBar::TrackScroll(plat::View* view, int code, int pos, bool horizontal) {
  auto* sv = dynamic_cast<plat::ScrollView*>(view);
  // State 1 is left out so that a thumb event arriving during the replay below is not taken for a
  // new drag.
  if (code == plat::SB_THUMBTRACK && m_nTracking != 1) {
    // The first event of a drag records where the view stands, and later offsets are measured from
    // there.
    if (m_nTracking == 0) {
      const plat::Point now = sv ? sv->GetScrollPosition() : plat::Point{};
      m_nTrackStart = horizontal ? now.x : now.y;
      m_nTracking = 2;
    }
    m_nTrackPos = pos;
    // Scroll pixels become map units: from a start of 100 to a position of 150 at 2 pixels per
    // unit, the offset is 25. A range without a scale leaves the offset as it was.
    if (m_Range.pixelsPerUnit != 0) m_dOffset = (pos - m_nTrackStart) / m_Range.pixelsPerUnit;
    update();
    return true;
  }
  if (m_nTracking == 2) {
    m_nTracking = 1;
    if (sv) {
      if (horizontal) {
        // The qualified call goes straight to the base class handler and bypasses any override in
        // the view's own class.
        sv->plat::ScrollView::OnHScroll(plat::SB_THUMBTRACK, m_nTrackPos);
        sv->plat::ScrollView::OnHScroll(plat::SB_THUMBPOSITION, m_nTrackPos);
      } else {
        sv->plat::ScrollView::OnVScroll(plat::SB_THUMBTRACK, m_nTrackPos);
        sv->plat::ScrollView::OnVScroll(plat::SB_THUMBPOSITION, m_nTrackPos);
      }
    }
    m_nTracking = 0;
    m_dOffset = 0;
    update();
  }
  // The event that ended the drag is not consumed, so the view still handles it.
  return false;
}

RulerLayout CRulerBar::Layout() const { return LayoutRuler(m_Range, m_dOffset, 0); }

void CRulerBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DoPaint(painter);
}

void CRulerBar::DoPaint(QPainter& painter) {
  if (!m_bActive || !isVisible()) return;
  const RulerLayout layout = Layout();
  const QFont font = plat::ToQFont(m_RulerFont, m_RulerFont.lfHeight);
  painter.setFont(font);
  const QFontMetrics fm(font);
  const int length = m_nOrientation == 1 ? width() : height();
  const int cell = std::max(1, std::abs(layout.cellSize));
  // DrawTicks spaces the subdivisions by this value, so it must be set before the loop.
  m_dPaintStep = std::fabs(layout.step);
  for (const RulerCell& c : layout.cells) {
    const int start = static_cast<int>(std::floor(c.position));
    // Cells wholly outside the bar are skipped.
    if (start + cell < 0 || start > length) continue;
    painter.setPen(ToQColor(c.major ? m_crMajor : m_crMinor));
    const QString text = plat::ToQString(c.figure);
    if (m_nOrientation == 1) {
      painter.drawText(QPoint(start + 2, 1 + fm.ascent()), text);
    } else {
      // Reading upwards, its end 2 pixels into the cell, 2 pixels from the bar's edge.
      painter.save();
      // The turned text runs upwards from this origin, which is therefore placed a text length
      // below its end. With start 100 and a text 30 pixels long, it begins at y 132 and ends at
      // 102.
      painter.translate(2 + fm.ascent(), start + 2 + fm.horizontalAdvance(text));
      painter.rotate(-90);
      painter.drawText(QPoint(0, 0), text);
      painter.restore();
    }
    DrawTicks(painter, c);
  }
}

void CRulerBar::DrawTicks(QPainter& painter, const RulerCell& c) {
  const int thickness = m_nOrientation == 1 ? height() : width();
  const double step = m_dPaintStep;
  // Width 0 is a cosmetic pen, one pixel wide under any painter transform.
  painter.setPen(QPen(ToQColor(m_crTick), 0));
  auto tick = [&](double at, int len) {
    const int p = static_cast<int>(std::floor(at));
    if (m_nOrientation == 1)
      painter.drawLine(p, 0, p, len - 1);
    else
      painter.drawLine(0, p, len - 1, p);
  };
  // Major ticks cross the whole bar, minor ticks half and subdivisions a third: 18, 9 and 6 pixels
  // on a bar of 18. A step of 50 with 5 subdivisions puts the small ticks at 10, 20, 30 and 40
  // from the cell's start.
  tick(c.position, c.major ? thickness : thickness / 2);
  const int n = std::max(1, m_Range.subdivisions);
  for (int k = 1; k < n; ++k) tick(c.position + step * k / n, thickness / 3);
}

CRulerBar* FindRulerBar(QWidget* window, int id) {
  if (!window) return nullptr;
  for (CRulerBar* r : window->findChildren<CRulerBar*>())
    if (r->GetDlgCtrlID() == id) return r;
  return nullptr;
}

QToolBar* RulerHolder(QMainWindow* w, const char* name, Qt::ToolBarArea area) {
  auto* bar = new QToolBar(name, w);
  bar->setObjectName(name);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->layout()->setContentsMargins(0, 0, 0, 0);
  bar->layout()->setSpacing(0);
  w->addToolBar(area, bar);
  return bar;
}

RulerBars AddRulerBars(QMainWindow* w) {
  // The break starts a new line in the top area, so the horizontal ruler does not share one with
  // earlier tool bars.
  w->addToolBarBreak(Qt::TopToolBarArea);
  // The rulers start without a parent. Create then gives each one its holder before the holder's
  // layout takes it in.
  RulerBars r{new CRulerBar, new CRulerBar, RulerHolder(w, "Horizontal Ruler", Qt::TopToolBarArea),
              RulerHolder(w, "Vertical Ruler", Qt::LeftToolBarArea)};
  r.horz->Create(r.horzHolder, 0, kHorzRulerId);
  r.horzHolder->addWidget(r.horz);
  r.vert->Create(r.vertHolder, 0, kVertRulerId);
  r.vertHolder->addWidget(r.vert);
  return r;
}
