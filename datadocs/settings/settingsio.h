#pragma once
// Reading steps the settings documents and the turbine files share: looking at the next
// line's tag, and counts from a file checked before they size anything.
#include <cstdint>
#include <string>

class CDataStream;

namespace qvdd {

// Looks at the next line without consuming it. True with the upper-cased tag ("[ROSE]")
// for a tag line, true with an empty tag for any other line, false at the end of the data.
bool PeekTag(CDataStream& stream, std::string& tag);

// Reads a key whose value is a count and checks it against 0 ... limit. False when the
// key does not match, the value cannot be scanned or lies outside the range (which is
// refused at its line).
bool ReadCount(CDataStream& stream, const char* key, int32_t limit, int32_t& count);

// A "%ld" key into a 32-bit field, and a real key into a float; false when the key does
// not match or the value cannot be scanned.
bool RL(CDataStream& stream, const char* key, int32_t& value);
bool RF(CDataStream& stream, const char* key, float& value);
// RL of a field that holds only lo ... hi: a value beyond is refused at its line (the
// reading stops there, CDataStream::RefuseValue) and the field keeps its value.
bool RLIn(CDataStream& stream, const char* key, int32_t lo, int32_t hi, int32_t& value);

// Splits a value text at blanks, tabs and commas into n floats; missing ones are 0.
// Returns how many were present; a value no float holds (beyond its range) ends the list.
int SplitFloats(const std::string& text, float* values, int n);

}  // namespace qvdd
