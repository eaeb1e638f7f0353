#pragma once
// "Add Line of Turbines": two end points, or one point with a spacing and a compass
// direction, and the number of turbines, checked against the site map region when OK
// is pressed; the positions come from CLineOfTurbines.
#include "designer/layout/lineofturbines.h"
#include "designer/ui/blocks/addturbinesdlg.h"

class QLineEdit;
class QRadioButton;

class CAddLineDlg : public CAddTurbinesDlg<CLineOfTurbines> {
 public:
  CAddLineDlg(const CMapRegion* region, QWidget* parent = nullptr);
  ~CAddLineDlg() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateControls() override;

  QRadioButton *m_pEndPoints = nullptr, *m_pPointAndDirection = nullptr;
  QLineEdit *m_pCount = nullptr, *m_pSpacing = nullptr, *m_pDirection = nullptr;
};
