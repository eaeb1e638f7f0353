/*
 * Shows a run's settings as rows of selectable text and passes the same run to CQvShadePrint for
 * printing or export. The rows are built once, in the constructor, so a later change to the run
 * does not show in an open dialog. Print and Export each set up their own CQvShadePrint, with the
 * run file name fetched at construction.
 */
#include "flicker/ui/qvshadedatadlg.h"

#include "flicker/calc/flikdata.h"
#include "flicker/flickerlisting.h"
#include "flicker/ui/qvshadeprint.h"
#include "flicker/ui/qvshader5doc.h"
#include "foundation/ui/listingoutput.h"

#include <QDialog>
#include <QPushButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CQvShadeDataDlg::CQvShadeDataDlg(CQvShadeR5Doc* document, const CFlikData* run, QWidget* parent)
    : plat::Dialog(parent, "Shadow Flicker Data"), m_pDocument(document), m_pRun(run),
      m_strRunFileName(document ? document->GetRunFileName() : std::string()) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  // Without a run the grid stays empty. The buttons still appear, but Print returns -1 and Export
  // does nothing.
  if (m_pRun) {
    int row = 0;
    for (const CQvShadeDataField& f : ShadeDataFields(*m_pRun, m_strRunFileName)) {
      if (!f.label.empty()) grid->addWidget(new QLabel(QString::fromLocal8Bit(f.label.c_str())), row, 0);
      auto* value = new QLabel(QString::fromLocal8Bit(f.text.c_str()));
      value->setTextInteractionFlags(Qt::TextSelectableByMouse);
      AddControl(f.control, value);
      // The row advances for a field without a label too, so its text stands below the previous
      // one.
      grid->addWidget(value, row++, 1);
    }
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idPrint, "Print", [this] { OnPrint(); }));
  buttons->addWidget(AddCommandButton(idExport, "Export", [this] { OnExport(); }));
  buttons->addStretch();
  buttons->addWidget(AddCommandButton(plat::IdOk, "Close", [this] { EndDialog(plat::IdOk); }));
  layout->addLayout(buttons);
}

CQvShadeDataDlg::~CQvShadeDataDlg() = default;

int CQvShadeDataDlg::OnPrint(const std::string& pdfPath) {
  if (!m_pRun) return -1;
  CQvShadePrint print(m_pDocument, GetWindow(), m_pRun, m_strRunFileName);
  print.m_nHeadLines = 3;
  print.m_nTotalLines = ShadeListingLength(*m_pRun);
  return print.PrintListing(pdfPath);
}

void CQvShadeDataDlg::OnExport() {
  if (!m_pRun) return;
  bool tabs = false;
  if (const auto path = ChooseRunListingFile(m_strRunFileName, "RUK", &tabs)) {
    CQvShadePrint print(m_pDocument, GetWindow(), m_pRun, m_strRunFileName);
    print.m_bTabDelimited = tabs;
    // Tabs switch off splitting at blanks; without tabs the printer's own setting stays.
    print.m_bSplitAtBlanks = !tabs && print.m_bSplitAtBlanks;
    print.WriteListFile(*path);
  }
}
