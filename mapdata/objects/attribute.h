#pragma once
// One typed attribute value of a shapefile record.
#include "mapdata/objects/object.h"

#include <cstdint>
#include <string>

namespace qv {

class Attribute : public Object {
 public:
  // Type codes: 0 none, 1 uint8, 2 uint16, 3/4/8 int32, 5/9 int64, 6 char, 7 int16,
  // 10 logical, 11 float, 12 double, 13 owned text.
  enum : int32_t { kNone = 0, kInt32 = 8, kLogical = 10, kDouble = 12, kText = 13 };

  Attribute() = default;
  Attribute(const Attribute& other) : Object(other) { CopyFrom(other); }
  Attribute& operator=(const Attribute& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  ~Attribute() override { Reset(); }

  const char* ClassName() const override { return "Attribute"; }
  Object* Clone() const override { return new Attribute(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Attribute*>(other) != nullptr;
  }

  // Frees an owned text; name "", type 0, width 8, decimals 0, deleted 0, value 0.
  void Reset();
  // Reset, then a copy of everything, duplicating an owned text.
  void CopyFrom(const Attribute& other);

  // Value setters give the attribute the matching type code (text owned as a copy).
  void SetText(const char* text);
  void SetInt(int32_t value) {
    SetValue(kInt32);
    m_value.i = value;
  }
  void SetDouble(double value) {
    SetValue(kDouble);
    m_value.d = value;
  }
  void SetBool(bool value) {
    SetValue(kLogical);
    m_value.b = value;
  }
  const char* GetText() const { return m_type == kText ? m_value.s : nullptr; }

  std::string m_name;
  int32_t m_type = kNone;
  int32_t m_width = 8;
  int32_t m_decimals = 0;
  int32_t m_deleted = 0;
  union Value {
    int32_t i;
    bool b;
    double d;
    int64_t l;
    char* s;
  } m_value{};

 private:
  void SetValue(int32_t type);
};

}  // namespace qv
