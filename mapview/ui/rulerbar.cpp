#include "mapview/ui/rulerbar.h"

#include <QPainter>

CRulerBar::CRulerBar(QWidget* parent) : QWidget(parent) {}
CRulerBar::~CRulerBar() = default;
bool CRulerBar::Create(QWidget* parent, uint32_t style, int id) {
  m_nId = id;
  return true;
}
QSize CRulerBar::CalcFixedLayout() const { return {}; }
QSize CRulerBar::minimumSizeHint() const { return {}; }
void CRulerBar::SetThickness(int32_t pixels) {}
void CRulerBar::CalcBarSize() {}
void CRulerBar::CreateRulerFont() {}
void CRulerBar::ToggleVisible() {}
bool CRulerBar::UpdateVisibleCmd() const { return isVisible(); }
void CRulerBar::SetRange(int32_t mapStart, int32_t mapEnd, int32_t majorStep, int32_t minorStep,
                         int32_t subdivisions, int32_t deviceStart, int32_t deviceEnd) {}
bool CRulerBar::TrackScroll(plat::View* view, int code, int pos, bool horizontal) { return false; }
RulerLayout CRulerBar::Layout() const { return {}; }
void CRulerBar::paintEvent(QPaintEvent*) {}
void CRulerBar::DoPaint(QPainter& painter) {}
void CRulerBar::DrawTicks(QPainter& painter, const RulerCell& cell) {}
CRulerBar* FindRulerBar(QWidget* window, int id) { return nullptr; }
