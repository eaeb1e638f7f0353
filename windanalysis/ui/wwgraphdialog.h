#pragma once
// "Graphing Options": which graph of the analysis results the view draws (a sector's speed
// correlation, the direction correlation, a sector's frequency table or the total), the
// sector and the site's maximum speed. Results of a dump without correlation data offer
// the frequency tables only.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QLineEdit;
class QRadioButton;

class CWWGraphDialog : public plat::Dialog {
 public:
  enum : int { idSpeed = 5200, idDirection = 5201, idSector = 5202, idTotal = 5203,
               idFrequency = 5204, idMaximum = 5205 };

  explicit CWWGraphDialog(QWidget* parent = nullptr);
  ~CWWGraphDialog() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;

  int32_t m_nGraphType = 0;  // 0 speed, 1 direction, 2 sector frequency, 3 total
  int32_t m_nSector = 1;
  float m_fMaximum = 25.0f;
  int32_t m_nCorrelationSectors = 36;
  int32_t m_nOutputSectors = 36;
  int32_t m_nDumpGeneration = 0;

 private:
  void SetType(int32_t type);
  void AdjustForGeneration();
  QRadioButton* m_pType[4] = {};
  QLineEdit* m_pSector = nullptr;
  QLineEdit* m_pMaximum = nullptr;
};
