/*
 * Asks for the name and title of a new run file, or of the file a run is saved as, and checks them
 * before OK is accepted. The constructor lays out both forms, and OnInitDialog hides the controls
 * that the chosen mode does not use. The buttons only fill fields or the caller's file list;
 * DoDataExchange carries the fields into the public members and refuses the exchange when a check
 * fails. SetTexts and SetInitialiseFromFiles belong before the dialog is run, because OnInitDialog
 * reads what they set.
 */
#include "foundation/ui/qvnewdialog.h"

#include "foundation/ui/mfiledialog.h"

#include "foundation/files/nextfilename.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "foundation/ui/mfiledialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvdlg {

namespace {

void ToFolder(const char* key) {
  const std::string folder = GetGlobalVars().GetFolder(key);
  // A folder that is not set leaves the current one in place.
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

// A name with a folder or drive in it would put the run outside its module folder.
bool HoldsFolderOrDrive(const std::string& name) {
  // The second test catches a drive without a separator, such as C:run.
  return name.find_first_of("/\\") != std::string::npos ||
         (name.size() >= 2 && name[1] == ':');
}

}  // namespace

CQVNewDialog::CQVNewDialog(const std::string& namePrefix, const std::string& module,
                           const std::string& qualifier, const std::string& tag, char prefixCharacter,
                           bool generate, bool saveAs, QWidget* parent)
    : plat::Dialog(parent, (saveAs ? "Save " : "New ") + module + (saveAs ? " File As" : " File")),
      m_strPrefix(namePrefix), m_strModule(module), m_strQualifier(qualifier), m_strTag(tag),
      m_cPrefix(prefixCharacter), m_bGenerate(generate), m_bSaveAs(saveAs) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* explanation = new QLabel;
  explanation->setWordWrap(true);
  AddControl(idExplanation, explanation);
  layout->addWidget(explanation);
  auto* grid = new QGridLayout;
  auto addRow = [&](int labelId, const std::string& label, int id, QWidget* w, int row) {
    auto* l = new QLabel(QString::fromStdString(label));
    // A label id of 0 marks a caption that is not registered as a control, because nothing needs
    // to find it later.
    if (labelId) AddControl(labelId, l);
    AddControl(id, w);
    grid->addWidget(l, row, 0);
    grid->addWidget(w, row, 1);
  };
  addRow(idProjectLabel, "Project name :", idProjectName, new QLabel, 0);
  addRow(0, "Run file location :", idLocation, new QLabel, 1);
  addRow(idNameLabel, module + " file name :", idFileName, new QLineEdit, 2);
  addRow(0, "Title :", idTitle, new QLineEdit, 3);
  addRow(idCopyLabel, "Copy / Initialise from : ", idInitialiseFrom, new QLabel, 4);
  grid->addWidget(AddCommandButton(idGenerate, "&Generate next file name", [this] { OnGenerate(); }), 2, 2);
  grid->addWidget(AddCommandButton(idInitialise, "&Initialise from previous file", [this] { OnInitialiseFrom(); }), 4, 2);
  layout->addLayout(grid);
  AddOkCancel();
}

CQVNewDialog::~CQVNewDialog() = default;

void CQVNewDialog::SetTexts(const CQVNewDialogTexts& texts) {
  m_texts = texts;
  const std::string& caption = m_bSaveAs ? texts.saveAsCaption : texts.caption;
  // An empty caption keeps the title made in the constructor, such as "New Radar File" for the
  // module "Radar".
  if (!caption.empty()) GetWindow()->setWindowTitle(QString::fromStdString(caption));
}

bool CQVNewDialog::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  for (int id : {idInitialise, idCopyLabel, idInitialiseFrom}) GetDlgItem(id)->setVisible(!m_bSaveAs);
  GetDlgItem(idGenerate)->setVisible(m_bGenerate);
  GetDlgItem(idProjectLabel)->setVisible(!m_strProjectName.empty());
  std::string text = "Enter a new " + m_strModule + " file name (without a qualifier) along with a title.";
  if (m_bGenerate) text += "  Alternatively use the generate button to obtain the next name.";
  text += "  The qualifier ''" + m_strQualifier + "'' will be appended.";
  // A program's own explanation replaces the whole generated text, including the sentences on the
  // button and the qualifier.
  SetDlgItemText(idExplanation, m_texts.explanation.empty() ? text : m_texts.explanation);
  if (m_pInitialiseFiles) {
    SetDlgItemText(idInitialise, "Initialise from Photomontage files");
    SetDlgItemText(idInitialiseFrom, "Photomontage files");
  }
  return ok;
}

void CQVNewDialog::DoDataExchange(plat::DataExchange* dx) {
  QWidget* name = GetDlgItem(idFileName);
  plat::DDX_Text(dx, name, m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 80);
  plat::DDX_Text(dx, GetDlgItem(idTitle), m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 255);
  plat::DDX_Text(dx, GetDlgItem(idProjectName), m_strProjectName);
  plat::DDX_Text(dx, GetDlgItem(idLocation), m_strLocation);
  plat::DDX_Text(dx, GetDlgItem(idInitialiseFrom), m_strInitialiseFrom);
  // The checks below run only when fields are being read, and not after a length check has already
  // failed, so the user gets one message at a time.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  auto refuse = [&](const std::string& text) {
    plat::MessageBox(text);
    dx->PrepareCtrl(name);
    dx->Fail();
  };
  if (m_strFileName.empty()) return refuse("Please specify a file name or generate the next");
  if (m_pInitialiseFiles) {
    if (m_pInitialiseFiles->empty()) {
      plat::MessageBox("You must initialise from the photomontage files");
      dx->PrepareCtrl(GetDlgItem(idInitialise));
      dx->Fail();
      return;
    }
    // The exchange above has read this field's display text, which in this mode is a caption and
    // not a path.
    m_strInitialiseFrom.clear();
  }
  // Has to precede the path below, which is meant to stay inside the run file location.
  if (HoldsFolderOrDrive(m_strFileName))
    return refuse("The file name must not contain a folder or a drive.\n\n" + m_strFileName);
  // The qualifier is appended whatever was typed: with "qvd", run1 becomes run1.qvd, and run1.qvd
  // becomes run1.qvd.qvd.
  const std::string path = plat::JoinPath(m_strLocation, m_strFileName + "." + m_strQualifier);
  if (const auto existing = plat::FindExisting(path)) {
    const plat::Answer a =
        plat::MessageBox("The file\n\n" + *existing + "\n\nalready exists. Do you want to replace it?", {},
                         plat::Buttons::YesNoDefaultNo, plat::Icon::Question);
    // An answer other than Yes counts as a refusal, and No is the default button, so replacing a
    // file takes a deliberate choice.
    if (a != plat::IdYes) {
      dx->PrepareCtrl(name);
      dx->Fail();
    }
  }
}

std::string CQVNewDialog::NextFileName() const {
  // The prefix character is passed on as a one-character string; '*', the mark for no prefix, goes
  // through as "*" for ProjectFileNameBase to interpret.
  const std::string letter = m_cPrefix == '*' ? std::string("*") : std::string(1, m_cPrefix);
  return NextProjectFileName(ProjectFileNameBase(letter, m_strPrefix), m_strLocation, m_strQualifier);
}

// Changes the field only; m_strFileName follows when the fields are next read, and the name then
// passes the same checks as a typed one.
void CQVNewDialog::OnGenerate() { SetDlgItemText(idFileName, NextFileName()); }

void CQVNewDialog::OnInitialiseFrom() {
  // Remembered before any folder change, for the keepFolder case at the end.
  const std::string kept = plat::CurrentFolder();
  if (!m_texts.keepFolder) ToFolder("Module");
  if (m_pInitialiseFiles) {
    CMFileDialog files("Photomontage files (*.QVV)|*.QVV||", plat::CurrentFolder(), GetWindow());
    // The list serves both ways: earlier choices are shown again, and closing the dialog replaces
    // them while its Cancel keeps them. DoModal gives the same result in both cases, so it is not
    // tested.
    files.m_pStrings = m_pInitialiseFiles;
    files.DoModal();
    ToFolder("Project");
    return;
  }
  auto text = [](const std::string& own, std::string made) { return own.empty() ? made : own; };
  CIndexDialog index(m_strTag,
                     text(m_texts.initialiseFilter,
                          m_strModule + " data (*." + m_strQualifier + ")|*." + m_strQualifier + "||"),
                     text(m_texts.initialiseCaption, "Select " + m_strModule + " File for Initialisation"),
                     text(m_texts.initialiseTitle, "Index of " + m_strModule + " data files :"),
                     m_strLocation, CIndexFileList::kindText, GetWindow());
  // Cancelling the index dialog drops an earlier choice, so the new file then starts from nothing.
  m_strInitialiseFrom = index.DoModal() == plat::IdOk ? index.GetPathName() : std::string();
  // The field must be set along with the member, because OK reads the member back from the field.
  SetDlgItemText(idInitialiseFrom, m_strInitialiseFrom);
  if (m_texts.keepFolder)
    plat::SetCurrentFolder(kept);
  else
    ToFolder("Project");
}

}  // namespace qvdlg
