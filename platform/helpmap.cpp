/*
 * Turns the text of a help folder's map into a lookup from context number to page. Load finds and
 * reads the file and hands its text to Parse, which checks numbers through ParseContext; Topic
 * then searches the result.
 */
#include "platform/helpmap.h"

#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace plat {

namespace {

std::optional<int32_t> ParseContext(const std::string& word) {
  if (word.empty()) return std::nullopt;
  const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  const char* begin = word.c_str() + (hex ? 2 : 0);
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(begin, &end, hex ? 16 : 10);
  // strtoll itself accepts a sign, even after the prefix as in "0x-5", so signs are refused here;
  // *end refuses trailing characters, as in "12a".
  if (errno || end == begin || *end || *begin == '-' || *begin == '+') return std::nullopt;
  if (value < 1 || value > 0x7FFFFFFF) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

HelpMap HelpMap::Parse(const std::string& text) {
  HelpMap map;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string number, page, extra;
    // Blank and comment lines leave skipped_ alone, but "7 a.html # note" has a third word and is
    // counted and dropped.
    if (!(words >> number) || number[0] == '#') continue;
    const auto context = ParseContext(number);
    if (!context || !(words >> page) || (words >> extra)) {
      ++map.skipped_;
      continue;
    }
    map.topics_[*context] = page;
  }
  return map;
}

HelpMap HelpMap::Load(const std::string& folder) {
  const auto path = FindExisting(JoinPath(folder, kHelpMapFile));
  if (!path) return {};
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream text;
  // An empty file leaves text empty, so Parse returns an empty map.
  text << in.rdbuf();
  return Parse(text.str());
}

std::string HelpContentsPath(const std::string& programFolder, const std::string& name) {
  return JoinPath(JoinPath(JoinPath(programFolder, "help"), name), kHelpContents);
}

std::optional<std::string> HelpMap::Topic(int32_t context) const {
  const auto it = topics_.find(context);
  if (it == topics_.end()) return std::nullopt;
  return it->second;
}

}  // namespace plat
