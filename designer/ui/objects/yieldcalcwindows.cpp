#include "designer/ui/objects/yieldcalcwindows.h"

#include "designer/yield/qvyieldcalc.h"
#include "foundation/ui/mbprogresscallback.h"
#include "foundation/ui/messagebox.h"
#include "mapview/progress/progresscallback.h"
#include "platform/ui/pump.h"

#include <QWidget>

#include <memory>
#include <string>

namespace {

// The busy window and the callback that moves its bar; the run reports percentages.
class YieldBusyWindow : public CProgressCallback {
 public:
  YieldBusyWindow(QWidget* parent, const std::string& text) : box_(parent), bar_(&box_) {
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

void InstallYieldCalcWindows() {
  CQVYieldCalc::SetMessagePump([] { plat::PumpMessages(); });
  CQVYieldCalc::SetProgressBoxMaker(
      [](void* parent, const std::string& text) -> std::unique_ptr<CProgressCallback> {
        return std::make_unique<YieldBusyWindow>(static_cast<QWidget*>(parent), text);
      });
}
