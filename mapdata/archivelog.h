#pragma once
// The stream of the archive code's diagnostic trace lines (the standard log stream); none
// of them reaches the user.
#include <iostream>

namespace qvma {
inline std::ostream& ArchiveLog() { return std::clog; }
}  // namespace qvma
