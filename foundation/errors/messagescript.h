#pragma once
// Message boxes answered from a file, for tests that run a program as a process of its
// own: a file of answers (OK, Cancel, Yes, No ... one a line) is read once, and every
// text shown is appended to a record file, one line each with line breaks as "\n".
#include <string>

// The answer a script word names ("OK", "Cancel", "Yes", "No", "Abort", "Retry",
// "Ignore", any case); 0 for another word.
int ScriptAnswer(const std::string& word);

// Installs the scripted service when QV_MESSAGE_SCRIPT names a file (the record goes to
// QV_MESSAGE_RECORD when set). False, and nothing changed, without a script.
bool InstallMessageScriptFromEnvironment();
