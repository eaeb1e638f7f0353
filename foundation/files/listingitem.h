#pragma once
// One item of a printable report as the report functions give it, so that the listing
// views lay out lines they did not compute: a line, a wrapped title or comment, the
// start and end of a table drawn with column separators, or a line of several values
// (split at its blanks, one field a value, in tab-delimited output), or a line written
// as it stands (its own tabs, no conversion in a tab-delimited file).
#include <string>
#include <vector>

class CDataHeader;

struct CListingItem {
  enum Kind { Line, Wrapped, TableOn, TableOff, Values, Raw } kind = Line;
  std::string text;
  std::string firstPrefix, nextPrefix;  // Wrapped only
};

// The run file's header as every report starts its body: created, revised, revision, the
// wrapped title, author, the wrapped comment and an empty line.
std::vector<CListingItem> HeaderListingItems(const CDataHeader& header);
