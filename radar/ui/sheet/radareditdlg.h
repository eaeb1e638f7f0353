#pragma once
// "Radar Data": one radar's name, position, height (above the ground or above sea level)
// and the radius beyond which it does not count. Values out of range are refused by the
// range checks with their standard message, the focus on the field.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class QLineEdit;
class QRadioButton;

class CRadarEditDlg : public plat::Dialog {
 public:
  enum : int {
    idHeight = 3801,
    idEast = 3802,
    idNorth = 3803,
    idName = 3804,
    idAboveGround = 3805,
    idAboveSea = 3806,
    idRadius = 3807,
  };

  explicit CRadarEditDlg(QWidget* parent = nullptr);
  ~CRadarEditDlg() override;

  void DoDataExchange(plat::DataExchange* dx) override;

  std::string m_strName;
  int32_t m_nEast = 0;
  int32_t m_nNorth = 0;
  double m_dHeight = 60.0;
  int32_t m_nAboveSeaLevel = 0;  // 0 above ground level, 1 above sea level
  int32_t m_nRadius = 0;         // metres; 0 no limit

  QLineEdit* m_pName = nullptr;
  QLineEdit* m_pEast = nullptr;
  QLineEdit* m_pNorth = nullptr;
  QLineEdit* m_pHeight = nullptr;
  QRadioButton* m_pAboveGround = nullptr;
  QRadioButton* m_pAboveSea = nullptr;
  QLineEdit* m_pRadius = nullptr;
};
