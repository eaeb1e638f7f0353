#pragma once
// "Line Width": a custom line width in whole points, 0 to 144.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QLineEdit;

namespace qvdlg {

class CLineWidthDialog : public plat::Dialog {
 public:
  explicit CLineWidthDialog(QWidget* parent = nullptr);

  // Refuses a width outside 0 to 144 with the class library's range message.
  void DoDataExchange(plat::DataExchange* dx) override;

  // What choosing entry e of a line width list does to a width: entries 0 to 7 give
  // widths 1 to 8 at once; " Custom " opens this dialog with the width (0 when below 1)
  // and takes the entered width on OK.
  static void ApplyWidthChoice(int entry, int32_t& width, QWidget* parent);

  int32_t m_nWidth = 0;
  QLineEdit* m_pWidth = nullptr;  // 2091
};

}  // namespace qvdlg
