#pragma once
// A program's help map: which page of its help shows the topic of a context number. The
// help of a program is a folder of HTML pages with "index.html" as its contents and
// "map.txt" beside it, one line a topic: "<context> <page>[#anchor]", the context in
// decimal or as 0x hex; "#" starts a comment line.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace plat {

class HelpMap {
public:
  // Reads the map from its text. Malformed lines (no page, a number that does not parse
  // or lies outside 1 to 2^31-1) are skipped and counted; a later line for the same
  // context replaces the earlier one.
  static HelpMap Parse(const std::string& text);
  // Reads "map.txt" of a help folder; an empty map when the file is missing.
  static HelpMap Load(const std::string& folder);

  // The page (with its anchor) of a context; nothing for an unknown one.
  std::optional<std::string> Topic(int32_t context) const;
  const std::map<int32_t, std::string>& Topics() const { return topics_; }
  int Skipped() const { return skipped_; }

private:
  std::map<int32_t, std::string> topics_;
  int skipped_ = 0;
};

// The name of the contents page and of the map inside a help folder.
inline constexpr const char* kHelpContents = "index.html";
inline constexpr const char* kHelpMapFile = "map.txt";

// The contents page of the help named name ("qvecho") in a program folder:
// "<folder>/help/qvecho/index.html".
std::string HelpContentsPath(const std::string& programFolder, const std::string& name);

}  // namespace plat
