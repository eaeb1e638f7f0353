/*
 * Manages the text pointer in the value union: SetValue frees it for the setters and Reset, and
 * CopyFrom duplicates it so that a copy owns its own buffer. m_type says whether the pointer is
 * live, so type and value must change together.
 */
#include "mapdata/objects/attribute.h"

#include <cstring>

namespace qv {

namespace {
char* Duplicate(const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}
}  // namespace

void Attribute::SetValue(int32_t type) {
  if (m_type == kText) delete[] m_value.s;
  m_value.l = 0;
  m_type = type;
}

void Attribute::Reset() {
  SetValue(kNone);
  m_name.clear();
  m_width = 8;
  m_decimals = 0;
  m_deleted = 0;
}

void Attribute::CopyFrom(const Attribute& other) {
  // Without this, Reset would free the very text about to be copied.
  if (&other == this) return;
  Reset();
  m_name = other.m_name;
  m_type = other.m_type;
  m_width = other.m_width;
  m_decimals = other.m_decimals;
  m_deleted = other.m_deleted;
  if (m_type == kText)
    m_value.s = Duplicate(other.m_value.s);
  else
    m_value = other.m_value;
}

void Attribute::SetText(const char* text) {
  SetValue(kText);
  m_value.s = Duplicate(text);
}

}  // namespace qv
