#pragma once
// Small helpers the documents share for formatting values, scanning lists of numbers
// and resolving stored paths.
#include <cstdint>
#include <string>

class CDataStream;

namespace qvdd {

// printf into a string.
std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Scans up to n whole numbers separated by blanks; returns how many were read.
// Values outside the 32-bit range stop the scan.
int ScanLongs(const std::string& text, int32_t* values, int n);

// Reads the next line whatever it is; false at the end of the data. The raw text is the
// stream's last line.
bool ReadAnyLine(CDataStream& stream);

// The text of a stored path with "\" separators (the form written into files).
std::string StoredForm(const std::string& path);

}  // namespace qvdd

namespace qvdd {
// A stored path resolved against a base folder, and the stored form of a path relative to
// a base folder (the suite's rules; in-memory paths use "/").
std::string FullPath(const std::string& base, const std::string& stored);
std::string RelativePath(const std::string& base, const std::string& path);
}  // namespace qvdd
