#pragma once
// The .dbf attribute table of a shapefile, read through shapelib: each record's fields
// become qv::Attribute values of the shape with the same index.
#include "foundation/referenced.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class Attribute;
class Group;

struct FieldDescriptor {
  std::string name;  // up to 11 characters, trailing blanks removed
  char type = 0;     // C, D, F, I, L, N, O or other
  int32_t width = 0;
  int32_t decimals = 0;
};

class AttributeTable {
 public:
  enum : int32_t {
    errNoFileName = 10021,
    errNotDbf = 15320,
    errMissing = 15321,
    errOpenFailed = 15322,
    errNoFields = 15323,
    errReadFailed = 15324
  };

  AttributeTable();
  ~AttributeTable();
  AttributeTable(const AttributeTable&) = delete;
  AttributeTable& operator=(const AttributeTable&) = delete;

  // Opens the .dbf (a .shp path gets .dbf in place of its extension). False with 10021,
  // 15320 (not .dbf), 15321 (missing), 15322 (unreadable) or 15323 (no fields).
  bool Open(const std::string& path);
  int GetRecordCount() const;
  int GetFieldCount() const;
  // The descriptor of a field and its type; an empty descriptor and 0 out of range.
  char GetFieldInfo(int index, FieldDescriptor& descriptor) const;
  // Appends to shape r of the group one attribute per field of record r. False with
  // 15324 when a record cannot be read.
  bool ReadRecords();
  void Close();

  smrt::ref_ptr<Group> m_pGroup;
  int32_t m_nError = 0;
  bool m_bOpen = false;
  std::string m_strFolder, m_strPath, m_strFileName;
  uint32_t m_nOptions = 0;  // option bits; the reader gives its own to the table it opens
  void* m_hDBF = nullptr;  // shapelib DBFHandle
  std::vector<FieldDescriptor> m_Fields;
};

// The attribute's value as display text through a printf format built from its width
// and decimals ("%8d", "%10.3lf", "%-6s" ...), without leading white space: a double of
// width 10 and 3 decimals holding 12.5 gives "12.500"; no value gives "NULL".
std::string FormatAttributeValue(const Attribute& attribute);

}  // namespace qv
