/*
 * Turns a text list into radar records. ReadRadarLocations skips the header, hands each non-blank
 * line to ReadFixed or ReadFree by the format, and gathers the results as Points with unrounded
 * coordinates. Only when reading has ended without an error are the Points rounded and copied out,
 * so a failure on a late line leaves no partial result. CheckRadarImportFormat is a separate step
 * that the reader does not call; the line readers take the positions as they come.
 */
#include "radar/radarimport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <istream>

namespace {

constexpr const char* kSeparators = " \t\n\v\f\r,";
// Marks a height that no line has supplied. ReadRadarLocations turns this value, and anything
// above it, into 100.
constexpr double kHeightUnset = 9999.0;

bool OnlyBlanks(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A whole field as a real: blanks around it allowed, nothing else.
bool ParseReal(const std::string& field, double* value) {
  const char* begin = field.c_str();
  char* end = nullptr;
  // strtod skips leading blanks and stops at the first character it cannot use, so " 12 " parses
  // while "12m" is refused below, as are an empty field, an infinity and a NaN.
  const double v = std::strtod(begin, &end);
  if (end == begin) return false;
  while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (*end != '\0' || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// Rounded to whole metres as the lists have always been: add a half and truncate.
int32_t RoundMetres(double v) { return static_cast<int32_t>(v + 0.5); }

// A coordinate: a real that whole metres can hold once rounded.
bool ParseMetres(const std::string& field, double* value) {
  double v = 0;
  // The range is tested on v + 0.5, the value RoundMetres casts, because converting a real outside
  // int32_t is undefined. 2147483647.4 gives 2147483647.9 and passes; 2147483647.5 gives
  // 2147483648 and fails.
  if (!ParseReal(field, &v) || !(v + 0.5 > -2147483648.0 && v + 0.5 < 2147483648.0)) return false;
  *value = v;
  return true;
}

// Tests prefixes only, so "yes", " Yes please" and "12" give 1; every other text, an empty field
// included, gives 0 without an error.
int32_t AslFlag(std::string field) {
  const size_t first = field.find_first_not_of(' ');
  field.erase(0, first == std::string::npos ? field.size() : first);
  for (char& c : field) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return (field.rfind('1', 0) == 0 || field.rfind("YES", 0) == 0) ? 1 : 0;
}

std::string TrimName(std::string name) {
  const size_t last = name.find_last_not_of("\n\r ");
  name.erase(last == std::string::npos ? 0 : last + 1);
  const size_t first = name.find_first_not_of(' ');
  name.erase(0, first == std::string::npos ? name.size() : first);
  return name;
}

// Characters start to end (1-based, both included), cut at the end of the line.
std::string Chars(const std::string& line, int32_t start, int32_t end) {
  // substr throws when its start lies past the end of the string, so such a start returns an empty
  // field here. Chars("AB 123", 4, 6) takes 3 characters from index 3, "123".
  if (start < 1 || static_cast<size_t>(start) > line.size()) return {};
  return line.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start + 1));
}

struct Point {
  double east = 0, north = 0, height = kHeightUnset;
  int32_t asl = 0;
  std::string name;
};

std::string LineError(const char* what, long line) {
  return std::string("The ") + what + " on line " + std::to_string(line) +
         " is missing or not a number.";
}

bool ReadFixed(const std::string& line, long lineNo, long pointNo, const CRadarImportFormat& f,
               Point* p, std::string* error) {
  // A tab is one character but looks like several, so character positions would no longer match
  // the columns seen.
  if (line.find('\t') != std::string::npos) {
    *error = "There are tabs in the data,\nwhich are not allowed with fixed format.";
    return false;
  }
  if (line.size() < static_cast<size_t>(f.EastStart) || line.size() < static_cast<size_t>(f.NorthStart)) {
    *error = "The text for point " + std::to_string(pointNo) + " is not long enough";
    return false;
  }
  if (!ParseMetres(Chars(line, f.EastStart, f.EastEnd), &p->east)) {
    *error = LineError("easting", lineNo);
    return false;
  }
  if (!ParseMetres(Chars(line, f.NorthStart, f.NorthEnd), &p->north)) {
    *error = LineError("northing", lineNo);
    return false;
  }
  if (f.AslStart > 0 && f.AslEnd > 0 && line.size() >= static_cast<size_t>(f.AslStart))
    p->asl = AslFlag(Chars(line, f.AslStart, f.AslEnd));
  // A height that is blank or beyond the line's end is no error: it stays unset and becomes 100
  // unless a default replaces it. ReadFree gives 0 for a missing field instead.
  if (f.HeightStart > 0 && f.HeightEnd > 0 && line.size() >= static_cast<size_t>(f.HeightStart)) {
    const std::string field = Chars(line, f.HeightStart, f.HeightEnd);
    if (!OnlyBlanks(field) && !ParseReal(field, &p->height)) {
      *error = LineError("height", lineNo);
      return false;
    }
  }
  if (f.ReadName) p->name = Chars(line, f.NameStart, std::max(f.NameEnd, f.NameStart));
  return true;
}

bool ReadFree(const std::string& line, long lineNo, const CRadarImportFormat& f, Point* p,
              std::string* error) {
  // The name takes the rest of the line, so with a name no field after NameStart is read. Without
  // one, reading ends at the highest position in use.
  const int32_t last = f.ReadName ? f.NameStart
                                  : std::max({f.EastStart, f.NorthStart, f.AslStart, f.HeightStart});
  bool haveEast = false, haveNorth = false;
  size_t pos = 0;
  for (int32_t field = 1; field <= last; ++field) {
    // A run of separators counts as one: "100,,200" has two fields, and an empty field cannot hold
    // a place.
    const size_t begin = line.find_first_not_of(kSeparators, pos);
    if (begin == std::string::npos) break;
    // With NameStart 3, "1000, 2000 Hill, North" gives the name "Hill, North", commas and blanks
    // kept.
    if (f.ReadName && field == f.NameStart) {
      p->name = line.substr(begin);
      break;
    }
    const size_t end = std::min(line.find_first_of(kSeparators, begin), line.size());
    const std::string text = line.substr(begin, end - begin);
    pos = end;
    if (field == f.EastStart) {
      haveEast = ParseMetres(text, &p->east);
    } else if (field == f.NorthStart) {
      haveNorth = ParseMetres(text, &p->north);
    } else if (field == f.AslStart) {
      p->asl = AslFlag(text);
    } else if (field == f.HeightStart && !ParseReal(text, &p->height)) {
      *error = LineError("height", lineNo);
      return false;
    }
  }
  if (!haveEast) *error = LineError("easting", lineNo);
  else if (!haveNorth) *error = LineError("northing", lineNo);
  else if (f.HeightStart > 0 && p->height == kHeightUnset) p->height = 0;  // field missing
  // The error text doubles as the result, so it has to be empty on entry; ReadRadarLocations
  // clears it before the first line.
  return error->empty();
}

}  // namespace

CRadarImportProblem CheckRadarImportFormat(const CRadarImportFormat& f, const std::string& fileName) {
  using F = CRadarImportFormat;
  if (fileName.empty()) return {"Please specify a file name", F::idFile};
  if (f.Format == 1) {
    const char* endMsg = "End character cannot be less than start";
    if (f.EastEnd < f.EastStart) return {endMsg, F::idEastEnd};
    if (f.NorthEnd < f.NorthStart) return {endMsg, F::idNorthEnd};
    if (f.AslEnd < f.AslStart) return {endMsg, F::idAslEnd};
    if (f.HeightEnd < f.HeightStart) return {endMsg, F::idHeightEnd};
    // Both ends belong to the range: East 1 to 6 with North 6 to 11 overlaps at 6, while North 7
    // to 12 fits.
    if ((f.EastStart <= f.NorthStart && f.EastEnd >= f.NorthStart) ||
        (f.NorthStart <= f.EastStart && f.NorthEnd >= f.EastStart))
      return {"There is an overlap between East and North", F::idNorthStart};
    if (f.ReadName) {
      if (std::max({f.EastEnd, f.NorthEnd, f.AslEnd, f.HeightEnd}) >= f.NameStart)
        return {"Title must start after all other values", F::idNameStart};
      if (f.NameEnd < f.NameStart) return {endMsg, F::idNameEnd};
      if (f.NameStart == 0) return {"Title character start cannot be 0", F::idNameStart};
    }
    return {};
  }
  if (f.EastStart == f.NorthStart || f.EastStart == f.AslStart || f.EastStart == f.HeightStart)
    return {"Others must be a different position to Easting", F::idEastStart};
  if (f.NorthStart == f.AslStart || f.NorthStart == f.HeightStart)
    return {"Others must be a different position to Northing", F::idNorthStart};
  if (f.AslStart != 0 && f.AslStart == f.HeightStart)
    return {"Others must be a different position to above sea level", F::idAslStart};
  if (f.ReadName && std::max({f.EastStart, f.NorthStart, f.AslStart, f.HeightStart}) >= f.NameStart)
    return {"Title position must be after all other values", F::idNameStart};
  return {};
}

bool ReadRadarLocations(std::istream& in, const CRadarImportFormat& f,
                        std::vector<CRadarLocation>* radars, std::string* error) {
  radars->clear();
  error->clear();
  std::string line;
  long lineNo = 0;
  for (int32_t i = 0; i < f.HeaderLines; ++i, ++lineNo) {
    if (!std::getline(in, line)) {
      *error = "Unexpected end of file in header";
      return false;
    }
  }
  std::vector<Point> points;
  // The count is tested before getline, so once PointsToRead is reached no further line is taken
  // from the stream. Skipped blank lines do not count as points but do count in lineNo.
  while ((f.PointsToRead == 0 || points.size() < static_cast<size_t>(f.PointsToRead)) &&
         std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (OnlyBlanks(line)) continue;
    // Tested after the blank-line skip, so empty lines behind point 9999 do not fail the import;
    // only another data line does.
    if (points.size() >= static_cast<size_t>(CRadarImportFormat::kMaxPoints)) {
      *error = "Too many points to convert";
      return false;
    }
    Point p;
    const bool ok = f.Format == 1
                        ? ReadFixed(line, lineNo, static_cast<long>(points.size()) + 1, f, &p, error)
                        : ReadFree(line, lineNo, f, &p, error);
    if (!ok) return false;
    // The defaults replace whatever the line held, but only after parsing, so a malformed height
    // still fails the import even when UseDefaultHeight is set.
    if (f.UseDefaultAsl) p.asl = f.DefaultAsl;
    if (f.UseDefaultHeight) p.height = f.DefaultHeight;
    points.push_back(std::move(p));
  }
  if (points.empty()) {
    *error = "Did not find any points to convert";
    return false;
  }
  radars->reserve(points.size());
  for (const Point& p : points) {
    CRadarLocation r;
    r.Easting = RoundMetres(p.east);
    r.Northing = RoundMetres(p.north);
    r.AboveSeaLevel = p.asl;
    r.Height = p.height < kHeightUnset ? p.height : 100.0;
    r.Pitch = 0;
    r.Radius = 0;
    if (f.ReadName) r.Name = TrimName(p.name);  // kept whole, however long
    radars->push_back(std::move(r));
  }
  return true;
}
