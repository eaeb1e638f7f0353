#pragma once
// Text replacement for output-name patterns and the legend's place-holders.
#include <string>

// Replaces every occurrence of key by replacement, the search going on after each
// inserted replacement. With the key "\t" each tab at index c of the text (after the
// replacements so far) becomes the first n - (c mod n) characters of the replacement (n
// its length): tab stops every n columns; an empty replacement removes the tabs. An
// empty key leaves the text as it is.
std::string ReplaceInText(const std::string& text, const std::string& key,
                          const std::string& replacement);
