#pragma once
// "Graph Axis Scale": a fixed vertical axis for a chart view, which keeps the dialog as a
// member and reads the values back after OK. The owner chooses before each showing whether
// the third value is an increment or a number of divisions.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

namespace qvdlg {

class CQVAxisScaleDlg : public plat::Dialog {
public:
  enum : int {
    IDD = 524, idcMinimum = 5241, idcMaximum = 5242, idcIncrement = 5243, idcDivisions = 5244,
    idcCustomScale = 5245, idcIncrementLabel = 5246, idcDivisionsLabel = 5247,
  };

  explicit CQVAxisScaleDlg(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  // Both range checks apply on every OK, the hidden edit's too; with the custom scale on
  // the maximum must lie above the minimum.
  void DoDataExchange(plat::DataExchange* dx) override;
  // The box's click: flips the switch without reading the other controls.
  void OnCustomScale();
  void UpdateControls();

  double m_dMinimum = 0.0;
  double m_dMaximum = 0.0;
  double m_dIncrement = 1.0;
  int32_t m_nDivisions = 1;
  int32_t m_bCustomScale = 0;
  int32_t m_bDivisionsForm = 0;  // set by the owner, never shown
};

}  // namespace qvdlg
