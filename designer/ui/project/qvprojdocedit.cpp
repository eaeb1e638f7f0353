// The project document's editing of project data: the property sheet, the project's
// folders and file prefixes, the background map and its edges.
#include "designer/projectrules.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/project/apppathdialog.h"
#include "designer/ui/project/projnewsheet.h"
#include "designer/ui/project/qveditedgedlg.h"
#include "designer/ui/project/qvprefixdialog.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/ui/dialogs/mapgroupdisplaydlg.h"
#include "foundation/ui/dialogs/maplistcopies.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "foundation/images/geoimage.h"
#include "foundation/images/georefsource.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <algorithm>

namespace {

// True only with archives on and the single switch off. With both on, or with archives off, the
// code works with the one background map instead. OpenProject sets the two switches from the
// project.
bool MapGroupsMode() {
  const qv::GlobalVars& g = GetGlobalVars();
  return g.UseMapArchive && !g.UseMapArchiveSingle;
}

// An empty entry means not set and stays empty, so the dialogs show a blank field. RelativeOrEmpty
// is its counterpart for the way back into the project.
std::string FullOrEmpty(const std::string& folder, const std::string& stored) {
  return stored.empty() ? std::string() : MakeFullPath(folder, stored);
}

std::string RelativeOrEmpty(const std::string& folder, const std::string& path) {
  return path.empty() ? std::string() : MakeRelativePath(folder, path);
}

// A world image whose size is known without its pixels.
class EdgeWorld : public CDIBWorld {
 public:
  void SetSize(int32_t width, int32_t height) {
    m_width = width;
    m_height = height;
  }
};

// The caller's name is added to a new error built from the given one, so the source object stays
// unchanged. The result goes to the shared error list, from which OnEditMapEdge takes its message
// text.
void PassError(const qv::ErrorBase& error, const char* caller) {
  qv::ErrorBase e;
  e.AddCaller(error, caller);
  GetErrorList().CopyError(e);
}

// The order is west, south, east, north, as in CMapRegion::SetRegion.
WholeRegion RegionOf(const CMapRegion& r) {
  return {r.GetXMin(), r.GetYMin(), r.GetXMax(), r.GetYMax()};
}

}  // namespace

// A handler in m_runDialog replaces the modal run completely; its return value is then treated as
// the dialog's own result.
int CQVProjDoc::RunModal(plat::Dialog& dialog) {
  return m_runDialog ? m_runDialog(dialog) : dialog.DoModal();
}

void CQVProjDoc::ConvertFileList(std::vector<std::string>& dest,
                                 const std::vector<std::string>& source, bool relative) const {
  const std::string folder = m_project.GetFolder();
  // dest is emptied before source is read, so the two must not be the same vector.
  dest.clear();
  for (const std::string& s : source)
    dest.push_back(relative ? MakeRelativePath(folder, s) : MakeFullPath(folder, s));
}

// Works in three steps: the pages are filled from the project, the sheet runs, and after OK in
// edit mode the values are copied back. The pages hold their own copies, so Cancel and view mode
// return before the project is written to. The order of the copying back matters, because later
// steps read what earlier ones stored.
void CQVProjDoc::EditProjectData(CProjNewSheet& sheet, bool edit) {
  CQVProjectExc& p = m_project;
  const std::string folder = p.GetFolder();
  const CMapRegion& region = p.GetMapRegion();
  sheet.m_pProject = &p;
  sheet.m_newPage.m_strLocation = folder;
  sheet.m_newPage.m_strProjectId = p.GetProjectName();
  CProjEditPage& e = sheet.m_editPage;
  e.m_strAbbreviation = p.GetAbbreviation();
  e.m_strTitle = p.m_header.Title;
  e.m_nAutoFileNames = p.m_nAutoFileNames;
  CProjSitePage& s = sheet.m_sitePage;
  s.m_nWest = region.GetXMin();
  s.m_nEast = region.GetXMax();
  s.m_nSouth = region.GetYMin();
  s.m_nNorth = region.GetYMax();
  s.m_nOriginX = region.GetOriginX();
  s.m_nOriginY = region.GetOriginY();
  s.m_nSpacing = region.GetSpacing();
  // The division by 100.0 is repeated in the comparison after OK, so a spacing that was not edited
  // compares equal: 5000 centimetres give 50.0 both times.
  s.m_dSpacing = region.GetSpacingCM() / 100.0;
  CProjEarthPage& earth = sheet.m_earthPage;
  earth.m_nEarthCurve = p.m_nEarthCurve;
  earth.m_nEarthRefract = p.m_nEarthRefract;
  earth.m_nEarthRadiusKM = p.m_nEarthRadiusKM;
  earth.m_dEarthRCoeff = p.m_dEarthRCoeff;
  CProjLongLatPage& ll = sheet.m_longLatPage;
  ll.m_nLatitudeDeg = p.m_nLatitudeDeg;
  ll.m_nLatitudeMin = p.m_nLatitudeMin;
  ll.m_dLatitudeSec = p.m_dLatitudeSec;
  ll.m_nLongitudeDeg = p.m_nLongitudeDeg;
  ll.m_nLongitudeMin = p.m_nLongitudeMin;
  ll.m_dLongitudeSec = p.m_dLongitudeSec;
  ll.m_dTrueDirection = p.m_dTrueDirection;
  ll.m_nReferenceEast = p.m_nReferenceEast;
  ll.m_nReferenceNorth = p.m_nReferenceNorth;
  ll.m_dTimeZone = p.m_dTimeZone;
  CProjHeightPage& h = sheet.m_heightPage;
  h.m_dDefaultHeight = p.m_dDefaultHeight;
  // An empty list is shown as "no data"; takeFiles turns that mark back into an empty list.
  h.m_bNoData = p.m_heightFiles.empty() ? 1 : 0;
  h.m_nFileType = p.m_nHeightFileType;
  h.m_nFileCount = static_cast<int32_t>(p.m_heightFiles.size());
  // The pages work with full paths, while the project keeps them relative to its folder.
  ConvertFileList(h.m_files, p.m_heightFiles, false);
  CProjRoughPage& r = sheet.m_roughPage;
  r.m_dDefaultRoughness = p.m_dDefaultRoughness;
  r.m_bNoData = p.m_roughnessFiles.empty() ? 1 : 0;
  r.m_nFileType = p.m_nRoughnessFileType;
  r.m_nFileCount = static_cast<int32_t>(p.m_roughnessFiles.size());
  ConvertFileList(r.m_files, p.m_roughnessFiles, false);
  CProjMapPage& m = sheet.m_mapPage;
  // Read once and used again after the sheet closes, so the lists go back to the same place they
  // came from.
  const bool groups = MapGroupsMode();
  if (groups) {
    m.CopyMapListsIn(p.m_mapGroups);
    // Display text only: the groups branch after OK does not copy it back as a path.
    m.m_strBackgroundMap = "Map groups used";
  } else {
    m.CopyMapListsIn(p.m_backgroundMaps);
    m.m_strBackgroundMap = FullOrEmpty(folder, p.m_strBackgroundMap);
  }
  m.m_bNoData = p.m_featureFiles.empty() ? 1 : 0;
  m.m_nFileType = p.m_nFeatureFileType;
  m.m_nFileCount = static_cast<int32_t>(p.m_featureFiles.size());
  ConvertFileList(m.m_files, p.m_featureFiles, false);
  // The summary of view mode shows what was filled in, even before it is shown.
  sheet.m_createPage.FillTexts();

  const int result = m_runSheet ? m_runSheet(sheet) : sheet.DoModal();
  if (!edit || result != plat::IdOk) return;

  p.m_nAutoFileNames = e.m_nAutoFileNames;
  p.m_header.Title = e.m_strTitle;
  p.m_strAbbreviation = e.m_strAbbreviation;

  // region refers to the project's live region, so this comparison has to come before target is
  // changed; afterwards no difference would be found.
  const bool regionChanged = s.m_nWest != region.GetXMin() || s.m_nEast != region.GetXMax() ||
                             s.m_nSouth != region.GetYMin() || s.m_nNorth != region.GetYMax() ||
                             s.m_nOriginX != region.GetOriginX() ||
                             s.m_nOriginY != region.GetOriginY() ||
                             s.m_dSpacing != region.GetSpacingCM() / 100.0;
  // Uses the abbreviation just taken from the sheet: "AB" gives "AB001.GTH" in the project folder.
  const std::string defaultRegion = plat::JoinPath(folder, p.GetAbbreviation() + "001.GTH");
  // With changed edges, origin or spacing, the default region file becomes the site map's source
  // again, provided it exists.
  if (regionChanged && plat::PathExists(defaultRegion)) m_siteMap.SetRegionFile(defaultRegion);

  CMapRegion& target = p.GetMapRegion();
  target.SetRegion(s.m_nWest, s.m_nSouth, s.m_nEast, s.m_nNorth);
  target.SetOrigin(s.m_nOriginX, s.m_nOriginY);
  const int32_t spacingCM = SpacingCentimetres(s.m_dSpacing);
  // A spacing that comes to zero centimetres or less is not taken: the project keeps its former
  // spacing and the grid size is not checked.
  if (spacingCM > 0) {
    target.SetGridSpacing(spacingCM / 100.0);
    const WholeRegion site{s.m_nWest, s.m_nSouth, s.m_nEast, s.m_nNorth};
    const std::string warning = GridSizeWarning(site, s.m_dSpacing);
    if (!warning.empty()) plat::MessageBox(warning);
  }

  p.m_nEarthCurve = earth.m_nEarthCurve;
  p.m_nEarthRefract = earth.m_nEarthRefract;
  p.m_nEarthRadiusKM = earth.m_nEarthRadiusKM;
  p.m_dEarthRCoeff = earth.m_dEarthRCoeff;

  p.m_nLatitudeDeg = ll.m_nLatitudeDeg;
  p.m_nLatitudeMin = ll.m_nLatitudeMin;
  p.m_dLatitudeSec = ll.m_dLatitudeSec;
  p.m_nLongitudeDeg = ll.m_nLongitudeDeg;
  p.m_nLongitudeMin = ll.m_nLongitudeMin;
  p.m_dLongitudeSec = ll.m_dLongitudeSec;
  p.m_dTrueDirection = ll.m_dTrueDirection;
  p.m_nReferenceEast = ll.m_nReferenceEast;
  p.m_nReferenceNorth = ll.m_nReferenceNorth;
  p.m_dTimeZone = ll.m_dTimeZone;
  // Called once all position fields above are in place.
  p.UpdateLatLong();

  // Shared by the height, roughness and feature pages. "No data" stores type 0 and an empty list,
  // whatever files the page still holds; otherwise the paths are made relative again.
  auto takeFiles = [this](const CProjFilePage& page, int32_t& type,
                          std::vector<std::string>& files) {
    if (page.m_bNoData) {
      type = 0;
      files.clear();
    } else {
      type = page.m_nFileType;
      ConvertFileList(files, page.m_files, true);
    }
  };
  p.m_dDefaultHeight = h.m_dDefaultHeight;
  takeFiles(h, p.m_nHeightFileType, p.m_heightFiles);
  p.m_dDefaultRoughness = r.m_dDefaultRoughness;
  takeFiles(r, p.m_nRoughnessFileType, p.m_roughnessFiles);
  takeFiles(m, p.m_nFeatureFileType, p.m_featureFiles);
  if (groups) {
    m.CopyMapListsOut(p.m_mapGroups);
  } else {
    m.CopyMapListsOut(p.m_backgroundMaps);
    p.m_strBackgroundMap = RelativeOrEmpty(folder, m.m_strBackgroundMap);
    int32_t reset = 0;
    // Runs after the region and the map are stored, because it reads both from the project. If the
    // user accepts the reset, the edges just entered are replaced by those around the map.
    if (!p.m_strBackgroundMap.empty()) CheckSiteMapRegion(&reset);
  }
  SetModifiedFlag(true);
}

bool CQVProjDoc::RebuildSiteMap() {
  std::string file = GetSiteMapRegionFile();
  // Without a region file in use, the default region path serves as both source of the title and
  // target. The title is read before CreateSiteMap starts, as an argument of the call.
  if (file.empty()) file = m_siteMap.GetDefaultRegionPath();
  return m_siteMap.CreateSiteMap(file, GetGridTitle(file));
}

void CQVProjDoc::EditDefaultFolders() {
  const std::string folder = m_project.GetFolder();
  qvdlg::CAppPathDialog dialog;
  auto& f = dialog.m_folders;
  using D = qvdlg::CAppPathDialog;
  // For display only; this entry is not read back after OK.
  f[D::kProjectData] = DataFolder();
  f[D::kHeight] = FullOrEmpty(folder, m_project.m_strAltitudePath);
  f[D::kRoughness] = FullOrEmpty(folder, m_project.m_strRoughnessPath);
  f[D::kTurbine] = FullOrEmpty(folder, m_project.m_strTurbinePath);
  f[D::kMap] = FullOrEmpty(folder, m_project.m_strMapPath);
  if (RunModal(dialog) != plat::IdOk) return;
  m_project.m_strAltitudePath = RelativeOrEmpty(folder, f[D::kHeight]);
  m_project.m_strRoughnessPath = RelativeOrEmpty(folder, f[D::kRoughness]);
  m_project.m_strTurbinePath = RelativeOrEmpty(folder, f[D::kTurbine]);
  m_project.m_strMapPath = RelativeOrEmpty(folder, f[D::kMap]);
  SetModifiedFlag(true);
}

void CQVProjDoc::EditFilePrefixes() {
  qvdlg::CQVPrefixDialog dialog;
  dialog.m_strPrefix = m_project.m_strPrefix;
  dialog.m_bUseForAll = 0;
  if (RunModal(dialog) != plat::IdOk) return;
  m_project.m_strPrefix = dialog.m_strPrefix;
  SetModifiedFlag(true);
  // SaveDocument writes only a modified, open project, so the flag must be set first. Other
  // pending changes of the project are written with it.
  SaveDocument();
  if (dialog.m_bUseForAll) {
    // NewProject reads this same entry for the prefix of a new project; the application object's
    // copy is brought into line with it.
    plat::WriteProfileString("PREFIX", "Default", dialog.m_strPrefix);
    if (CQvDesignApp* app = QvDesignApp()) app->m_strPrefixDefault = dialog.m_strPrefix;
  }
}

// The result tells whether the site region was reset, not whether a map was chosen: a map that
// overlaps the region is taken over and still gives 0.
int32_t CQVProjDoc::SelectBackgroundMap() {
  if (MapGroupsMode()) {
    qvdlg::CMapGroupDisplayDlg dialog;
    dialog.CopyMapListsIn(m_project.m_mapGroups);
    if (RunModal(dialog) != plat::IdOk) return 0;
    // The groups go back to the project only after OK, and before the check, which reads them from
    // there.
    dialog.CopyMapListsOut(m_project.m_mapGroups);
    int32_t reset = 0;
    CheckSiteMapRegion(&reset);  // the groups are kept whatever it finds
    SetModifiedFlag(true);
    return reset;
  }
  CDIBWorld image;
  CQvDesignApp* app = QvDesignApp();
  const std::string mapFolder = app ? app->m_strPathMap : std::string();
  const std::string chosen =
      image.SelectImportFile(nullptr, mapFolder.empty() ? nullptr : mapFolder.c_str());
  // Tested before the empty name, so that a failure is reported while a plain Cancel ends without
  // a message.
  if (image.m_nError) {
    plat::MessageBox(image.GetErrorMessage());
    return 0;
  }
  if (chosen.empty()) return 0;
  const std::string kept = m_project.m_strBackgroundMap;
  // The candidate is put into the project for a trial, because CheckSiteMapRegion reads the map
  // from there; the former one is kept for putting back.
  m_project.m_strBackgroundMap = chosen;
  int32_t reset = 0;
  // 0 means the map cannot be read or has no position, and the former map returns. Answering No to
  // the reset question gives 1, so a map outside the site region can still be chosen. reset is
  // still 0 on this way out.
  if (!CheckSiteMapRegion(&reset)) {
    m_project.m_strBackgroundMap = kept;
    return reset;
  }
  SetModifiedFlag(true);
  // The old lists go only once the new map is accepted; the new list is added only if it takes the
  // file.
  m_project.RemoveBackgroundMaps();
  if (!m_project.m_strBackgroundMap.empty()) {
    CQVProject::MapListRef list = new qvma::MapList("Background map", 1, 1, 50000, 0);
    if (list->AddMaps({MakeFullPath(m_project.GetFolder(), m_project.m_strBackgroundMap)}, false))
      m_project.m_backgroundMaps.push_back(list);
  }
  return reset;
}

// Two answers are given: the return value says whether the map can stand, and *reset whether the
// region was moved onto it. reset may be null.
int32_t CQVProjDoc::CheckSiteMapRegion(int32_t* reset) {
  if (reset) *reset = 0;
  const bool groups = MapGroupsMode();
  std::vector<CQVProject::MapListRef> shown;
  if (groups) {
    for (const auto& g : m_project.m_mapGroups)
      if (g && g->m_displayed) shown.push_back(g);
    // With no displayed group there is nothing to compare, and that counts as acceptance, as does
    // an empty background map below.
    if (shown.empty()) return 1;
  } else if (m_project.m_strBackgroundMap.empty()) {
    return 1;
  }
  const std::string folder = m_project.GetFolder();
  plat::SetCurrentFolder(folder);

  WholeRegion map;
  qvma::GeoImage image;
  if (groups) {
    bool any = false;
    double w = 0, s = 0, e = 0, n = 0;
    for (const auto& g : shown) {
      qvma::GeoImage groupImage;
      int32_t failed = 0;
      const qv::GeoRegion u = groupImage.UnionOfImageRegions(g->GetFiles(), &failed);
      // A group without a usable area is left out, so its edges cannot distort the union.
      if (u.IsEmpty2D()) continue;
      // The first area sets the edges instead of being merged with the zeros above: merging a west
      // edge of 400000 with 0 would stretch the union to 0.
      if (!any) {
        w = u.XMin(), s = u.YMin(), e = u.XMax(), n = u.YMax();
      } else {
        w = std::min(w, u.XMin()), s = std::min(s, u.YMin());
        e = std::max(e, u.XMax()), n = std::max(n, u.YMax());
      }
      any = true;
    }
    if (!any) return 0;
    // Adding 0.5 before the cut rounds a positive edge to the nearest whole metre: 1234.6 becomes
    // 1235 and 1234.4 becomes 1234.
    map = {static_cast<int32_t>(w + 0.5), static_cast<int32_t>(s + 0.5),
           static_cast<int32_t>(e + 0.5), static_cast<int32_t>(n + 0.5)};
  } else {
    if (!image.GetImageInfo(MakeFullPath(folder, m_project.m_strBackgroundMap))) {
      PassError(image.m_error, "CQVProjDoc::CheckSiteMapRegion()");
      return 0;
    }
    // Without a georeference the edges have no meaning on the ground, so no comparison is tried.
    // Nothing is added to the error list here, unlike for an unreadable file.
    if (!image.m_georeferenced) return 0;
    map = {static_cast<int32_t>(image.m_west + 0.5), static_cast<int32_t>(image.m_south + 0.5),
           static_cast<int32_t>(image.m_east + 0.5), static_cast<int32_t>(image.m_north + 0.5)};
  }
  CMapRegion& region = m_project.GetMapRegion();
  // A copy, not a reference: it keeps the present edges for the overlap test and for the text of
  // the question.
  const WholeRegion site = RegionOf(region);
  if (RegionsOverlap(site, map)) return 1;
  const std::string question =
      "The site map region and the background map do not overlap.\n\nSite map region:\n" +
      RegionEdgesText(site) + "\n\nBackground map region:\n" + RegionEdgesText(map) +
      "\n\nDo you want the site map region reset to the background map region?";
  if (plat::MessageBox(question, {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return 1;
  // Rounding outward lets the region enclose the map. The single image passes its exact edges,
  // because those in map are already rounded: a west edge of 1234.6 stands there as 1235, which
  // lies inside the image.
  const WholeRegion r = groups ? RoundOutwardFromMetres(map.west, map.south, map.east, map.north)
                               : RoundOutwardFromCentimetres(image.m_west, image.m_south,
                                                             image.m_east, image.m_north);
  region.SetRegion(r.west, r.south, r.east, r.north);
  // Spacing and origin are replaced along with the edges, since the old origin belonged to the
  // former place.
  region.SetGridSpacing(50.0);
  region.SetOrigin(FirstKilometreNotBelow(r.west), FirstKilometreNotBelow(r.south));
  // Same step as in EditProjectData after a changed region: an existing default region file
  // becomes the source of the site map.
  if (plat::PathExists(m_siteMap.GetDefaultRegionPath()))
    m_siteMap.SetRegionFile(m_siteMap.GetDefaultRegionPath());
  // Set only here, after the region has changed; on the other ways out it stays 0.
  if (reset) *reset = 1;
  return 1;
}

void CQVProjDoc::OnEditMapEdge() {
  if (m_project.m_strBackgroundMap.empty()) return;
  // Tested on the main switch alone, so editing is refused for map groups and for the single-map
  // mode of the archives alike.
  if (GetGlobalVars().UseMapArchive) {
    plat::MessageBox("Cannot edit map locations when using map archives", {}, plat::Buttons::Ok,
                     plat::Icon::Information);
    return;
  }
  const std::string folder = m_project.GetFolder();
  plat::SetCurrentFolder(folder);
  const std::string path = MakeFullPath(folder, m_project.m_strBackgroundMap);
  qvma::GeoImage image;
  if (!image.GetImageInfo(path)) {
    // The error must reach the list first, because the message below is built from the list.
    PassError(image.m_error, "CQVProjDoc::OnEditMapEdge()");
    plat::MessageBox(GetErrorBaseText(GetErrorList()));
    return;
  }
  // A world file beside such an image would be ignored: the edit would seem to work and
  // move nothing.
  if (qvma::HasOwnGeoreference(path)) {
    plat::MessageBox("The position of the map\n\n" + path +
                         "\n\nis stored in the image file itself, so its edge locations cannot "
                         "be changed here.\n\nUse the Map Transform tool to position the map.",
                     {}, plat::Buttons::Ok, plat::Icon::Information);
    return;
  }
  qvdlg::CQVEditEdgeDlg dialog;
  // The dialog starts from the image's present outer edges, and Cancel leaves without a file being
  // written.
  dialog.m_dWest = image.m_west;
  dialog.m_dEast = image.m_east;
  dialog.m_dSouth = image.m_south;
  dialog.m_dNorth = image.m_north;
  if (RunModal(dialog) != plat::IdOk) return;
  // The dialog deals in outer edges, but a world file gives the position of pixel centres, half a
  // pixel further in. With edges 1000 and 2000 and a width of 1000 pixels, one pixel is 1 wide and
  // the centres run from 1000.5 to 1999.5.
  const WorldCorners c = CornerPixelCentres(dialog.m_dWest, dialog.m_dEast, dialog.m_dSouth,
                                            dialog.m_dNorth, image.m_width, image.m_height);
  EdgeWorld world;
  // The size goes in before the rectangle, as the scale in a world file depends on both. It comes
  // from the image information, so no pixels are loaded.
  world.SetSize(image.m_width, image.m_height);
  world.SetWorldRect(c.left, c.top, c.right, c.bottom);
  world.WriteWorldFile(path);
  SetModifiedFlag(true);
}
