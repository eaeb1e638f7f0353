/*
 * Supplies the text of the turbine ceiling listing to its base list view, which does the printing
 * and file writing. Header and body are built from the run and the dialog when they are asked for,
 * so both must outlive this object.
 */
#include "radar/ui/listings/turbineprint.h"

#include "radar/radardata.h"
#include "radar/turbineceilings.h"
#include "foundation/ui/listingoutput.h"
#include "radar/ui/listings/turbinelistdlg.h"

#include <ctime>

CTurbinePrint::CTurbinePrint(plat::Document* document, QWidget* parent, const CRadarData* run,
                             const CTurbineListDlg* dlg)
    : CListView(document, parent), m_pRun(run), m_pDlg(dlg) {
  // Taken once, so GetPrintTime gives the same text however long the output takes.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char time[32], date[32];
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  std::strftime(date, sizeof date, "%d-%b-%Y", &local);
  m_strPrintTime = std::string(time) + "  " + date;
}

void CTurbinePrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  // Without a run or dialog only the base's header is put out.
  if (!m_pRun || !m_pDlg) return;
  for (const std::string& line :
       TurbineListingHeader(*m_pRun, m_pDlg->GetRunName(), m_pDlg->GetLayoutPath()))
    OutputLine(dc, line);
}

void CTurbinePrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pRun || !m_pDlg) return;
  OutputListingItems(*this, dc,
                     TurbineListingBody(*m_pRun, m_pDlg->GetTurbines(), m_pDlg->GetCeilings(),
                                        m_pDlg->IsRelative()));
}
