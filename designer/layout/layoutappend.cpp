/*
 * Adds locations to one named group of a layout, taken from the same group of a second layout or
 * from points of a column text file. CheckOriginalTurbines supplies flags about the turbines
 * already present, and both append functions hand them to CheckAppendedTurbineFiles when the kind
 * is turbines. The refusals come before the first AddLocation, so a false result means no location
 * was added. Locations outside the map region are still added and are reported at the end.
 */
#include "designer/layout/layoutappend.h"

#include "datadocs/layout/qvlayout.h"
#include "designer/layout/columntextreader.h"
#include "foundation/files/pathutil.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"

#include <cstdio>

namespace {

void WarnAppend(const std::string& text) {
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

// "some but not all without a file" of a layout, in the words of both dialogs.
void WarnMixedTurbineFiles(const char* whose, int count, int withoutFile) {
  // Just the part with the numbers goes through the fixed buffer; the long wording is joined as a
  // string afterwards, so 128 characters are enough.
  char text[128];
  std::snprintf(text, sizeof text, "There are %d turbines in the %s layout.\n\n - %d ", count,
                whose, withoutFile);
  WarnAppend(std::string(text) + "do not have a turbine specified.\n\n" +
             "Either none or all must be specified.\n\n" +
             "Please edit the layout and re-specify the turbines.");
}

void ReportOutsideRegion(int outside, const char* what) {
  if (outside <= 0) return;
  char text[96];
  std::snprintf(text, sizeof text, "%ld %s are not on the map region.", static_cast<long>(outside),
                what);
  plat::MessageBox(text);
}

// Locations from the first new one on that lie outside the region (its edges inside).
int CountAppendedOutside(const CLayout& group, int from, const CMapRegion* region) {
  if (!region) return 0;
  int n = 0;
  // Positions count from 1 and the last is GetCount() itself. For a group of 5 that gained 3, from
  // is 6 and the loop looks at 6 to 8.
  for (int i = from; i <= group.GetCount(); ++i) {
    const CLocation* r = group.GetAt(i);
    if (r->m_nEasting < region->GetXMin() || r->m_nEasting > region->GetXMax() ||
        r->m_nNorthing < region->GetYMin() || r->m_nNorthing > region->GetYMax())
      ++n;
  }
  return n;
}

const char* AppendKindWords(AppendKind kind) {
  switch (kind) {
    case AppendKind::Turbines:
      return "turbines";
    case AppendKind::Anemometers:
      return "anemometers";
    default:
      return "houses";
  }
}

}  // namespace

// These names find the group in the source as well as in the target. The turbine name has to stay
// equal to the literal in CheckOriginalTurbines, or the flags would describe another group than
// the one appended to.
const char* AppendGroupName(AppendKind kind) {
  switch (kind) {
    case AppendKind::Turbines:
      return "TURBINES";
    case AppendKind::Anemometers:
      return "ANEMOMETERS";
    default:
      return "HOUSES";
  }
}

bool CheckOriginalTurbines(const CQVLayout& layout, COriginalTurbines& original) {
  // Cleared first, so an empty group and a refusal both leave the two flags false.
  original = {};
  const CLayout* turbines = layout.FindLayout("TURBINES");
  if (!turbines || turbines->GetCount() == 0) return true;
  const int without = turbines->CountWithoutFile();
  // Of 10 turbines, 3 without a file are refused, while 0 or 10 without one pass and decide the
  // second flag.
  if (without > 0 && without < turbines->GetCount()) {
    WarnMixedTurbineFiles("original", turbines->GetCount(), without);
    return false;
  }
  original.m_bOrigTurbines = true;
  original.m_bOrigTurbineFiles = without == 0;
  return true;
}

bool CheckAppendedTurbineFiles(const COriginalTurbines& original, bool appendedHaveFiles) {
  // With no turbines in the open layout there is nothing to match, so either sort may come in.
  // Past this line the two flags differ, so the original's flag alone picks the wording.
  if (!original.m_bOrigTurbines || original.m_bOrigTurbineFiles == appendedHaveFiles) return true;
  std::string text = original.m_bOrigTurbineFiles
                         ? "The turbines in the original layout have the turbine specified.\n\n"
                           "The turbines in the appending layout do not have the turbines "
                           "specified.\n\n"
                         : "The turbines in the original layout do not have the turbine "
                           "specified.\n\n"
                           "The turbines in the appending layout have the turbines specified.\n\n";
  WarnAppend(text + "Both layouts must have none or all turbines specified.\n\n" +
             "Please edit one of the layouts re-specifying the turbines.");
  return false;
}

bool AppendLayoutKind(CQVLayout& target, const CQVLayout& source, AppendKind kind,
                      const std::string& projectFolder, const CMapRegion* region,
                      const COriginalTurbines& original) {
  const CLayout* from = source.FindLayout(AppendGroupName(kind));
  if (!from || from->GetCount() == 0) {
    plat::MessageBox(std::string("Could not locate any ") + AppendKindWords(kind) +
                     " in the appended file");
    return false;
  }
  if (kind == AppendKind::Turbines) {
    const int without = from->CountWithoutFile();
    if (without > 0 && without < from->GetCount()) {
      WarnMixedTurbineFiles("appending", from->GetCount(), without);
      return false;
    }
    // The mixed case has already returned, so a count other than 0 means that none of the appended
    // turbines has a file.
    if (!CheckAppendedTurbineFiles(original, without == 0)) return false;
  }
  CLayout* to = target.FindLayout(AppendGroupName(kind));
  // The group is created after the checks, so a refused append does not leave a new empty group
  // behind.
  if (!to) to = target.AddLayout(AppendGroupName(kind));
  if (!to) return false;
  // Both values are taken before the loop because adding locations raises the count. Tested inside
  // it, keepIdents would turn false after the first location and the rest would lose their
  // identifiers.
  const bool keepIdents = to->GetCount() == 0;
  const int first = to->GetCount() + 1;
  for (int i = 1; i <= from->GetCount(); ++i) {
    const CLocation* r = from->GetAt(i);
    CLocation* added = to->AddLocation(r->m_nEasting, r->m_nNorthing, keepIdents ? r->m_nIdent : 0,
                                       r->m_strLabel.c_str());
    // The path is made full through the source before it is made relative to the project folder. A
    // turbine without a file skips this step.
    if (kind == AppendKind::Turbines && !r->m_strFile.empty())
      added->m_strFile = MakeRelativePath(projectFolder, from->GetLocationFullPath(i));
    if (kind == AppendKind::Houses) {
      added->m_objectList.AppendCopies(&r->m_objectList, std::string(), false);
      // The list's own identifier is carried over in a step of its own, beside the copies of the
      // objects.
      added->m_objectList.m_nObjectListID = r->m_objectList.m_nObjectListID;
    }
  }
  ReportOutsideRegion(CountAppendedOutside(*to, first, region), AppendKindWords(kind));
  return true;
}

bool AppendColumnPoints(CQVLayout& target, AppendKind kind,
                        const std::vector<CColumnTextPoint>& points, bool readFileNames,
                        const CMapRegion* region, const COriginalTurbines& original) {
  int named = 0;
  for (const auto& p : points)
    if (!p.fileName.empty()) ++named;
  const int count = static_cast<int>(points.size());
  // If 7 of 10 points carry a name, the warning speaks of 10 turbines and 3 without one. With
  // names switched off in the reader, named is 0 and this passes.
  if (named > 0 && named < count) {
    WarnMixedTurbineFiles("appending", count, count - named);
    return false;
  }
  if (kind == AppendKind::Turbines &&
      !CheckAppendedTurbineFiles(original, readFileNames && named == count && count > 0))
    return false;
  CLayout* to = target.FindLayout(AppendGroupName(kind));
  if (!to) to = target.AddLayout(AppendGroupName(kind));
  if (!to) {
    plat::MessageBox("Did not find layout group.");
    return false;
  }
  const int first = to->GetCount() + 1;
  for (const auto& p : points) {
    CLocation* added = to->AddLocation(p.easting, p.northing);
    // The name is stored just as it was read; unlike in AppendLayoutKind, no path is made relative
    // here.
    if (readFileNames) added->m_strFile = p.fileName;
  }
  ReportOutsideRegion(CountAppendedOutside(*to, first, region), "points");
  return true;
}
