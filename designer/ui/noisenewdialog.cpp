#include "designer/ui/noisenewdialog.h"

#include "foundation/nextfilename.h"
#include "designer/ui/fieldcheck.h"
#include "designer/ui/newfilenamerows.h"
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
  const NewFileNameRows rows = AddNewFileNameRows(
      *this,
      {"Enter a new noise run file name (without a qualifier) along with a title.  Alternatively "
       "use the generate button to obtain the next name.  The qualifier \"QVN\" will be appended.",
       "File location :", "Noise run file name :", "File name title :", 4214, 4216},
      [this] { OnGenerateName(); }, [this] { OnInitialiseFrom(); });
  m_pProjectName = rows.projectName;
  m_pLocation = rows.location;
  m_pFileName = rows.fileName;
  m_pTitle = rows.title;
  m_pInitialiseFrom = rows.initialiseFrom;
  m_pNames = rows.names;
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
