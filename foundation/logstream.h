#pragma once
// Diagnostic output by level: failures at 1, progress notes at 3, detailed traces at 4.
// Levels up to 3 go to the standard log stream, higher levels nowhere.
#include <iosfwd>

std::ostream& GetLogStream(int level);
// The stream that swallows the detailed traces, made on first use.
std::ostream& InitNullLogStream();
