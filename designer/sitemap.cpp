/*
 * Builds map region grids from the project's height data and keeps the site map a titled copy of
 * one of them. CheckSiteMap maps each state of the two files on disk to creation, copying,
 * conversion or a refusal. Creation goes through CreateMapRegion, which writes the region file,
 * and then UseSiteMapRegion, which copies it over the site map, retitles the copy and passes its
 * extent to the project. The title on disk is what the next open reads to find the source again.
 */
#include "designer/sitemap.h"

#include "datadocs/project/heightcoverage.h"
#include "datadocs/project/qvproject.h"
#include "foundation/files/textutil.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/savetemps.h"
#include "terrain/grids/dafile.h"
#include "terrain/grids/gridbuild.h"
#include "terrain/grids/griddata.h"
#include "terrain/grids/qvmapcover.h"
#include "terrain/inputs/contours/heightinputs.h"

#include <cstdio>
#include <vector>

namespace {

// Both modes ask for exclusive sharing, so a grid is closed here before the same file is copied or
// opened again.
constexpr uint32_t kSiteGridRead = CDAFile::modeRead | CDAFile::shareExclusive;
constexpr uint32_t kSiteGridReadWrite = CDAFile::modeReadWrite | CDAFile::shareExclusive;
// Eight characters with the trailing blank; CheckSiteMap compares and cuts by that length, so the
// two must change together.
constexpr const char* kCopyOf = "COPY OF ";
constexpr const char* kSiteHeightTitle = "SITE HEIGHT DATA FOR ";

bool SiteSamePathNoCase(const std::string& a, const std::string& b) {
  return StringsEqualNoCase(plat::NormalisePath(a), plat::NormalisePath(b));
}

// Failures of a grid's own content: the file is there and readable, but no usable grid.
bool IsGridContentError(int32_t number) {
  // A number listed here lets CheckSiteMap delete the default region file and build a new one, so
  // add one only when such a file holds nothing worth keeping.
  switch (number) {
    case 15101: case 15102: case 15111: case 15112: case 15115: case 15117:
      return true;
    default:
      return false;
  }
}

// The copy goes to a new hidden file beside the target (named as a save's temporaries are,
// what a killed copy left going first) and replaces it only when complete, so a failed
// copy leaves the target as it was. A read-only target is refused.
bool CopyOverSiteFile(const std::string& from, const std::string& to) {
  if (plat::PathExists(to) && !plat::IsWritable(to)) return false;
  const std::string target = plat::FindExisting(to).value_or(to);
  plat::RemoveStaleSaves(target);
  const std::string temp = plat::SaveTemporaryName(target);
  if (!plat::CopyFile(from, temp, true)) {
    plat::RemoveFile(temp);
    return false;
  }
  if (plat::RenameReplace(temp, target)) return true;
  plat::RemoveFile(temp);
  return false;
}

bool SiteHasPathSeparator(const std::string& text) {
  return text.find('/') != std::string::npos || text.find('\\') != std::string::npos;
}

}  // namespace

// Used on a name taken from a grid title: "ABC002.GTH" passes, while "..\X.GTH", "C:X.GTH" and
// ".." fail.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && !SiteHasPathSeparator(name) && name.find(':') == std::string::npos &&
         name != "." && name != "..";
}

// A file that does not open gives the same empty string as one without a title; CheckSiteMap then
// finds no "COPY OF " and goes on to test the files themselves.
std::string GetGridTitle(const std::string& path) {
  CGridData grid;
  if (!grid.OpenGrid(path, {}, kSiteGridRead)) return {};
  std::string title = grid.GetTitle();
  grid.CloseGrid(false);
  return title;
}

void SetGridTitle(const std::string& path, const std::string& title) {
  CGridData grid;
  if (!grid.OpenGrid(path, {}, kSiteGridReadWrite)) return;
  grid.SetTitle(title.substr(0, 80));
  grid.SetModified();
  grid.CloseGrid(true);
}

CQVSiteMap::CQVSiteMap(CQVProject& project) : m_project(project) {}

void CQVSiteMap::Modified() {
  if (m_onModified) m_onModified();
}

std::string CQVSiteMap::GetSiteMapPath() const {
  return plat::JoinPath(m_project.GetFolder(), m_project.GetAbbreviation() + "SIT.GTH");
}

std::string CQVSiteMap::GetDefaultRegionPath() const {
  return plat::JoinPath(m_project.GetFolder(), m_project.GetAbbreviation() + "001.GTH");
}

bool CQVSiteMap::CheckSiteMap() {
  // The abbreviation names files in the project folder; a separator would put them
  // elsewhere.
  if (SiteHasPathSeparator(m_project.GetAbbreviation())) {
    plat::MessageBox("The project abbreviation \"" + m_project.GetAbbreviation() +
                         "\" contains a path separator.\n\n"
                         "Please correct the abbreviation in the project file.",
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  const std::string site = GetSiteMapPath();
  const std::string region = GetDefaultRegionPath();
  const bool siteExists = plat::PathExists(site);
  const bool regionExists = plat::PathExists(region);

  if (!siteExists) {
    if (!regionExists) {
      plat::MessageBox("No site map found - creating a new one");
      return CreateSiteMap();
    }
    plat::MessageBox("No site map found - copying 001");
    return UseSiteMapRegion(region);
  }

  const std::string title = GetGridTitle(site);
  if (title.compare(0, 8, kCopyOf) == 0) {
    // The rest names a file of the project folder; anything else is taken as the
    // default region.
    const std::string name = title.substr(8);
    // "COPY OF ABC002.GTH" gives "ABC002.GTH", joined to the project folder. Only the path is
    // recorded; the region file is not opened here.
    m_strRegionFile = IsPlainFileName(name) ? plat::JoinPath(m_project.GetFolder(), name) : region;
    return true;
  }
  if (!regionExists) {
    // The old site map is itself the region, so it is first copied out to the default region file
    // and then copied back, which gives it the "COPY OF " title that the next open looks for.
    ConvertOldSiteMap(region);
    UseSiteMapRegion(region);
    return true;
  }

  CGridData siteGrid;
  // A site map that opens but names no source may hold heights found nowhere else, so with the
  // default region file already present neither file is overwritten.
  if (siteGrid.OpenGrid(site, {}, kSiteGridRead)) {
    siteGrid.CloseGrid(false);
    plat::MessageBox("The site map data is an old format.\n"
                     "The new format keeps a copy in " + region +
                     "\n\nThis file already exists. Please rename the file\n"
                     "and then you will be able to open the project");
    return false;
  }
  const std::string message =
      siteGrid.GetErrorText(siteGrid.GetGridError()) + "\n\nCreating a new site map";
  CGridData regionGrid;
  // The site map did not open, so the default region file decides: one that opens is copied over
  // it, one with bad content is rebuilt.
  if (regionGrid.OpenGrid(region, {}, kSiteGridRead)) {
    regionGrid.CloseGrid(false);
    plat::MessageBox(message);
    return UseSiteMapRegion(region);
  }
  const int32_t error = regionGrid.GetGridError();
  if (!IsGridContentError(error)) {
    // Locked or not readable: the file may be sound, so it stays and the open stops.
    plat::MessageBox(regionGrid.GetErrorText(error) + "\n\n" + region);
    return false;
  }
  // The removal has to come before CreateSiteMap, which refuses to run while a file of that name
  // exists.
  plat::RemoveFile(region);
  plat::MessageBox(message);
  return CreateSiteMap();
}

bool CQVSiteMap::CreateSiteMap() {
  const std::string file = GetDefaultRegionPath();
  if (plat::PathExists(file)) {
    plat::MessageBox("A file with the name " + file + "\n\nalready exists and it is a reserved name." +
                     "\n\nPlease remove or rename the file.");
    return false;
  }
  return CreateSiteMap(file, kSiteHeightTitle + m_project.GetTitle());
}

bool CQVSiteMap::CreateSiteMap(const std::string& file, const std::string& title) {
  if (!CreateMapRegion(file, title, m_project.GetMapRegion())) {
    plat::MessageBox("Could not create site map");
    return false;
  }
  UseSiteMapRegion(file);
  return true;
}

bool CQVSiteMap::CreateMapRegion(const std::string& file, const std::string& title,
                                 const CMapRegion& region) {
  std::vector<std::string> heights;
  m_project.MakeFullPaths(heights, m_project.m_heightFiles);
  if (!heights.empty()) {
    CQVMapCover cover;
    const int32_t step = region.GetSpacingCM();
    int64_t missing = 0;
    const HeightCoverage found =
        CheckHeightCoverage(m_project, region.GetXMinCM(), region.GetYMinCM(), region.GetXMaxCM(),
                            region.GetYMaxCM(), step, cover, missing);
    if (found == HeightCoverage::Failed) return false;
    if (found == HeightCoverage::Uncovered) {
      ShowUncoveredWarning(missing, "site map region");
      if (m_showCoverage) m_showCoverage(cover, region);
    }
    // A region file that is itself one of the height files counts as ready, because building it
    // would overwrite its own input. Any coverage warning has been given by then.
    for (const auto& h : heights)
      if (SiteSamePathNoCase(h, file)) return true;
  }

  // Contour height files are gridded first: the builder opens grids only.
  CHeightInputGrids inputs;
  std::string error;
  if (!inputs.Prepare(m_project.m_nHeightFileType, heights, region, m_project.m_dDefaultHeight,
                      100, 100, error)) {
    plat::MessageBox("Error creating new height data : " + error);
    return false;
  }
  CGridBuild build(5);
  build.SetDefaultValue(m_project.m_dDefaultHeight);
  build.SetReplaceLow(true);
  bool ok;
  if (heights.empty()) {
    ok = build.CreateAndLimit(region, file, title, 100, 3, 100);
  } else {
    // Each step needs the one before, and the chain stops at the first that fails; FinishBuild is
    // still called with the result.
    ok = build.OpenInputGrids(inputs.Paths()) &&
         build.CreateBlankGrid(region, file, title, 100, 3, 100) && build.MergeInputGrids();
  }
  if (build.FinishBuild(ok, error)) return true;
  plat::MessageBox("Error creating new height data : " + error);
  return false;
}

bool CQVSiteMap::UseSiteMapRegion(const std::string& file) {
  const std::string site = GetSiteMapPath();
  if (SiteSamePathNoCase(file, site)) return true;
  // The copy comes first, so a failure leaves the recorded region, the project's extent and the
  // modified state as they were.
  if (!CopyOverSiteFile(file, site)) return false;
  m_strRegionFile = file;
  CGridData grid;
  if (grid.OpenGrid(site, {}, kSiteGridReadWrite)) {
    grid.SetTitle((kCopyOf + plat::FileNamePart(file)).substr(0, 80));
    grid.SetModified();
    CMapRegion& r = m_project.GetMapRegion();
    // Adding a half before the cast rounds to the nearest centimetre: 1234.567 m becomes 123456.7,
    // then 123457.2, then 123457.
    auto cm = [](double metres) { return static_cast<int32_t>(metres * 100 + 0.5); };
    r.SetRegionCM(cm(grid.GetWest()), cm(grid.GetSouth()), cm(grid.GetEast()), cm(grid.GetNorth()));
    r.SetGridSpacing(grid.GetDx());
    grid.CloseGrid(true);
  }
  Modified();
  return true;
}

bool CQVSiteMap::ConvertOldSiteMap(const std::string& defaultRegionFile) {
  const std::string site = GetSiteMapPath();
  if (SiteSamePathNoCase(defaultRegionFile, site)) return true;
  // The title is read before the copy replaces the file that holds it. An existing region file
  // keeps its title this way; a new one gets the standard title instead of the one copied from the
  // site map.
  const std::string title = plat::PathExists(defaultRegionFile)
                                ? GetGridTitle(defaultRegionFile)
                                : kSiteHeightTitle + m_project.GetTitle();
  if (!CopyOverSiteFile(site, defaultRegionFile)) return false;
  SetGridTitle(defaultRegionFile, title);
  m_strRegionFile = defaultRegionFile;
  return true;
}
