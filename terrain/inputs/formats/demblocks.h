#pragma once
// The 1024-character blocks of the USGS DEM layout that the DEM and CDED readers share:
// a block ends after 1024 characters or at a line end (a line end right after a full
// block belongs to it), fields sit in fixed columns and exponents may be written "D".
#include <cstdint>
#include <istream>
#include <string>

namespace qvdem {

constexpr size_t kBlock = 1024;

// The next block; false at the end of the stream.
bool ReadBlock(std::istream& in, std::string& block);
// "D" and "d" become "E" from the offset on.
void ReplaceExponents(std::string& block, size_t from);
// The characters at offset .. offset + count - 1, as far as the block goes.
std::string Field(const std::string& block, size_t offset, size_t count);
// The integer of a field ("%ld"); 0 for none, held within int32.
int32_t FieldLong(const std::string& block, size_t offset, size_t count);
// The real number of a field ("%lf"); 0 for none or for one that is not finite.
double FieldDouble(const std::string& block, size_t offset, size_t count);
// An elevation field ("%hd"), held within int16; 0 for none.
int16_t FieldShort(const std::string& block, size_t offset);

}  // namespace qvdem
