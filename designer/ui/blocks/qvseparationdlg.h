#pragma once
// "Turbine and House Separation": the areas drawn around turbines (an ellipse or a
// rectangle along the prevailing wind, in metres or rotor diameters) and around houses
// (a circle, stretched or shrunk to the north or south, optionally hatched).
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QCheckBox;
class QLineEdit;

namespace qvdlg {

class CQVSeparationDlg : public plat::Dialog {
public:
  enum { IDD = 488 };
  explicit CQVSeparationDlg(QWidget* parent = nullptr);
  ~CQVSeparationDlg() override;

  // The diameters switch shows the setting and the diameter is editable only with it.
  bool OnInitDialog() override;
  // The controls in both directions, then the worked-out distances in metres.
  void DoDataExchange(plat::DataExchange* dx) override;
  // The diameters switch: the entered distances convert between metres and diameters.
  void OnUseDiameters();
  // The distances in metres from the entries (for local diameters: for a 100 m rotor).
  void WorkOutMetres();

  double m_dDiameter = 60.0, m_dDownWind = 300.0, m_dCrossWind = 300.0, m_dAngle = 0.0;
  int32_t m_bDrawTurbines = 0, m_bHalfSize = 0, m_bRectangles = 0, m_bUseDiameters = 0,
          m_bUseLocal = 0, m_bDrawHouses = 0, m_bHatchHouses = 0, m_bNorth = 0, m_bSouth = 0;
  int32_t m_nPercent = 100, m_nRadius = 500;
  int32_t m_nDownWindMetres = 300, m_nCrossWindMetres = 300;

  QCheckBox *m_pDrawTurbines, *m_pHalfSize, *m_pRectangles, *m_pUseDiameters, *m_pUseLocal,
      *m_pDrawHouses, *m_pHatchHouses, *m_pNorth, *m_pSouth;
  QLineEdit *m_pDownWind, *m_pCrossWind, *m_pAngle, *m_pDiameter, *m_pPercent, *m_pRadius;
};

}  // namespace qvdlg
