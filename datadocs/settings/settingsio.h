#pragma once
// Reading steps the settings documents and the turbine files share: looking at the next
// line's tag, and counts from a file checked before they size anything.
#include "foundation/files/fieldkind.h"

#include <cstdint>
#include <initializer_list>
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

// A "%ld" key into a 32-bit field, and a real key into a float, of a field of the kind;
// false when the key does not match or the value cannot be scanned, or (refused at its line)
// when the value is none the kind holds.
bool RL(CDataStream& stream, const char* key, int32_t& value, const qvfile::FieldKind& kind);
bool RF(CDataStream& stream, const char* key, float& value, const qvfile::FieldKind& kind);
// RL of a field that holds only lo ... hi: a value beyond is refused at its line (the
// reading stops there, CDataStream::RefuseValue) and the field keeps its value.
bool RLIn(CDataStream& stream, const char* key, int32_t lo, int32_t hi, int32_t& value);

// A key whose value lists up to n numbers of the kind, separated by blanks, tabs or commas:
// how many the line holds (the list ends at the first text that is no number; ReadLongs
// leaves the values beyond as they were, ReadFloats makes them 0). -1 when the key does not
// match, or (refused at its line) when a number is none the kind holds.
int ReadLongs(CDataStream& stream, const char* key, int32_t* values, int n,
              const qvfile::FieldKind& kind);
int ReadFloats(CDataStream& stream, const char* key, float* values, int n,
               const qvfile::FieldKind& kind);
int ReadDoubles(CDataStream& stream, const char* key, double* values, int n,
                const qvfile::FieldKind& kind);
// The numbers leading a value a reader scans itself (a line of fields of several kinds, a
// label after them): each of the kind of its place, as many as there are kinds at most.
// False, the line refused, when one is not of its kind.
bool TakeLeading(CDataStream& stream, const std::string& text,
                 std::initializer_list<qvfile::FieldKind> kinds);
// Up to n leading numbers, all of one kind.
bool TakeLeading(CDataStream& stream, const std::string& text, const qvfile::FieldKind& kind,
                 int n);

// Splits a value text at blanks, tabs and commas into n floats; missing ones are 0.
// Returns how many were present; a value no float holds (beyond its range) ends the list.
int SplitFloats(const std::string& text, float* values, int n);

}  // namespace qvdd
