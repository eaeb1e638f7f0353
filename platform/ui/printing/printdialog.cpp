/*
 * Gives a PDF job without a usable file name a proposed one, then runs Qt's print dialog on it.
 */
#include "platform/ui/printing/printdialog.h"

#include "platform/paths.h"
#include "platform/ui/drawing/text.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>

namespace plat {

std::string ProposedPrintFile(const std::string& documentName) {
  std::string name = documentName.substr(0, documentName.find_first_of("\r\n\t"));
  name = FileNamePart(NormalisePath(name));
  const size_t dot = name.rfind('.');
  // Only the last extension goes: "plan.v2.dwg" becomes "plan.v2". A dot at the very start is
  // kept, so ".plan" stays whole rather than becoming empty.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  if (name.empty()) name = "print";
  const std::string home = PathFromQString(QDir::homePath());
  const std::string current = PathFromQString(QDir::currentPath());
  // The added slash keeps "/home/ab" from counting as inside "/home/a"; a home of "/" already ends
  // in one.
  const bool inHome = current == home || current.rfind(home == "/" ? home : home + "/", 0) == 0;
  return JoinPath(inHome ? current : home, name + ".pdf");
}

bool ExecPrintDialog(QPrinter& job, QWidget* parent, const std::function<void(QPrintDialog&)>& setup) {
  // Before the dialog is made: it reads the file from the job as it is made.
  if (job.outputFormat() == QPrinter::PdfFormat) {
    const std::string named = PathFromQString(job.outputFileName());
    if (named.empty() || named.back() == '/' || IsFolder(named))
      job.setOutputFileName(PathToQString(ProposedPrintFile(job.docName().toStdString())));
  }
  QPrintDialog dialog(&job, parent);
  if (setup) setup(dialog);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace plat
