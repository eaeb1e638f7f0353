#pragma once
// A ruler along a map view: map coordinates of the part of the map in the window with
// ticks and figures, horizontal (id 10001, along the top) or vertical (id 10002, along the
// left, figures from north to south, rotated). While the view's scroll thumb is dragged
// the ruler shows where the map would be and the view holds still. A frame docks the bars
// (their parent may be a tool bar of the main window); views find them by id.
#include "mapview/rulerticks.h"
#include "platform/logfont.h"

#include <QToolBar>
#include <QWidget>

#include <cstdint>

namespace plat {
class View;
}

constexpr int kHorzRulerId = 10001;
constexpr int kVertRulerId = 10002;

class CRulerBar : public QWidget {
  Q_OBJECT
public:
  explicit CRulerBar(QWidget* parent = nullptr);
  ~CRulerBar() override;

  // Orientation 2 for id 10002, else 1; makes the ruler font and the bar size.
  bool Create(QWidget* parent, uint32_t style, int id);
  int GetDlgCtrlID() const { return m_nId; }

  // The bar's size: the length 32767 along, the thickness across.
  QSize CalcFixedLayout() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Pixels; 0 automatic; a negative value changes nothing.
  virtual void SetThickness(int32_t pixels);
  virtual void CalcBarSize();
  virtual void CreateRulerFont();
  virtual void ToggleVisible();
  // The visible state for a menu command's check mark.
  virtual bool UpdateVisibleCmd() const;

  // Inactive when start equals end or the device range is empty; otherwise keeps the
  // range (major at least 1, minor at most major) and repaints.
  void SetRange(int32_t mapStart, int32_t mapEnd, int32_t majorStep, int32_t minorStep,
                int32_t subdivisions, int32_t deviceStart, int32_t deviceEnd);
  // A scroll event of the view's bar; true when the ruler took it (thumb tracking), so
  // the view does not scroll. Other codes after tracking replay the final position to
  // the view's class-library handler (SB_THUMBTRACK, then SB_THUMBPOSITION).
  bool TrackScroll(plat::View* view, int code, int pos, bool horizontal);

  // The cells as painted now (tests compare them with the painted image).
  RulerLayout Layout() const;

  int32_t m_nOrientation = 1;  // 1 horizontal, 2 vertical
  int32_t m_nBarWidth = 32767;
  int32_t m_nBarHeight = 0;
  int32_t m_nThickness = 0;
  plat::LogFont m_RulerFont;
  uint32_t m_crMajor = 0xff0000;  // 0x00BBGGRR
  uint32_t m_crMinor = 0;
  uint32_t m_crTick = 255;
  int32_t m_bActive = 0;
  RulerRange m_Range;
  double m_dOffset = 0;  // map units, while tracking
  int16_t m_nTracking = 0;  // 0 idle, 1 replaying, 2 tracking
  int32_t m_nTrackStart = 0;
  int32_t m_nTrackPos = 0;  // the last thumb position while tracking

protected:
  void paintEvent(QPaintEvent* event) override;
  // The painting itself, on any painter (tests paint into an image).
  void DoPaint(QPainter& painter);
  virtual void DrawTicks(QPainter& painter, const RulerCell& cell);

private:
  int m_nId = 0;
  int m_nTextHeight = 0;
  int m_nInternalLeading = 0;
  double m_dPaintStep = 0;  // device pixels per cell in the paint under way
};

// The ruler with the id among the descendants of the window; null when there is none.
CRulerBar* FindRulerBar(QWidget* window, int id);

class QMainWindow;

// A fixed, margin-free tool bar of the main window that holds one ruler.
QToolBar* RulerHolder(QMainWindow* w, const char* name, Qt::ToolBarArea area);

struct RulerBars {
  CRulerBar* horz;
  CRulerBar* vert;
  QToolBar* horzHolder;
  QToolBar* vertHolder;
};

// Both rulers, each on a line of its own next to the view, under the ids the map view finds them by.
RulerBars AddRulerBars(QMainWindow* w);
