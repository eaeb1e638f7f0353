#pragma once
// "New Wind Analysis File": the tool programs' new-file dialog for wind analysis run files
// (".QVW", "[WINDANALYSIS]") in the program's words, with the next numbered name on offer;
// in save-as mode "Save Run File As".
#include "toolbase/ui/qvrunnewfiledialog.h"

class CQvMastNewDialog : public CQvRunNewFileDialog {
 public:
  explicit CQvMastNewDialog(QWidget* parent = nullptr)
      : CQvRunNewFileDialog("Wind analysis", "QVW", "[WINDANALYSIS]", parent, Texts()) {}

  static qvdlg::CQVNewDialogTexts Texts() {
    qvdlg::CQVNewDialogTexts t;
    t.caption = "New Wind Analysis File";
    t.saveAsCaption = "Save Run File As";
    t.explanation =
        "Enter a new wind analysis file name (without a qualifier) along with a title.  "
        "Alternatively use the generate button to obtain the next name.  "
        "The qualifier \"QVW\" will be appended.";
    t.initialiseFilter = "Wind analysis data (*.QVW)|*.QVW|All (*.*)|*.*||";
    t.initialiseCaption = "Select Wind Analysis File for Initialisation";
    t.initialiseTitle = "Index of wind analysis data files";
    return t;
  }
};
