#pragma once
// The steps and checks of the import wizards' pages as functions of the pages' values, so
// that the windows call them and tests reach them without windows. Meteodyn and WindSim:
// the file set ordered by height and direction, the grid region read from the files and
// laid on whole metres, the leave checks and the output page's names and title. WAsP: the
// resource grids' common region, the leave checks, the run settings and the wind rose.
#include <cstdint>
#include <string>
#include <vector>

#include "windflow/import/fieldgrid.h"

class CQVFlowData;
class CQVProject;
struct CQVWaspResult;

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

// ---- WAsP resource grids ----

// The region the WAsP files page settles from the files' headers.
struct CQVWaspRegion {
  bool set = false;  // initialised, whatever the pass found
  int32_t sectors = 0, nx = 0, ny = 0;
  int32_t west = 0, south = 0, east = 0, north = 0, spacing = 0;
  std::vector<float> heights;  // reference height of each file read, in list order
};
// "Initialise": every header read in list order, each later file compared with the first
// and its height with the one before. The messages in the order shown.
std::vector<CQVImportMessage> InitialiseWaspRegion(const std::vector<std::string>& files,
                                                   CQVWaspRegion& region);
// The WAsP pages' controls: the files page from 3901, the output page from 3921, the
// summary from 3941.
enum QvWaspPageControl : int {
  idcWaspList = 3901, idcWaspBrowse = 3902, idcWaspInitialise = 3903, idcWaspNorth = 3904,
  idcWaspWest = 3905, idcWaspSouth = 3906, idcWaspEast = 3907, idcWaspSpacing = 3908,
  idcWaspEasting = 3909, idcWaspNorthing = 3910,
  idcWaspRunFile = 3921, idcWaspRunBrowse = 3922, idcWaspRunTitle = 3923, idcWaspRoseFile = 3924,
  idcWaspRoseBrowse = 3925, idcWaspRoseTitle = 3926, idcWaspUniform = 3927, idcWaspExponent = 3930,
  idcWaspZ0 = 3931, idcWaspTurbulence = 3932, idcWaspLowerHeight = 3933, idcWaspUpperHeight = 3934,
  idcWaspRoseHeight = 3935,
  idcWaspFiles = 3941, idcWaspRunName = 3942, idcWaspGridName = 3943, idcWaspRoseName = 3944,
  idcWaspStatus1 = 3945, idcWaspStatus2 = 3946, idcWaspStatus3 = 3947,
};
// Next from the WAsP files page.
CQVImportProblem CheckWaspSpecLeave(size_t files, const CQVWaspRegion& region, int32_t anemometerEast,
                                    int32_t anemometerNorth);
// The output page's height choices kept within the heights.
void ClampWaspHeightChoices(size_t heights, int32_t& lower, int32_t& upper, int32_t& rose);
// Next from the output page (names relative to the project folder).
CQVImportProblem CheckWaspOutLeave(size_t heights, int32_t lower, int32_t upper,
                                   const std::string& runFile, const std::string& roseFile);

// What the WAsP wizard's pages settle for its run and rose.
struct CQVWaspRunValues {
  CQVWaspRegion region;
  int32_t anemometerEast = 0, anemometerNorth = 0;
  std::string runTitle, roseTitle, projectName;
  std::string roseFile;  // relative to the project folder
  int32_t profile = 2;   // 0 uniform, 1 logarithmic, 2 exponential
  float exponent = 0.143f, z0 = 0.04f, turbulence = 10.0f;
  int32_t lower = 0, upper = 0, rose = 0;  // indices into the heights
};
// The run settings of a run made from WAsP files; the run file is the document's to write.
void FillWaspRunData(CQVFlowData& run, const CQVWaspRunValues& v);
// The wind rose at the anemometer from the conversion's values, saved to the rose file
// made absolute against the project folder. False when it could not be written.
bool WriteWaspRose(const CQVWaspRunValues& v, const CQVWaspResult& result,
                   const std::string& projectFolder, CQVProject* project);
