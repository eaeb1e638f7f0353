#pragma once
// What a planner is told about a file that is not what it was opened as: one message that
// names the file and says what is wrong with it, in the suite's own words, and never the
// name of the function that found out.
#include <cstdint>
#include <string>

class CDataStream;

// A keyed text file of the kind ("radar", "layout") that the stream could not read: the
// path, then "is not a <kind> file or it has been corrupted.", then why: "Failure has been
// caused by line:" and the line it stopped at (a long line cut), or that it is not text
// (a line with control characters, or one too long to be read), or, when it ran out of
// lines, "The file is empty." or "The file ends before its data is complete."
// Without a kind: "is not a file of the kind asked for".
std::string DamagedFileText(const std::string& path, const std::string& kind,
                            CDataStream& stream);

// A file refused as a grid with the grid error found (15101 .. 15120): "The file is empty",
// "The file is not a grid file" for a file that does not begin with the grid magic, or the
// error's text ("Could not read gridded data file header" also for a grid whose file
// header is cut short); the path after an empty line.
std::string GridRefusalText(int32_t error, const std::string& path);
