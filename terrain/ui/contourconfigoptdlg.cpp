/*
 * Lets the user type or browse for the configuration file's path. Both ways end in the edit box,
 * and DoDataExchange moves the text to m_strPath and checks it. The caller sets m_strDataFolder
 * before running the dialog, since OnBrowse starts from it.
 */
#include "terrain/ui/contourconfigoptdlg.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvdlg {

CContourConfigOptDlg::CContourConfigOptDlg(QWidget* parent)
    : plat::Dialog(parent, "Configuration Options") {
  m_pPath = new QLineEdit;
  auto* browse = new QPushButton("Browse");
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Automatic Load / Save File"), 0, 0, 1, 2);
  grid->addWidget(m_pPath, 1, 0);
  grid->addWidget(browse, 1, 1);
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddControl(6240, m_pPath);
  AddControl(6241, browse);
  QObject::connect(browse, &QPushButton::clicked, GetWindow(), [this] { OnBrowse(); });
  AddOkCancel();
}

void CContourConfigOptDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pPath, m_strPath);
  plat::DDV_MaxChars(dx, m_strPath, 260);
  // The empty check runs when saving and only if the earlier checks passed, so the user does not
  // get a second message for one attempt.
  if (dx->m_bSaveAndValidate && !dx->Failed() && m_strPath.empty()) {
    plat::MessageBox("Please specify a file name", {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    dx->Fail();
  }
}

void CContourConfigOptDlg::OnBrowse() {
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = plat::JoinPath(m_strDataFolder, "Profile/Contours");
  request.filter = "Contour configuration file (*.CCF)|*.CCF||";
  request.defaultExtension = "CCF";
  // The file may be a new one, so it need not exist; an existing one has to be confirmed.
  request.mustExist = false;
  request.confirmOverwrite = true;
  // Only the edit box changes here. m_strPath follows at the next saving exchange, and cancelling
  // the choice leaves the box as it was.
  if (auto chosen = plat::ChooseFile(request)) SetDlgItemText(6240, *chosen);
}

}  // namespace qvdlg
