#include "photomontage/ui/rawprinter.h"

#include "platform/process.h"
#include "platform/ui/printing/rawprint.h"

#include <QPrintDialog>
#include <QPrinter>

#include <cerrno>
#include <fstream>

namespace {

bool ChooseWithDialog(std::string& printer, int32_t& copies) {
  QPrinter target;
  QPrintDialog dialog(&target);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  if (dialog.exec() != QDialog::Accepted) return false;
  printer = target.printerName().toStdString();
  copies = target.copyCount();
  return true;
}

}  // namespace

bool CRawPrinter::PrintFile(const std::string& path) {
  std::string printer;
  int32_t copies = 1;
  const bool chosen = m_ChoosePrinter ? m_ChoosePrinter(printer, copies) : ChooseWithDialog(printer, copies);
  if (!chosen) return true;
  return SendFile(printer, copies, path);
}

bool CRawPrinter::SendFile(const std::string& printer, int32_t copies, const std::string& path) {
  {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
      m_nError = errno == EACCES ? causeAccessDenied : causeFileNotFound;
      return false;
    }
  }
  if (copies < 1) {  // a document without pages
    m_nError = 0;
    return true;
  }
  // The platform's raw command with the copies before the file: one job of them all. A
  // printer name of any length is passed as its own argument.
  std::vector<std::string> argv = plat::RawPrintCommand(path, printer, m_strProgram);
  argv.insert(argv.end() - 2, {"-n", std::to_string(copies)});
  plat::Process p;
  if (!p.Start(argv)) {
    m_nError = errOpenPrinter;
    return false;
  }
  if (!p.Wait(60000)) {
    m_nError = errEndDoc;
    return false;
  }
  const uint32_t code = p.ExitCode();
  // A command the shell could not find ends with 127.
  m_nError = code == 0 ? 0 : code == 127 ? errOpenPrinter : errWrite;
  return m_nError == 0;
}
