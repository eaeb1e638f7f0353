#pragma once
// The stream of the archive code's diagnostic trace lines: the standard log stream (which
// the debug logs may redirect); none of them reaches the user.
#include "platform/crt.h"

namespace qvma {
inline std::ostream& ArchiveLog() { return plat::LogStream(); }
inline std::ostream& Log() { return ArchiveLog(); }
}  // namespace qvma
