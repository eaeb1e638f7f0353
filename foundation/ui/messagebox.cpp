/*
 * Shows a message panel with a progress bar, at once or, when a delay is set, only after Step
 * finds the work running behind the expected time. CreateBox builds the widgets, Start and
 * SetRange fix the range, and Step moves the bar. A parent widget may destroy the panel first, so
 * it is held by a QPointer, and the methods that show or move the bar test it before they use the
 * raw child pointers.
 */
#include "foundation/ui/messagebox.h"

#include "platform/ui/drawing/text.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <chrono>

namespace qvdlg {

struct CMessageBox::Impl {
  QPointer<QFrame> panel;
  QLabel* message = nullptr;
};

CMessageBox::CMessageBox(QWidget* parent) : m_pParent(parent), d_(std::make_unique<Impl>()) {}

CMessageBox::CMessageBox(const std::string& message) : CMessageBox(static_cast<QWidget*>(nullptr)) {
  m_nDelay = 0;
  m_nStartTime = 0;
  // Inside a constructor the virtual call runs this class's CreateBox, not an override.
  CreateBox(message);
}

CMessageBox::~CMessageBox() { delete d_->panel.data(); }

int32_t CMessageBox::TimeOfDayMs() const {
  using namespace std::chrono;
  auto now = system_clock::now().time_since_epoch();
  return static_cast<int32_t>(duration_cast<milliseconds>(now).count() % 86400000);
}

bool CMessageBox::CreateBox(const std::string& text) {
  // 236 x 57 dialog units of "MS Sans Serif" 8: about 354 x 93 pixels.
  auto* panel = new QFrame(m_pParent, m_pParent ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setAutoFillBackground(true);
  panel->setGeometry(0, 0, 354, 93);
  auto* group = new QGroupBox(panel);
  group->setGeometry(10, 2, 333, 85);
  d_->message = new QLabel(panel);
  d_->message->setAlignment(Qt::AlignCenter);
  d_->message->setWordWrap(true);
  d_->message->setGeometry(21, 23, 313, 37);
  d_->message->setText(plat::ToQString(text));
  m_pProgress = new QProgressBar(panel);
  m_pProgress->setTextVisible(false);
  m_pProgress->setGeometry(13, 63, 327, 21);
  m_pProgress->hide();
  d_->panel = panel;
  if (m_nDelay > 0) {
    // An explicit hide also keeps a child panel out of sight when its parent is shown later.
    panel->hide();  // until the work is seen to run long
  } else {
    panel->show();
    panel->raise();
    // Painted now, since the caller may work for a long time before the event loop runs again.
    panel->repaint();
  }
  return true;
}

void CMessageBox::ShowBox() {
  if (!d_->panel) return;
  d_->panel->show();
  d_->panel->raise();
  m_pProgress->show();
  d_->panel->repaint();
}

void CMessageBox::Start(const std::string& text, int32_t n) {
  if (d_->panel) {
    if (!text.empty()) d_->message->setText(plat::ToQString(text));
  } else if (!CreateBox(text)) {
    return;
  }
  m_nRangeStart = 0;
  m_nRangeEnd = n;
  if (m_nDelay <= 0) ShowBox();
  m_pProgress->setRange(0, n);
}

int CMessageBox::Step(int32_t position, const std::string& text) {
  if (!d_->panel) return 0;
  if (m_nDelay > 0 && m_nRangeEnd > m_nRangeStart) {
    if (m_nStartTime == 0) m_nStartTime = TimeOfDayMs();
    // The product is 64-bit because a position above about 21 million times 100 would not fit in
    // 32 bits.
    int64_t done = static_cast<int64_t>(position - m_nRangeStart) * 100 / (m_nRangeEnd - m_nRangeStart);
    // The share of the delay used up, in percent: with a delay of 5 seconds, 1000 ms / 50 gives
    // 20. At position 10 of 100 done is 10, so the box appears; at position 30 it stays hidden. Up
    // to 10 percent nothing is shown, however slow the start.
    uint32_t elapsed = static_cast<uint32_t>(TimeOfDayMs() - m_nStartTime) /
                       static_cast<uint32_t>(m_nDelay * 10);
    if (elapsed > 10 && done < static_cast<int64_t>(elapsed)) {
      ShowBox();
      // A delay of 0 ends this check and lets later Start and SetRange calls show the box at once.
      m_nDelay = 0;
    }
  }
  if (!text.empty()) d_->message->setText(plat::ToQString(text));
  int previous = m_pProgress->value();
  m_pProgress->setValue(position);
  return previous;
}

void CMessageBox::SetRange(int32_t n) {
  m_nRangeStart = 0;
  m_nRangeEnd = n;
  if (!d_->panel) return;
  if (m_nDelay <= 0) ShowBox();
  m_pProgress->setRange(0, n);
}

QWidget* CMessageBox::GetWindow() const { return d_->panel.data(); }

std::string CMessageBox::GetText() const {
  return d_->message ? plat::FromQString(d_->message->text()) : std::string();
}

// Tells whether the panel itself was hidden, so it can be true while the parent is not on screen.
bool CMessageBox::IsShown() const { return d_->panel && !d_->panel->isHidden(); }

}  // namespace qvdlg
