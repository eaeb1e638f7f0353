/*
 * Embeds Qt's file dialog as a plain widget; done hands the result to the callbacks and skips the
 * base, so the panel stays open.
 */
#include "foundation/ui/filepanel.h"

namespace qvdlg {

CFilePanel::CFilePanel() {
  setWindowFlags(Qt::Widget);
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::HideNameFilterDetails, false);
}

void CFilePanel::done(int result) {
  if (result == QDialog::Accepted) {
    if (onAccept) onAccept();
  } else if (onCancel) {
    onCancel();
  }
}

}  // namespace qvdlg
