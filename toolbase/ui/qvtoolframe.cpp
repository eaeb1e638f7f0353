#include "toolbase/ui/qvtoolframe.h"

#include "mapview/ui/rulerbar.h"
#include "platform/ui/docview.h"
#include "platform/ui/frame.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QString>
#include <QVariant>

#include <vector>

CQvToolFrame::CQvToolFrame(std::unique_ptr<plat::DocTemplate> docTemplate, Options options)
    : m_pFrame(std::make_unique<plat::FrameWindow>(std::move(docTemplate))),
      m_options(std::move(options)) {
  Window()->setProperty("qvToolFrame", QVariant::fromValue(static_cast<void*>(this)));
  m_pFrame->SetIndicators(std::vector<std::string>(static_cast<size_t>(m_options.paneCount)));
  if (m_options.closeQuery) m_pFrame->SetCloseQuery(m_options.closeQuery);
  if (m_options.mapScales != Options::MapScales::None) {
    const RulerBars rulers = AddRulerBars(Window());
    m_pHorzRuler = rulers.horz;
    m_pVertRuler = rulers.vert;
  }
}

CQvToolFrame::~CQvToolFrame() {
  if (QMainWindow* w = Window()) w->setProperty("qvToolFrame", QVariant());
}

CQvToolFrame* CQvToolFrame::OfWindow(QWidget* window) {
  if (!window) return nullptr;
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
      Window()->setGeometry(g.x() + r[0], g.y() + r[1], r[2] - r[0], r[3] - r[1]);
    }
    Window()->show();
  } else {
    m_pFrame->Show();
  }
}

std::array<int, 4> CQvToolFrame::QuickTourRect(int screenWidth, int screenHeight) {
  return {0, screenHeight / 4, 2 * screenWidth / 3, screenHeight - 100};
}

void CQvToolFrame::ToggleMapScales() {
  for (CRulerBar* r : {m_pHorzRuler, m_pVertRuler})
    if (r) r->ToggleVisible();
}

bool CQvToolFrame::MapScalesShown() const {
  const CRulerBar* r =
      m_options.mapScales == Options::MapScales::CheckHorizontal ? m_pHorzRuler : m_pVertRuler;
  return r && r->UpdateVisibleCmd();
}

void CQvToolFrame::UpdateTitle() {
  plat::Document* doc = Document();
  const std::string title = !doc || doc->GetTitle().empty()
                                ? m_options.caption
                                : doc->GetTitle() + " - " + m_options.caption;
  Window()->setWindowTitle(QString::fromLocal8Bit(title.c_str()));
}
