#pragma once
// The process-wide list of named option texts (name, value, name, value ...) through which
// the map archive code hands its PNG settings to the PNG reader and writer. Names are
// case-sensitive; users empty the list before setting a new group.
#include "foundation/referenced.h"

#include <string>
#include <vector>

namespace qv {

class Options : public smrt::Referenced {
 public:
  static Options& Instance();

  // Appends name and value; an existing entry of that name is not replaced.
  void SetOption(const std::string& name, const std::string& value);
  void SetOptionInt(const std::string& name, int value);
  // Position of the first name entry (0, 2, 4 ...) equal to the name, or -1.
  int FindOption(const std::string& name) const;
  // out = the value is exactly "TRUE"; untouched when not found.
  bool GetOptionBool(const std::string& name, bool* out) const;
  bool GetOptionInt(const std::string& name, int* out) const;
  void Clear() { m_texts.clear(); }

  std::vector<std::string> m_texts;
};

}  // namespace qv
