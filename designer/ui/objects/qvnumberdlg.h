#pragma once
// "Identifiers, Labels and Fonts": how the six kinds of point object (turbines,
// anemometers, houses, viewpoints, locators, target) are marked on the map: symbol, its
// smallest and largest size and line weight, the identifier label's prefix, what it shows
// and where it sits, and the identifier font. The caller fills every field and reads
// them back after OK.
#include "platform/logfont.h"
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CTextLocationDlg;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace qvdlg {
class CFontDialog;
}

class CQVNumberDlg : public plat::Dialog {
 public:
  static constexpr int kRows = 6;
  enum : int { idShowLabels = 4650, idIdentFont = 4745, idIdentFixed = 4746, idGridFont = 4747,
               idGridFixed = 4748, idReset = 4749 };
  // Control ids per row, in row order.
  static constexpr std::array<int, kRows> kPrefix{4651, 4652, 4653, 4654, 4751, 4752};
  static constexpr std::array<int, kRows> kShowText{4655, 4656, 4657, 4658, 4753, 4754};
  static constexpr std::array<int, kRows> kShowIdent{4659, 4660, 4661, 4662, 4755, 4756};
  static constexpr std::array<int, kRows> kLocation{4739, 4730, 4741, 4742, 4743, 4744};
  static constexpr std::array<int, kRows> kSymbol{4721, 4722, 4723, 4724, 4725, 4726};
  static constexpr std::array<int, kRows> kMinSize{4727, 4728, 4729, 4720, 4731, 4732};
  static constexpr std::array<int, kRows> kMaxSize{4733, 4734, 4735, 4736, 4737, 4738};
  static constexpr std::array<int, kRows> kWeight{4663, 4664, 4665, 4666, 4757, 4758};

  explicit CQVNumberDlg(QWidget* parent = nullptr);
  ~CQVNumberDlg() override;

  // The symbol pictures into the six boxes, each showing its row's symbol.
  bool OnInitDialog() override;
  // Ranges as the fields say; a row whose maximum size is below its minimum is refused
  // ("Minimum size must not be greater than maximum"), every row.
  void DoDataExchange(plat::DataExchange* dx) override;
  // Every row control, the reset and the identifier font enabled with "Display object labels".
  void UpdateControls();
  void OnShowLabels();
  // The text location of a row (0-5).
  void OnLocation(int row);
  // The font and colour of the identifier labels (grid: the grid labels).
  void OnFont(bool grid);
  // The suite's defaults for every row and both fonts.
  void OnResetDefaults();
  // The suite's defaults for every row, into the members only.
  void SetRowDefaults();
  // The standard fonts of the labels: Courier New, bold, -51.
  static plat::LogFont DefaultFont();

  std::array<std::string, kRows> m_strPrefix;
  std::array<int32_t, kRows> m_bShowText{}, m_bShowIdent{}, m_nIdentPos{}, m_nIdentHorz{},
      m_nIdentVert{}, m_nSymbol{}, m_nMinSize{}, m_nMaxSize{}, m_nWeight{};
  int32_t m_bShowLabels = 1;
  plat::LogFont* m_pIdentFont = nullptr;  // the caller's, replaced in place
  uint32_t m_crIdentFont = 0;
  int32_t m_bIdentFixed = 1;
  plat::LogFont* m_pGridFont = nullptr;
  uint32_t m_crGridFont = 0;
  int32_t m_bGridFixed = 1;

  // The two small dialogs, one call each (tests answer them); unset they run modally.
  std::function<bool(CTextLocationDlg&)> m_runLocationDialog;
  std::function<bool(qvdlg::CFontDialog&)> m_runFontDialog;

  std::array<QLineEdit*, kRows> m_pPrefix{}, m_pMin{}, m_pMax{}, m_pWeight{};
  std::array<QCheckBox*, kRows> m_pShowText{}, m_pShowIdent{};
  std::array<QComboBox*, kRows> m_pSymbol{};
  std::array<QPushButton*, kRows> m_pLocation{};
  QCheckBox *m_pShowLabels = nullptr, *m_pIdentFixed = nullptr, *m_pGridFixed = nullptr;
  QPushButton *m_pIdentFontButton = nullptr, *m_pGridFontButton = nullptr, *m_pReset = nullptr;
};
