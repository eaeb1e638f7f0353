/*
 * Opens the archive of each map in the list, keeps the union of their extents and gathers their
 * tiles for a region. Archives are paired with map files by index, so the loops run over both
 * lists and stop at the shorter one. The names must be in the list before OpenMapArchives, and
 * GenerateDisplayVect finds nothing until it has succeeded, since the group's extent comes from
 * the opened archives.
 */
#include "mapdata/archive/mapgroup.h"

#include "mapdata/archive/archivelog.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maptile.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <ostream>

namespace qvma {

namespace {

// A point or a line, with equal limits, counts as valid; the z range is not looked at.
bool Valid(const qv::GeoRegion& r) { return r.XMax() >= r.XMin() && r.YMax() >= r.YMin(); }

void Widen(qv::GeoRegion& into, const qv::GeoRegion& by) {
  // An invalid region is replaced whole, since its limits would distort the minimum and maximum.
  // Otherwise 0 to 10 widened by 5 to 20 gives 0 to 20.
  if (!Valid(into)) {
    into = by;
    return;
  }
  into.Set(std::min(into.XMin(), by.XMin()), std::min(into.YMin(), by.YMin()),
           std::min(into.ZMin(), by.ZMin()), std::max(into.XMax(), by.XMax()),
           std::max(into.YMax(), by.YMax()), std::max(into.ZMax(), by.ZMax()));
}

}  // namespace

MapGroup::MapGroup() = default;

MapGroup::~MapGroup() {
  ArchiveLog() << "\nMapGroup::~MapGroup()\n";
  // Named with its class because in a destructor a virtual call cannot reach an override of a
  // derived class anyway.
  MapGroup::DeleteContents();
}

void MapGroup::DeleteContents() {
  ArchiveLog() << "MapGroup::DeleteContents() : " << m_name << "\n";
  MapList::DeleteContents();
  m_bCovered = false;
  // The tiles go before the archives, because a tile points to its archive without counting a
  // reference.
  m_DisplayVect.clear();
  DeleteMapArchive();
  m_Extent.Clear();
  m_DisplayedExtent.Clear();
}

void MapGroup::SetDisplayFlag(int32_t flag) {
  // The flag is kept as given for archives opened later, while open archives get only zero or not
  // zero, so 2 also means grey.
  m_state = flag;
  for (size_t i = 0; i < m_Archives.size() && i < m_files.size(); ++i)
    m_Archives[i]->m_bGrey = flag != 0;
}

void MapGroup::DeleteMapArchive() {
  ArchiveLog() << "MapGroup::DeleteMapArchive() : " << m_name << "\n";
  while (!m_Archives.empty()) {
    // Emptied explicitly, so an archive that is still referenced elsewhere gives up its contents
    // as well. The group's extent is left for the caller to clear.
    m_Archives.back()->DeleteContents();
    m_Archives.pop_back();
  }
}

void MapGroup::AddArchive(MapArchive* archive) {
  if (!archive) return;
  m_Archives.emplace_back(archive);
  const qv::GeoRegion extent = archive->GetExtent();
  // An archive without a valid extent is still kept in the list; it just adds nothing to the
  // union.
  if (Valid(extent)) Widen(m_Extent, extent);
}

bool MapGroup::OpenMapArchives() {
  static const char* kWhere = "MapGroup::OpenMapArchives()";
  DeleteMapArchive();
  m_Extent.Clear();
  for (const std::string& name : m_archiveFiles) {
    // A name such as town.MapA gives MAPA and passes. One shorter than four characters is compared
    // whole and so fails. The cast to unsigned char below is needed because toupper is undefined
    // for negative values.
    std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : name;
    for (char& c : tail) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (tail != "MAPA" && tail != "TERA") {
      m_error.SetError(10003, name, kWhere);
      ArchiveLog() << "ERROR - MapGroup::OpenMapArchive() : file is not a map or terrain archive\n";
      DeleteMapArchive();
      m_Extent.Clear();
      return false;
    }
    smrt::ref_ptr<MapArchive> archive = new (std::nothrow) MapArchive;
    if (!archive || !archive->OpenArchive(name)) {
      if (archive) m_error.AddCaller(archive->GetErrorBase(), kWhere);
      ArchiveLog() << "ERROR - MapGroup::OpenMapArchive() : error opening map archive\n";
      DeleteMapArchive();
      m_Extent.Clear();
      return false;
    }
    archive->m_bGrey = m_state != 0;
    AddArchive(archive.get());
  }
  return true;
}

std::vector<smrt::ref_ptr<MapTile>>* MapGroup::GenerateDisplayVect(double resolution,
                                                                   const qv::GeoRegion& region) {
  ArchiveLog() << "\nMapGroup::GenerateDisplayVect()\n";
  m_DisplayVect.clear();
  m_DisplayedExtent.Clear();
  m_bCovered = false;
  const double ow = std::max(region.XMin(), m_Extent.XMin());
  const double oe = std::min(region.XMax(), m_Extent.XMax());
  const double os = std::max(region.YMin(), m_Extent.YMin());
  const double on = std::min(region.YMax(), m_Extent.YMax());
  // Regions that only touch do not overlap: a region of 0 to 10 against an extent of 10 to 20
  // gives a width of 0. Written as a negated comparison, the test also turns away NaN.
  if (!m_displayed || m_files.empty() || !(oe - ow > 0) || !(on - os > 0)) return nullptr;
  for (size_t i = 0; i < m_files.size() && i < m_Archives.size(); ++i) {
    MapArchive& archive = *m_Archives[i];
    std::vector<smrt::ref_ptr<MapTile>> tiles = archive.GenerateDisplayVect(region, resolution);
    if (Valid(archive.m_DisplayedRegion)) Widen(m_DisplayedExtent, archive.m_DisplayedRegion);
    for (auto& tile : tiles) {
      // Only a single tile containing the region sets the flag; four tiles that cover it together
      // do not. MapDisplay stops at a covered group.
      if (tile->West() <= region.XMin() && tile->East() >= region.XMax() &&
          tile->South() <= region.YMin() && tile->North() >= region.YMax())
        m_bCovered = true;
      m_DisplayVect.push_back(tile);
    }
    archive.m_DisplayVect.clear();
  }
  // The list may be empty here, so a caller has to test for that as well as for null.
  return &m_DisplayVect;
}

MapArchive* MapGroup::GetLastMapArchive() {
  ArchiveLog() << "\nMapGroup::GetLastMapArchive()\n";
  if (!m_displayed || m_files.empty()) return nullptr;
  const size_t at = m_files.size() - 1;
  return at < m_Archives.size() ? m_Archives[at].get() : nullptr;
}

}  // namespace qvma
