#pragma once
// "Graph Titles": the user's own titles for a chart view, which keeps the dialog as a
// member. The owner draws a text only where its "Custom" switch is on.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

namespace qvdlg {

class CQVGraphTitleDlg : public plat::Dialog {
public:
  enum : int {
    IDD = 522, idcMainTitle = 5220, idcXAxisTitle = 5221, idcYAxisTitle = 5222, idcSubTitle1 = 5223,
    idcSubTitle2 = 5224, idcCustomMain = 5225, idcCustomXAxis = 5226, idcCustomYAxis = 5227,
    idcCustomSub1 = 5228, idcCustomSub2 = 5229, idcShowSub1 = 5230, idcShowSub2 = 5231,
  };

  explicit CQVGraphTitleDlg(QWidget* parent = nullptr);

  // Texts longer than 260 characters are refused.
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_bCustomMain = 0;
  int32_t m_bCustomSub1 = 0;
  int32_t m_bShowSub1 = 1;
  int32_t m_bCustomSub2 = 0;
  int32_t m_bShowSub2 = 1;
  int32_t m_bCustomXAxis = 0;
  int32_t m_bCustomYAxis = 0;
  std::string m_strMainTitle;
  std::string m_strSubTitle1;
  std::string m_strSubTitle2;
  std::string m_strXAxisTitle;
  std::string m_strYAxisTitle;
};

}  // namespace qvdlg
