/*
 * Keeps one QPrinter for the whole process as a store of printer, paper and orientation settings.
 * The getters and setters reach it through DefaultPrinter, which makes it on first use and gives
 * null while it is switched off, so each of them handles null first. ApplyDefaultPrinter copies
 * the settings out to a job's printer and TakeDefaultPrinter copies a job's settings back. The
 * state has no lock.
 */
#include "platform/ui/printing/defaultprinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace plat {
namespace {

struct Kept {
  // Null until DefaultPrinter first needs it, and again after a reset.
  std::unique_ptr<QPrinter> printer;
  bool enabled = true;
  bool systemPrinter = true;
};

Kept& State() {
  static Kept kept;
  return kept;
}

std::unique_ptr<QPrinter> MakePrinter(bool systemPrinter) {
  if (systemPrinter) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pdf->setOutputFormat(QPrinter::PdfFormat);
  pdf->setPageSize(QPageSize(QPageSize::A4));
  pdf->setPageOrientation(QPageLayout::Portrait);
  return pdf;
}

}  // namespace

QPrinter* DefaultPrinter() {
  Kept& k = State();
  // Switching off only hides the printer: its settings are kept and come back when it is switched
  // on again.
  if (!k.enabled) return nullptr;
  if (!k.printer) k.printer = MakePrinter(k.systemPrinter);
  return k.printer.get();
}

void SetDefaultPrinterEnabled(bool enabled) { State().enabled = enabled; }

// Destroys the kept printer, so a pointer obtained earlier from DefaultPrinter must not be used
// after this call.
void ResetDefaultPrinter(bool systemPrinter) {
  State().printer.reset();
  State().systemPrinter = systemPrinter;
}

int PageSizeIdOfPaperCode(int code) {
  if (code <= 0) return -1;
  QPageSize::PageSizeId id = QPageSize::id(code);
  return id == QPageSize::Custom ? -1 : static_cast<int>(id);
}

int PaperCodeOfPageSizeId(int id) {
  // The range is checked before the cast, so a number outside Qt's enumeration gives 0 and never
  // reaches windowsId.
  if (id < 0 || id > static_cast<int>(QPageSize::LastPageSize)) return 0;
  return QPageSize::windowsId(static_cast<QPageSize::PageSizeId>(id));
}

std::string GetDefaultPrinterName() {
  QPrinter* p = DefaultPrinter();
  if (!p || p->outputFormat() != QPrinter::NativeFormat) return {};
  return p->printerName().toStdString();
}

bool SetDefaultPrinterName(const std::string& name) {
  QPrinter* p = DefaultPrinter();
  if (!p) return false;
  if (name.empty()) {
    p->setOutputFormat(QPrinter::PdfFormat);
  } else {
    p->setOutputFormat(QPrinter::NativeFormat);
    p->setPrinterName(QString::fromStdString(name));
  }
  return true;
}

int GetDefaultPaperSize() {
  QPrinter* p = DefaultPrinter();
  if (!p) return 0;
  return PaperCodeOfPageSizeId(static_cast<int>(p->pageLayout().pageSize().id()));
}

bool SetDefaultPaperSize(int code) {
  QPrinter* p = DefaultPrinter();
  const int id = PageSizeIdOfPaperCode(code);
  // A rejected code returns before the set-up is touched; code 0, for instance, maps to -1 and
  // ends here.
  if (!p || id < 0) return false;
  return p->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
}

int GetDefaultOrientation() {
  QPrinter* p = DefaultPrinter();
  if (!p) return 0;
  return p->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

bool SetDefaultOrientation(int orientation) {
  QPrinter* p = DefaultPrinter();
  if (!p) return false;
  // An orientation of 0 or 3 therefore selects portrait, which GetDefaultOrientation reports as 1.
  return p->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void ApplyDefaultPrinter(QPrinter& job) {
  QPrinter* p = DefaultPrinter();
  if (!p) return;
  if (p->outputFormat() == QPrinter::NativeFormat) {
    job.setPrinterName(p->printerName());
  } else {
    job.setOutputFormat(QPrinter::PdfFormat);
    job.setOutputFileName(p->outputFileName());
  }
  job.setPageSize(p->pageLayout().pageSize());
  job.setPageOrientation(p->pageLayout().orientation());
}

void TakeDefaultPrinter(const QPrinter& job) {
  QPrinter* p = DefaultPrinter();
  // When the job is the kept printer itself, there is nothing to copy.
  if (!p || p == &job) return;
  if (job.outputFormat() == QPrinter::NativeFormat) {
    p->setOutputFormat(QPrinter::NativeFormat);
    p->setPrinterName(job.printerName());
  } else {
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(job.outputFileName());
  }
  p->setPageSize(job.pageLayout().pageSize());
  p->setPageOrientation(job.pageLayout().orientation());
}

}  // namespace plat
