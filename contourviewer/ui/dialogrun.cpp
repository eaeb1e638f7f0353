/*
 * Keeps one process-wide runner and hands it each dialog passed in, or calls DoModal while it is
 * empty; reinstalling the returned runner undoes a replacement.
 */
#include "contourviewer/ui/dialogrun.h"

#include "platform/ui/dialogs/dialog.h"

#include <utility>

namespace {

IsolineDialogRunner& Runner() {
  static IsolineDialogRunner runner;
  return runner;
}

}  // namespace

IsolineDialogRunner SetIsolineDialogRunner(IsolineDialogRunner runner) {
  return std::exchange(Runner(), std::move(runner));
}

int RunIsolineDialog(plat::Dialog& dialog) {
  if (Runner()) return Runner()(dialog);
  return dialog.DoModal();
}
