/*
 * Gives the yield calculation its two pump functions and its busy-window maker. The untyped parent
 * is cast to QWidget*, so whoever starts the progress box must pass a widget pointer.
 */
#include "designer/ui/objects/yieldcalcwindows.h"

#include "designer/yield/qvyieldcalc.h"
#include "foundation/ui/mbprogresscallback.h"
#include "mapview/progress/progresscallback.h"
#include "platform/ui/frame/pump.h"

#include <QWidget>

#include <memory>
#include <string>

void InstallYieldCalcWindows() {
  CQVYieldCalc::SetMessagePump([] { plat::PumpMessages(); }, [] { plat::PumpMessages(true); });
  CQVYieldCalc::SetProgressBoxMaker(
      [](void* parent, const std::string& text) -> std::unique_ptr<CProgressCallback> {
        return MakeBusyWindow(static_cast<QWidget*>(parent), text);
      });
}
