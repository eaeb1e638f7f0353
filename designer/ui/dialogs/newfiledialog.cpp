/*
 * Holds the name, title, location and start file of a file about to be created and keeps them in
 * step with the shared rows. The constructor has the rows built and registers them under the ids
 * of the definition; ExchangeNameRows moves the texts, RefuseEmptyName then tests the result, and
 * TargetPath joins it into a path. Folder is virtual and feeds both TargetPath and NextFileName,
 * so one override redirects both.
 */
#include "designer/ui/dialogs/newfiledialog.h"

#include "designer/ui/dialogs/fieldcheck.h"
#include "foundation/files/nextfilename.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace qvdlg {

CNewFileDialog::CNewFileDialog(const NewFileDialogDef& def, const std::string& abbreviation,
                               QWidget* parent)
    : plat::Dialog(parent, def.caption),
      m_strAbbreviation(abbreviation),
      m_strExtension(def.extension) {
  // The handlers run on a click, after construction, so the pure virtual OnInitialiseFrom is not
  // called from here.
  const NewFileNameRows rows = AddNewFileNameRows(
      *this, def.texts, [this] { OnGenerateName(); }, [this] { OnInitialiseFrom(); });
  m_pProjectName = rows.projectName;
  m_pLocation = rows.location;
  m_pFileName = rows.fileName;
  m_pTitle = rows.title;
  m_pInitialiseFrom = rows.initialiseFrom;
  m_pInitialiseLabel = rows.initialiseLabel;
  m_pNames = rows.names;
  AddControl(def.projectId, m_pProjectName);
  AddControl(def.locationId, m_pLocation);
  AddControl(def.fileNameId, m_pFileName);
  AddControl(def.titleId, m_pTitle);
  AddControl(def.namesId, m_pNames);
  AddControl(def.initialiseFromId, m_pInitialiseFrom);
  if (def.initialiseLabelId) AddControl(def.initialiseLabelId, m_pInitialiseLabel);
}

CNewFileDialog::~CNewFileDialog() = default;

void CNewFileDialog::ExchangeNameRows(plat::DataExchange* dx) {
  // These three are labels the user cannot edit, so saving leaves their members as they are.
  if (!dx->m_bSaveAndValidate) {
    plat::DDX_Text(dx, m_pProjectName, m_strProjectName);
    plat::DDX_Text(dx, m_pLocation, m_strLocation);
    plat::DDX_Text(dx, m_pInitialiseFrom, m_strInitialiseFrom);
  }
  plat::DDX_Text(dx, m_pFileName, m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 80);
  plat::DDX_Text(dx, m_pTitle, m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 255);
}

bool CNewFileDialog::RefuseEmptyName(plat::DataExchange* dx) {
  // Tests the member and not the field, so call it while saving and after ExchangeNameRows.
  if (!m_strFileName.empty()) return false;
  RefuseField(dx, m_pFileName, "Please specify a file name or generate the next");
  return true;
}

std::string CNewFileDialog::Folder() const { return m_strLocation; }

std::string CNewFileDialog::TargetPath() const {
  // The dot is added here, so the extension is held without one: name "run1" and extension "abc"
  // give "run1.abc" in the folder.
  return plat::JoinPath(Folder(), m_strFileName + "." + m_strExtension);
}

std::string CNewFileDialog::NextFileName() const {
  return NextProjectFileName(ProjectFileNameBase(m_strPrefix, m_strAbbreviation), Folder(),
                             m_strExtension);
}

void CNewFileDialog::OnGenerateName() {
  // Only the field changes; m_strFileName and TargetPath follow at the next saving exchange.
  m_pFileName->setText(plat::ToQString(NextFileName()));
  m_pNames->clear();
}

bool CNewFileDialog::ChooseInitialiseFrom(const InitialiseIndex& index) {
  CIndexDialog dialog(index.tag, index.filter, index.title, index.caption, {},
                      CIndexFileList::kindText, GetWindow());
  dialog.m_bShowExtension = false;
  const bool ok = dialog.DoModal() == plat::IdOk;
  // Cancel also drops a file chosen earlier, in the member and in the label.
  m_strInitialiseFrom = ok ? dialog.GetPathName() : std::string();
  m_pInitialiseFrom->setText(plat::ToQString(m_strInitialiseFrom));
  return ok;
}

void CNewFileDialog::ChooseWindDataFile(const InitialiseIndex& index,
                                        std::initializer_list<int> copied) {
  const std::string windData = GetGlobalVars().GetFolder("WindData");
  // The folder has to change before the index opens. The way back below is taken after OK and
  // Cancel alike, and a folder name that is empty leaves the current folder alone.
  if (!windData.empty()) plat::SetCurrentFolder(windData);
  if (ChooseInitialiseFrom(index))
    for (const int id : copied) GetDlgItem(id)->setEnabled(false);
  const std::string project = GetGlobalVars().GetFolder("Project");
  if (!project.empty()) plat::SetCurrentFolder(project);
}

}  // namespace qvdlg
