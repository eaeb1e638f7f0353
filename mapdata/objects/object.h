#pragma once
// Base of the small geometric object model shared by reference count: class name, cloning,
// a kind test and a counted reference to any user data.
#include "foundation/referenced.h"

#include <string>

namespace qv {

class Group;
class Geom;

class Object : public smrt::Referenced {
 public:
  Object() = default;
  // The copy shares the user data.
  Object(const Object& other) = default;
  Object& operator=(const Object& other) = default;
  ~Object() override = default;

  virtual const char* ClassName() const = 0;
  virtual Object* Clone() const = 0;
  virtual bool IsSameKindAs(const Object* other) const { return true; }

  smrt::ref_ptr<smrt::Referenced> m_userData;
};

}  // namespace qv
