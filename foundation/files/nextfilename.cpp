#include "foundation/files/nextfilename.h"

#include "foundation/files/filesearch.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

std::string ProjectFileNameBase(const std::string& prefixLetter, const std::string& abbreviation) {
  return (prefixLetter == "*" ? std::string() : prefixLetter) + abbreviation;
}

std::string NextProjectFileName(const std::string& base, const std::string& folder,
                                const std::string& extension) {
  const std::string where = folder.empty() ? plat::CurrentFolder() : folder;
  std::vector<std::string> names;
  CFileSearch search;
  const int found = search.FindFiles(plat::JoinPath(where, base + "*." + extension), names);
  search.Close();
  if (found == 0) return base + "001";
  // A name with a number too large for the suite's 32-bit counters counts as the largest
  // one, so the next name is still a number one past every name a program of the suite writes.
  long long largest = 0;
  for (const auto& n : names) {
    if (n.size() <= base.size()) continue;
    const long long v = std::strtoll(n.c_str() + base.size(), nullptr, 10);
    largest = std::max(largest, std::min<long long>(v, INT32_MAX - 1));
  }
  char number[24];
  std::snprintf(number, sizeof number, largest <= 998 ? "%03lld" : "%lld", largest + 1);
  return base + number;
}
