#pragma once
// The sanitizer build's leak report names the library a leak lies in only while that
// library is loaded; Mesa unloads its software driver when the last GL context goes, and
// its leaks would then read as an unknown module that no suppression can name.

namespace plat {

// In a build with AddressSanitizer, loads the Mesa software drivers found in the usual
// folders so that they stay loaded to the end; elsewhere nothing. Safe to call again.
void KeepGraphicsDriversLoaded();

}  // namespace plat
