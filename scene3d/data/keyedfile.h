#pragma once
// The steps every keyed text file of the 3D program shares: opening for reading and saving
// with the error numbers in the process-wide error list, and the error of a failed read.
#include <cstdint>
#include <functional>
#include <string>

class CDataStream;
namespace qvio {
class StdioFile;
}

namespace qv3d {

// Opens for reading; without a name 10021, unopenable 10022, with the path and the place.
bool OpenToRead(qvio::StdioFile& file, const std::string& path, const char* place);
// Opens for writing (through a temporary file), errors as above.
bool OpenToSave(qvio::StdioFile& file, const std::string& path, const char* place);
// Closes a written file; 10025 with the path and the place when a write failed.
bool CloseSaved(qvio::StdioFile& file, const std::string& path, const char* place);
// A whole keyed file read, or written and closed, through the document's serialisation:
// opened as above, then named is told the path, then serialize runs on the stream.
bool ReadKeyedFile(const std::string& path, const char* place,
                   const std::function<void()>& named,
                   const std::function<bool(CDataStream&)>& serialize);
bool WriteKeyedFile(const std::string& path, const char* place,
                    const std::function<void()>& named,
                    const std::function<bool(CDataStream&)>& serialize);
// The error of a failed read: 15019 with the later-release text when the format read is
// above major.minor, else 15020 with the corruption text, the separator and the line read
// last (at the end of the file: that it is empty, or ends before its data is complete). The text is the
// whole message, with the file's path as the place.
void SetReadError(const CDataStream& ds, int32_t major, int32_t minor, const char* corrupt,
                  const char* separator, const std::string& place);
// Whether the first line carried a format from major.minorLow to major.minorHigh.
bool FormatIn(const CDataStream& ds, int32_t major, int32_t minorLow, int32_t minorHigh);
// A key with a value formatted by printf.
void OutputFormatted(CDataStream& ds, const char* key, const char* format, ...);
// A stored flag: 1 or 0.
void OutputFlag(CDataStream& ds, const char* key, bool flag);
// A count read from a file ("%lld", so that large values are seen as such); one beyond 32
// bits is refused at its line (the reading stops there) and gives false.
bool ReadCount(CDataStream& ds, const char* key, int64_t& count);
// A "Point" line of two reals ("%lf %lf"; a missing one stays 0). A value that is no
// position in metres (FieldKind::metres) is refused at its line (the reading stops there)
// and gives false.
bool ReadPoint(CDataStream& ds, double& east, double& north);

}  // namespace qv3d
