#include "designer/ui/noisenewdialog.h"

#include "designer/nextfilename.h"
#include "designer/ui/fieldcheck.h"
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

CNoiseNewDialog::CNoiseNewDialog(const std::string& abbreviation, QWidget* parent)
    : plat::Dialog(parent, "New Quorvane Noise Run File"), m_strAbbreviation(abbreviation) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* intro = new QLabel(
      "Enter a new noise run file name (without a qualifier) along with a title.  Alternatively "
      "use the generate button to obtain the next name.  The qualifier \"QVN\" will be appended.");
  intro->setWordWrap(true);
  layout->addWidget(intro);
  m_pProjectName = new QLabel;
  m_pLocation = new QLabel;
  m_pFileName = new QLineEdit;
  m_pTitle = new QLineEdit;
  m_pInitialiseFrom = new QLabel;
  m_pNames = new QListWidget;
  m_pNames->setSortingEnabled(true);
  m_pNames->hide();
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Project :"), 0, 0);
  grid->addWidget(m_pProjectName, 0, 1, 1, 2);
  grid->addWidget(new QLabel("File location :"), 1, 0);
  grid->addWidget(m_pLocation, 1, 1, 1, 2);
  grid->addWidget(new QLabel("Noise run file name :"), 2, 0);
  grid->addWidget(m_pFileName, 2, 1);
  grid->addWidget(AddCommandButton(4214, "&Generate next file name", [this] { OnGenerateName(); }),
                  2, 2);
  grid->addWidget(new QLabel("File name title :"), 3, 0);
  grid->addWidget(m_pTitle, 3, 1, 1, 2);
  grid->addWidget(new QLabel("Copy / Initialise from : "), 4, 0);
  grid->addWidget(m_pInitialiseFrom, 4, 1);
  grid->addWidget(
      AddCommandButton(4216, "&Initialise from previous file", [this] { OnInitialiseFrom(); }), 4, 2);
  layout->addLayout(grid);
  layout->addWidget(m_pNames);
  AddControl(4210, m_pProjectName);
  AddControl(4211, m_pLocation);
  AddControl(4212, m_pFileName);
  AddControl(4213, m_pTitle);
  AddControl(4215, m_pNames);
  AddControl(4217, m_pInitialiseFrom);
  AddOkCancel();
}

CNoiseNewDialog::~CNoiseNewDialog() = default;

void CNoiseNewDialog::DoDataExchange(plat::DataExchange* dx) {
  if (!dx->m_bSaveAndValidate) {
    plat::DDX_Text(dx, m_pProjectName, m_strProjectName);
    plat::DDX_Text(dx, m_pLocation, m_strLocation);
    plat::DDX_Text(dx, m_pInitialiseFrom, m_strInitialiseFrom);
  }
  plat::DDX_Text(dx, m_pFileName, m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 80);
  plat::DDX_Text(dx, m_pTitle, m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 255);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  if (m_strFileName.empty())
    return RefuseField(dx, m_pFileName, "Please specify a file name or generate the next");
  AskBeforeReplacing(dx, m_pFileName, TargetPath());
}

std::string CNoiseNewDialog::TargetPath() const {
  return plat::JoinPath(m_strLocation, m_strFileName + "." + m_strExtension);
}

std::string CNoiseNewDialog::NextFileName() const {
  return NextProjectFileName(ProjectFileNameBase(m_strPrefix, m_strAbbreviation), m_strLocation,
                             m_strExtension);
}

void CNoiseNewDialog::OnGenerateName() {
  m_pFileName->setText(plat::ToQString(NextFileName()));
  m_pNames->clear();
}

void CNoiseNewDialog::OnInitialiseFrom() {
  const std::string before = plat::CurrentFolder();
  CIndexDialog index("[QVNOISEDATA]", "Noise run file (*.qvn)|*.qvn||",
                     "Select Noise Run File for Initialisation", "Index of noise run files", {},
                     CIndexFileList::kindText, GetWindow());
  index.m_bShowExtension = false;
  m_strInitialiseFrom = index.DoModal() == plat::IdOk ? index.GetPathName() : std::string();
  m_pInitialiseFrom->setText(plat::ToQString(m_strInitialiseFrom));
  plat::SetCurrentFolder(before);
}

}  // namespace qvdlg
