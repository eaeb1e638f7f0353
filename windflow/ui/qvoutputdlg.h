#pragma once
// "Output Data": which output grids Run > Create Output Data makes from the present
// analysis settings, with the files each writes; and "Output File Check": which stored
// output grids the charts may read instead of making them again.
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;

class CQVOutputDlg : public plat::Dialog {
 public:
  enum : int { IDD = 354, idcSpeed = 3541, idcWatts = 3542, idcEnergy = 3543, idcFirstName = 3544 };

  explicit CQVOutputDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_bSpeed = 1, m_bWatts = 1, m_bEnergy = 1;
  // By direction and mean, for speed, power density and energy in turn.
  std::array<std::string, 6> m_names;

 private:
  QCheckBox* m_pChoice[3] = {};
  QLabel* m_pName[6] = {};
};

class CQVOutputCheckDlg : public plat::Dialog {
 public:
  enum : int { IDD = 357, idcUseSpeed = 3571, idcUseWatts = 3572, idcUseEnergy = 3573, idcFirstLabel = 3574 };

  CQVOutputCheckDlg(const std::string& resultsFolder, const std::string& runName, QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  // Wind speeds, energy density, turbine energy yield.
  std::array<int32_t, 3> m_use{1, 1, 1};

 private:
  std::string m_strFolder, m_strRun;
  QCheckBox* m_pUse[3] = {};
  QLabel* m_pLabel[3] = {};
};
