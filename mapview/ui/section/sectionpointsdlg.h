#pragma once
// "End Points": the two fixed points of the landscape section (eastings and northings in
// whole metres, 0 to 10 000 000) and their heights above ground (0 to 100 000 m).
// "Set to present mouse points" takes the section window's current line; it is enabled
// only while the window follows the mouse.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace qvdlg {

class CSectionDlg;

class CSectionPointsDlg : public plat::Dialog {
public:
  enum { IDD = 495 };
  explicit CSectionPointsDlg(CSectionDlg* owner, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Takes the fields (stops when one is refused), then the owner's current line.
  void OnSetToMousePoints();

  CSectionDlg* m_pOwner;
  int32_t m_nX1 = 0, m_nY1 = 0, m_nX2 = 0, m_nY2 = 0;
  double m_dHeight1 = 0, m_dHeight2 = 0;

  QLineEdit* m_pX1 = nullptr;  // 4950
  QLineEdit* m_pY1 = nullptr;  // 4951
  QLineEdit* m_pH1 = nullptr;  // 4952
  QLineEdit* m_pX2 = nullptr;  // 4953
  QLineEdit* m_pY2 = nullptr;  // 4954
  QLineEdit* m_pH2 = nullptr;  // 4955
  QPushButton* m_pSetToMouse = nullptr;  // 4956
};

}  // namespace qvdlg
