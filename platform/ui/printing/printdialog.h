#pragma once
// The print dialog every print job goes through. On a machine without printers a job goes
// into a PDF file, and Qt's dialog proposes a file for it only on X11: elsewhere it shows
// the home folder as the file and refuses its own OK ("... is a directory"). A job into a
// PDF file that names no file is therefore given the one Qt proposes on X11 before the
// dialog comes up.
#include <functional>
#include <string>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace plat {

// "<document name>.pdf": the name without its folder and extension ("print" without a
// name), in the current folder when that lies in the home folder, else in the home folder.
std::string ProposedPrintFile(const std::string& documentName);
// Runs the print dialog on the job, the job's document name (QPrinter::docName) naming the
// file proposed; setup, when given, sets the dialog's options first. True when accepted.
bool ExecPrintDialog(QPrinter& job, QWidget* parent,
                     const std::function<void(QPrintDialog&)>& setup = {});

}  // namespace plat
