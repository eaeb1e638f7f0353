#pragma once
// How a cumulative run is shown: by a count (of wind farms, or of turbines when the run
// counts turbines) or by each wind farm's colouring and style. The choice is DisplayType
// bit 0.
#include "platform/ui/dialogs/dialog.h"

class QRadioButton;

class CQvSightDisplayTypeDlg : public plat::Dialog {
 public:
  enum : int { idCount = 3872, idIndividual = 3873 };

  explicit CQvSightDisplayTypeDlg(QWidget* parent = nullptr);
  ~CQvSightDisplayTypeDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nChoice = 0;     // 0 count, 1 individual wind farms
  int32_t m_nCountType = 2;  // the run's counting method

 private:
  QRadioButton* m_pCount;
  QRadioButton* m_pIndividual;
};
