/*
 * Shows a folder, a pattern edit and example lines, and moves two strings between the members and
 * the widgets. The caller sets the strings before the dialog runs. The folder only travels to the
 * screen, while the pattern is also read back when the dialog saves.
 */
#include "mapview/ui/dialogs/wilddialog.h"

#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvdlg {

CWildDialog::CWildDialog(QWidget* parent, const std::string& heading,
                         const std::vector<std::string>& examples, int wildId, int folderId)
    : plat::Dialog(parent, "Add Using Wild Cards") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  m_pFolder = new QLabel;
  // A label would otherwise guess the format, and a folder name that looks like markup would be
  // shown as rich text.
  m_pFolder->setTextFormat(Qt::PlainText);
  m_pWild = new QLineEdit;
  layout->addWidget(new QLabel(QString::fromStdString(heading)));
  layout->addWidget(m_pFolder);
  layout->addWidget(new QLabel("Wild cards:"));
  layout->addWidget(m_pWild);
  for (const std::string& example : examples) layout->addWidget(new QLabel(QString::fromStdString(example)));
  // Each caller's own control ids (the map groups' or the wind-farm copy's).
  AddControl(wildId, m_pWild);
  AddControl(folderId, m_pFolder);
  AddOkCancel();
}

void CWildDialog::DoDataExchange(plat::DataExchange* dx) {
  // Both are parts of paths: in the file system's encoding.
  if (dx->m_bSaveAndValidate) {
    m_strWild = plat::PathFromQString(m_pWild->text());
  } else {
    m_pWild->setText(plat::PathToQString(m_strWild));
    m_pFolder->setText(plat::PathToQString(m_strFolder));
  }
}

}  // namespace qvdlg
