/*
 * Counts the points of a region that the height files leave uncovered and turns the count into a
 * result the caller can branch on. The project check settles the file kind and full paths, then
 * hands over to the file-list check, which fills the cover object and counts. Errors are shown
 * here, while uncovered points are left for the caller to announce with the warning.
 */
#include "datadocs/project/heightcoverage.h"

#include "datadocs/project/qvproject.h"
#include "platform/messagebox.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

HeightCoverage CheckHeightCoverage(const CQVProject& project, int32_t westCM, int32_t southCM,
                                   int32_t eastCM, int32_t northCM, int32_t stepCM,
                                   CQVMapCover& cover, int64_t& missing) {
  // Set before any return, so an early failure also gives 0; callers must tell it from full cover
  // by the result.
  missing = 0;
  int32_t kind;
  if (project.m_nHeightFileType == 0)
    kind = CQVMapCover::typeGrid;
  else if (project.m_nHeightFileType == 1)
    kind = CQVMapCover::typeContour;
  else {
    plat::MessageBox("Fatal file type error checking map coverage.");
    return HeightCoverage::Failed;
  }
  std::vector<std::string> heights;
  project.MakeFullPaths(heights, project.m_heightFiles);
  return CheckFileCoverage(kind, heights, westCM, southCM, eastCM, northCM, stepCM, cover,
                           missing);
}

HeightCoverage CheckFileCoverage(int32_t kind, const std::vector<std::string>& files,
                                 int32_t westCM, int32_t southCM, int32_t eastCM,
                                 int32_t northCM, int32_t stepCM, CQVMapCover& cover,
                                 int64_t& missing) {
  missing = 0;
  if (!cover.SetFileList(kind, files)) {
    plat::MessageBox("Error checking map coverage.\n\n" + cover.GetErrorText());
    return HeightCoverage::Unreadable;
  }
  // The one step serves both directions. A negative count marks refused arguments, not points.
  missing = cover.CountNotCoveredCM(westCM, southCM, eastCM, northCM, stepCM, stepCM);
  if (missing < 0) {
    missing = 0;
    plat::MessageBox("Fatal argument error checking map coverage.");
    return HeightCoverage::Failed;
  }
  return missing == 0 ? HeightCoverage::Covered : HeightCoverage::Uncovered;
}

void ShowUncoveredWarning(int64_t missing, const std::string& regionName) {
  char count[32];
  // PRId64 fits int64_t whether the platform's long has 32 or 64 bits.
  std::snprintf(count, sizeof count, "%" PRId64, missing);
  plat::MessageBox(std::string(count) + " points in the " + regionName +
                       " are not in the\n"
                       "region covered by the project resource height data.\n\n"
                       "Missing points will be set to the default height.\n\n"
                       "The regions will be displayed.",
                   {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}
