#pragma once
// "Options" of the landscape section: the title, the fonts, the height axis, the styles
// of the section, sight and curvature lines, the earth's curvature and refraction, and
// the stored defaults ("Set as defaults", "Reset to present defaults", "Reset to
// Quorvane defaults"). The frame line's style is held and stored but not edited here.
#include "mapview/sectionsettings.h"
#include "platform/logfont.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class CColourBtn;
class CQVProject;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qvmfc {
class CQVFont;
}

namespace qvdlg {
class CLineTypeComboBox;
class CLineWidthComboBox;

class CSectionOptionsDlg : public plat::Dialog {
public:
  enum { IDD = 496 };
  // Lines 1 to 3 have controls; index 0 of these arrays is line 1.
  static constexpr int32_t kEditedLines = 3;

  explicit CSectionOptionsDlg(QWidget* parent = nullptr);

  // Fills the combos, colour buttons and fonts (from the window's fonts when given), shows
  // the values and enables the curvature controls.
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  void OnTitleFont();
  void OnLabelFont();
  // A selection in the style or width combo of line 1, 2 or 3.
  void OnSelchangeStyle(int32_t line);
  void OnSelchangeWidth(int32_t line);
  void OnEarthCurve();
  void OnEarthRefract();
  void OnRefractFactor();
  void OnRefractCoefficient();
  void OnResetFromProject();
  // Takes the controls' values first; nothing is written when one is refused.
  void OnSetAsDefaults();
  void OnResetPresentDefaults();
  void OnResetQuorvaneDefaults();
  void EnableCurvatureControls();
  // The combos and colour buttons from the line settings.
  void RefreshLineControls();

  CQVProject* m_pProject = nullptr;  // may be absent
  CSectionSettings m_Settings;
  plat::LogFont m_TitleLogFont, m_LabelLogFont;
  int32_t m_nTitleSize = 12, m_nLabelSize = 10;
  uint32_t m_crTitle = 0, m_crLabel = 0;
  // The window's fonts, read for their pixels per inch (and their realised fonts on
  // opening); either may be absent.
  const qvmfc::CQVFont* m_pTitleFont = nullptr;
  const qvmfc::CQVFont* m_pLabelFont = nullptr;

  QCheckBox* m_pShowTitle = nullptr;        // 4991
  QLineEdit* m_pTitle = nullptr;            // 4992
  QPushButton* m_pTitleFontButton = nullptr;  // 4993
  QPushButton* m_pLabelFontButton = nullptr;  // 4994
  QRadioButton* m_pJustify[3] = {};         // 4995 4996 4997
  QCheckBox* m_pFalseZero = nullptr;        // 4960
  QLineEdit* m_pHeightZero = nullptr;       // 4961
  QRadioButton* m_pHeightScale[2] = {};     // 4962 4963
  QCheckBox* m_pLineShow[kEditedLines] = {};  // 4964 4965 4966
  CColourBtn* m_pColour[kEditedLines] = {};   // 4967 4968 4969
  CLineTypeComboBox* m_pStyle[kEditedLines] = {};   // 4970 4971 4972
  CLineWidthComboBox* m_pWidth[kEditedLines] = {};  // 4973 4974 4975
  QCheckBox* m_pEarthCurve = nullptr;       // 4980
  QLineEdit* m_pEarthRadius = nullptr;      // 4981
  QPushButton* m_pFromProject = nullptr;    // 4982
  QCheckBox* m_pEarthRefract = nullptr;     // 4983
  QRadioButton* m_pRMethod[2] = {};         // 4984 4985
  QLineEdit* m_pRFactor = nullptr;          // 4986
  QLineEdit* m_pRCoeff = nullptr;           // 4987

private:
  // The font records at the font objects' resolutions (or the screen's).
  int32_t TitlePixelsPerInch() const;
  int32_t LabelPixelsPerInch() const;
};

}  // namespace qvdlg
