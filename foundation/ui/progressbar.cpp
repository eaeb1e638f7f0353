#include "foundation/ui/progressbar.h"

#include "platform/ui/text.h"

#include <QFontMetrics>
#include <QProgressBar>

CProgressBar::CProgressBar(QWidget* parent) : QStatusBar(parent) {}

CProgressBar::~CProgressBar() = default;  // the control is a child of the bar

bool CProgressBar::Start(const std::string& text, int n, int) {
  if (!m_pProgress) {
    m_pProgress = new QProgressBar(this);
    m_pProgress->setTextVisible(false);
  }
  QString message = plat::ToQString(text);
  showMessage(message);
  repaint();
  int textWidth = QFontMetrics(font()).horizontalAdvance(message);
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
  clearMessage();
  repaint();
}
