/*
 * Supplies a run's starting values and the checks on its files and region. InitFromYieldDefaults
 * and SetMiddleHalfLimit write into the run, while the other functions only work out a path, a
 * comparison or a message. The two flow checks return their text instead of showing it, and an
 * empty text means there is nothing to report. Both judge the grid by the first and last entries
 * of xs and ys, which must therefore be in ascending order.
 */
#include "optimisation/placerundefaults.h"

#include "datadocs/layout/layout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvyielddata.h"
#include "designer/rundata/qvoptimdata.h"
#include "foundation/files/textutil.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::string YieldDefaultsPath(const CQVProject& project) {
  return plat::JoinPath(plat::JoinPath(project.GetFolder(), "EnergyYield"),
                        project.GetAbbreviation() + ".QVY");
}

// True means that the file was found, not that its values were taken: if OnOpenDocument fails, the
// run keeps what it had and the result is still true.
bool InitFromYieldDefaults(CQVOptimData& run, const CQVProject& project) {
  const std::string path = YieldDefaultsPath(project);
  if (!plat::IsPlainFile(path)) {
    plat::MessageBox("Could not find the Energy Yield project defaults file:\n\n" + path, {},
                     plat::Buttons::Ok, plat::Icon::Information);
    run.StepsPerSector = -1;
    return false;
  }
  CQVYieldData defaults(const_cast<CQVProject*>(&project));
  defaults.m_bProjectCheck = false;
  if (!defaults.OnOpenDocument(path)) return true;
  run.StepsPerSector = defaults.StepsPerSector;
  run.Altitude = defaults.Altitude;
  run.Temperature = defaults.Temperature;
  run.TempLocation = defaults.TempLocation;
  run.FirstWindSpeed = defaults.FirstWindSpeed;
  run.LastWindSpeed = defaults.LastWindSpeed;
  run.BinWidth = defaults.BinWidth;
  run.FlowFile = defaults.FlowFile;
  return true;
}

// Each side moves inwards by a quarter of the extent, in whole numbers. With west 100 and east
// 1103 the quarter is 1003 / 4 = 250, giving limits 350 and 853. The order stored is west, south,
// east, north, as FlowLimitMessage expects.
void SetMiddleHalfLimit(CQVOptimData& run, const CQVProject& project) {
  const CMapRegion& r = project.GetMapRegion();
  const int32_t w = r.GetXMin(), e = r.GetXMax(), s = r.GetYMin(), n = r.GetYMax();
  run.OverallLimit = {w + (e - w) / 4, s + (n - s) / 4, e - (e - w) / 4, n - (n - s) / 4};
}

std::string FlowResultsFile(const std::string& flowFile) {
  const size_t k = flowFile.find_last_of('\\');
  size_t j = flowFile.find_last_of('.');
  if (k == std::string::npos) {
    if (j == std::string::npos) j = flowFile.size();
    return ".\\ZedeRazo\\Results\\" + flowFile.substr(0, j) + ".FTV";
  }
  // A dot before the last backslash belongs to a folder, so the name then has no extension and is
  // used whole. "C:\Job\Flow1.abc" gives "C:\Job\Results\Flow1.FTV"; the part taken from k on
  // brings its own backslash.
  if (j == std::string::npos || j < k) j = flowFile.size();
  return flowFile.substr(0, k) + "\\Results" + flowFile.substr(k, j - k) + ".FTV";
}

namespace {

// weakly_canonical follows links in the part of the path that exists, so a file not yet written
// can be compared too. On an error the plain full path is used, with links left as they are.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(plat::FullPath(path), ec);
  return ec ? std::filesystem::path(plat::FullPath(path)) : p;
}

}  // namespace

bool IsSameFolder(const std::string& a, const std::string& b) {
  return StringsEqualNoCase(Resolved(a).string(), Resolved(b).string());
}

bool IsDefaultRunFile(const std::string& path, const CQVProject& project) {
  const std::filesystem::path given = Resolved(path);
  return IsSameFolder(given.parent_path().string(), project.GetFolder()) &&
         StringsEqualNoCase(given.filename().string(), project.GetAbbreviation() + ".QVO");
}

// Counts the locations outside the grid; one exactly on an edge is inside. Without a grid there is
// nothing to compare, and the result is empty as if all were inside.
std::string FlowCoverageMessage(const std::vector<float>& xs, const std::vector<float>& ys,
                                CLayout& group, const std::vector<int32_t>& numbers,
                                const char* what) {
  if (xs.empty() || ys.empty()) return {};
  long outside = 0;
  auto check = [&](int32_t n) {
    // Starting from 0 gives a defined position to test even if GetLocation sets nothing.
    int32_t e = 0, no = 0;
    group.GetLocation(n, e, no);
    if (e < xs.front() || e > xs.back() || no < ys.front() || no > ys.back()) ++outside;
  };
  if (numbers.empty())
    for (int n = 1; n <= group.GetCount(); ++n) check(n);
  else
    for (int32_t n : numbers) check(n);
  if (outside == 0) return {};
  char buf[600];
  // The region is given in whole numbers that lie inside the grid: a west edge of 1000.25 is
  // raised to 1001 and an east edge of 2000.75 cut to 2000. snprintf cuts a text too long for the
  // buffer.
  std::snprintf(buf, sizeof buf, "%ld %s%s\n\n%s%ld,   %s%ld\n%s%ld,   %s%ld\n\n%s\n%s", outside, what,
                "are outside the output Wind Flow region:", "West  = ", long(xs.front() + 0.99f),
                "East  = ", long(xs.back()), "South = ", long(ys.front() + 0.99f), "North = ",
                long(ys.back()), "Please re-calculate the Wind Flow with a larger region",
                "set in the Designer or edit the starting layout.");
  return buf;
}

std::string FlowLimitMessage(const std::vector<float>& xs, const std::vector<float>& ys,
                             const std::array<int32_t, 4>& limit) {
  if (xs.empty() || ys.empty()) return {};
  const auto [w, s, e, n] = limit;
  // Limits that touch the grid's edge pass.
  if (xs.front() <= w && xs.back() >= e && ys.front() <= s && ys.back() >= n) return {};
  return "Part or all of the Optimisation Region Limits \nare outside the output Wind Flow grid."
         "\n\nPlease re-calculate the Wind Flow with a \nlarger region or edit the region limits.";
}
