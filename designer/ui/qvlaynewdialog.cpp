/*
 * Asks for the name and title of a layout file, either for a new layout or for saving one under
 * another name. The caller sets the project name, location and mode in the members before the
 * dialog runs. The Generate button writes a proposed name into the field, and the Initialise
 * button records an earlier file straight in its member. On OK the exchange stores the name and
 * title and asks before an existing file would be replaced. The proposed name and the replacement
 * test share m_strLocation and m_strExtension, so both concern the same set of files.
 */
#include "designer/ui/qvlaynewdialog.h"

#include "foundation/nextfilename.h"
#include "designer/ui/fieldcheck.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/text.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvdlg {

CQVLayNewDialog::CQVLayNewDialog(const std::string& abbreviation, QWidget* parent)
    : plat::Dialog(parent, "New Quorvane Layout"), m_strAbbreviation(abbreviation) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* intro = new QLabel(
      "Enter a new layout file name (without a qualifier) along with a title.  Alternatively use "
      "the generate button to obtain the next name.  The qualifier \"QVL\" will be appended.");
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* grid = new QGridLayout;
  m_pProjectName = new QLabel;
  m_pLocation = new QLabel;
  m_pFileName = new QLineEdit;
  m_pTitle = new QLineEdit;
  m_pInitialiseLabel = new QLabel("Copy / Initialise from : ");
  m_pInitialiseFrom = new QLabel;
  m_pNames = new QListWidget;
  m_pNames->setSortingEnabled(true);
  m_pNames->hide();
  grid->addWidget(new QLabel("Project :"), 0, 0);
  grid->addWidget(m_pProjectName, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Location :"), 1, 0);
  grid->addWidget(m_pLocation, 1, 1, 1, 2);
  grid->addWidget(new QLabel("Layout file name :"), 2, 0);
  grid->addWidget(m_pFileName, 2, 1);
  grid->addWidget(AddCommandButton(3225, "&Generate next file name", [this] { OnGenerateName(); }),
                  2, 2);
  grid->addWidget(new QLabel("Layout title :"), 3, 0);
  grid->addWidget(m_pTitle, 3, 1, 1, 2);
  grid->addWidget(m_pInitialiseLabel, 4, 0);
  grid->addWidget(m_pInitialiseFrom, 4, 1);
  grid->addWidget(
      AddCommandButton(3227, "&Initialise from previous file", [this] { OnInitialiseFrom(); }), 4, 2);
  layout->addLayout(grid);
  layout->addWidget(m_pNames);
  AddControl(3221, m_pProjectName);
  AddControl(3222, m_pLocation);
  AddControl(3223, m_pFileName);
  AddControl(3224, m_pTitle);
  AddControl(3226, m_pNames);
  AddControl(3228, m_pInitialiseFrom);
  AddControl(3229, m_pInitialiseLabel);
  AddOkCancel();
}

CQVLayNewDialog::~CQVLayNewDialog() = default;

bool CQVLayNewDialog::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  // m_bSaveAs is looked at only here, so it must be set before the dialog is initialised. The
  // three ids are the Initialise button, its caption and the label with the chosen file.
  if (m_bSaveAs) {
    GetWindow()->setWindowTitle("Save Quorvane Layout As");
    for (const int id : {3227, 3229, 3228}) GetDlgItem(id)->hide();
  }
  return true;
}

void CQVLayNewDialog::DoDataExchange(plat::DataExchange* dx) {
  // These three are labels the user cannot edit, so they are filled from the members and never
  // read back.
  if (!dx->m_bSaveAndValidate) {
    plat::DDX_Text(dx, m_pProjectName, m_strProjectName);
    plat::DDX_Text(dx, m_pLocation, m_strLocation);
    plat::DDX_Text(dx, m_pInitialiseFrom, m_strInitialiseFrom);
  }
  plat::DDX_Text(dx, m_pFileName, m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 80);
  plat::DDX_Text(dx, m_pTitle, m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 255);
  // An empty name skips the question, as the path would be no more than the folder and a bare
  // ".QVL".
  if (!dx->m_bSaveAndValidate || dx->Failed() || m_strFileName.empty()) return;
  AskBeforeReplacing(dx, m_pFileName, TargetPath());
}

// For example, location "/work/AB" and name "AB01" give "/work/AB/AB01.QVL". A name typed with its
// qualifier would get a second one, which is why the dialog's text asks for it without.
std::string CQVLayNewDialog::TargetPath() const {
  return plat::JoinPath(m_strLocation, m_strFileName + "." + m_strExtension);
}

std::string CQVLayNewDialog::NextFileName() const {
  return NextProjectFileName(ProjectFileNameBase(m_strPrefix, m_strAbbreviation), m_strLocation,
                             m_strExtension);
}

void CQVLayNewDialog::OnGenerateName() {
  // Only the field changes here; m_strFileName takes the name at the next store, so the user can
  // still edit it.
  m_pFileName->setText(plat::ToQString(NextFileName()));
  m_pNames->clear();
}

void CQVLayNewDialog::OnInitialiseFrom() {
  const std::string project = GetGlobalVars().GetFolder("Project");
  // The current folder is set to the project folder before the index opens and again after it
  // closes, so that browsing elsewhere does not leave the program in another folder. With no
  // project folder set, both steps are skipped.
  if (!project.empty()) plat::SetCurrentFolder(project);
  CIndexDialog index("[QVLAYOUT]", "Layout data (*.QVL)|*.QVL|All (*.*)|*.*||",
                     "Select Layout File for Initialisation", "Index of layout data files", {},
                     CIndexFileList::kindText, GetWindow());
  index.m_bShowExtension = false;
  m_strInitialiseFrom = index.DoModal() == plat::IdOk ? index.GetPathName() : std::string();
  // Sets the one label directly; a full refresh from the members would overwrite a name and title
  // that are typed but not yet stored.
  m_pInitialiseFrom->setText(plat::ToQString(m_strInitialiseFrom));
  if (!project.empty()) plat::SetCurrentFolder(project);
}

}  // namespace qvdlg
