/*
 * Shows the run-data listing as plain text and sends the same listing to a printer, a PDF or a
 * file. The text is built once in the constructor, while OnPrint and OnExport each create a fresh
 * CQVYieldPrint over the run. Without a run the text stays empty and both commands return without
 * output. The document and run are only pointed to, so they must outlive the dialog.
 */
#include "yield/ui/qvyielddatadlg.h"

#include "datadocs/settings/qvyielddata.h"
#include "foundation/ui/listingoutput.h"
#include "yield/ui/qvyieldprint.h"
#include "yield/ui/qvyieldr5doc.h"
#include "yield/yieldlisting.h"

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Heading, body and the lines a wrapped title or comment may take beyond its first.
int32_t ListingLength(const CQVYieldData& run) {
  // A wrapped item counts as one line here, and the 8 is the allowance for its further lines: 10
  // heading lines and 40 body items give 58.
  return static_cast<int32_t>(YieldListingHeader(run).size() + YieldListingBody(run).size()) + 8;
}

}  // namespace

CQVYieldDataDlg::CQVYieldDataDlg(CQVYieldR5Doc* document, const CQVYieldData* run, QWidget* parent)
    : plat::Dialog(parent, "Energy Yield Run Data"), m_pDocument(document), m_pRun(run),
      m_strRunFileName(document ? document->GetRunFileName() : std::string()) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* text = new QPlainTextEdit;
  text->setReadOnly(true);
  // The listing is lined up with blanks, so it needs a fixed-width font, and wrapping is off so
  // that rows are not broken.
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  if (m_pRun) {
    std::string all;
    for (const std::string& l : YieldListingHeader(*m_pRun)) all += l + "\n";
    // Wrapped items keep their prefix in a separate field, so it is put back in front. They appear
    // here as one long line.
    for (const CListingItem& i : YieldListingBody(*m_pRun))
      all += (i.kind == CListingItem::Wrapped ? i.firstPrefix + i.text : i.text) + "\n";
    text->setPlainText(QString::fromLocal8Bit(all.c_str()));
  }
  text->setMinimumSize(620, 420);
  AddControl(idListing, text);
  layout->addWidget(text);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idPrint, "Print", [this] { OnPrint(); }));
  buttons->addWidget(AddCommandButton(idExport, "Export", [this] { OnExport(); }));
  buttons->addStretch();
  buttons->addWidget(AddCommandButton(plat::IdOk, "Close", [this] { EndDialog(plat::IdOk); }));
  layout->addLayout(buttons);
}

CQVYieldDataDlg::~CQVYieldDataDlg() = default;

int CQVYieldDataDlg::OnPrint(const std::string& pdfPath) {
  // Returns the same -1 as a failed print, so a caller cannot tell the two apart.
  if (!m_pRun) return -1;
  CQVYieldPrint print(m_pDocument, GetWindow(), m_pRun);
  print.m_nHeadLines = 3;
  print.m_nTotalLines = ListingLength(*m_pRun);
  return print.PrintListing(pdfPath);
}

void CQVYieldDataDlg::OnExport() {
  if (!m_pRun) return;
  bool tabs = false;
  // An empty result means no file was chosen, and nothing is written.
  if (const auto path = ChooseRunListingFile(m_strRunFileName, "RUY", &tabs)) {
    CQVYieldPrint print(m_pDocument, GetWindow(), m_pRun);
    print.m_bTabDelimited = tabs;
    // Tab-delimited output turns splitting at blanks off; for a text file the printer object's own
    // setting is kept.
    print.m_bSplitAtBlanks = !tabs && print.m_bSplitAtBlanks;
    print.m_nHeadLines = 3;
    print.m_nTotalLines = ListingLength(*m_pRun);
    print.WriteListFile(*path);
  }
}
