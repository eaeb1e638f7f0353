#pragma once
// "Grid Labels": whether grid lines carry figures (metres or kilometres), how often, and
// their font and colour. The font belongs to the caller; the dialog changes it on OK of
// the font choice.
#include "platform/logfont.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qvdlg {

class CGridLabelDlg : public plat::Dialog {
public:
  explicit CGridLabelDlg(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // "Reset to Defaults": no labels, every 1 km, fixed size, Courier New bold, black.
  void OnResetDefaults();
  // "Grid label font": the font and colour choice, heights shown x 80 / 254.
  void OnGridLabelFont();

  int32_t m_nLabelMode = 0;  // 0 none, 1 metres, 2 kilometres
  int32_t m_nInterval = 1;   // km, 1 to 1000
  int32_t m_bFixedSize = 1;
  plat::LogFont* m_pFont = nullptr;  // the caller's
  uint32_t m_crColour = 0;           // 0x00BBGGRR

  QRadioButton* m_pNone = nullptr;      // 3651
  QRadioButton* m_pMetres = nullptr;    // 3652
  QRadioButton* m_pKm = nullptr;        // 3653
  QLineEdit* m_pInterval = nullptr;     // 3654
  QPushButton* m_pFontButton = nullptr; // 3657
  QCheckBox* m_pFixed = nullptr;        // 3658
  QPushButton* m_pReset = nullptr;      // 3659
};

}  // namespace qvdlg
