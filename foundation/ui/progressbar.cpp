#include "foundation/ui/progressbar.h"

#include "platform/ui/frame/frame.h"
#include "platform/ui/drawing/text.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

CProgressBar::CProgressBar(QWidget* parent) : QStatusBar(parent) {}

CProgressBar::~CProgressBar() = default;  // the control is a child of the bar

void CProgressBar::SetMessagePane(QLabel* pane) { m_pMessagePane = pane; }

// QProgressBar repaints at once when its value or range changes, and a repaint at once
// paints whatever else of the window waits to be painted: a view that loads its grid as
// it paints would start loading again inside its load. The control's painting waits for
// the event loop instead (the value is told before the control repaints).
void CProgressBar::HoldControlPaint() {
  m_pProgress->setUpdatesEnabled(false);
  if (m_bReleasePending) return;
  m_bReleasePending = true;
  QTimer::singleShot(0, m_pProgress, [this] {
    m_bReleasePending = false;
    m_pProgress->setUpdatesEnabled(true);
  });
}

bool CProgressBar::Start(const std::string& text, int n, int) {
  if (!m_pProgress) {
    m_pProgress = new QProgressBar(this);
    m_pProgress->setTextVisible(false);
    QObject::connect(m_pProgress, &QProgressBar::valueChanged, m_pProgress,
                     [this] { HoldControlPaint(); });
  }
  HoldControlPaint();
  QString message = plat::ToQString(text);
  if (m_pMessagePane)
    m_pMessagePane->setText(message);
  else
    showMessage(message);
  update();  // at the next turn of the loop, as the control
  int textWidth =
      QFontMetrics(m_pMessagePane ? m_pMessagePane->font() : font()).horizontalAdvance(message);
  int left = textWidth + 10;
  m_pProgress->setGeometry(left, 5, width() / 4, std::max(1, height() - 5));
  m_pProgress->setRange(0, std::max(0, n));
  m_pProgress->setValue(0);
  m_pProgress->show();
  m_pProgress->raise();
  return true;
}

void CProgressBar::End() {
  if (m_pProgress) m_pProgress->hide();
  if (m_pMessagePane)
    m_pMessagePane->clear();
  else
    clearMessage();
  update();
}

CProgressBar* CProgressBar::Install(plat::FrameWindow& frame) {
  auto* bar = new CProgressBar;
  bar->SetMessagePane(frame.MessagePane());
  frame.AdoptStatusBar(bar, {[bar](const std::string& text, int range) { return bar->Start(text, range); },
                             [bar] { bar->End(); }, [bar] { return bar->GetProgressCtrl(); }});
  return bar;
}
