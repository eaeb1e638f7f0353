#pragma once
// "File Type": asks which kind of contour file a file of unknown extension is. The choice
// 0 to 4 stands for CTH, CTR, QVM, CTB and MAP; the caller sets it before the dialog runs
// (0 preselects the first) and reads it after OK.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QRadioButton;

namespace qvdlg {

class CQVFileTypeDlg : public plat::Dialog {
public:
  explicit CQVFileTypeDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  // The extension of a choice ("CTH", "CTR", "QVM", "CTB", "MAP"); empty outside 0 to 4.
  static std::string ExtensionOf(int32_t choice);
  std::string GetExtension() const { return ExtensionOf(m_nChoice); }

  int32_t m_nChoice = 0;
  std::vector<QRadioButton*> m_Choices;  // controls 3791 to 3795
};

}  // namespace qvdlg
