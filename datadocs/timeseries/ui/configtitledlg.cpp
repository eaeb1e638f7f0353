/*
 * Asks for the title of a definition file and runs the save offer around that question.
 * OfferToSaveDefinition first asks whether to save, then for the path, then for the title, and
 * hands both to the caller's callback, which does the writing. Answering no returns before the
 * folder is changed; a cancelled file choice skips title and writing but still passes through the
 * switch to the project folder.
 */
#include "datadocs/timeseries/ui/configtitledlg.h"

#include "datadocs/timeseries/ui/wizardpagekit.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CConfigTitleDlg::CConfigTitleDlg(QWidget* parent) : plat::Dialog(parent, "Configuration Title") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* name = new QLabel;
  name->setMinimumWidth(320);
  AddControl(idFileName, name);
  auto* title = new QLineEdit;
  title->setMaxLength(260);
  AddControl(idTitle, title);
  layout->addWidget(new QLabel("File name :"));
  layout->addWidget(name);
  layout->addWidget(new QLabel("Title :"));
  layout->addWidget(title);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  AddControl(1, buttons->button(QDialogButtonBox::Ok));
  QObject::connect(buttons, &QDialogButtonBox::accepted, GetWindow(), [this] { OnOK(); });
  layout->addWidget(buttons);
}

void CConfigTitleDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idFileName), m_strFileName);
  plat::DDX_Text(dx, GetDlgItem(idTitle), m_strTitle);
  // The check follows the transfer because it looks at the string just moved; its limit is the
  // edit's own maximum length.
  plat::DDV_MaxChars(dx, m_strTitle, 260);
}

void OfferToSaveDefinition(QWidget* parent, const char* filter, const char* extension,
                           const std::function<int(CConfigTitleDlg&)>& runTitle,
                           const std::function<void(const std::string& path,
                                                    const std::string& title)>& save) {
  if (plat::MessageBox("Do you want to save this definition for later use?", {},
                       plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return;
  qvwizard::ToFolder("Module");
  plat::FileChoiceRequest r;
  r.kind = plat::FileChoiceRequest::Kind::Save;
  r.filter = filter;
  r.defaultExtension = extension;
  r.confirmOverwrite = true;
  r.mustExist = false;
  r.initialFolder = GetGlobalVars().GetFolder("Module");
  if (const auto path = plat::ChooseFile(r)) {
    CConfigTitleDlg title(parent);
    title.m_strFileName = *path;
    // The dialog's result is not consulted: once a path is chosen, the callback runs with whatever
    // m_strTitle holds, which is empty if nothing was entered.
    if (runTitle)
      runTitle(title);
    else
      title.DoModal();
    save(*path, title.m_strTitle);
  }
  qvwizard::ToFolder("Project");
}
