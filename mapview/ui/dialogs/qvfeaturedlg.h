#pragma once
// "Line / Region Type": the kind and style of a digitised map feature, either a built-in
// line or region type, identified by its feature code (lines 11 to 20, regions 1100 to
// 2200), or a custom style chosen in the line or area attribute dialog ("Custom").
// A custom line or outline is kept packed: ((width * 128 + type) << 1) | 1, 0 for none.
// OK with nothing chosen in the box of the chosen kind says "Please select a region
// type" or "Please select a line type" and keeps the dialog open.
#include "platform/ui/drawing/dc.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace qvdlg {

class CQVFeatureDlg : public plat::Dialog {
 public:
  enum : int32_t { kindLine = 0, kindRegion = 1 };
  enum : int32_t { allowBoth = 1, allowRegions = 3, allowLines = 4 };
  enum : int {
    idLineCombo = 3301,
    idRegionCombo = 3302,
    idLine = 3303,
    idRegion = 3304,
    idUseForAll = 3305
  };

  explicit CQVFeatureDlg(QWidget* parent = nullptr);

  static int32_t PackStyle(int32_t width, int32_t type) { return ((width * 128 + type) << 1) | 1; }
  // The feature code of a built-in entry (1-based) of the line or region box; 0 beyond.
  static int32_t LineCode(int entry);
  static int32_t RegionCode(int entry);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  // "Line" or "Region" clicked.
  void SetKind(int32_t kind);
  // An entry chosen in the line or region box: "Custom" opens the style dialog.
  void OnLineSelected(int entry);
  void OnRegionSelected(int entry);
  // The style dialogs; the values come back only on OK.
  virtual void RunLineStyle();
  virtual void RunAreaStyle();

  int32_t m_nSelection = -1;
  int32_t m_nFillType = 257;
  plat::ColorRef m_crFillColour = 0;
  int32_t m_nOutlineDrawn = 0;
  int32_t m_nOutlineType = 0;
  int32_t m_nOutlineWidth = 1;
  plat::ColorRef m_crOutlineColour = 0;
  int32_t m_nLineType = 0;
  int32_t m_nLineWidth = 1;
  plat::ColorRef m_crLineColour = 0;
  int32_t m_nFeatureCode = 0;
  int32_t m_nPackedStyle = 0;
  plat::ColorRef m_crStyleColour = 0;
  int32_t m_nAllowedKinds = allowBoth;
  int32_t m_nShowUseForAll = 0;
  int32_t m_nUseForAll = 0;
  int32_t m_nKind = kindLine;

  QComboBox* m_pRegionCombo = nullptr;  // 3302
  QComboBox* m_pLineCombo = nullptr;    // 3301
  QRadioButton* m_pLineButton = nullptr;
  QRadioButton* m_pRegionButton = nullptr;
  QCheckBox* m_pUseForAll = nullptr;

 private:
  void ResetCustomAttributes();
  void UpdateKindControls();
};

}  // namespace qvdlg
