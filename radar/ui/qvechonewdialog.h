#pragma once
// The radar document's new-file dialog: the module programs' new-file dialog for radar
// run files (".qvd", "[RADARDATA]"), with the next numbered name on offer.
#include "radar/ui/qvechoseams.h"

class QWidget;

class CQvEchoNewDialog : public IQvEchoNewDialog {
 public:
  explicit CQvEchoNewDialog(QWidget* parent = nullptr) : m_pParent(parent) {}
  bool Run(const CQvEchoNewFileRequest& request, CQvEchoNewFileAnswer* answer) override;

 private:
  QWidget* m_pParent;
};
