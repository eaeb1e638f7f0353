#include "foundation/ui/mbprogresscallback.h"

#include "foundation/ui/messagebox.h"

#include <cstdint>

void CMBProgressCallback::Progress(int percent, int, const std::string& text) {
  if (!m_pBox) return;
  int32_t low = m_pBox->m_nRangeStart, high = m_pBox->m_nRangeEnd;
  int64_t pos = low + static_cast<int64_t>(percent) * (high - low) / 100;
  m_pBox->Step(static_cast<int32_t>(pos), text);
}

namespace {

// The busy window and the callback that moves its bar.
class BusyWindow : public CProgressCallback {
 public:
  BusyWindow(QWidget* parent, const std::string& text) : box_(parent), bar_(&box_) {
    box_.Start(text, 100);
  }
  void Progress(int percent, int reserved, const std::string& text) override {
    bar_.Progress(percent, reserved, text);
  }

 private:
  qvdlg::CMessageBox box_;
  CMBProgressCallback bar_;
};

}  // namespace

std::unique_ptr<CProgressCallback> MakeBusyWindow(QWidget* parent, const std::string& text) {
  return std::make_unique<BusyWindow>(parent, text);
}
