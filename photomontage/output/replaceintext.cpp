/*
 * Replaces a key from left to right in a copy, moving past each insertion so a key inside the
 * replacement cannot loop.
 */
#include "photomontage/output/replaceintext.h"

std::string ReplaceInText(const std::string& text, const std::string& key,
                          const std::string& replacement) {
  if (key.empty()) return text;
  std::string out = text;
  const bool tabs = key == "\t" && !replacement.empty();
  size_t pos = 0;
  while ((pos = out.find(key, pos)) != std::string::npos) {
    std::string with = replacement;
    if (tabs) {
      const size_t n = replacement.size();
      // Four spaces with a tab at index 6 insert 4 - 2 = 2.
      with = replacement.substr(0, n - pos % n);
    }
    out.replace(pos, key.size(), with);
    pos += with.size();
  }
  return out;
}
