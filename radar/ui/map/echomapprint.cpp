/*
 * Fills the application's page set-up from a map view and its run, then prints the view as a job
 * of one page at most. The header and footer come from a callback that CMapView keeps for all
 * views.
 */
#include "radar/ui/map/echomapprint.h"

#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "mapview/ui/mapview.h"
#include "platform/ui/frame/docview.h"
#include "toolbase/ui/qvtoolapp.h"

#include <cstdlib>

void PrepareMapPrint(CQvToolApp& app, CMapView& view, const std::string& documentTitle,
                     const std::string& runTitle) {
  if (!app.GetPageSetupSheet()) app.CreatePageSetup();
  qvdlg::CPageSetupSheet& sheet = *app.GetPageSetupSheet();
  view.TakePageSetup(sheet.m_pageGen);
  std::string name = documentTitle;
  // Cuts at the last dot only: "north.v2.abc" gives "north.v2".
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
  sheet.m_strRunName = name;
  sheet.m_strRunTitle = runTitle;
  sheet.m_strProjectTitle = app.GetProjectTitle();
  // The view's scale can be negative; the sheet gets its size only.
  sheet.m_nMapScale = std::abs(view.m_nScale);
}

int PrintMapView(CQvToolApp& app, CMapView& view, const std::string& documentTitle,
                 const std::string& runTitle, const std::string& pdfPath) {
  PrepareMapPrint(app, view, documentTitle, runTitle);
  plat::PrintInfo info;
  info.m_strPdfPath = pdfPath;
  info.SetMaxPage(1);
  return view.DoPrint(info);
}

void InstallMapHeaderFooter(CQvToolApp* app) {
  if (!app) return CMapView::SetHeaderFooterPrinter(nullptr);
  // The callback keeps the bare pointer, so it must be replaced, or removed with null, before the
  // application object goes.
  CMapView::SetHeaderFooterPrinter([app](plat::DC& dc, plat::PrintInfo& info, const CMapView& view) {
    qvdlg::CPageSetupSheet* sheet = app->GetPageSetupSheet();
    if (!sheet) return;
    // Page number and scale are set before the header and footer that may show them.
    sheet->m_nPageNumber = static_cast<int32_t>(info.m_nCurPage);
    sheet->m_nMapScale = std::abs(view.m_nScale);
    sheet->PrintHeader(&dc, &info);
    sheet->PrintFooter(&dc, &info);
  });
}
