#pragma once
// The ZVI document's new-file dialog: the tool programs' new-file dialog for ZVI run files
// (".qvz", "[ZVIDATA]"), with the next numbered name on offer.
#include "toolbase/ui/qvrunnewfiledialog.h"

class CQvSightNewDialog : public CQvRunNewFileDialog {
 public:
  explicit CQvSightNewDialog(QWidget* parent = nullptr)
      : CQvRunNewFileDialog("ZVI", "qvz", "[ZVIDATA]", parent) {}
};
