#pragma once
// "New Wind Flow File": the tool programs' new-file dialog for wind-flow run files
// (".QVF", "[ZEDERAZO]") in the wind-flow program's words, with the next numbered name on
// offer; in save-as mode "Save Run File As".
#include "toolbase/ui/qvrunnewfiledialog.h"

class CQvStreamNewDialog : public CQvRunNewFileDialog {
 public:
  explicit CQvStreamNewDialog(QWidget* parent = nullptr)
      : CQvRunNewFileDialog("Wind Flow", "QVF", "[ZEDERAZO]", parent, Texts()) {}

  static qvdlg::CQVNewDialogTexts Texts() {
    qvdlg::CQVNewDialogTexts t;
    t.caption = "New Wind Flow File";
    t.saveAsCaption = "Save Run File As";
    t.explanation =
        "Enter a new wind flow file name (without a qualifier) along with a title.  "
        "Alternatively use the generate button to obtain the next name.  "
        "The qualifier \"QVF\" will be appended.";
    t.initialiseFilter = "Wind flow data (*.qvf)|*.qvf|All (*.*)|*.*||";
    t.initialiseCaption = "Select Wind Flow File for Initialisation";
    t.initialiseTitle = "Index of wind flow data files";
    return t;
  }
};
