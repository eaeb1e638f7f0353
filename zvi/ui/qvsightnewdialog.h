#pragma once
// The ZVI document's new-file dialog: the module programs' new-file dialog for ZVI run
// files (".qvz", "[ZVIDATA]"), with the next numbered name on offer.
#include "radar/ui/qvechoseams.h"

class QWidget;

class CQvSightNewDialog : public IQvEchoNewDialog {
 public:
  explicit CQvSightNewDialog(QWidget* parent = nullptr) : m_pParent(parent) {}
  bool Run(const CQvEchoNewFileRequest& request, CQvEchoNewFileAnswer* answer) override;

 private:
  QWidget* m_pParent;
};
