#pragma once
// Work files that no other user may read or replace.
#include <string>

namespace plat {

// A folder of this process's own under TempFolder (mode 0700, made on first use, removed
// with what is left in it when the process ends). Empty when it cannot be made.
std::string PrivateTempFolder();

}  // namespace plat
