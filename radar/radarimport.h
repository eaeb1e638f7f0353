#pragma once
// Radar locations from an outside text list: free format (fields separated by blanks,
// tabs or commas, chosen by field number) or fixed format (fields chosen by 1-based
// character positions). The reader takes a stream so that lists can come from memory.
#include "radar/radarlocation.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct CRadarImportFormat {
  // Control ids of the import dialog, so that a failed check names its field.
  enum : int {
    idFile = 4830, idEastStart = 4837, idEastEnd = 4838, idNorthStart = 4839,
    idNorthEnd = 4840, idAslStart = 4841, idAslEnd = 4842, idHeightStart = 4843,
    idHeightEnd = 4844, idNameStart = 4845, idNameEnd = 4846,
  };
  static constexpr int32_t kMaxPoints = 9999;

  int32_t Format = 0;  // 0 free, 1 fixed
  int32_t HeaderLines = 0;
  int32_t PointsToRead = 0;  // 0 all
  int32_t EastStart = 1, EastEnd = 1, NorthStart = 1, NorthEnd = 1;
  int32_t AslStart = 0, AslEnd = 0, HeightStart = 0, HeightEnd = 0;
  bool ReadName = false;
  int32_t NameStart = 0, NameEnd = 0;
  int32_t DefaultAsl = 0;
  bool UseDefaultAsl = false;
  double DefaultHeight = 0;
  bool UseDefaultHeight = false;
};

// The consistency checks of the field positions (ranges are the dialog's). Returns an
// empty message when the positions fit, else the message and the control id of the
// field that gets the focus.
struct CRadarImportProblem {
  std::string message;
  int control = 0;
  explicit operator bool() const { return !message.empty(); }
};
CRadarImportProblem CheckRadarImportFormat(const CRadarImportFormat& f, const std::string& fileName);

// Reads every data line after the header into one radar each, in file order. Lines of
// blanks only are skipped. Returns false with the message in *error (and *radars empty)
// at the first bad line: a missing or non-numeric easting or northing, a height present
// but not a number (the message names the file's line, header lines counted), a tab in
// fixed format, a line too short, more than 9999 points, or none at all.
bool ReadRadarLocations(std::istream& in, const CRadarImportFormat& f,
                        std::vector<CRadarLocation>* radars, std::string* error);
