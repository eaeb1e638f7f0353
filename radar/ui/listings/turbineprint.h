#pragma once
// The turbine ceiling listing as a printable listing and a ".WDX" listing file, space-
// or tab-delimited; the lines come from the dialog's turbines and ceilings.
#include "foundation/ui/listview.h"

#include <string>

class CRadarData;
class CTurbineListDlg;

class CTurbinePrint : public CListView {
 public:
  // Neither the run nor the dialog is owned.
  CTurbinePrint(plat::Document* document, QWidget* parent, const CRadarData* run, const CTurbineListDlg* dlg);

  void PrintBody(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;
  const std::string& GetPrintTime() const { return m_strPrintTime; }

 private:
  const CRadarData* m_pRun;
  const CTurbineListDlg* m_pDlg;
  std::string m_strPrintTime;
};
