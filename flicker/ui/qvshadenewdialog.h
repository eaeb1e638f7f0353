#pragma once
// "New Shadow Flicker File": the tool programs' new-file dialog for flicker run files
// (".QVK", "[SHADOWFLICKER]") in the program's words, with the next numbered name on
// offer; in save-as mode "Save Run File As".
#include "toolbase/ui/qvrunnewfiledialog.h"

class CQvShadeNewDialog : public CQvRunNewFileDialog {
 public:
  explicit CQvShadeNewDialog(QWidget* parent = nullptr)
      : CQvRunNewFileDialog("Shadow flicker", "QVK", "[SHADOWFLICKER]", parent, Texts()) {}

  static qvdlg::CQVNewDialogTexts Texts() {
    qvdlg::CQVNewDialogTexts t;
    t.caption = "New Shadow Flicker File";
    t.saveAsCaption = "Save Run File As";
    t.explanation =
        "Enter a new shadow flicker file name (without a qualifier) along with a title.  "
        "Alternatively use the generate button to obtain the next name.  "
        "The qualifier \"QVK\" will be appended.";
    t.initialiseFilter = "Shadow Flicker data (*.QVK)|*.QVK|All (*.*)|*.*||";
    t.initialiseCaption = "Select Shadow Flicker File for Initialisation";
    t.initialiseTitle = "Index of shadow flicker data files";
    return t;
  }
};
