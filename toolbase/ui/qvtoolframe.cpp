/*
 * Wraps one platform frame window with what the tool programs have in common: status panes,
 * optional rulers, placement, title and a toolbar fitted to the display. The constructor sets up
 * the panes and rulers from the options and stores this object's address as a property of the
 * window, which is how OfWindow gets from a plain widget back to its frame. The toolbar is a
 * separate, later step: AddSizedToolBar looks its commands up among the actions the window already
 * has, so the menus must be added before it.
 */
#include "toolbase/ui/qvtoolframe.h"

#include "foundation/globalvars.h"
#include "foundation/ui/progressbar.h"
#include "mapview/ui/display.h"
#include "mapview/ui/rulerbar.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/frame.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QStyle>
#include <QToolBar>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QVariant>

#include <cmath>
#include <vector>

CQvToolFrame::CQvToolFrame(std::unique_ptr<plat::DocTemplate> docTemplate, Options options)
    : m_pFrame(std::make_unique<plat::FrameWindow>(std::move(docTemplate))),
      m_options(std::move(options)) {
  // OfWindow reads this back with an unchecked cast, so nothing but a CQvToolFrame may be stored
  // under this name.
  Window()->setProperty("qvToolFrame", QVariant::fromValue(static_cast<void*>(this)));
  // The status bar the grid loading and the shaded drawing find to show their progress.
  CProgressBar::Install(*m_pFrame);
  m_pFrame->SetIndicators(m_options.indicators.empty()
                              ? std::vector<std::string>(static_cast<size_t>(m_options.paneCount))
                              : m_options.indicators);
  if (m_options.closeQuery) m_pFrame->SetCloseQuery(m_options.closeQuery);
  if (m_options.mapScales != Options::MapScales::None) {
    const RulerBars rulers = AddRulerBars(Window());
    m_pHorzRuler = rulers.horz;
    m_pVertRuler = rulers.vert;
  }
}

CQvToolFrame::~CQvToolFrame() {
  // The window can still be reached here because m_pFrame is destroyed after this body. Once the
  // property is cleared, OfWindow gives null instead of a dangling pointer.
  if (QMainWindow* w = Window()) w->setProperty("qvToolFrame", QVariant());
}

CQvToolFrame* CQvToolFrame::OfWindow(QWidget* window) {
  if (!window) return nullptr;
  // A window without the property yields an invalid variant, whose value is a null pointer.
  return static_cast<CQvToolFrame*>(window->property("qvToolFrame").value<void*>());
}

QMainWindow* CQvToolFrame::Window() const { return m_pFrame->Window(); }

plat::Document* CQvToolFrame::Document() const { return m_pFrame->GetActiveDocument(); }

plat::View* CQvToolFrame::View() const { return m_pFrame->GetActiveView(); }

void CQvToolFrame::Show(bool quickTour) {
  if (quickTour && m_options.quickTourPlacement) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      const QRect g = s->geometry();
      const std::array<int, 4> r = QuickTourRect(g.width(), g.height());
      // The rectangle holds four edges while setGeometry wants a width and a height, and a
      // screen's origin need not be 0, 0.
      Window()->setGeometry(g.x() + r[0], g.y() + r[1], r[2] - r[0], r[3] - r[1]);
    }
    Window()->show();
  } else {
    m_pFrame->Show();
  }
}

std::array<int, 4> CQvToolFrame::QuickTourRect(int screenWidth, int screenHeight) {
  // A screen of 1920 by 1080 gives {0, 270, 1280, 980}, a window 1280 wide and 710 high.
  return {0, screenHeight / 4, 2 * screenWidth / 3, screenHeight - 100};
}

void CQvToolFrame::ToggleMapScales() {
  // Each ruler flips its own state, so the two stay in step only while nothing toggles one of them
  // alone.
  for (CRulerBar* r : {m_pHorzRuler, m_pVertRuler})
    if (r) r->ToggleVisible();
}

bool CQvToolFrame::MapScalesShown() const {
  // Without map scales this picks the vertical ruler, which is then null, and the answer is false.
  const CRulerBar* r =
      m_options.mapScales == Options::MapScales::CheckHorizontal ? m_pHorzRuler : m_pVertRuler;
  return r && r->UpdateVisibleCmd();
}

void CQvToolFrame::UpdateTitle() {
  plat::Document* doc = Document();
  // A document with an empty title is treated like no document, which avoids a dangling " - ".
  const std::string title = !doc || doc->GetTitle().empty() ? m_options.caption
                            : m_options.programNameFirst
                                ? m_options.caption + " - " + doc->GetTitle()
                                : doc->GetTitle() + " - " + m_options.caption;
  Window()->setWindowTitle(QString::fromLocal8Bit(title.c_str()));
}

int CQvToolFrame::ToolBarSizeIndex(double scale) {
  // Scale 1.25 gives w 20 and index 1, 2.0 gives 32 and 4, 2.5 gives 40 and 5. The division
  // truncates: 1.7 gives 27 and stays at index 2. A scale of 0 or below counts as 1.
  const int w = static_cast<int>(std::lround(16 * (scale > 0 ? scale : 1.0)));
  if (w <= 16) return 0;
  return w <= 32 ? (w - 16) / 4 : w <= 40 ? 5 : 6;
}

int CQvToolFrame::ToolBarButtonPixels(int index) {
  static const int pixels[] = {16, 20, 24, 28, 32, 40, 48};
  // An index outside the table takes the nearest end.
  return pixels[index < 0 ? 0 : index > 6 ? 6 : index];
}

// Halves round up: scale 1.5 gives 4.5 and so 5 pixels.
int CQvToolFrame::ToolBarBorder(double scale) { return static_cast<int>(3 * scale + 0.5); }

int CQvToolFrame::ToolBarSeparatorWidth(int width, double scale) {
  return scale > 1.0 ? static_cast<int>(width * scale + 0.5) : width;
}

QToolBar* CQvToolFrame::AddSizedToolBar(const std::vector<int>& commands) {
  QMainWindow* w = Window();
  CDisplay().MeasureScreen(w);
  const double icons = GetGlobalVars().SmallIconScaleFactor > 0 ? GetGlobalVars().SmallIconScaleFactor : 1.0;
  const double ratio = w->devicePixelRatioF() > 0 ? w->devicePixelRatioF() : 1.0;
  // With an icon factor of 1 and a pixel ratio of 2 the scale is 2 and the index 4: 32 device
  // pixels make a side of 16 logical ones, the border is 6 device or 3 logical pixels, and a
  // button is 22 wide.
  m_dToolBarScale = icons * ratio;
  const int index = ToolBarSizeIndex(m_dToolBarScale);
  // Sizes are device pixels; the window lays out in logical ones.
  const int side = static_cast<int>(std::lround(ToolBarButtonPixels(index) / ratio));
  const int border = static_cast<int>(std::lround(ToolBarBorder(m_dToolBarScale) / ratio));
  // 3 pixels below the buttons whatever the scale.
  const int foot = static_cast<int>(std::lround(3 / ratio));
  QToolBar* bar = m_pFrame->AddToolBar("Standard");
  bar->setObjectName("Standard");
  bar->setMovable(true);
  bar->setIconSize(QSize(side, side));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->setContentsMargins(border, border, border, foot);
  QStyle* style = QApplication::style();
  // Above 100 % the buttons are the icon plus the border on each side, and the gaps widen
  // with the icons; at 100 % the style's own sizes stand.
  const bool scaled = m_dToolBarScale > 1.0;
  const int button = side + 2 * border;
  // The style's gap is the 100 % width, scaled in device pixels like the rest.
  const int gap = static_cast<int>(std::lround(
      ToolBarSeparatorWidth(style->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, bar),
                            m_dToolBarScale) / ratio));
  // Guarded pointers, because the lambda below outlives this call and a separator may be deleted
  // before it runs again.
  std::vector<QPointer<QWidget>> gaps;
  for (int id : commands) {
    if (id == 0) {
      if (QWidget* sep = bar->widgetForAction(bar->addSeparator()); sep && scaled) gaps.push_back(sep);
      continue;
    }
    QAction* action = plat::FindCommandAction(w, id);
    if (!action) continue;
    // The style's picture is only a fallback for an action without an icon. It is set on the
    // action itself, so other places that show the action get it too.
    if (action->icon().isNull()) {
      QStyle::StandardPixmap art = QStyle::SP_FileIcon;
      switch (id) {
        case 57601: art = QStyle::SP_DialogOpenButton; break;
        case 57603: art = QStyle::SP_DialogSaveButton; break;
        case 57607: art = QStyle::SP_FileDialogDetailedView; break;
        case 57664: case 57667: art = QStyle::SP_DialogHelpButton; break;
        default: break;
      }
      action->setIcon(style->standardIcon(art));
    }
    bar->addAction(action);
    if (scaled)
      if (QWidget* b = bar->widgetForAction(action)) b->setFixedSize(button, button);
  }
  if (!gaps.empty()) {
    // Only across a horizontal bar: docked on a side the gaps keep the style's height.
    auto fit = [gaps, gap](Qt::Orientation o) {
      for (QWidget* sep : gaps) {
        if (!sep) continue;
        if (o == Qt::Horizontal) {
          sep->setFixedWidth(gap);
        } else {
          // A fixed width sets both the minimum and the maximum, so both have to be released.
          sep->setMinimumWidth(0);
          sep->setMaximumWidth(QWIDGETSIZE_MAX);
        }
      }
    };
    // Called once for the present orientation, since the signal reports only later changes. With
    // the bar as context the connection ends with it.
    fit(bar->orientation());
    QObject::connect(bar, &QToolBar::orientationChanged, bar, fit);
  }
  return bar;
}
