#pragma once
// "New Energy Yield File": the tool programs' new-file dialog for yield run files
// (".QVY", "[QVENERGYYIELD]") in the program's words, with the next numbered name on
// offer; in save-as mode "Save Run File As".
#include "toolbase/ui/qvrunnewfiledialog.h"

class CQVYieldNewDialog : public CQvRunNewFileDialog {
 public:
  explicit CQVYieldNewDialog(QWidget* parent = nullptr)
      : CQvRunNewFileDialog("Energy yield", "QVY", "[QVENERGYYIELD]", parent, Texts()) {}

  static qvdlg::CQVNewDialogTexts Texts() {
    qvdlg::CQVNewDialogTexts t;
    t.caption = "New Energy Yield File";
    t.saveAsCaption = "Save Run File As";
    t.explanation =
        "Enter a new energy yield file name (without a qualifier) along with a title.  "
        "Alternatively use the generate button to obtain the next name.  "
        "The qualifier \"QVY\" will be appended.";
    t.initialiseFilter = "Yield data (*.QVY)|*.QVY|All (*.*)|*.*||";
    t.initialiseCaption = "Select Energy Yield File for Initialisation";
    t.initialiseTitle = "Index of energy yield data files";
    return t;
  }
};
