#pragma once
// Points of an outside text file with one point per line, for appending turbines,
// anemometers or houses to a layout: free format (fields separated by blanks, tabs or
// commas, positions counted in fields) or fixed format (positions counted in characters,
// each with an inclusive end column). Eastings and northings become whole metres; with
// turbines a file name on the line, after all other values, names the turbine data.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct CColumnTextPoint {
  int32_t easting = 0;
  int32_t northing = 0;
  std::string fileName;  // trimmed; empty when the line has none
};

class CColumnTextReader {
 public:
  // A file holds fewer points than this; the 10,000th point refuses the whole file.
  static constexpr int32_t kMaxPoints = 10000;
  // Each read takes at most this many characters; a longer line is read as several.
  static constexpr size_t kLineLimit = 259;

  // The controls a refused setting puts the focus on.
  enum Field : int32_t {
    kFileField = 4830,
    kEastStartField = 4833,
    kNorthStartField = 4834,
    kEastEndField = 4840,
    kNorthEndField = 4842,
    kNameStartField = 4848,
    kNameEndField = 4850,
  };

  int32_t m_nFormat = 0;        // 0 free, 1 fixed
  int32_t m_nHeaderLines = 0;   // lines skipped before the first point
  int32_t m_nPointsToRead = 0;  // 0 all
  int32_t m_nEastStart = 0, m_nEastEnd = 1;
  int32_t m_nNorthStart = 0, m_nNorthEnd = 1;
  int32_t m_nNameStart = 0, m_nNameEnd = 1;
  bool m_bReadFileNames = false;

  // Checks the positions in the order the dialog asks for them. Returns 0 when they are
  // sound, else the field to put the focus on, with the message to show. File names are
  // read only for turbines (the switch is turned off for other kinds).
  int32_t Validate(bool turbines, std::string& message);

  // Reads the points from the text. False, with the message to show and no points, for an
  // end of the text within the header lines, tabs in fixed format, a line too short for
  // its easting or northing, 10,000 points, or no point at all.
  bool Read(std::istream& in, std::vector<CColumnTextPoint>& points, std::string& message) const;
  // The same from a file; a file that cannot be opened gives "Could not open " + path.
  bool ReadFile(const std::string& path, std::vector<CColumnTextPoint>& points,
                std::string& message) const;

  // A line of free format split into its fields (up to the last one needed).
  bool ParseFree(const std::string& line, CColumnTextPoint& point) const;
  // A line of fixed format; false with the message for tabs or a line too short.
  bool ParseFixed(const std::string& line, int32_t pointNumber, CColumnTextPoint& point,
                  std::string& message) const;
};
