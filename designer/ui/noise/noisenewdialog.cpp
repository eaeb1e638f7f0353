#include "designer/ui/noise/noisenewdialog.h"

#include "designer/ui/dialogs/fieldcheck.h"
#include "platform/paths.h"

#include <QLineEdit>

namespace qvdlg {
namespace {

const NewFileDialogDef kNoiseNewFile = {
    "New Quorvane Noise Run File",
    {"Enter a new noise run file name (without a qualifier) along with a title.  Alternatively "
     "use the generate button to obtain the next name.  The qualifier \"QVN\" will be appended.",
     "File location :", "Noise run file name :", "File name title :", 4214, 4216},
    4210, 4211, 4212, 4213, 4215, 4217, 0, "qvn"};

}  // namespace

CNoiseNewDialog::CNoiseNewDialog(const std::string& abbreviation, QWidget* parent)
    : CNewFileDialog(kNoiseNewFile, abbreviation, parent) {
  SetHelpId(421);
  AddOkCancel();
}

CNoiseNewDialog::~CNoiseNewDialog() = default;

void CNoiseNewDialog::DoDataExchange(plat::DataExchange* dx) {
  ExchangeNameRows(dx);
  if (!dx->m_bSaveAndValidate || dx->Failed() || RefuseEmptyName(dx)) return;
  AskBeforeReplacing(dx, m_pFileName, TargetPath());
}

void CNoiseNewDialog::OnInitialiseFrom() {
  const std::string before = plat::CurrentFolder();
  ChooseInitialiseFrom({"[QVNOISEDATA]", "Noise run file (*.qvn)|*.qvn||",
                        "Select Noise Run File for Initialisation", "Index of noise run files"});
  plat::SetCurrentFolder(before);
}

}  // namespace qvdlg
