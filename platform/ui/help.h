#pragma once
// A program's help: its HTML help file from the program folder in the desktop browser.
#include <string>

namespace plat {

// The address for a help file and an optional topic anchor ("file:///.../help.htm#topic").
std::string HelpUrl(const std::string& path, const std::string& topic = {});
// Opens the file in the browser. A missing file is reported ("Could not open the help
// file " and the path) and answers false.
bool OpenHelp(const std::string& path, const std::string& topic = {});

}  // namespace plat
