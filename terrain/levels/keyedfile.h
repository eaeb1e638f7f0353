#pragma once
// Steps shared by the small keyed text documents of this folder (colour scales, contour
// configurations): opening with the suite's messages, writing "%ld" values from 32-bit
// fields and telling the user why a read failed.
#include <cstdint>
#include <string>

class CDataStream;
namespace qvio {
class StdioFile;
}

namespace qvterrain {

// Opens the file for reading. Without a name (10021) or when it cannot be opened (10022)
// shows "Could not open :<path>\n\n<where>" and returns false.
bool OpenForReading(qvio::StdioFile& file, const std::string& path, const char* where);
// Opens the file for writing (the old file is replaced only once the new one is whole).
// Shows "Could not open for saving :<path>\n\n<where>" and returns false on failure.
bool OpenForSaving(qvio::StdioFile& file, const std::string& path, const char* where);
// Closes a written file; false (with the suite's write message naming the file) when any
// write failed.
bool CloseSaved(qvio::StdioFile& file, CDataStream& ds, const std::string& path,
                const char* where);
// Shows "No file name has been specified".
void ShowNoFileName();
// The message after a failed read: the later-release text when the file's format is
// above the newest one read here, else the corruption text with the last line read.
void ShowReadFailure(const CDataStream& ds, int32_t maxMajor, int32_t maxMinor,
                     const char* corruptText);
// True when the stream's format is above major.minor.
bool FormatTooNew(const CDataStream& ds, int32_t maxMajor, int32_t maxMinor);
// A key with a 32-bit value written as "%ld".
void OutputLong(CDataStream& ds, const char* key, int32_t value);
std::string Upper(std::string text);

}  // namespace qvterrain
