/*
 * Sets up the shared new-file dialog for layouts, in a new-layout form and a save-as form.
 * m_bSaveAs is read when the dialog initialises, so it has to be set between construction and that
 * moment. On storing, the base class exchanges the name rows first and only then is the target
 * path checked for an existing file.
 */
#include "designer/ui/dialogs/qvlaynewdialog.h"

#include "designer/ui/dialogs/fieldcheck.h"
#include "foundation/globalvars.h"
#include "platform/paths.h"

#include <QDialog>
#include <QLineEdit>
#include <QWidget>

namespace qvdlg {
namespace {

const NewFileDialogDef kLayoutNewFile = {
    "New Quorvane Layout",
    {"Enter a new layout file name (without a qualifier) along with a title.  Alternatively use "
     "the generate button to obtain the next name.  The qualifier \"QVL\" will be appended.",
     "Location :", "Layout file name :", "Layout title :", 3225, 3227},
    3221, 3222, 3223, 3224, 3226, 3228, 3229, "QVL"};

}  // namespace

CQVLayNewDialog::CQVLayNewDialog(const std::string& abbreviation, QWidget* parent)
    : CNewFileDialog(kLayoutNewFile, abbreviation, parent) {
  SetHelpId(322);
  AddOkCancel();
}

CQVLayNewDialog::~CQVLayNewDialog() = default;

bool CQVLayNewDialog::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  if (m_bSaveAs) {
    GetWindow()->setWindowTitle("Save Quorvane Layout As");
    for (const int id : {3227, 3229, 3228}) GetDlgItem(id)->hide();
  }
  return true;
}

void CQVLayNewDialog::DoDataExchange(plat::DataExchange* dx) {
  ExchangeNameRows(dx);
  // Nothing is asked while loading, after an earlier failed check or for an empty name.
  if (!dx->m_bSaveAndValidate || dx->Failed() || m_strFileName.empty()) return;
  AskBeforeReplacing(dx, m_pFileName, TargetPath());
}

void CQVLayNewDialog::OnInitialiseFrom() {
  const std::string project = GetGlobalVars().GetFolder("Project");
  if (!project.empty()) plat::SetCurrentFolder(project);
  ChooseInitialiseFrom({"[QVLAYOUT]", "Layout data (*.QVL)|*.QVL|All (*.*)|*.*||",
                        "Select Layout File for Initialisation", "Index of layout data files"});
  // The choice may leave another folder current, so the project folder is set again afterwards.
  if (!project.empty()) plat::SetCurrentFolder(project);
}

}  // namespace qvdlg
