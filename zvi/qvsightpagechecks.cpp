/*
 * Validates the values of the ZVI sheet's pages, reads turbine locations out of layout files and
 * derives the automatic count groups and default region from them. The checks stop at the first
 * failure, and later tests lean on earlier ones, so their order matters. ReadLayoutTurbines hands
 * its problem back as text, while ComputeAutoGroups, which calls it once per wind farm, shows
 * messages itself and writes its results into the sheet data.
 */
#include "zvi/qvsightpagechecks.h"

#include "zvi/qvsightsheetdata.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "foundation/files/pathutil.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>

namespace {

CQvEchoPageProblem Problem(const std::string& text, int control) { return {text, control}; }

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

CQvEchoPageProblem CheckZVIGrid(int32_t centreEast, int32_t centreNorth, int32_t radius,
                                int32_t resolution, int32_t heightResolution) {
  // The square's west and south edges are centre minus radius: centre 4000 with radius 5000 would
  // start at -1000.
  if (centreEast < radius || centreNorth < radius)
    return Problem("Radius creates negative locations", 3105);
  // Testing for less than 1 first keeps a zero resolution from reaching the remainder.
  if (resolution < 1 || radius % resolution != 0)
    return Problem("Resolution must divide exactly into radius", 3105);
  if (resolution < heightResolution)
    return Problem("ZVI resolution must not be less than the height data resolution", 3108);
  // A height resolution of 0 passes the comparison above and is caught here before it divides.
  // Resolution 50 over heights at 20 leaves 10 and fails.
  if (heightResolution < 1 || resolution % heightResolution != 0)
    return Problem("ZVI resolution must be a multiple of the height data resolution", 3108);
  return {};
}

CQvEchoPageProblem CheckLayoutEntry(const std::string& projectFolder, const std::string& file,
                                    int control) {
  if (file.empty()) return Problem("A layout file must be specified", control);
  const std::string full = projectFolder.empty() ? file : MakeFullPath(projectFolder, file);
  // 259 characters plus the terminating null fill the classic Windows path limit of 260.
  if (full.size() > 259)
    return Problem("The full file path must be less than 260 characters long:\n\n" + full,
                   control);
  if (!plat::FindExisting(full)) return Problem("Could not find layout file\n\n" + file, control);
  return {};
}

std::string ReadLayoutTurbines(CQVProject* project, const std::string& projectFolder,
                               const std::string& file, CZVILayoutTurbines* out,
                               bool withFullStop) {
  const std::string full = projectFolder.empty() ? file : MakeFullPath(projectFolder, file);
  CQVLayout layout(project);
  layout.m_bProjectCheck = false;
  bool opened;
  {
    plat::ScopedScriptedMessages quiet;  // the layout's own reasons; ours follows
    // When nothing is found the plain path is still opened, so a missing file ends in the same
    // message as an unreadable one.
    opened = layout.OnOpenDocument(plat::FindExisting(full).value_or(full));
  }
  if (!opened) return "Error reading layout file\n\n" + file;
  CLayout* group = layout.FindLayout("TURBINES");
  if (!group)
    return withFullStop ? "Could not locate TURBINES in the layout file."
                        : "Could not locate TURBINES in the layout file";
  if (group->GetCount() == 0) return "There are no turbine locations specified in the layout file.";
  // Filled locally and moved out only at the end, which keeps the caller's lists intact on every
  // error return.
  CZVILayoutTurbines t;
  // Locations in a layout group are numbered from 1.
  for (int i = 1; i <= group->GetCount(); ++i) {
    int32_t e = 0, n = 0;
    group->GetLocation(i, e, n);
    t.ids.push_back(group->GetLocationIdent(i));
    t.eastings.push_back(e);
    t.northings.push_back(n);
  }
  *out = std::move(t);
  return {};
}

std::string StoredLayoutName(const std::string& projectFolder, const std::string& path) {
  if (projectFolder.empty()) return path;
  const std::string folder = GetFolderPart(path);
  // Both sides are upper-cased so that a folder differing only in case still counts as the project
  // folder.
  if (!folder.empty() && Upper(MakeFullPath(projectFolder, folder)) == Upper(projectFolder))
    return GetFileNamePart(path);
  return MakeRelativePath(projectFolder, path);
}

bool ComputeAutoGroups(CQvSightSheetData& d) {
  d.GroupsCustom = 0;
  if (!d.projectFolder.empty()) plat::SetCurrentFolder(d.projectFolder);
  const int32_t farms = d.Mode == 1 ? d.additional + 1 : 1;
  d.farms.LayoutFile[0] = d.LayoutFile;
  int32_t total = 0;
  for (int32_t k = 0; k < farms; ++k) {
    const std::string& file = d.farms.LayoutFile[k];
    const std::string full = d.projectFolder.empty() ? file : MakeFullPath(d.projectFolder, file);
    if (file.empty() || !plat::FindExisting(full)) {
      plat::MessageBox("Could not find layout file\n\n" + file);
      return false;
    }
    CZVILayoutTurbines t;
    // The "There are no" test below matches the start of ReadLayoutTurbines' empty-group text;
    // rewording that text would make an empty group stop the grouping.
    const std::string problem = ReadLayoutTurbines(d.project, d.projectFolder, file, &t, false);
    // An empty group counts nothing; only a missing or unreadable one stops.
    if (!problem.empty() && problem.rfind("There are no", 0) != 0) {
      plat::MessageBox(problem);
      return false;
    }
    total += static_cast<int32_t>(t.ids.size());
  }
  // Largest count a cell can reach: with all three point counts at 1 and 10 turbines, count type 1
  // gives 30, type 2 the number of wind farms, other types 10.
  const int32_t points = d.CountTower + d.CountNacelle + d.CountBladeTip;
  int32_t largest = 0;
  if (d.CountType == 2)
    largest = d.additional + 1;
  else if (d.singleTurbine)
    largest = d.CountType == 1 ? points : 1;
  else
    largest = d.CountType == 1 ? points * total : total;
  d.autoTotal = total;
  int32_t from[CZVIData::kMaxGroups], to[CZVIData::kMaxGroups];
  CZVIData::SetAutoGroups(d.CountType, largest, from, to);
  for (int32_t g = 0; g < CZVIData::kMaxGroups; ++g) {
    d.groups[g].From = from[g];
    d.groups[g].To = to[g];
  }
  return true;
}

CQvEchoPageProblem CheckZVIRegion(const CZVIRegionValues& v) {
  if (v.SpecifyCircleRad && v.DisplayRadius < 1)
    return Problem("Display radius must be greater than zero", 3512);
  // Brings relative edges to absolute ones for the sign tests; the 64-bit sums there cannot
  // overflow.
  const int32_t dx = v.Relative ? v.OriginEast : 0, dy = v.Relative ? v.OriginNorth : 0;
  if (int64_t(v.West) + dx < 0) return Problem("Absolute location cannot be less than 0", 3502);
  if (v.West >= v.East) return Problem("East must be greater than West", 3502);
  if (int64_t(v.South) + dy < 0) return Problem("Absolute location cannot be less than 0", 3503);
  if (v.South >= v.North) return Problem("North must be greater than South", 3503);
  // A spacing that never passed the Definition page's check fails here, not as a division.
  if (v.Spacing < 1 || (int64_t(v.East) - v.West) % v.Spacing != 0)
    return Problem("Spacing must divide exactly into (east - west)", 3502);
  // Spacing is at least 1 here, since the east-west check has already returned otherwise.
  if ((int64_t(v.North) - v.South) % v.Spacing != 0)
    return Problem("Spacing must divide exactly into (north - south)", 3503);
  return {};
}

void InitialiseRegion(CZVIRegionValues* v, int32_t radius) {
  // The offset is the reverse of CheckZVIRegion's: origin 4000 and radius 3000 give -3000 to 3000
  // when relative, 1000 to 7000 when absolute.
  const int32_t dx = v->Relative ? 0 : v->OriginEast, dy = v->Relative ? 0 : v->OriginNorth;
  v->West = dx - radius, v->East = dx + radius;
  v->South = dy - radius, v->North = dy + radius;
}
