#pragma once
// The process-wide list of named option texts (name, value, name, value ...) through which
// the map archive code hands its PNG settings to the PNG coder. Users empty the list before
// setting a new group, so that the values found are the ones just set.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/referenced.h"

namespace qv {

class Options : public smrt::Referenced {
public:
  // Created empty on first use; lives to the end of the process.
  static Options& Instance();

  void Clear() { m_Texts.clear(); }
  // Appends name and value; an existing entry of that name is not replaced.
  void SetOption(const std::string& name, const std::string& value);
  void SetOptionInt(const std::string& name, int32_t value);
  // Position of the first name entry (0, 2, 4 ...) equal to the name, or -1.
  int32_t FindOption(const std::string& name) const;
  // out = value is exactly "TRUE"; out untouched and false when the name is missing.
  bool GetOptionBool(const std::string& name, bool& out) const;
  // out = the value as a decimal integer; untouched and false when missing.
  bool GetOptionInt(const std::string& name, int32_t& out) const;

  const std::vector<std::string>& Texts() const { return m_Texts; }

private:
  std::vector<std::string> m_Texts;
};

}  // namespace qv
