#pragma once
// Diagnostic output by level: failures at 1, progress notes at 3, detailed traces at 4.
// Levels up to the process-wide trace level (3 at start, 4 while a program's debug log is
// on) go to the standard log stream, higher levels nowhere.
#include <iosfwd>
#include <string>

std::ostream& GetLogStream(int level);
void SetTraceLevel(int level);
int GetTraceLevel();
// The stream that swallows the detailed traces, made on first use.
std::ostream& InitNullLogStream();

// Sends the standard log stream into the file (created or emptied), ending an earlier
// redirection first. True once the file stream exists, also when the file could not be
// opened: what is written then is lost, and RestoreLogStream mends the stream.
bool RedirectLogStream(const std::string& path);
// Flushes the log, gives the standard log stream back to where it wrote before the
// first redirection and closes the file. Harmless without a redirection.
void RestoreLogStream();
// Whether the standard log stream goes into a log file now.
bool IsLogStreamRedirected();
