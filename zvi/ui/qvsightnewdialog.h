#pragma once
// The ZVI document's new-file dialog: the radar's new-file dialog for ZVI run files
// (".qvz", "[ZVIDATA]"), with the next numbered name on offer.
#include "radar/ui/sheet/qvechonewdialog.h"

class CQvSightNewDialog : public CQvEchoNewDialog {
 public:
  explicit CQvSightNewDialog(QWidget* parent = nullptr)
      : CQvEchoNewDialog("ZVI", "qvz", "[ZVIDATA]", parent) {}
};
