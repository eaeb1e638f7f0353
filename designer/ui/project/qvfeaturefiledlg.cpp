/*
 * Lets the user pick a new feature file or one of the open ones, and leaves the answer in
 * m_nChoice, m_strTitle, m_strPath and m_strChosen. OnInitDialog must run first: it fills the list
 * and the full paths that OnBrowse later compares with. The click handlers write straight to the
 * members, and DoDataExchange settles the final values when the dialog is stored.
 */
#include "designer/ui/project/qvfeaturefiledlg.h"

#include "datadocs/project/qvproject.h"
#include "designer/ui/dialogs/fieldcheck.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvdlg {

CQVFeatureFileDlg::CQVFeatureFileDlg(const CQVProject* project,
                                     const std::vector<std::string>* openFiles, QWidget* parent)
    : plat::Dialog(parent, "New Feature"), m_pProject(project), m_pOpenFiles(openFiles) {
  SetHelpId(492);
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  auto* grid = new QGridLayout;
  m_pNew = new QRadioButton("Create new feature file");
  m_pExisting = new QRadioButton("Store with existing open feature file");
  m_pTitle = new QLineEdit;
  m_pPath = new QLineEdit;
  m_pPath->setReadOnly(true);
  m_pFiles = new QComboBox;
  grid->addWidget(m_pNew, 0, 0, 1, 3);
  grid->addWidget(new QLabel("Title:"), 1, 0);
  grid->addWidget(m_pTitle, 1, 1, 1, 2);
  grid->addWidget(new QLabel("File:"), 2, 0);
  grid->addWidget(m_pPath, 2, 1);
  grid->addWidget(AddCommandButton(4923, "Browse", [this] { OnBrowse(); }), 2, 2);
  grid->addWidget(m_pExisting, 3, 0, 1, 3);
  grid->addWidget(m_pFiles, 4, 1, 1, 2);
  layout->addLayout(grid);
  AddControl(4920, m_pNew);
  AddControl(4921, m_pExisting);
  AddControl(4922, m_pPath);
  AddControl(4924, m_pTitle);
  AddControl(4925, m_pFiles);
  AddOkCancel();
  QObject::connect(m_pNew, &QRadioButton::clicked, w, [this] { OnChoice(0); });
  QObject::connect(m_pExisting, &QRadioButton::clicked, w, [this] { OnChoice(1); });
  QObject::connect(m_pFiles, &QComboBox::activated, w, [this] { OnSelectionChange(); });
}

CQVFeatureFileDlg::~CQVFeatureFileDlg() = default;

bool CQVFeatureFileDlg::OnInitDialog() {
  // Both lists are emptied first, so running the initialisation again does not duplicate entries.
  m_fullPaths.clear();
  m_pFiles->clear();
  const std::string folder = m_pProject ? m_pProject->GetFolder() : std::string();
  if (m_pOpenFiles)
    for (const std::string& name : *m_pOpenFiles) {
      m_pFiles->addItem(plat::ToQString(name));
      // Kept in the same order as the combo box, with each name resolved against the project
      // folder, or against an empty folder when there is no project.
      m_fullPaths.push_back(MakeFullPath(folder, name));
    }
  m_nIndex = m_pFiles->count() > 0 ? 0 : -1;
  m_pFiles->setCurrentIndex(m_nIndex);
  m_strChosen.clear();
  plat::Dialog::OnInitDialog();
  EnableControls();
  return true;
}

void CQVFeatureFileDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_CBIndex(dx, m_pFiles, m_nIndex);
  plat::DDX_Text(dx, m_pTitle, m_strTitle);
  plat::DDX_Text(dx, m_pPath, m_strPath);
  plat::DDX_Radio(dx, {m_pNew, m_pExisting}, m_nChoice);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Taken from the list whichever choice is active, so m_strChosen may be set for a new file as
  // well; m_nChoice decides which result counts.
  if (m_nIndex >= 0) m_strChosen = plat::FromQString(m_pFiles->itemText(m_nIndex));
  if (m_nChoice == 0 && m_strPath.empty()) RefuseField(dx, m_pPath, "Please specify a file name");
}

// Each choice enables only its own fields. With no open files m_nIndex is -1, which disables the
// second choice and leaves only a new file.
void CQVFeatureFileDlg::EnableControls() {
  m_pFiles->setEnabled(m_nChoice == 1);
  m_pTitle->setEnabled(m_nChoice == 0);
  m_pPath->setEnabled(m_nChoice == 0);
  GetDlgItem(4923)->setEnabled(m_nChoice == 0);
  m_pExisting->setEnabled(m_nIndex >= 0);
}

void CQVFeatureFileDlg::OnChoice(int32_t choice) {
  m_nChoice = choice;
  EnableControls();
}

// Keeps the index and name in step with the list between exchanges; no selection gives an empty
// name.
void CQVFeatureFileDlg::OnSelectionChange() {
  m_nIndex = m_pFiles->currentIndex();
  m_strChosen = m_nIndex >= 0 ? plat::FromQString(m_pFiles->itemText(m_nIndex)) : std::string();
}

void CQVFeatureFileDlg::OnBrowse() {
  if (m_pProject && !m_pProject->GetFolder().empty())
    plat::SetCurrentFolder(m_pProject->GetFolder());
  // The global Project folder, when set, overrides the project's own folder chosen just above, and
  // the dialog starts in whichever was set last.
  const std::string projectFolder = GetGlobalVars().GetFolder("Project");
  if (!projectFolder.empty()) plat::SetCurrentFolder(projectFolder);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.filter = "Feature data (*.QVM)|*.QVM||";
  request.defaultExtension = "QVM";
  request.initialFolder = plat::CurrentFolder();
  request.mustExist = false;
  request.confirmOverwrite = true;
  auto chosen = plat::ChooseFile(request);
  if (!chosen) return;
  // Creating a file that is already open would replace it beneath its open copy. Paths are
  // normalised and compared without case, so roads.qvm matches an open ROADS.QVM in the same
  // folder. A refusal leaves the earlier path as it was.
  for (const std::string& open : m_fullPaths)
    if (StringsEqualNoCase(plat::NormalisePath(open), plat::NormalisePath(*chosen))) {
      plat::MessageBox("The new file is in the existing file list and cannot be re-created.");
      return;
    }
  m_strPath = *chosen;
  // The path field is read-only, so this is how a chosen name gets into it; the next exchange
  // reads the same text back.
  m_pPath->setText(plat::ToQString(m_strPath));
  if (!projectFolder.empty()) plat::SetCurrentFolder(projectFolder);
}

}  // namespace qvdlg
