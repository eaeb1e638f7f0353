/*
 * Reads a .dbf through shapelib and turns its raw records into typed attributes on the shapes of a
 * group. Open finds the file and gets the handle that the other methods use; ReadRecords then
 * decodes each record's bytes by field type and appends the results to the child with the record's
 * index. m_pGroup must therefore be set and hold its shapes before ReadRecords is called.
 * FormatAttributeValue turns a decoded value back into text and needs no open table.
 */
#include "mapdata/formats/attributetable.h"

#include "foundation/files/textutil.h"
#include "mapdata/formats/shapelibhooks.h"
#include "mapdata/objects/attribute.h"
#include "mapdata/objects/group.h"
#include "mapdata/objects/shape.h"
#include "platform/paths.h"

#include <shapefil.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace qv {

namespace {

DBFHandle H(void* h) { return static_cast<DBFHandle>(h); }

// The extension must have four characters, dot included, as exactly the last four of the path are
// compared.
bool EndsWithNoCase(const std::string& path, const char* ext) {
  return path.size() >= 4 && EqualsNoCase(path.substr(path.size() - 4), ext);
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats twice: the first pass only measures, the second writes into a buffer with one more byte
// for the closing NUL. The first pass uses up its argument list, so the second needs the copy. An
// empty or failed result gives an empty string.
std::string Printf(const char* format, ...) {
  va_list a, b;
  va_start(a, format);
  va_copy(b, a);
  int n = std::vsnprintf(nullptr, 0, format, a);
  va_end(a);
  std::string out;
  if (n > 0) {
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, b);
    out.assign(buf.data(), static_cast<size_t>(n));
  }
  va_end(b);
  return out;
}

// Going through unsigned bytes avoids sign extension and makes the result independent of the
// host's byte order: 2C 01 00 00 gives 300.
int32_t LittleInt32(const char* p) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<int32_t>(static_cast<uint32_t>(u[0]) | static_cast<uint32_t>(u[1]) << 8 |
                              static_cast<uint32_t>(u[2]) << 16 |
                              static_cast<uint32_t>(u[3]) << 24);
}

// Collects the bits from the last byte down to the first, then copies them into the double: six
// zero bytes followed by F0 3F give 1.0.
double LittleDouble(const char* p) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(p[i]);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

}  // namespace

AttributeTable::AttributeTable() = default;

AttributeTable::~AttributeTable() { Close(); }

bool AttributeTable::Open(const std::string& path) {
  if (m_bOpen || m_hDBF) Close();
  if (path.empty()) {
    m_nError = errNoFileName;
    return false;
  }
  std::string dbf = path;
  // "roads.shp" becomes "roads.dbf"; a path with any other extension than these two fails the next
  // test.
  if (EndsWithNoCase(dbf, ".shp")) dbf = dbf.substr(0, dbf.size() - 4) + ".dbf";
  if (!EndsWithNoCase(dbf, ".dbf")) {
    m_nError = errNotDbf;
    return false;
  }
  // A table made on Windows may carry the extension in other case than the name given.
  std::optional<std::string> found = plat::FindExisting(dbf);
  if (!found) {
    m_nError = errMissing;
    return false;
  }
  SAHooks hooks = ReadHooks();
  // shapelib copies the hooks into the handle, so the local may go out of scope.
  m_hDBF = DBFOpenLL(found->c_str(), "rb", &hooks);
  if (!m_hDBF) {
    m_nError = errOpenFailed;
    return false;
  }
  if (DBFGetFieldCount(H(m_hDBF)) < 1) {
    // Close sets m_nError to 0, so the error has to be stored after it.
    Close();
    m_nError = errNoFields;
    return false;
  }
  m_strPath = *found;
  m_strFolder = plat::FolderPart(*found);
  m_strFileName = plat::FileNamePart(*found);
  m_bOpen = true;
  return true;
}

int AttributeTable::GetRecordCount() const { return m_hDBF ? DBFGetRecordCount(H(m_hDBF)) : 0; }

int AttributeTable::GetFieldCount() const { return m_hDBF ? DBFGetFieldCount(H(m_hDBF)) : 0; }

char AttributeTable::GetFieldInfo(int index, FieldDescriptor& d) const {
  d = FieldDescriptor();
  if (!m_hDBF || index < 0 || index >= GetFieldCount()) return 0;
  char name[XBASE_FLDNAME_LEN_READ + 1] = {};
  int width = 0, decimals = 0;
  DBFGetFieldInfo(H(m_hDBF), index, name, &width, &decimals);
  d.name = name;
  // The native type is the letter from the file header, which the switch in ReadRecords needs;
  // DBFGetFieldInfo itself returns a coarser type.
  d.type = DBFGetNativeFieldType(H(m_hDBF), index);
  d.width = width;
  d.decimals = decimals;
  return d.type;
}

bool AttributeTable::ReadRecords() {
  m_Fields.clear();
  // Done before the group is tested, so m_Fields describes the open table even when no group is
  // set.
  for (int i = 0; i < GetFieldCount(); ++i) {
    FieldDescriptor d;
    GetFieldInfo(i, d);
    m_Fields.push_back(d);
  }
  if (!m_hDBF || !m_pGroup) return false;
  int records = GetRecordCount();
  int length = H(m_hDBF)->nRecordLength;
  for (int r = 0; r < records; ++r) {
    // The pointer is good only until the next record is read, so each field is copied out below. A
    // failure here leaves the attributes of the earlier records on their shapes.
    const char* rec = DBFReadTuple(H(m_hDBF), r);
    if (!rec) {
      m_nError = errReadFailed;
      return false;
    }
    Node* node = m_pGroup->GetChild(static_cast<size_t>(r));
    Shape* shape = dynamic_cast<Shape*>(node);
    // A dBASE record starts with a one-byte deletion flag, '*' for deleted, so the fields begin at
    // offset 1.
    bool deleted = rec[0] == '*';
    int offset = 1;
    for (const FieldDescriptor& f : m_Fields) {
      smrt::ref_ptr<Attribute> a(new Attribute);
      a->m_name = f.name;
      a->m_width = f.width;
      a->m_decimals = f.decimals;
      a->m_deleted = deleted ? 1 : 0;
      // The field's bytes, within the record even where the header claims more.
      int w = f.width < 0 ? 0 : f.width;
      // In a record of 20 bytes, a field of width 8 at offset 15 is cut to 5 bytes, and a field
      // after it gets none.
      if (offset + w > length) w = offset < length ? length - offset : 0;
      std::string bytes(rec + (offset < length ? offset : length), static_cast<size_t>(w));
      const char first = bytes.empty() ? '\0' : bytes[0];
      // Where no setter is called, the attribute is still appended, without a value, so that
      // attribute indexes stay equal to field indexes.
      switch (f.type) {
        case 'C':
          if (first != '\0') a->SetText(bytes.c_str());  // up to a NUL inside the field
          break;
        case 'D':
          // A date of eight zeros counts as no date.
          if (bytes.compare(0, 8, "00000000") != 0 && !bytes.empty()) a->SetText(bytes.c_str());
          break;
        case 'F':
          // dBASE fills a number field with asterisks when the value does not fit its width.
          if (first != '*') a->SetDouble(std::atof(bytes.c_str()));
          break;
        case 'I':
          if (first != '*' && bytes.size() >= 4) a->SetInt(LittleInt32(bytes.data()));
          break;
        case 'L':
          if (first != '?') a->SetBool(first == 'T');
          break;
        case 'N':
          if (first != '*') {
            // The decimals decide the type: "  42" with 0 decimals becomes an integer, " 42.50"
            // with 2 a double.
            if (f.decimals < 1)
              a->SetInt(std::atoi(bytes.c_str()));
            else
              a->SetDouble(std::atof(bytes.c_str()));
          }
          break;
        case 'O':
          if (bytes.size() >= 8) a->SetDouble(LittleDouble(bytes.data()));
          break;
        default:
          break;
      }
      if (shape) shape->m_attributes.push_back(a);
      // Advances by the declared width and not the cut one, so a field that was cut does not shift
      // those after it back into the record.
      offset += f.width < 0 ? 0 : f.width;
    }
  }
  return true;
}

// Keeps m_pGroup and m_nOptions, so the object can be opened again with the same group.
void AttributeTable::Close() {
  m_Fields.clear();
  if (m_hDBF) DBFClose(H(m_hDBF));
  m_hDBF = nullptr;
  m_nError = 0;
  m_strFolder.clear();
  m_strPath.clear();
  m_strFileName.clear();
  m_bOpen = false;
}

// Works in two steps: the width and decimals are first printed into a format, which then prints
// the value. Width 8 gives "%8d", and 42 comes out as "42" once the leading blanks are dropped.
// Text is left-aligned, so its padding stays at the end: "abc" of width 6 keeps three blanks.
std::string FormatAttributeValue(const Attribute& a) {
  const int w = a.m_width, d = a.m_decimals;
  std::string text;
  char format[64];
  switch (a.m_type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
      std::snprintf(format, sizeof format, "%%%dd", w);
      text = Printf(format, a.m_value.i);
      break;
    case 5:
    case 9:
      std::snprintf(format, sizeof format, "%%%dd", w);
      text = Printf(format, static_cast<int32_t>(static_cast<uint32_t>(a.m_value.l)));
      break;
    case 6:
      std::snprintf(format, sizeof format, "%%-%dc", w);
      text = Printf(format, static_cast<char>(a.m_value.i));
      break;
    case 10:
      std::snprintf(format, sizeof format, "%%-%ds", w);
      text = Printf(format, a.m_value.b ? "true" : "false");
      break;
    case 11:
    case 12:
      std::snprintf(format, sizeof format, "%%%d.%dlf", w, d);
      text = Printf(format, a.m_value.d);
      break;
    case 13:
      std::snprintf(format, sizeof format, "%%-%ds", w);
      text = Printf(format, a.m_value.s ? a.m_value.s : "");
      break;
    default:
      std::snprintf(format, sizeof format, "%%-%ds", w);
      text = Printf(format, "NULL");
      break;
  }
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  // Text of nothing but blanks ends up empty.
  return text.substr(start);
}

}  // namespace qv
