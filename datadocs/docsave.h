#pragma once
// The save path that every document of this folder shares: the content is written through
// the platform's atomic writer, so the old file stays as it was until the new one is
// complete. Failures are shown with the error
// texts (10022 the target may not be written, 10025 a write failed) and the operation
// name, and give false.
#include <functional>
#include <string>

class CDataStream;

// With a failure text, that text is shown instead of the error texts.
bool SaveKeyedText(const std::string& path, const char* where,
                   const std::function<bool(CDataStream&)>& write,
                   const char* failureText = nullptr);

// Opens the file for reading and runs read on it. A file that cannot be opened shows
// openError (0: the file layer's own error) with the path and where, and gives false
// without calling read.
bool LoadKeyedText(const std::string& path, const char* where, int openError,
                   const std::function<bool(CDataStream&)>& read);

// Shows GetErrorNumberText(number, subject, where) in a message box.
void ShowErrorNumber(int number, const std::string& subject, const char* where);
