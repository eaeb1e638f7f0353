/*
 * Lets the user change the default printer settings through a dialog. OnInitDialog reads the
 * settings into list indices, DoDataExchange ties those indices to the controls, and OnOK turns
 * them back into a printer name, a paper code and an orientation. m_printers and m_papers run
 * parallel to the two combo boxes, so an entry's position in the box is its position in the
 * vector. FillPapers rebuilds the paper side, once at the start and again whenever another printer
 * is chosen.
 */
#include "platform/ui/printing/printsetupdialog.h"

#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"
#include "platform/ui/printing/defaultprinter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace plat {
namespace {

// What a PDF file may be printed on, in the order the list shows them, with the names the
// list gives them (the toolkit's own name for any other paper a printer takes).
constexpr struct {
  int code;
  const char* name;
} kPdfPapers[] = {{9, "A4"},          {8, "A3"},     {11, "A5"},     {12, "B4 (JIS)"},
                  {13, "B5 (JIS)"},   {1, "Letter"}, {5, "Legal"},   {3, "Tabloid"},
                  {7, "Executive"}};

std::string PaperName(int code) {
  for (const auto& p : kPdfPapers)
    if (p.code == code) return p.name;
  // The fixed names come first, then Qt's name for the matching page size. A code that has no page
  // size, say 300, shows as "Paper 300".
  const int id = PageSizeIdOfPaperCode(code);
  if (id < 0) return "Paper " + std::to_string(code);
  return FromQString(QPageSize(static_cast<QPageSize::PageSizeId>(id)).name());
}

}  // namespace

PrintSetupDialog::PrintSetupDialog(QWidget* parent) : Dialog(parent, "Print Setup") {
  QDialog* w = GetWindow();
  // The cast is unchecked: it relies on the base class having given the window a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(w->layout());

  auto* printer = new QGroupBox("Printer");
  auto* printerForm = new QFormLayout(printer);
  m_pPrinter = new QComboBox;
  printerForm->addRow("&Name:", m_pPrinter);
  AddControl(idPrinter, m_pPrinter);
  layout->addWidget(printer);

  auto* row = new QHBoxLayout;
  auto* paper = new QGroupBox("Paper");
  auto* paperForm = new QFormLayout(paper);
  m_pPaper = new QComboBox;
  paperForm->addRow("Si&ze:", m_pPaper);
  AddControl(idPaperSize, m_pPaper);
  row->addWidget(paper, 1);

  auto* orientation = new QGroupBox("Orientation");
  auto* orientColumn = new QVBoxLayout(orientation);
  auto* orients = new QButtonGroup(w);
  m_pPortrait = new QRadioButton("P&ortrait");
  m_pLandscape = new QRadioButton("L&andscape");
  for (QRadioButton* r : {m_pPortrait, m_pLandscape}) {
    orients->addButton(r);
    orientColumn->addWidget(r);
  }
  AddControl(idPortrait, m_pPortrait);
  AddControl(idLandscape, m_pLandscape);
  row->addWidget(orientation);
  layout->addLayout(row);
  AddOkCancel();

  // Another printer takes other papers: the list follows, keeping the paper where it can.
  QObject::connect(m_pPrinter, &QComboBox::currentIndexChanged, w, [this](int index) {
    // m_papers still holds the previous printer's papers here, so the code must be looked up
    // before FillPapers clears them. With no valid entry chosen, 9 (A4) is kept.
    const int shown = m_pPaper->currentIndex();
    FillPapers(index, shown >= 0 && shown < static_cast<int>(m_papers.size())
                          ? m_papers[static_cast<size_t>(shown)]
                          : 9);
  });
}

void PrintSetupDialog::FillPapers(int printer, int keepCode) {
  m_papers.clear();
  // The empty string makes this expression a temporary, so name is a copy that lives to the end of
  // the function, not a reference into m_printers.
  const std::string& name =
      printer >= 0 && printer < static_cast<int>(m_printers.size()) ? m_printers[static_cast<size_t>(printer)]
                                                                    : std::string();
  if (!name.empty()) {
    for (const QPageSize& size : QPrinterInfo::printerInfo(ToQString(name)).supportedPageSizes()) {
      const int code = PaperCodeOfPageSizeId(static_cast<int>(size.id()));
      // Sizes without a positive code are left out, and a code that several sizes share is listed
      // once.
      if (code > 0 && std::find(m_papers.begin(), m_papers.end(), code) == m_papers.end())
        m_papers.push_back(code);
    }
  }
  // Reached for the PDF entry, whose name is empty, and also for a printer that reports no paper
  // with a known code.
  if (m_papers.empty())
    for (const auto& p : kPdfPapers) m_papers.push_back(p.code);
  // The paper in use stays choosable, whatever the list.
  if (keepCode > 0 && std::find(m_papers.begin(), m_papers.end(), keepCode) == m_papers.end())
    m_papers.push_back(keepCode);
  // Clearing and refilling moves the current index; blocked signals hide those passing states from
  // listeners.
  const QSignalBlocker quiet(m_pPaper);
  m_pPaper->clear();
  for (int code : m_papers) m_pPaper->addItem(ToQString(PaperName(code)));
  const auto at = std::find(m_papers.begin(), m_papers.end(), keepCode);
  // With the fixed list, code 11 (A5) gives index 2. A keepCode of zero or less is not in the
  // list, so the first paper is chosen.
  m_nPaper = at == m_papers.end() ? 0 : static_cast<int32_t>(at - m_papers.begin());
  m_pPaper->setCurrentIndex(m_nPaper);
}

bool PrintSetupDialog::OnInitDialog() {
  if (!DefaultPrinter()) return false;
  m_printers.clear();
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    m_printers.push_back(FromQString(name));
  m_printers.emplace_back();  // the PDF file
  const std::string current = GetDefaultPrinterName();
  const auto at = std::find(m_printers.begin(), m_printers.end(), current);
  // A default printer that is no longer installed falls back to the last entry: with two printers,
  // index 2, the PDF file.
  m_nPrinter = at == m_printers.end() ? static_cast<int32_t>(m_printers.size() - 1)
                                      : static_cast<int32_t>(at - m_printers.begin());
  {
    const QSignalBlocker quiet(m_pPrinter);
    m_pPrinter->clear();
    for (const std::string& name : m_printers)
      m_pPrinter->addItem(ToQString(name.empty() ? std::string(kPdfPrinter) : name));
    // Quietly: the papers are filled once, for the printer's own paper.
    m_pPrinter->setCurrentIndex(m_nPrinter);
  }
  // The settings use 1 and 2, the radio buttons 0 and 1; values other than 2 show as portrait.
  // OnOK maps them back.
  m_nOrientation = GetDefaultOrientation() == 2 ? 1 : 0;
  // Must run before UpdateData, since it sets m_nPaper along with the list.
  FillPapers(m_nPrinter, GetDefaultPaperSize());
  UpdateData(false);
  return true;
}

void PrintSetupDialog::DoDataExchange(DataExchange* dx) {
  DDX_CBIndex(dx, m_pPrinter, m_nPrinter);
  DDX_CBIndex(dx, m_pPaper, m_nPaper);
  DDX_Radio(dx, {m_pPortrait, m_pLandscape}, m_nOrientation);
}

void PrintSetupDialog::OnOK() {
  // If the exchange fails, nothing is stored and the dialog stays open.
  if (!UpdateData(true)) return;
  // The range checks skip an index of -1, leaving that setting unchanged. The last entry stores an
  // empty name, which stands for the PDF file.
  if (m_nPrinter >= 0 && m_nPrinter < static_cast<int>(m_printers.size()))
    SetDefaultPrinterName(m_printers[static_cast<size_t>(m_nPrinter)]);
  if (m_nPaper >= 0 && m_nPaper < static_cast<int>(m_papers.size()))
    SetDefaultPaperSize(m_papers[static_cast<size_t>(m_nPaper)]);
  SetDefaultOrientation(m_nOrientation == 1 ? 2 : 1);
  EndDialog(IdOk);
}

int DoPrintSetup(QWidget* parent) {
  if (!DefaultPrinter()) return IdCancel;
  PrintSetupDialog dialog(parent);
  return dialog.DoModal();
}

}  // namespace plat
