#pragma once
// The steps and checks of the Meteodyn and WindSim import wizards' pages as functions of
// the pages' values, so that the windows call them and tests reach them without windows:
// the file set ordered by height and direction, the grid region read from the files and
// laid on whole metres, the leave checks and the output page's names and title.
#include <cstdint>
#include <string>
#include <vector>

#include "zederazo/import/fieldgrid.h"

// A message a page shows: its text and whether it only informs.
struct CQVImportMessage {
  std::string text;
  bool information = false;
};

// A check's failure: the message and the control that gets the focus (0 none).
struct CQVImportProblem {
  std::string message;
  int control = 0;
  explicit operator bool() const { return !message.empty(); }
};

// The file set of chosen wind-field files.
struct CQVFieldFileSet {
  std::vector<std::string> files;  // for each height, each direction, ascending
  std::vector<float> directions;   // distinct, ascending
  std::vector<float> heights;      // distinct, ascending
  bool complete = false;           // every combination there, at most 36 directions
  std::string message;             // to show (a warning when complete), empty for none
};
// Orders the chosen files by height and direction from their names (Meteodyn's or
// WindSim's), drops second files of one combination and tells what is missing.
CQVFieldFileSet CheckFieldFileSet(const std::vector<std::string>& chosen, bool windSim);

// One axis of the output grid: the anchor stepped down by whole cells to the first value
// not below low, and from there to the last not above high.
struct CQVOutputAxis {
  int64_t low = 0, high = 0;
  int32_t count = 0;
};
CQVOutputAxis StepOutputAxis(int64_t anchor, double low, double high, int32_t cell);

// The output grid a wizard's first page settles, with the analysis anemometer.
struct CQVFieldRegion {
  bool set = false;
  double west = 0, south = 0, east = 0, north = 0;  // whole metres
  int32_t cell = 0, nx = 0, ny = 0;
  int32_t anemometerEast = 0, anemometerNorth = 0;
};

// "Initialise" of the Meteodyn page: every file of the set scanned and compared with the
// first, then the output grid. The messages in the order shown; region.set on success.
std::vector<CQVImportMessage> InitialiseMeteoDynRegion(const CQVFieldFileSet& set,
                                                       CQVFieldRegion& region);
// "Initialise" of the WindSim page: dtm.log, then view.geo beside it into the grid.
std::vector<CQVImportMessage> InitialiseWindSimRegion(const std::string& dtmLogPath,
                                                      const CQVFieldFileSet& set,
                                                      CQVWindSimGrid& grid,
                                                      CQVFieldRegion& region);

// Controls of the first pages that a check puts the focus on.
enum QvImportPageControl : int {
  idcMetDBrowse = 3702, idcMetDInitialise = 3703,
  idcWSimDtmLog = 3811, idcWSimDtmBrowse = 3812, idcWSimBrowse = 3802, idcWSimInitialise = 3803,
};

// Storing the first page's values: the order of the checks of its kind.
CQVImportProblem CheckFieldSpecStore(bool windSim, const std::string& dtmLogPath, size_t files,
                                     const CQVFieldRegion& region);
// Next from the first page: files chosen and the region initialised.
CQVImportProblem CheckFieldSpecNext(bool windSim, size_t files, bool regionSet);
// "Initialise" may be pressed.
bool FieldInitialiseEnabled(bool windSim, const std::string& dtmLogPath, const CQVFieldFileSet& set);

// The output page's title when it is empty: "MeteoDyn : " and the first file's name cut
// before "_FIELD_"; "WindSim : " and the folder two levels above the first file.
std::string DefaultFieldTitle(const std::string& firstFile, bool windSim);
// The next generated run: base name (the prefix letter, unless "*", and the abbreviation,
// then the number) and its path in the module folder.
struct CQVRunName {
  std::string baseName, path;
};
CQVRunName NextRunName(const std::string& moduleFolder, char prefixLetter,
                       const std::string& abbreviation);
// A chosen run file must lie directly in the module folder; else the message.
std::string CheckRunFolder(const std::string& moduleFolder, const std::string& path);
// The speed-up grid of a run: the project's ZedeRazo/Results folder, base name + ".FTV".
std::string ImportGridPath(const std::string& projectFolder, const std::string& baseName);
