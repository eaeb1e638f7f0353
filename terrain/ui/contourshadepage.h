#pragma once
// "Shading": the contour shading page of the contour display sheet. The caller sets the
// fields, the colour scale list and its current scale before the sheet runs, and reads
// the fields and ScaleIndex (the list's current scale) after OK.
#include "platform/ui/dialogs/propertysheet.h"

#include <cstdint>
#include <vector>

class CColourScale;
class CColourScaleList;
class CScaleBtn;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace qvdlg {

class CContourShadePage : public plat::PropertyPage {
public:
  CContourShadePage();
  ~CContourShadePage() override;

  bool OnInitDialog() override;
  // Storing checks Transparency and Intensity (0 to 100) and, with Display set, refuses an
  // end level not above the start level; then ScaleIndex becomes the list's current index.
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateControls();
  void Refresh();
  bool IsOpened() const { return m_bOpened; }

  // The page's current scale: the list's current one (may be null).
  void SetScale(CColourScale* scale);
  void OnDisplay(bool on);
  void OnSlider(bool start, int position);
  void OnIndexEdited(bool start);
  void OnNextScale();
  void OnPreviousScale();
  void OnResetLevels();
  void OnResetFromScale();
  void OnNewTwoColourScale();

  int32_t Display = 0;
  int32_t Full = 1;
  int32_t AND = 0;
  int32_t Block = 0;
  int32_t Transparency = 50;  // percent
  int32_t Intensity = 100;    // percent
  int32_t Index1 = 20;        // start colour index
  int32_t Index2 = 236;       // end colour index
  int32_t IntervalType = 0;   // 0 line interval, 1 label interval, 2 the interval given
  int32_t StartLimit = 0;     // 0 anchor, 1 limit
  int32_t EndLimit = 0;
  double Interval = 20.0;
  double StartLevel = 0.0;
  double EndLevel = 1000.0;
  double DataMinimum = 0.0;
  double DataMaximum = 0.0;
  int32_t GridPoints = 1;  // shows "Show shading as blocks at grid points"
  CColourScaleList* m_pColourScales = nullptr;  // not owned
  CColourScale* m_pScale = nullptr;
  int32_t ScaleIndex = 0;

  QCheckBox* m_pDisplay = nullptr;
  QCheckBox* m_pFull = nullptr;
  QCheckBox* m_pBlock = nullptr;
  QLineEdit* m_pTransparency = nullptr;
  QLineEdit* m_pIntensity = nullptr;
  QLabel* m_pIntensityLabel = nullptr;
  QLineEdit* m_pIndex1 = nullptr;
  QLineEdit* m_pIndex2 = nullptr;
  QSlider* m_pSlider1 = nullptr;
  QSlider* m_pSlider2 = nullptr;
  std::vector<QRadioButton*> m_IntervalTypes;  // 6023, 6024, 6025
  std::vector<QRadioButton*> m_StartLimits;    // 6044 anchor, 6045 limit
  std::vector<QRadioButton*> m_EndLimits;      // 6042 anchor, 6043 limit
  QLineEdit* m_pInterval = nullptr;
  QLineEdit* m_pStartLevel = nullptr;
  QLineEdit* m_pEndLevel = nullptr;
  CScaleBtn* m_pScaleBtn = nullptr;
  QPushButton* m_pPrevious = nullptr;
  QPushButton* m_pNext = nullptr;
  QPushButton* m_pResetLevels = nullptr;
  QPushButton* m_pResetFromScale = nullptr;
  QPushButton* m_pNewScale = nullptr;

private:
  void ShowIndex(bool start);
  void ShowLevels();
  bool m_bOpened = false;
  bool m_bSyncing = false;
};

}  // namespace qvdlg
