#pragma once
// The project's site map: abbreviation + "SIT.GTH" in the project folder, the terrain
// height of the layout and the optimisation program. It is always a copy of a map region
// file (abbreviation + number + ".GTH", 001 the reserved default region) and its grid
// title, "COPY OF " + that file's name, records which one. This class builds region files
// from the project's height files with a coverage check, makes a region file the site map,
// and checks and repairs the site map when a project is opened.
#include <functional>
#include <string>

class CMapRegion;
class CQVMapCover;
class CQVProject;

class CQVSiteMap {
public:
  // Shows which parts of a region the height files cover (the coverage dialog).
  using CoverageDisplay = std::function<void(CQVMapCover& cover, const CMapRegion& region)>;

  explicit CQVSiteMap(CQVProject& project);

  std::string GetSiteMapPath() const;        // folder / abbreviation + "SIT.GTH"
  std::string GetDefaultRegionPath() const;  // folder / abbreviation + "001.GTH"
  // The region file the site map is a copy of; empty until one is recorded.
  const std::string& GetRegionFile() const { return m_strRegionFile; }
  void Clear() { m_strRegionFile.clear(); }
  // Records the region file the next rebuild of the site map starts from (nothing copied).
  void SetRegionFile(const std::string& file) { m_strRegionFile = file; }

  // The open's check and repair (messages on the way). False refuses the project: an
  // abbreviation holding a path separator, an old-format site map beside an existing
  // default region file, a default region file that cannot be read for a reason of the
  // file layer (lock, permission), or a site map that cannot be made.
  bool CheckSiteMap();
  // The default region built over the project's map region and made the site map; refused
  // when the default region file exists (the reserved-name message).
  bool CreateSiteMap();
  bool CreateSiteMap(const std::string& file, const std::string& title);
  // Builds a region file from the project's height files, or flat at the default height
  // without any; warns of points no height file covers. A height file is never
  // overwritten. On failure the message is shown and an old file of the name stays.
  bool CreateMapRegion(const std::string& file, const std::string& title,
                       const CMapRegion& region);
  // Copies the region file over the site map, titles it, takes the grid's extent and
  // spacing as the project's map region and marks the project modified. False when the
  // copy fails (site map and region file unchanged).
  bool UseSiteMapRegion(const std::string& file);
  // A site map of an earlier release (the region itself) copied to the default region file.
  bool ConvertOldSiteMap(const std::string& defaultRegionFile);

  // Called whenever the project data change.
  std::function<void()> m_onModified;
  // Shows the coverage after the warning of uncovered points; without it the warning is
  // shown alone.
  CoverageDisplay m_showCoverage;

private:
  void Modified();

  CQVProject& m_project;
  std::string m_strRegionFile;
};

// The grid's title without trailing blanks; empty when the file cannot be opened as a grid.
std::string GetGridTitle(const std::string& path);
// Writes at most 80 characters of the title into the grid's header.
void SetGridTitle(const std::string& path, const std::string& title);
// True for a name that may be joined to the project folder: not empty, no "/" or "\" and
// no drive.
bool IsPlainFileName(const std::string& name);
