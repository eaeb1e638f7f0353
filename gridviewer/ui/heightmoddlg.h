#pragma once
// "Height Modification Boundary": the height above ground given to boundaries that have
// none (-100000 to 100000).
#include "platform/ui/dialogs/dialog.h"

class CHeightModDlg : public plat::Dialog {
 public:
  enum : int { IDC_HEIGHT = 3821 };
  explicit CHeightModDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  double m_dHeight = 0;
};
