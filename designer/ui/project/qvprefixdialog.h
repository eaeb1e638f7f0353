#pragma once
// "File Name Prefixes": one character per kind of data or run file, put in front of
// automatically made file names ("*" for none). The feature position travels unseen.
#include "designer/projectrules.h"
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;

namespace qvdlg {

class CQVPrefixDialog : public plat::Dialog {
 public:
  explicit CQVPrefixDialog(QWidget* parent = nullptr);
  ~CQVPrefixDialog() override;

  bool OnInitDialog() override;
  // Loading splits the string into the boxes; storing rebuilds it from them (upper case,
  // "*" for a box left empty).
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnDefaults();
  void OnClearAll();

  std::string m_strPrefix = ClearedFilePrefix();
  std::array<std::string, kPrefixKinds> m_boxes;
  int32_t m_bUseForAll = 0;

  std::array<QLineEdit*, kPrefixKinds> m_pBoxes{};
  QCheckBox* m_pUseForAll = nullptr;
};

}  // namespace qvdlg
