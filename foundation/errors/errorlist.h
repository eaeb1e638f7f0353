#pragma once
// The process-wide error list: every text of the error-number files of the program
// folder, and scratch fields for composing the messages of bare error numbers.
#include "foundation/errors/errorbase.h"

#include <cstdint>
#include <string>

namespace qv {

class ErrorList : public ErrorBase {};

}  // namespace qv

// The one error list of the process, made on first use.
qv::ErrorList& GetErrorList();
// Loads ErrorNumber.h and every other "*ErrorNumber.h" of the program folder (folder
// key QVExe) into the error list. A missing ErrorNumber.h and each file that fails to
// load are shown in a message box; loading goes on. Nothing without a program folder.
void LoadErrorNumberFile();
// The message for a bare number (numbers below 10000 get 10000 added, so file-exception
// causes 1 to 14 read as 10001 to 10014), with the subject and where text.
std::string GetErrorNumberText(int32_t number, const char* subject = nullptr,
                               const char* where = nullptr);
std::string GetErrorNumberText(int32_t number, const std::string& subject,
                               const std::string& where);
// The message of an error object, composed with the error list's texts.
std::string GetErrorBaseText(const qv::ErrorBase& error);
