#pragma once
// Every modal dialog of the contour viewer runs through one function, so that tests can
// fill a dialog's controls and answer it without a window loop. The default shows it.
#include <functional>

namespace plat {
class Dialog;
}

// Answers plat::IdOk or plat::IdCancel; the dialog's members hold the values on OK.
using IsolineDialogRunner = std::function<int(plat::Dialog&)>;

// Installs a runner; returns the one it replaces. Empty: DoModal.
IsolineDialogRunner SetIsolineDialogRunner(IsolineDialogRunner runner);
int RunIsolineDialog(plat::Dialog& dialog);
