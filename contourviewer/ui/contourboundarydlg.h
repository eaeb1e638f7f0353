#pragma once
// "Contour Parameters": the values of one contour (levels, or roughness and interior
// height, and for boundary data the optimisation margin and kind), the switches that
// give a value to every contour, and its display through the line/region type dialog.
// The labels follow the data and contour type. OK refuses a roughness height outside
// (0, 3.2] for roughness and boundary data.
#include "contourviewer/ui/displayattributes.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CContourBoundaryDlg : public plat::Dialog {
 public:
  explicit CContourBoundaryDlg(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  // "Set display properties".
  void OnSetDisplay();

  double m_dValue1 = 0;
  double m_dValue2 = 0;
  double m_dMargin = -50.0;
  int32_t m_nBoundaryKind = 1;  // 0 exclusion, 1 inclusion
  int32_t m_bAllValue1 = 0;
  int32_t m_bAllValue2 = 0;
  int32_t m_bAllMargin = 0;
  int32_t m_nDataType = 4;
  int32_t m_nContourType = 3;
  int32_t m_bUseForAllAllowed = 0;
  int32_t m_bDisplayChanged = 0;
  int32_t m_nRegion = 1;  // chosen in the display dialog: 0 line, 1 region
  ContourDisplay m_Display{0, 1, 0, 0, 0};
  int32_t m_bDisplayForAll = 0;

  QLineEdit* m_pValue1 = nullptr;  // 1331
  QLineEdit* m_pValue2 = nullptr;  // 1332
  QLineEdit* m_pMargin = nullptr;  // 1333
  QRadioButton* m_pInclusion = nullptr;  // 1334
  QRadioButton* m_pExclusion = nullptr;  // 1335
  QCheckBox* m_pAll1 = nullptr;   // 1330
  QCheckBox* m_pAll2 = nullptr;   // 1341
  QCheckBox* m_pAllMargin = nullptr;  // 1342
  QLabel* m_pLabel1 = nullptr;    // 1336
  QLabel* m_pLabel2 = nullptr;    // 1337
  QLabel* m_pMarginLabel = nullptr;  // 1338
  QLabel* m_pAllMarginLabel = nullptr;  // 1343
};
