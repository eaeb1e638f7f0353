#pragma once
// "Wind Distribution Graphs": which graph of the open wind rose to show, for which sector
// and up to which wind speed.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class CQVRoseViewDlg : public plat::Dialog {
 public:
  enum : int {
    idRose = 4871,
    idSector = 4872,
    idTotal = 4873,
    idOneSector = 4874,
    idMaxSpeed = 4875
  };

  // sectors: the rose's NoOfSectors, the sector's upper limit.
  explicit CQVRoseViewDlg(int32_t sectors, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The sector edit for one sector only, the speed edit for both frequency graphs.
  void EnableEdits();

  int32_t m_nChoice = 0;  // 0 wind rose, 1 one sector, 2 all sectors
  int32_t m_nSector = 1;
  float m_fMaxSpeed = 25.0f;
  int32_t m_nSectors;
};
