#pragma once
// The numbered names of a project's new files (layouts, wind roses, wind steps, noise runs,
// map regions): the file type's prefix letter and the project abbreviation, then one more
// than the largest number already used after that base.
#include <string>

// The abbreviation, preceded by the prefix letter unless the letter is "*" (no prefix).
std::string ProjectFileNameBase(const std::string& prefixLetter, const std::string& abbreviation);

// Lists the plain files of the folder matching base + "*." + extension (case ignored). For
// each name longer than the base the number is the integer that starts right after it
// (blanks and a sign allowed, 0 without digits). Returns the base followed by the largest
// number plus one, "%03d" while the largest is at most 998 and all digits beyond; with no
// matching file the base followed by "001". An empty folder means the current one.
std::string NextProjectFileName(const std::string& base, const std::string& folder,
                                const std::string& extension);
