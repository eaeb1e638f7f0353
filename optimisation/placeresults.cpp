/*
 * Reads a text listing line by line into memory, judging the page heading by its first line alone;
 * the results are cleared before the file is opened, so failure leaves them empty.
 */
#include "optimisation/placeresults.h"

#include <cstdio>
#include <cstring>

bool ReadPlaceResults(const std::string& path, CQvPlaceResults& results) {
  results = {};
  FILE* f = std::fopen(path.c_str(), "rbe");
  if (!f) return false;
  char buf[521];
  while (std::fgets(buf, sizeof buf, f)) {
    std::string line = buf;
    while (!line.empty() && std::strchr(" \t\r\n", line.back())) line.pop_back();
    results.lines.push_back(line);
    if (results.lines.size() == 1) results.headerLines = line.compare(0, 7, "Project") == 0 ? 5 : 4;
  }
  std::fclose(f);
  return true;
}
