#pragma once
// The results listing an optimisation run writes (Results\<run name>.WOX), read as the
// program shows and prints it: its lines, and how many of them head every page.
#include <cstdint>
#include <string>
#include <vector>

struct CQvPlaceResults {
  std::vector<std::string> lines;  // trailing blanks and line ends cut
  // 5 when the first line begins "Project", else 4; 0 for an empty listing.
  int32_t headerLines = 0;
};

// Lines of up to 520 characters; a longer one goes on as the next. False when the file
// cannot be opened.
bool ReadPlaceResults(const std::string& path, CQvPlaceResults& results);
