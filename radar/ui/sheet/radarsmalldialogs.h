#pragma once
// The radar program's two small dialogs: the display choice for runs of several radars
// (dialog 387) and the height of a zone above the ground (dialog 382), which the ZVI
// program shows for its exclusion zones.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class QAbstractButton;
class QLineEdit;

class CQVRadarDisplayTypeDlg : public plat::Dialog {
 public:
  enum : int { IDD = 387, idCombined = 3871, idIndividual = 3872 };
  explicit CQVRadarDisplayTypeDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nDisplay = 0;  // 0 combined, 1 individual radars

 private:
  QAbstractButton* m_pCombined;
  QAbstractButton* m_pIndividual;
};

class CExcZHeightDlg : public plat::Dialog {
 public:
  enum : int { IDD = 382, idHeight = 3821 };
  // word names the zones in the title and the label ("Interference", "Exclusion").
  explicit CExcZHeightDlg(QWidget* parent = nullptr, const std::string& word = "Interference",
                          double minimum = -1.0);
  // The height cut to 3 decimals each way; stored only between the minimum and 10000 m.
  void DoDataExchange(plat::DataExchange* dx) override;

  double m_dHeight = 0.0;  // metres above the ground
  double m_dMinimum = -1.0;

 private:
  QLineEdit* m_pHeight;
};
