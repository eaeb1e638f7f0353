#pragma once
// "Edit Map Edge Locations": the outer edges of the single background map in metres.
#include "platform/ui/dialogs/dialog.h"

class QLineEdit;

namespace qvdlg {

class CQVEditEdgeDlg : public plat::Dialog {
 public:
  explicit CQVEditEdgeDlg(QWidget* parent = nullptr);
  ~CQVEditEdgeDlg() override;
  // Each edge 0 to 100000000 m; then West below East and South below North (first
  // failure: message, focus, dialog stays).
  void DoDataExchange(plat::DataExchange* dx) override;

  double m_dEast = 0, m_dNorth = 0, m_dSouth = 0, m_dWest = 0;
  QLineEdit *m_pEast = nullptr, *m_pNorth = nullptr, *m_pSouth = nullptr, *m_pWest = nullptr;
};

}  // namespace qvdlg
