/*
 * Keeps names and values alternately in one flat vector, names at even positions and each value
 * right after its name. The setters only append while lookups stop at the first match, so a name
 * set twice goes on giving its first value until the list is cleared.
 */
#include "mapdata/objects/options.h"

#include <cstdlib>

namespace qv {

Options& Options::Instance() {
  // Held for the process's life by one counted reference that is never given back.
  static Options* instance = [] {
    auto* o = new Options;
    o->IncRef();
    return o;
  }();
  return *instance;
}

void Options::SetOption(const std::string& name, const std::string& value) {
  m_texts.push_back(name);
  m_texts.push_back(value);
}

void Options::SetOptionInt(const std::string& name, int value) {
  SetOption(name, std::to_string(value));
}

int Options::FindOption(const std::string& name) const {
  // Stepping by two keeps values from matching as names: with "A", "B" stored, a search for "B"
  // gives -1.
  for (size_t i = 0; i < m_texts.size(); i += 2)
    if (m_texts[i] == name) return static_cast<int>(i);
  return -1;
}

bool Options::GetOptionBool(const std::string& name, bool* out) const {
  const int i = FindOption(name);
  if (i < 0) return false;
  const size_t v = static_cast<size_t>(i) + 1;
  // A name with no value after it still counts as found and reads as false.
  if (out) *out = v < m_texts.size() && m_texts[v] == "TRUE";
  return true;
}

bool Options::GetOptionInt(const std::string& name, int* out) const {
  const int i = FindOption(name);
  if (i < 0) return false;
  const size_t v = static_cast<size_t>(i) + 1;
  if (out) *out = v < m_texts.size() ? std::atoi(m_texts[v].c_str()) : 0;
  return true;
}

}  // namespace qv
