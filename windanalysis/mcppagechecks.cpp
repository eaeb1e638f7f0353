/*
 * Checks what was entered on the input, method and output pages and derives the values that follow
 * from it, writing the results into the run data passed in. CheckMcpFilesPage tests the three
 * names, makes them relative, then runs the check for the kind of historical data; a table or rose
 * fills HistSectors and HistStartDirection. The method page depends on those two, first as its
 * proposal and then as the grid its own sectors must fit. Failures return a message and a control,
 * but the rose check can also fail with an empty problem, so its ok flag must be read too.
 */
#include "windanalysis/mcppagechecks.h"

#include "datadocs/timeseries/mcptabledata.h"
#include "datadocs/keyio.h"
#include "datadocs/settings/qvrosedata.h"
#include "foundation/files/nextfilename.h"
#include "foundation/files/pathutil.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/messagebox.h"
#include "windanalysis/mcpsheetdata.h"

#include <cctype>
#include <cmath>
#include <fstream>

using qvdd::Fmt;

const char* const kMcpTooManySectors = "The maximum number of sectors is 36.";
const char* const kMcpTooManySpeeds = "The maximum number of wind speed points is 100.";
const char* const kMcpHistorySeriesWarning =
    "WARNING!\n\n"
    "The use of an historical time series is not recommended because it\n"
    "can be inaccurate especiallly when the wind speeds are discrete values.\n\n"
    "It is better to convert the time series to a frequency table\n"
    "using the Data Conversion module and then use the table.";

namespace {

CMcpPageProblem Problem(std::string message, int control) { return {std::move(message), control}; }

CMcpPageProblem CheckName(const std::string& name, const std::string& projectFolder,
                          const char* empty, int control) {
  if (name.empty()) return Problem(empty, control);
  const std::string full = MakeFullPath(projectFolder, name);
  // The length is that of the full path, not of the name typed: 259 characters pass, 260 do not.
  if (full.size() >= 260)
    return Problem("The full file path must be less than 260 characters long:\n\n" + full,
                   control);
  return {};
}

// Into 0..360, 360 itself kept.
double Fold360(double a) {
  if (!std::isfinite(a)) return a;
  // fmod keeps the sign of its argument, so -15 is still -15 here and the next line lifts it to
  // 345.
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  return a;
}

// The file as the platform finds it (names differ in case on this system).
bool OpenText(const std::string& path, std::ifstream& in) {
  plat::File probe;
  if (!probe.Open(path, plat::OpenMode::Read)) return false;
  // The path as opened may be spelt differently from the one asked for, and the stream needs the
  // spelling that exists.
  const std::string actual = probe.Path();
  probe.Close();
  in.open(actual, std::ios::binary);
  return static_cast<bool>(in);
}

// Only a is raised to capitals, so b must be given in capitals. An a shorter than b fails at the
// last test, which wants b to end where a does.
bool EqualNoCase(const std::string& a, const char* b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return b[a.size()] == '\0';
}

}  // namespace

CMcpPageProblem CheckMcpFileNames(const CQVMcpFilesValues& v, const std::string& projectFolder) {
  if (auto p = CheckName(v.SiteFileName, projectFolder, "Please specify a concurrent site file",
                         kIdcMcpSiteFile))
    return p;
  if (auto p = CheckName(v.MetFileName, projectFolder, "Please specify a concurrent met file",
                         kIdcMcpMetFile))
    return p;
  return CheckName(v.HistFileName, projectFolder, "Please specify a historical met file",
                   kIdcMcpHistFile);
}

void StoreMcpFileNames(CQVMcpFilesValues& v) {
  for (std::string* name : {&v.SiteFileName, &v.MetFileName, &v.HistFileName})
    *name = MakeRelativePath(v.BaseFolder, *name);
}

CMcpPageProblem CheckHistoricalTable(CQVMcpSheetData& d) {
  const std::string path = MakeFullPath(d.Files.BaseFolder, d.Files.HistFileName);
  CQVMcpTableData table(&d.HistTable.Definition);
  if (!table.Open(path, 0))
    return Problem("Error occurred checking file:\n\n" + path, kIdcMcpHistFile);
  const int32_t sectors = table.GetNoOfSectors();
  // The speed bins are the rows when the columns are directions, else the values per row.
  const int32_t speeds = d.HistTable.Definition.Orientation.DirAlongCols == 0
                             ? table.m_nRecordsParsed
                             : d.HistTable.Definition.General.NoOfParameters;
  if (sectors > kMcpMaxSectors) return Problem(kMcpTooManySectors, kIdcMcpHistFile);
  if (speeds > kMcpMaxSpeeds) return Problem(kMcpTooManySpeeds, kIdcMcpHistFile);
  // Written only once both limits have passed, so a refused table leaves the earlier values in
  // place.
  d.Files.HistSectors = sectors;
  // DirLocation counts half sectors from the sector's start to the direction listed. A first
  // direction of 0 with 30 degree sectors and location 1 (the centre) gives 0 - 30 x 0.5 x 1 =
  // -15.
  d.Files.HistStartDirection = table.GetFirstDirection() - table.GetSectorWidth() * 0.5f *
                                                               static_cast<float>(table.GetDirLocation());
  return {};
}

CMcpPageProblem CheckHistoricalRose(CQVMcpSheetData& d, CQVProject* project, bool* ok) {
  *ok = false;
  const std::string path = MakeFullPath(d.Files.BaseFolder, d.Files.HistFileName);
  CQVRoseData rose(project);
  if (!rose.OnOpenDocument(path)) return {};
  if (rose.DistributionType != 3)
    return Problem(
        "The Quorvane rose file must be a full frequency table\n"
        "and not simply defined by sector Weibull parameters.",
        kIdcMcpHistFile);
  if (rose.NoOfWindSpeeds > kMcpMaxSpeeds) return Problem(kMcpTooManySpeeds, kIdcMcpHistFile);
  if (rose.NoOfSectors > kMcpMaxSectors) return Problem(kMcpTooManySectors, kIdcMcpHistFile);
  std::ifstream in;
  if (!OpenText(path, in)) return Problem("Could not open " + path, kIdcMcpHistFile);
  int32_t lines = 0;
  bool found = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > 520) line.resize(520);
    // The WINDSPEED line is counted as well, so lines - 1 is the number of lines before it.
    ++lines;
    const size_t first = line.find_first_not_of(" \t");
    // Key names are matched without regard to case, as the keyed reader does.
    if (first != std::string::npos && line.size() >= first + 9 &&
        EqualNoCase(line.substr(first, 9), "WINDSPEED")) {
      found = true;
      break;
    }
  }
  if (!found) return Problem("Start of wind rose table not found.", kIdcMcpHistFile);
  if (lines - 1 < 31 &&
      plat::MessageBox(Fmt("There are only %ld lines before the wind rose table.",
                           static_cast<long>(lines - 1)) +
                           "\nThere are normally 31.\n\nContinue?",
                       {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdNo)
    return {};
  CTableDefinition& t = d.HistTable.Definition;
  // The line count just found goes into the definition, which therefore fits this file only as it
  // stands now; a rose edited later has to be checked again.
  t.General = {0, lines - 1, 2, 0, 1, rose.NoOfSectors, rose.NoOfWindSpeeds};
  t.Format = {1, 1, 3, 1, 1.0f, 0.0f};
  const float start = rose.m_sectorStart.empty() ? 0.0f : rose.m_sectorStart[0];
  const float end = rose.m_sectorEnd.empty() ? 0.0f : rose.m_sectorEnd[0];
  CTableOrientation& o = t.Orientation;
  o.DirAlongCols = 0;
  o.DirLocation = 0;
  // The first sector's width stands for every sector, and DirLocation 0 above matches DirMinimum
  // being that sector's start rather than its centre.
  o.DirBinWidth = end - start;
  o.DirMinimum = start;
  o.VelLocation = rose.BinPosition == 2 ? 0 : rose.BinPosition == 3 ? 2 : 1;
  const int32_t n = rose.NoOfWindSpeeds;
  // The mean spacing of the speeds: 50 of them from 0.5 to 49.5 give 49 / 49 = 1. A single speed
  // has no spacing and would divide by zero, so it gets 0.
  o.VelBinWidth = n > 1 ? (rose.m_binSpeed[static_cast<size_t>(n - 1)] - rose.m_binSpeed[0]) /
                              static_cast<float>(n - 1)
                        : 0.0f;
  o.VelMinimum = n > 0 ? rose.m_binSpeed[0] : 0.0f;
  t.Units = {0, 0, 0.0f};
  d.HistTable.FixedFormat = 0;
  d.Files.HistSectors = rose.NoOfSectors;
  d.Files.HistStartDirection = start;
  double sum = 0;
  for (float v : rose.m_table) sum += v;
  // Hours missing from the table are taken as calms: a table summing to 8700 in a year of 8760
  // gives 60. A full table keeps the value set with Units above, so this must stay after that
  // line.
  if (sum < rose.HoursInYear) t.Units.NoOfCalms = static_cast<float>(rose.HoursInYear - sum);
  *ok = true;
  return {};
}

CMcpPageProblem CheckMcpFilesPage(CQVMcpSheetData& d, const std::string& projectFolder,
                                  CQVProject* project, bool* ok) {
  *ok = false;
  if (auto p = CheckMcpFileNames(d.Files, projectFolder)) return p;
  // Done only after all three names pass. The historical checks below then build their paths from
  // BaseFolder, not from projectFolder.
  StoreMcpFileNames(d.Files);
  switch (d.Files.DataType) {
    case 2: {
      auto p = CheckHistoricalRose(d, project, ok);
      // The rose could not be opened or the user answered No: there is no message to show, but the
      // focus still goes to the historical file.
      if (!*ok && !p) p.control = kIdcMcpHistFile;
      return p;
    }
    case 0: {
      auto p = CheckHistoricalTable(d);
      *ok = !p;
      return p;
    }
    case 1:
      plat::MessageBox(kMcpHistorySeriesWarning);
      break;
    default:
      break;
  }
  *ok = true;
  return {};
}

void ProposeMcpSectors(CQVMcpSheetData& d) {
  // Once a count has been chosen it is kept, even if another historical file is picked later;
  // CheckMcpMethod then compares the two.
  if (d.Method.NoOfSectors != -1) return;
  d.Method.NoOfSectors = d.Files.HistSectors;
  d.Method.StartDirection = d.Files.HistStartDirection;
}

CMcpPageProblem CheckMcpMethod(const CQVMcpSheetData& d) {
  if (d.Files.DataType == 1) return {};
  const int32_t h = d.Files.HistSectors, s = d.Method.NoOfSectors;
  const double a = d.Files.HistStartDirection;
  if (s > h)
    return Problem(Fmt("The number of sectors must not be greater than those in the historical "
                       "wind rose (%ld)",
                       static_cast<long>(h)),
                   kIdcMcpSectors);
  if (s == h) {
    // With equal counts nothing is merged, so the starts must agree. They are compared as stored,
    // without folding.
    if (std::fabs(d.Method.StartDirection - a) > 0.01)
      return Problem(Fmt("The start of the first sector must be the same as the historical wind "
                         "rose (%.2f)",
                         a),
                     kIdcMcpStartDirection);
    return {};
  }
  // Each output sector must take a whole number of historical ones: 12 out of 36 merges threes, 24
  // is refused. Testing s <= 0 first also keeps the remainder from dividing by zero.
  if (s <= 0 || h % s != 0)
    return Problem(Fmt("The number of sectors must divide exactly into the number in the "
                       "historical wind rose (%ld)",
                       static_cast<long>(h)),
                   kIdcMcpSectors);
  const double start = Fold360(d.Method.StartDirection);
  for (int32_t i = 0; i < h; ++i) {
    // Both sides are folded so that -15 and 345 count as the same edge. With 12 sectors from -15
    // the edges are 345, 15, 45 and so on: a start of 45 passes, 30 does not.
    const double edge = Fold360(i * (360.0 / h) + a);
    if (std::fabs(start - edge) <= 0.01) return {};
  }
  return Problem("The start of the first sector must be the edge of a sector in the historical "
                 "wind rose.",
                 kIdcMcpSectors);
}

int32_t CountMcpSpeedBins(float minimum, float maximum, float width) {
  // Written as a negation so that a NaN width is turned away along with zero and negative ones.
  if (!(width > 0.0f)) return 0;
  const double n = std::floor((static_cast<double>(maximum) - minimum) / width);
  // Tested before the cast, because a double too large for int32_t has no defined conversion. The
  // huge count returned instead still fails the limit of 100 in CheckMcpOutput.
  if (!(n >= 0.0) || n > 1.0e6) return n > 1.0e6 ? 1000001 : 0;
  int32_t bins = static_cast<int32_t>(n);
  // A remainder above 0.01 gets a bin of its own: 0 to 10 by 3 has 3 whole bins ending at 9, and
  // 9.99 > 9 makes it 4. For 0 to 50 by 1, 49.99 > 50 fails and it stays 50.
  if (maximum - 0.01f > bins * width + minimum) ++bins;
  return bins;
}

CMcpPageProblem CheckMcpOutput(CQVMcpOutputValues& v) {
  if (v.OutputName.empty()) return Problem("Please select an output file", kIdcMcpOutputName);
  v.OutputName = MakeRelativePath(v.BaseFolder, v.OutputName);
  // Stored before the limit is tested, so v already holds the relative name and the new count when
  // the bins are refused.
  v.NoOfVels = CountMcpSpeedBins(v.VelMinimum, v.VelMaximum, v.VelInterval);
  if (v.NoOfVels > 100)
    return Problem("Number of bins must not be greater than 100", kIdcMcpVelMinimum);
  // 8766 is 365.25 days of 24 hours, 8760 is 365 days.
  v.HoursInYear = v.HoursChoice == 1 ? 8766 : 8760;
  return {};
}

std::string GenerateNextName(const CQVMcpOutputValues& v, const std::string& moduleFolder) {
  const std::string base =
      ProjectFileNameBase(std::string(1, v.PrefixLetter), v.NameStem);
  // NextProjectFileName gets the extension for its search, but its result is used without one,
  // hence the extension added here.
  return plat::JoinPath(moduleFolder,
                        NextProjectFileName(base, moduleFolder, v.NameExtension) + "." +
                            v.NameExtension);
}
