/*
 * Runs a folder choice through Qt's file dialog or, when another file choice service is installed,
 * through that service. Both ways set the process's working folder to the accepted folder or back
 * to the start folder, and then save the size. DoModal resets m_bAccepted at its start, and
 * GetFolder picks between the two folders by it.
 */
#include "foundation/ui/dirdialog.h"

#include "platform/filechoice.h"
#include "platform/paths.h"
#include "platform/ui/dialogs/dialogsize.h"
#include "platform/ui/dialogs/qtservices.h"
#include "platform/ui/drawing/text.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace qvdlg {

CDirDialog::CDirDialog(QWidget* parent) : m_pParent(parent) {
  // The start folder is taken once, here: a Cancel in a later DoModal returns to it, not to the
  // folder that was current when DoModal began.
  m_strStartFolder = plat::CurrentFolder();
  m_strCurrentFolder = m_strStartFolder;
}

CDirDialog::~CDirDialog() = default;

int CDirDialog::ScreenPixels() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

// The resolution only counts while the dialog's window exists.
void CDirDialog::LoadSize() {
  plat::DialogSize s = plat::LoadDialogSize("DirDlg", 720, 0, m_pDialog ? ScreenPixels() : 0);
  m_nStoredWidth = s.width;
  m_nStoredHeight = s.height;
}

void CDirDialog::SaveSize() {
  plat::SaveDialogSize("DirDlg", {m_nCurrentWidth, m_nCurrentHeight},
                       m_pDialog ? ScreenPixels() : 0);
}

int CDirDialog::DoModal() {
  m_bAccepted = false;
  // Without the Qt dialogs (tests, console) the installed service answers the choice.
  if (!dynamic_cast<plat::QtFileChoiceService*>(&plat::GetFileChoiceService())) {
    plat::FileChoiceRequest req;
    req.kind = plat::FileChoiceRequest::Kind::Folder;
    req.title = m_strTitle;
    req.initialFolder = m_strCurrentFolder;
    auto chosen = plat::ChooseFile(req);
    // An answer that is not an existing folder counts as a Cancel.
    if (chosen && plat::IsFolder(*chosen)) {
      m_bAccepted = true;
      m_strCurrentFolder = *chosen;
      plat::SetCurrentFolder(m_strCurrentFolder);
    } else {
      plat::SetCurrentFolder(m_strStartFolder);
    }
    SaveSize();
    return m_bAccepted ? 1 : 2;
  }
  QFileDialog dialog(m_pParent ? m_pParent : plat::DialogParent(), plat::ToQString(m_strTitle),
                     plat::PathToQString(m_strCurrentFolder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setLabelText(QFileDialog::Accept, "&Accept");
  dialog.setLabelText(QFileDialog::Reject, "&Cancel");
  dialog.setLabelText(QFileDialog::FileName, "Folder:");
  // Follows the user through the tree, so after a Cancel m_strCurrentFolder may hold a folder
  // merely visited. GetFolder then still returns the start folder, but the next run opens at the
  // visited one.
  QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [this](const QString& d) {
    m_strCurrentFolder = plat::PathFromQString(d);
  });
  // Must be set before LoadSize, which passes the screen's width only while m_pDialog is set and 0
  // otherwise.
  m_pDialog = &dialog;
  LoadSize();
  QSize hint = dialog.sizeHint();
  // The minimum is Qt's hint plus a margin: a hint of 500 by 300 gives 510 by 305, and a final
  // width of 480 would then be stored as 510.
  m_nMinWidth = hint.width() + 10;
  m_nMinHeight = hint.height() + 5;
  plat::DialogSize stored = plat::AtLeast({m_nStoredWidth, m_nStoredHeight}, {m_nMinWidth, m_nMinHeight});
  m_nStoredWidth = stored.width;
  m_nStoredHeight = stored.height;
  dialog.resize(m_nStoredWidth, m_nStoredHeight);
  bool ok = dialog.exec() == QDialog::Accepted;
  m_nCurrentWidth = std::max(dialog.width(), m_nMinWidth);
  m_nCurrentHeight = std::max(dialog.height(), m_nMinHeight);
  if (ok && !dialog.selectedFiles().isEmpty()) {
    m_bAccepted = true;
    m_strCurrentFolder = plat::PathFromQString(dialog.selectedFiles().front());
    plat::SetCurrentFolder(m_strCurrentFolder);
  } else {
    plat::SetCurrentFolder(m_strStartFolder);
  }
  // The window is gone by now, so the resolution is not stored (DirDlgPixels keeps its
  // earlier value), as the suite's callers save after the dialog closed.
  m_pDialog = nullptr;
  SaveSize();
  return m_bAccepted ? 1 : 2;
}

std::string CDirDialog::GetFolder() const {
  return m_bAccepted ? m_strCurrentFolder : m_strStartFolder;
}

}  // namespace qvdlg
