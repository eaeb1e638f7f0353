/*
 * Turns what the import wizards' pages hold into ordered file lists, messages, an output grid, run
 * settings and a wind rose, and returns texts for the caller to show. For Meteodyn and WindSim the
 * file names become a CQVFieldFileSet, which the Initialise function of that kind takes to fill a
 * CQVFieldRegion through SettleOutputGrid and StepOutputAxis. For WAsP the file headers fill a
 * CQVWaspRegion, which the leave check tests and which reaches FillWaspRunData and WriteWaspRose
 * inside CQVWaspRunValues. WriteWaspRose also needs a filled CQVWaspResult, so it comes after the
 * conversion. Nothing is remembered between calls: a region's set flag stays as the last
 * Initialise call left it.
 */
#include "windflow/import/importpages.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>

#include "datadocs/settings/qvflowdata.h"
#include "datadocs/settings/qvrosedata.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/nextfilename.h"
#include "foundation/files/pathutil.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "windflow/import/importconvert.h"
#include "windflow/model/modeltext.h"

namespace {

using qvflow::Format;

// Keeps the list sorted and free of duplicates. Values are compared exactly, which works because
// equal numbers in two file names convert to the same float.
void InsertAscending(std::vector<float>& list, float v) {
  const auto at = std::lower_bound(list.begin(), list.end(), v);
  if (at == list.end() || *at != v) list.insert(at, v);
}

// Packs a height and a direction into one integer for matching files: height 42.5 and direction 30
// give 4250 * 1000 + 30 = 4250030. Directions must stay below 1000 or they would run into the
// height's digits. The height is cut, not rounded, to hundredths, so both sides of a comparison
// must build their key here from the same float.
int64_t FileKey(float height, float direction) {
  return static_cast<int64_t>(height * 100.0f) * 1000 + static_cast<int64_t>(direction);
}

// Both values must be found in the name. On failure direction and height are left untouched, since
// they are assigned only after both have been parsed.
bool NameValues(const std::string& path, bool windSim, float& direction, float& height) {
  int32_t degrees = 0;
  if (windSim) {
    int32_t metres = 0;
    if (!qvimport::WindSimDirection(path, degrees) || !qvimport::WindSimHeight(path, metres))
      return false;
    height = static_cast<float>(metres);
  } else {
    double metres = 0;
    if (!qvimport::MeteoDynDirection(path, degrees) || !qvimport::MeteoDynHeight(path, metres))
      return false;
    height = static_cast<float>(metres);
  }
  direction = static_cast<float>(degrees);
  return true;
}

// Reads errno, so it must be called straight after the failed open, before another library call
// can change it. When errno maps to no cause the text is that for a file not found.
std::string OpenFailureText(const std::string& path, const char* where) {
  const int cause = plat::CauseFromErrno(errno);
  return GetErrorNumberText(cause ? cause : plat::CauseFileNotFound, path, where);
}

// Steps 3 to 6 of both kinds: the output grid laid on whole cells, its text, and the
// anemometer moved to the centre when outside it.
std::string SettleOutputGrid(int64_t anchorX, int64_t anchorY, double west, double south,
                             double east, double north, int32_t cell, CQVFieldRegion& region) {
  // The two axes are stepped independently with the same cell, so the output cells are square
  // while the two counts may differ.
  const CQVOutputAxis we = StepOutputAxis(anchorX, west, east, cell);
  const CQVOutputAxis sn = StepOutputAxis(anchorY, south, north, cell);
  std::string text =
      "The data grid will be interpolated to a square cell based on the rounded minimum cell size.\n\n";
  text += Format("%s%ld%s%ld%s%ld\n%s%ld%s%ld%s%ld\n\n%s%ld%s%ld%s%ld%s",
                 "The West -East  grid varies from ", static_cast<long>(we.low), " to ",
                 static_cast<long>(we.high), " with a spacing of ", static_cast<long>(cell),
                 "The South-North grid varies from ", static_cast<long>(sn.low), " to ",
                 static_cast<long>(sn.high), " with a spacing of ", static_cast<long>(cell),
                 "There are ", static_cast<long>(we.count), " x ", static_cast<long>(sn.count),
                 " points, giving a total of ",
                 static_cast<long>(int64_t{we.count} * sn.count), " points.");
  // The region takes the limits of the stepped axes, not those of the data: they lie on whole
  // metres and usually a little inside the data's extent.
  region.west = static_cast<double>(we.low);
  region.east = static_cast<double>(we.high);
  region.south = static_cast<double>(sn.low);
  region.north = static_cast<double>(sn.high);
  region.cell = cell;
  region.nx = we.count;
  region.ny = sn.count;
  // The anemometer in the region is input as well as output: one already inside the new limits,
  // edges included, is kept.
  if (region.anemometerEast < we.low || region.anemometerEast > we.high ||
      region.anemometerNorth < sn.low || region.anemometerNorth > sn.high) {
    // The integer division picks a grid point, the lower of the two middle ones when the count is
    // even. With low 1000, cell 50 and 4 points it is index 1, so 1050. The product is formed in
    // 64 bits.
    region.anemometerEast = static_cast<int32_t>((we.count - 1) / 2 * int64_t{cell} + we.low);
    region.anemometerNorth = static_cast<int32_t>(int64_t{cell} * ((sn.count - 1) / 2) + sn.low);
    text += "\n\nThe analysis anemometer location will be set to a grid point near the centre of "
            "the data region.";
  }
  return text;
}

// A data grid finer than half a metre would give no whole-metre cell to step by.
const char* const kNoCell = "The data grid spacing is less than 0.5 m: it cannot be interpolated "
                            "to a whole-metre cell.";

std::string DirectionsAndHeights(const CQVFieldFileSet& set) {
  return Format("\n\n%s%ld%s%ld%s", "There are ", static_cast<long>(set.directions.size()),
                " directions and ", static_cast<long>(set.heights.size()), " heights");
}

}  // namespace

// Works from the names alone; no file is opened. The axes are collected first, then every height
// and direction pair is looked up, so a gap shows up as a pair without a file.
CQVFieldFileSet CheckFieldFileSet(const std::vector<std::string>& chosen, bool windSim) {
  CQVFieldFileSet set;
  struct Entry {
    std::string path;
    int64_t key;
  };
  std::vector<Entry> entries;
  for (const std::string& path : chosen) {
    float direction = 0, height = 0;
    const bool named = NameValues(path, windSim, direction, height);
    if (named) {
      InsertAscending(set.directions, direction);
      InsertAscending(set.heights, height);
    }
    // A file whose name cannot be read adds nothing to the axes and gets the key -1, which no pair
    // of non-negative values produces, so it never reaches set.files.
    entries.push_back({path, named ? FileKey(height, direction) : -1});
  }
  std::vector<std::pair<float, float>> missing;
  // Heights outside and directions inside give the order CQVFieldImport::files asks for: in a full
  // set the file of height h and direction d is at h * nd + d. With 12 directions, height 1 and
  // direction 3 are at index 15.
  for (float h : set.heights)
    for (float d : set.directions) {
      const int64_t key = FileKey(h, d);
      // The search takes the first match in the order chosen, which is how a second file of the
      // same combination is dropped.
      const auto found = std::find_if(entries.begin(), entries.end(),
                                      [key](const Entry& e) { return e.key == key; });
      if (found != entries.end())
        set.files.push_back(found->path);
      else
        missing.emplace_back(h, d);
    }
  const size_t nd = set.directions.size();
  std::string text = Format("%s%ld%s%ld%s\n\n", "There are ", static_cast<long>(nd),
                            " directions and ", static_cast<long>(set.heights.size()), " heights.");
  // This return and the one for missing files leave complete false although set.files may already
  // hold entries. The index rule holds only for a complete set, so test complete before using the
  // list.
  if (nd > 36) {
    set.message = text + "The number of directions must not be more than 36.";
    return set;
  }
  if (!missing.empty()) {
    text += Format("%s%ld%s%ld%s", "There are ", static_cast<long>(missing.size()),
                   " files missing. The first ", static_cast<long>(std::min<size_t>(missing.size(), 5)),
                   " are :\n\n");
    for (size_t k = 0; k < missing.size() && k < 5; ++k)
      text += Format("Height =%7.2f,  direction =%7.2f\n", missing[k].first, missing[k].second);
    set.message = text;
    return set;
  }
  // No pair is missing here, so the list is empty only when no name could be read. Such a set
  // stays incomplete and carries no message.
  set.complete = !set.files.empty();
  for (size_t i = 1; i < nd; ++i) {
    // Each step must be 360 / nd within 0.01. Directions 0, 90 and 180 are three, so 120 is
    // expected and the step of 90 brings the warning. The gap from the last direction back to the
    // first needs no test: if the other steps are right, it is too. A warning leaves complete
    // true, and a single direction is never compared.
    if (std::fabs(set.directions[i] - set.directions[i - 1] - 360.0 / static_cast<double>(nd)) > 0.01) {
      set.message = text + "The directions are not evenly spaced around the compass." +
                    "\n\nCheck that all files have been included.";
      break;
    }
  }
  return set;
}

// Example: anchor 1030, low 1000.4, high 1100, cell 25. Two cells down give 980, which is below
// low, so one cell up gives 1005. The top starts at 1005 + 4 * 25 = 1105 and comes down to 1080.
// The points are 1005, 1030, 1055 and 1080, so count is 4. The anchor may start anywhere above
// low, but at most one cell below it.
CQVOutputAxis StepOutputAxis(int64_t anchor, double low, double high, int32_t cell) {
  CQVOutputAxis axis;
  // Guards the divisions below; the caller then gets an axis with count 0.
  if (cell < 1) return axis;
  // The whole cells are counted rather than stepped, as many as stepping would take.
  if (static_cast<double>(anchor) > low)
    anchor -= cell * static_cast<int64_t>(std::ceil((static_cast<double>(anchor) - low) / cell));
  // Rounding the cell count up lands on or just below low, so at most one step back is needed. An
  // anchor exactly on low stays there.
  if (static_cast<double>(anchor) < low) anchor += cell;
  axis.low = anchor;
  // The extra 1 makes the first top lie above high, so the step down below ends on the last point
  // not above high.
  int64_t top = anchor + cell * static_cast<int64_t>((high - low) / cell + 1);
  if (static_cast<double>(top) > high)
    top -= cell * static_cast<int64_t>(std::ceil((static_cast<double>(top) - high) / cell));
  axis.high = top;
  // top - anchor is a whole number of cells; the 0.5 keeps a floating-point quotient just under
  // the integer from being cut down. The final 1 counts both end points.
  axis.count = static_cast<int32_t>(static_cast<double>(top - anchor) / cell + 0.5) + 1;
  return axis;
}

// Stops at the first file that cannot be opened, scanned or matched, with that message last in the
// list. An information message is added only after every file has passed.
std::vector<CQVImportMessage> InitialiseMeteoDynRegion(const CQVFieldFileSet& set,
                                                       CQVFieldRegion& region) {
  static const char* const kWhere = "CQVMeteoDynSpecPage::OnMetDInitMapRegion()";
  std::vector<CQVImportMessage> shown;
  // Cleared first, so each early return leaves the region marked as not initialised even if an
  // earlier call had succeeded.
  region.set = false;
  CQVMeteoDyn first;
  for (size_t k = 0; k < set.files.size(); ++k) {
    const std::string& path = set.files[k];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      shown.push_back({OpenFailureText(path, kWhere)});
      return shown;
    }
    CQVMeteoDyn scan;
    if (const int32_t e = scan.ScanGrid(&in)) {
      shown.push_back({GetErrorNumberText(e, path, kWhere)});
      return shown;
    }
    if (k == 0) {
      first = scan;
      continue;
    }
    const char* what = nullptr;
    // Only the first difference is reported. Counts and limits must be exactly equal, while the
    // spacings may differ by up to 0.1.
    if (scan.m_nWE != first.m_nWE) what = "The number of West-East points in file :\n\n";
    else if (scan.m_nSN != first.m_nSN) what = "The number of South-North points in file :\n\n";
    else if (scan.m_dWest != first.m_dWest) what = "The West limit in file :\n\n";
    else if (scan.m_dSouth != first.m_dSouth) what = "The South limit in file :\n\n";
    else if (scan.m_dEast != first.m_dEast) what = "The East limit in file :\n\n";
    else if (scan.m_dNorth != first.m_dNorth) what = "The North limit in file :\n\n";
    else if (std::fabs(scan.m_dWESpacing - first.m_dWESpacing) > 0.1)
      what = "The West-East grid spacing in file :\n\n";
    else if (std::fabs(scan.m_dSNSpacing - first.m_dSNSpacing) > 0.1)
      what = "The South-North grid spacing in file :\n\n";
    if (what) {
      shown.push_back({what + path + "\n\nis different from the first file."});
      return shown;
    }
  }
  // An empty set gives no message at all and leaves region.set false.
  if (set.files.empty()) return shown;
  std::string text = Format(
      "%s\n%s%10.1lf%s%10.1lf%s%10.3lf%s\n%s%10.1lf%s%10.1lf%s%10.3lf\n\n",
      "The MeteoDyn data has a regional extent ", "from ", first.m_dWest, " West to  ", first.m_dEast,
      " East with a spacing of ", first.m_dWESpacing, " and", "from ", first.m_dSouth, " South to ",
      first.m_dNorth, " North with a spacing of ", first.m_dSNSpacing);
  text += Format("%s%ld%s%ld%s%ld%s", "There are ", static_cast<long>(first.m_nWE), " x ",
                 static_cast<long>(first.m_nSN), " points, giving a total of ",
                 static_cast<long>(first.m_nPoints), " points.");
  text += DirectionsAndHeights(set);
  shown.push_back({text, true});
  const double least = std::min(first.m_dWESpacing, first.m_dSNSpacing);
  // The smaller spacing rounded to whole metres: 24.6 gives 25. From 0.5 upwards the result is at
  // least 1, which StepOutputAxis needs.
  const int32_t cell = static_cast<int32_t>(least + 0.5);
  if (!(least >= 0.5)) {
    shown.push_back({kNoCell});
    return shown;
  }
  // The anchor lies about half the extent from the west and south limits, rounded to whole metres.
  // With 5 points 25 m apart from west 1000 it is 3 * 25 + 1000 = 1075. The output grid is stepped
  // both ways from here, so it always contains the anchor when the anchor is within the limits.
  const int64_t anchorX = static_cast<int64_t>((first.m_nWE + 1) / 2 * first.m_dWESpacing + first.m_dWest + 0.5);
  const int64_t anchorY = static_cast<int64_t>((first.m_nSN + 1) / 2 * first.m_dSNSpacing + first.m_dSouth + 0.5);
  shown.push_back({SettleOutputGrid(anchorX, anchorY, first.m_dWest, first.m_dSouth, first.m_dEast,
                                    first.m_dNorth, cell, region),
                   true});
  region.set = true;
  return shown;
}

// Reads only the grid description; the wind-field files of the set are not opened, just counted
// for the text. The grid is the caller's and may already have been changed when a later step
// fails. CQVWindSimSource holds its grid by reference, so a grid passed on to one must outlive it.
std::vector<CQVImportMessage> InitialiseWindSimRegion(const std::string& dtmLogPath,
                                                      const CQVFieldFileSet& set,
                                                      CQVWindSimGrid& grid,
                                                      CQVFieldRegion& region) {
  std::vector<CQVImportMessage> shown;
  region.set = false;
  {
    std::ifstream in(dtmLogPath, std::ios::binary);
    if (!in) {
      shown.push_back({OpenFailureText(dtmLogPath, "CQVWindSimSpecPage::OnWSimInitMapRegion()")});
      return shown;
    }
    // Both readers of the grid return the text to show, empty on success, unlike ScanGrid, which
    // returns an error number.
    const std::string fault = grid.ReadDtmLog(in);
    if (!fault.empty()) {
      shown.push_back({fault});
      return shown;
    }
  }
  std::string text = Format("%s\n%s%10.1lf%s%10.1lf%s\n%s%10.1lf%s%10.1lf%s\n\n",
                            "The WindSim data has a regional extent ", "from ", grid.m_dWest,
                            " West to  ", grid.m_dEast, " East and", "from ", grid.m_dSouth,
                            " South to ", grid.m_dNorth, " North");
  text += Format("%s%.2lf%s%.2lf\n%s%.2lf%s%.2lf\n\n%s%ld%s%ld%s%ld%s",
                 "The West -East  grid spacing varies from ", grid.m_dXMin, " to ", grid.m_dXMax,
                 "The South-North grid spacing varies from ", grid.m_dYMin, " to ", grid.m_dYMax,
                 "There are ", static_cast<long>(grid.m_nx), " x ", static_cast<long>(grid.m_ny),
                 " points, giving a total of ", static_cast<long>(grid.m_nPoints), " points.");
  text += DirectionsAndHeights(set);
  // Added before view.geo is opened, so the extent is still shown ahead of a failure there.
  shown.push_back({text, true});
  {
    const std::string geo = CQVWindSimGrid::ViewGeoPath(dtmLogPath);
    std::ifstream in(geo, std::ios::binary);
    if (!in) {
      shown.push_back({OpenFailureText(geo, "CQVWindSimSpecPage::ReadViewGeo()")});
      return shown;
    }
    const std::string fault = grid.ReadViewGeo(in);
    if (!fault.empty()) {
      shown.push_back({fault});
      return shown;
    }
  }
  const double least = std::min(grid.m_dXMin, grid.m_dYMin);
  // Written as a negation so that a NaN minimum is refused too. It stands before the cast, whose
  // result is undefined for NaN.
  if (!(least >= 0.5)) {
    shown.push_back({kNoCell});
    return shown;
  }
  const int32_t cell = static_cast<int32_t>(least + 0.5);
  // The spacing varies across a WindSim grid, so the anchor is the middle line's own coordinate,
  // not a multiple of a spacing. With 101 lines it is index 50.
  const int64_t anchorX = static_cast<int64_t>(grid.m_x[static_cast<size_t>((grid.m_nx - 1) / 2)] + 0.5);
  const int64_t anchorY = static_cast<int64_t>(grid.m_y[static_cast<size_t>((grid.m_ny - 1) / 2)] + 0.5);
  shown.push_back({SettleOutputGrid(anchorX, anchorY, grid.m_dWest, grid.m_dSouth, grid.m_dEast,
                                    grid.m_dNorth, cell, region),
                   true});
  region.set = true;
  return shown;
}

// The first failing check decides the message and the focus, so the order matters: the DTM log
// before the wind-field files, and both before the limits.
CQVImportProblem CheckFieldSpecStore(bool windSim, const std::string& dtmLogPath, size_t files,
                                     const CQVFieldRegion& region) {
  if (windSim && dtmLogPath.empty())
    return {"Please select a WindSim DTM.LOG file (\\dtm folder)", idcWSimDtmLog};
  if (files == 0)
    return {windSim ? "At least one WindSim file must be specified"
                    : "At least one MeteoDyn file must be specified",
            windSim ? idcWSimBrowse : idcMetDBrowse};
  // A region never filled has all limits 0 and fails here. No control is named, so the focus is
  // left alone. region.set is not looked at; CheckFieldSpecNext does that.
  if (!(region.west < region.east)) return {"East must be greater than West"};
  if (!(region.south < region.north)) return {"North must be greater than South"};
  return {};
}

CQVImportProblem CheckFieldSpecNext(bool windSim, size_t files, bool regionSet) {
  if (files == 0)
    return {windSim ? "At least one WindSim file must be specified"
                    : "At least one MeteoDyn file must be specified",
            windSim ? idcWSimBrowse : idcMetDBrowse};
  if (!regionSet) return {"The grid region has not been initialised."};
  return {};
}

// A set with the uneven-directions warning still counts as complete and can be initialised; one
// with missing files or too many directions cannot.
bool FieldInitialiseEnabled(bool windSim, const std::string& dtmLogPath, const CQVFieldFileSet& set) {
  return (!windSim || !dtmLogPath.empty()) && !set.files.empty() && set.complete;
}

std::string DefaultFieldTitle(const std::string& firstFile, bool windSim) {
  if (!windSim) {
    // The marker is sought in an upper-case copy, so its case does not matter, and the title is
    // cut from the original, which keeps its own case: "Ridge_field_1" gives "MeteoDyn : Ridge".
    // The copy has the same length, so the position fits both. Without the marker only the prefix
    // is returned.
    std::string name = GetFileNamePart(firstFile), upper = name;
    // toupper is undefined for negative values, which a plain char can hold for accented letters;
    // hence the cast to unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t marker = upper.find("_FIELD_");
    return "MeteoDyn : " + (marker == std::string::npos ? std::string() : name.substr(0, marker));
  }
  const std::string folder = GetFolderPart(GetFolderPart(firstFile));
  return "WindSim : " + GetFileNamePart(folder);
}

// The base name is kept without its extension beside the full path, because ImportGridPath builds
// the grid's name from the same base name.
CQVRunName NextRunName(const std::string& moduleFolder, char prefixLetter,
                       const std::string& abbreviation) {
  CQVRunName name;
  name.baseName = NextProjectFileName(ProjectFileNameBase(std::string(1, prefixLetter), abbreviation),
                                      moduleFolder, "QVF");
  name.path = plat::JoinPath(moduleFolder, name.baseName + ".QVF");
  return name;
}

std::string CheckRunFolder(const std::string& moduleFolder, const std::string& path) {
  // A backslash left in the relative path means another folder is involved: "R01.QVF" passes,
  // "Old\R01.QVF" does not.
  if (MakeRelativePath(moduleFolder, path).find('\\') != std::string::npos)
    return "Wind Flow run file must be created in the project's \\ZedeRazo folder";
  return {};
}

// The ending must keep three letters, because NormalisationListingPath replaces the last three
// characters to name the listing.
std::string ImportGridPath(const std::string& projectFolder, const std::string& baseName) {
  return plat::JoinPath(projectFolder, "ZedeRazo/Results/" + baseName + ".FTV");
}

// ---- WAsP resource grids ----

std::vector<CQVImportMessage> InitialiseWaspRegion(const std::vector<std::string>& files,
                                                   CQVWaspRegion& region) {
  static const char* const kWhere = "CQVWaspSpecPage::OnWaspInitMapRegion()";
  std::vector<CQVImportMessage> shown;
  // Cleared so that a repeated call does not append to, or compare with, the heights of the call
  // before.
  region.heights.clear();
  CQVWaspRSFGrid first;
  for (size_t k = 0; k < files.size(); ++k) {
    const std::string& path = files[k];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      shown.push_back({OpenFailureText(path, kWhere)});
      break;
    }
    CQVWaspRSFGrid r;
    if (const int32_t e = r.ReadHeader(&in, false)) {
      shown.push_back({GetErrorNumberText(e, path, kWhere)});
      break;
    }
    if (k == 0) {
      // The first file sets the sectors, counts, limits and spacing of the region; later files add
      // only their height.
      first = r;
      region.sectors = r.m_nSectors;
      region.nx = r.m_nx;
      region.ny = r.m_ny;
      region.west = r.m_nWest;
      region.south = r.m_nSouth;
      region.spacing = r.m_nSpacing;
      // nx points span nx - 1 gaps: west 1000, spacing 50 and 21 points give east 2000. The
      // product is formed in 64 bits before it is narrowed.
      region.east = static_cast<int32_t>(r.m_nWest + int64_t{r.m_nSpacing} * (r.m_nx - 1));
      region.north = static_cast<int32_t>(r.m_nSouth + int64_t{r.m_nSpacing} * (r.m_ny - 1));
      region.heights.push_back(r.m_fRefHeight);
      shown.push_back({Format("%s%ld%s%ld%s%ld\n\n%s%ld%s%ld%s%ld%s\n\n%s%ld%s",
                              "The RSF data has an origin at easting ", static_cast<long>(region.west),
                              ", northing ", static_cast<long>(region.south), " with a grid spacing of ",
                              static_cast<long>(region.spacing), "There are ", static_cast<long>(r.m_nx),
                              " x ", static_cast<long>(r.m_ny), " points, giving a total of ",
                              static_cast<long>(int64_t{r.m_nx} * r.m_ny),
                              r.m_bAlongRows ? " stored along rows." : " stored along columns.",
                              "There are ", static_cast<long>(r.m_nSectors), " sectors for each point."),
                       true});
      continue;
    }
    std::string text = CompareWaspLayout(first, r, path);
    // Heights must rise strictly, so an equal height is refused as well. back() is valid here
    // because later files are reached only after the first has added its height.
    if (text.empty() && !(r.m_fRefHeight > region.heights.back()))
      text = "The reference height in file :\n\n" + path + "\n\nmust be greater than the previous file";
    if (!text.empty()) {
      shown.push_back({text});
      break;
    }
    // Only files that passed are added, so after a failure heights is shorter than the file list.
    region.heights.push_back(r.m_fRefHeight);
  }
  // The conversion checks every file again; the page only shows what was found.
  region.set = true;
  // The failures above leave the loop with break instead of returning, so region.set is true after
  // every call. The messages, not the flag, tell whether all files agreed.
  return shown;
}

CQVImportProblem CheckWaspSpecLeave(size_t files, const CQVWaspRegion& region, int32_t anemometerEast,
                                    int32_t anemometerNorth) {
  if (files == 0) return {"At least one WAsP RSF file must be specified", idcWaspBrowse};
  if (!region.set) return {"The grid region has not been initialised."};
  // A grid with a single column has east equal to west and is refused here; a single row fails the
  // next test in the same way.
  if (region.west >= region.east) return {"East must be greater than West"};
  if (region.south >= region.north) return {"North must be greater than South"};
  // The limits belong to the region, so an anemometer exactly on the edge is accepted.
  if (anemometerEast < region.west || anemometerEast > region.east || anemometerNorth < region.south ||
      anemometerNorth > region.north)
    return {"The anemometer location must be in the grid region", idcWaspEasting};
  return {};
}

void ClampWaspHeightChoices(size_t heights, int32_t& lower, int32_t& upper, int32_t& rose) {
  // With no heights all three choices become 0. The case is split off because the upper bound
  // would otherwise be -1, and std::clamp needs a bound not below the lower one. With 3 heights, 5
  // becomes 2 and -1 becomes 0.
  const int32_t last = heights == 0 ? 0 : static_cast<int32_t>(heights) - 1;
  for (int32_t* i : {&lower, &upper, &rose}) *i = std::clamp(*i, 0, last);
}

CQVImportProblem CheckWaspOutLeave(size_t heights, int32_t lower, int32_t upper,
                                   const std::string& runFile, const std::string& roseFile) {
  // With a single height both choices can only be 0, so the order is tested only from two heights
  // on.
  if (heights >= 2 && upper <= lower)
    return {"The upper height must be greater than the lower", idcWaspLowerHeight};
  if (runFile.empty()) return {"Please select a Wind Flow output file", idcWaspRunBrowse};
  if (roseFile.empty()) return {"Please select a wind rose output file", idcWaspRoseBrowse};
  return {};
}

void FillWaspRunData(CQVFlowData& run, const CQVWaspRunValues& v) {
  const CQVWaspRegion& r = v.region;
  // Must come first, as a reset after the assignments below would undo them.
  run.ResetData();
  run.NoOfDirections = r.sectors;
  run.m_directions.clear();
  // The division is done in float, so 16 sectors give 0, 22.5, 45 and so on. With no sectors the
  // loop does not run and nothing is divided by zero.
  for (int32_t i = 0; i < r.sectors; ++i)
    run.m_directions.push_back(static_cast<float>(i * 360) / static_cast<float>(r.sectors));
  run.NoOfWEPoints = r.nx;
  run.NoOfSNPoints = r.ny;
  run.NoOfHeights = static_cast<int32_t>(r.heights.size());
  run.m_heights = r.heights;
  // The centre, rounded up when the limits' sum is odd.
  auto centre = [](int32_t low, int32_t high) {
    // Summed in 64 bits, since two large coordinates can exceed 32 bits. Limits 1000 and 2001 give
    // 3001 / 2 = 1500, plus 1 = 1501.
    const int64_t sum = int64_t{low} + high;
    return static_cast<int32_t>(sum / 2 + (sum % 2 != 0 ? 1 : 0));
  };
  run.WEOrigin = centre(r.west, r.east);
  run.SNOrigin = centre(r.south, r.north);
  run.WESpacing = run.SNSpacing = r.spacing;
  run.InnerRegion = 98;
  run.OuterRegion = 99;
  run.Height = 40.0f;
  // Mean speed, scale and shape belong together: for shape 2 the Weibull mean is 0.8862 times the
  // scale, and 0.8862 * 9.027 = 8.0. WriteWaspRose passes the same three numbers, so a change to
  // one has to be carried through both places.
  run.MeanWindSpeed = 8.0f;
  run.WeibullScale = 9.027f;
  run.WeibullShape = 2.0f;
  run.WindSpec = 0;
  run.DensityCorrection = 0;
  run.Altitude = 0.0f;
  run.Temperature = 15.0f;
  run.ProfileSpec = 2;
  // The run counts heights from 1 while the page's choices are indices from 0: index 0 becomes
  // height 1.
  run.Height1 = v.lower + 1;
  run.Height2 = v.upper + 1;
  // Stored as given, relative to the project folder; WriteWaspRose makes the same name absolute
  // when it saves.
  run.RoseFile = v.roseFile;
  run.TurbineFile.clear();
  run.East = v.anemometerEast;
  run.North = v.anemometerNorth;
  run.SetSingleRose();
  // The header is cleared before its fields are set, so nothing from an earlier run stays in it.
  run.m_header.Clear();
  run.m_header.Title = v.runTitle;
  run.m_header.Version = 0;
  run.m_header.Access = 1;
  run.m_header.Format = 2;
  run.SetProjectName(v.projectName);
}

bool WriteWaspRose(const CQVWaspRunValues& v, const CQVWaspResult& result,
                   const std::string& projectFolder, CQVProject* project) {
  const int32_t n = result.sectors;
  // The result's arrays hold kMaxSectors values; a larger count would make the loop below read
  // past their end.
  if (n < 1 || n > CQVWaspRSFGrid::kMaxSectors) return false;
  static const int32_t kTypes[3] = {1, 2, 3};
  // The clamp keeps the index into kTypes valid whatever the page passes; choices 0, 1 and 2
  // become types 1, 2 and 3.
  const int32_t profile = std::clamp(v.profile, 0, 2);
  // The one profile parameter depends on the choice: none for uniform, z0 for logarithmic, the
  // exponent for exponential.
  const float value = profile == 0 ? 0.0f : profile == 1 ? v.z0 : v.exponent;
  CQVRoseData rose(project);
  // Has to come before the assignments below, which replace its general values with those of each
  // sector. The page gives turbulence in percent, so 10 is passed as 0.1.
  if (!rose.CreateFromParameters(n <= 12 ? 2 : 1, 2, 8760, n, v.turbulence / 100.0f, kTypes[profile],
                                 value, 8.0f, 9.027f, 2.0f))
    return false;
  // A roseHeight still at its default of 0 keeps the reference height that CreateFromParameters
  // left.
  if (result.roseHeight > 0) rose.ReferenceHeight = result.roseHeight;
  const bool sheared = v.region.heights.size() >= 2;
  // With two or more heights the conversion's shear values are used, so the exponential type
  // replaces the page's choice and each sector gets its own exponent. With one height the chosen
  // profile stands and result.shear is ignored.
  if (sheared) rose.ProfileType = 3;
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    rose.m_frequency[i] = static_cast<float>(result.frequency[i]);
    rose.m_weibullScale[i] = static_cast<float>(result.weibullA[i]);
    rose.m_weibullShape[i] = static_cast<float>(result.weibullK[i]);
    rose.m_meanSpeed[i] = static_cast<float>(result.meanSpeed[i]);
    if (sheared) rose.m_exponent[i] = static_cast<float>(result.shear[i]);
  }
  rose.m_header.Title = v.roseTitle;
  rose.m_header.Version = 0;
  rose.m_header.Access = 1;
  rose.SetProjectName(v.projectName);
  return rose.OnSaveDocument(MakeFullPath(projectFolder, v.roseFile));
}
