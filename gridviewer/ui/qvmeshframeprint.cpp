// The grid viewer frame's map export and printing.
#include "gridviewer/ui/qvmeshframe.h"

#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"
#include "mapview/ui/rulerbar.h"
#include "platform/ui/printing/defaultprinter.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/frame.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QPageSetupDialog>

#include <cstdlib>

void CQvMeshFrame::AddPrintCommands(QMenu* file) {
  plat::FrameWindow& f = Frame();
  Register(ID_EXPORT_MAP, f.AddCommand(file, "&Export Map...", [this] { GetView().OnExportMap(); }));
  file->addSeparator();
  Register(ID_FILE_PRINT, f.AddCommand(file, "&Print...\tCtrl+P", [this] { OnFilePrint(); }))
      ->setShortcut(QKeySequence::Print);
  Register(ID_FILE_PRINT_PREVIEW,
           f.AddCommand(file, "Print Pre&view", [this] { OnFilePrintPreview(); }));
  Register(ID_FILE_PRINT_SETUP, f.AddCommand(file, "P&rint Setup...", [this] {
             // Without a default printer the command does nothing.
             if (QPrinter* printer = plat::DefaultPrinter()) {
               QPageSetupDialog dialog(printer, Window());
               dialog.exec();
             }
           }));
  // Each printed page's header and footer come from this program's page set-up.
  CMapView::SetHeaderFooterPrinter(
      [this](plat::DC& dc, plat::PrintInfo& info, const CMapView& view) {
        // The sheet is looked up for each page and not captured, so one created or replaced after
        // this point is used. Without a sheet the page gets no header or footer.
        qvdlg::CPageSetupSheet* sheet = m_app.GetPageSetupSheet();
        if (!sheet) return;
        // The page number and scale have to be in the sheet before the two print calls. The scale
        // is given without its sign.
        sheet->m_nPageNumber = static_cast<int32_t>(info.m_nCurPage);
        sheet->m_nMapScale = std::abs(view.m_nScale);
        sheet->PrintHeader(&dc, &info);
        sheet->PrintFooter(&dc, &info);
      });
}

void CQvMeshFrame::UpdatePrintCommandUI() {
  CQvMeshGridView& v = GetView();
  const bool open = GetDocument().IsGridOpen();  // the scratch grid of a map included
  const bool digitising = v.m_bDigitising != 0;
  for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
    Command(id)->setEnabled(open && !digitising);
  // Export Map is also held back in zoom mode, unlike the print commands.
  Command(ID_EXPORT_MAP)->setEnabled(open && !digitising && !v.m_bZoomMode);
}

// Creates the sheet on first use and keeps it for later prints, so the texts are written anew each
// time.
qvdlg::CPageSetupSheet& CQvMeshFrame::PreparePrint() {
  if (!m_app.GetPageSetupSheet()) m_app.CreatePageSetup();
  qvdlg::CPageSetupSheet& sheet = *m_app.GetPageSetupSheet();
  CQvMeshGridView& v = GetView();
  v.TakePageSetup(sheet.m_pageGen);
  // With only a scratch grid, or no data loaded, name and title are set to empty strings;
  // otherwise the texts of an earlier grid would remain in the reused sheet.
  const bool loaded = v.m_bHasGridData != 0 && !GetDocument().File().m_bScratch;
  sheet.m_strRunName = loaded ? GetDocument().GetGridPath() : std::string();
  sheet.m_strRunTitle = loaded ? v.m_Grid.GetTitle() : std::string();
  sheet.m_strProjectTitle = m_app.GetProjectTitle();
  sheet.m_nMapScale = std::abs(v.m_nScale);
  return sheet;
}

int CQvMeshFrame::OnFilePrint(const std::string& pdfPath) {
  PreparePrint();
  plat::PrintInfo info;
  info.m_strPdfPath = pdfPath;
  // The view is printed on a single page, so the range ends at 1.
  info.SetMaxPage(1);
  return GetView().DoPrint(info);
}

void CQvMeshFrame::OnFilePrintPreview() {
  PreparePrint();
  // Remembers whether the rulers were showing. ToggleVisible only flips, so without this test
  // hidden rulers would appear during the preview.
  const bool rulers = m_pHorzRuler && m_pHorzRuler->UpdateVisibleCmd();
  if (rulers)
    for (CRulerBar* r : {m_pHorzRuler, m_pVertRuler}) r->ToggleVisible();
  GetView().DoPrintPreview();
  if (rulers)
    for (CRulerBar* r : {m_pHorzRuler, m_pVertRuler}) r->ToggleVisible();
  UpdateCommandUI();
}
