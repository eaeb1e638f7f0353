#pragma once
// Raw printing of plot files (HPGL and the like) straight to a printer queue, as the
// Windows suite spooled them unchanged.
#include <string>
#include <vector>

namespace plat {

// The command that prints a file raw: "lp", "-o", "raw", ["-d", printer], "--", path.
std::vector<std::string> RawPrintCommand(const std::string& path, const std::string& printer = {},
                                         const std::string& program = "lp");
// Runs it and waits; false (with a message naming the file) when it could not be printed.
bool PrintRawFile(const std::string& path, const std::string& printer = {},
                  const std::string& program = "lp");

}  // namespace plat
