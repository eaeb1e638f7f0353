#include "toolbase/ui/qvtoolframe.h"

#include "platform/ui/docview.h"
#include "platform/ui/frame.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QString>

#include <vector>

CQvToolFrame::CQvToolFrame(std::unique_ptr<plat::DocTemplate> docTemplate, Options options)
    : m_pFrame(std::make_unique<plat::FrameWindow>(std::move(docTemplate))),
      m_options(std::move(options)) {
  m_pFrame->SetIndicators(std::vector<std::string>(static_cast<size_t>(m_options.paneCount)));
  if (m_options.closeQuery) m_pFrame->SetCloseQuery(m_options.closeQuery);
}

CQvToolFrame::~CQvToolFrame() = default;

QMainWindow* CQvToolFrame::Window() const { return m_pFrame->Window(); }

plat::Document* CQvToolFrame::Document() const { return m_pFrame->GetActiveDocument(); }

plat::View* CQvToolFrame::View() const { return m_pFrame->GetActiveView(); }

void CQvToolFrame::Show(bool quickTour) {
  if (quickTour && m_options.quickTourPlacement) {
    // The tour's own windows share the screen: the left two thirds are the program's.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      const QRect a = s->availableGeometry();
      Window()->setGeometry(a.x(), a.y(), a.width() * 2 / 3, a.height() * 2 / 3);
    }
    Window()->show();
  } else {
    m_pFrame->Show();
  }
}

void CQvToolFrame::UpdateTitle() {
  plat::Document* doc = Document();
  const std::string title = !doc || doc->GetTitle().empty()
                                ? m_options.caption
                                : doc->GetTitle() + " - " + m_options.caption;
  Window()->setWindowTitle(QString::fromLocal8Bit(title.c_str()));
}
