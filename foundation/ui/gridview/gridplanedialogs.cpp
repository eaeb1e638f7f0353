/*
 * Connects the grid stores' plane choice to the dialogs: the installed chooser passes a
 * PlaneChoice to ShowPlaneDialog, which runs one of two modal dialogs and copies the answer back
 * on OK alone.
 */
#include "foundation/ui/gridview/gridplanedialogs.h"

#include "mapview/ui/dialogs/gvplanedlg.h"
#include "mapview/ui/dialogs/planedialog.h"
#include "platform/messagebox.h"
#include "terrain/ui/contourdialogs.h"

#include <QApplication>
#include <QWidget>

bool ShowPlaneDialog(PlaneChoice& choice, QWidget* parent) {
  if (choice.flow) {
    qvdlg::CGVPlaneDlg dlg(choice.levelCount, choice.levelValues, choice.fourthCount,
                           choice.fourthValues, parent);
    // The indices go in as the proposal and come back through the same two fields.
    dlg.m_nHeight = choice.levelIndex;
    dlg.m_nDirection = choice.fourthIndex;
    if (dlg.DoModal() != plat::IdOk) return false;
    choice.levelIndex = dlg.m_nHeight;
    choice.fourthIndex = dlg.m_nDirection;
    return true;
  }
  // This dialog works on the combined level; levelIndex and fourthIndex stay as they were.
  qvdlg::CPlaneDialog dlg(parent);
  dlg.m_nPlane = choice.level;
  dlg.m_nDimensions = choice.dimensionCount;
  dlg.m_pSizes = choice.dimensionSizes;
  if (dlg.DoModal() != plat::IdOk) return false;
  choice.level = dlg.m_nPlane;
  return true;
}

void InstallGridPlaneDialogs() {
  // The store has no window of its own: the dialog goes above the active one.
  CGridStore::SetPlaneChooser(
      [](PlaneChoice& choice) { return ShowPlaneDialog(choice, QApplication::activeWindow()); });
}

void InstallMapWindowDialogs() {
  InstallGridPlaneDialogs();
  qvdlg::InstallContourDialogs();
}
