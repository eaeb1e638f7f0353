/*
 * Prints a file unchanged by running a command, and tells the user if that fails.
 */
#include "platform/ui/printing/rawprint.h"

#include "platform/messagebox.h"
#include "platform/process.h"

namespace plat {

std::vector<std::string> RawPrintCommand(const std::string& path, const std::string& printer,
                                         const std::string& program) {
  std::vector<std::string> argv{program, "-o", "raw"};
  // Without a printer name, lp uses its default destination.
  if (!printer.empty()) {
    argv.push_back("-d");
    argv.push_back(printer);
  }
  argv.push_back("--");  // a file name never reads as an option
  argv.push_back(path);
  return argv;
}

bool PrintRawFile(const std::string& path, const std::string& printer, const std::string& program) {
  Process p;
  // The order matters: waiting and reading the exit code make sense only after a successful start.
  bool ok = p.Start(RawPrintCommand(path, printer, program)) && p.Wait(60000) && p.ExitCode() == 0;
  if (!ok) MessageBox("Could not print " + path, {}, Buttons::Ok, Icon::Exclamation);
  return ok;
}

}  // namespace plat
