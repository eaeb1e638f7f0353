/*
 * Stores option names and values as alternating texts and converts values only when they are read.
 * Because entries are appended and the search runs from the front, the earliest entry of a name
 * wins until the list is cleared.
 */
#include "mapdata/options.h"

#include <cstdlib>

namespace qv {

Options& Options::Instance() {
  static Options* instance = [] {
    auto* o = new Options;
    o->IncRef();  // never released: the list lives to the end of the process
    return o;
  }();
  return *instance;
}

void Options::SetOption(const std::string& name, const std::string& value) {
  m_Texts.push_back(name);
  m_Texts.push_back(value);
}

void Options::SetOptionInt(const std::string& name, int32_t value) {
  SetOption(name, std::to_string(value));
}

int32_t Options::FindOption(const std::string& name) const {
  for (size_t i = 0; i < m_Texts.size(); i += 2) {
    if (m_Texts[i] == name) return int32_t(i);
  }
  return -1;
}

bool Options::GetOptionBool(const std::string& name, bool& out) const {
  const int32_t at = FindOption(name);
  // A name at the end of the list without a value counts as missing, so the caller's preset in out
  // survives.
  if (at < 0 || size_t(at) + 1 >= m_Texts.size()) return false;
  out = m_Texts[size_t(at) + 1] == "TRUE";
  return true;
}

bool Options::GetOptionInt(const std::string& name, int32_t& out) const {
  const int32_t at = FindOption(name);
  if (at < 0 || size_t(at) + 1 >= m_Texts.size()) return false;
  // Leading digits are enough: "12px" reads as 12, and a text without a leading number reads as 0
  // yet still returns true.
  out = int32_t(std::strtol(m_Texts[size_t(at) + 1].c_str(), nullptr, 10));
  return true;
}

}  // namespace qv
