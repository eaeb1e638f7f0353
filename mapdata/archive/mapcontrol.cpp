/*
 * Passes a map view's requests on to the map display and the screen bitmap store it owns, and
 * copies errors from below into its own with the caller's name added. Both objects are made
 * without throwing, so either may be null and the methods that use them test first. A tile index
 * given to GetTileExtent counts in the display's current tile list, so it holds only until that
 * list is rebuilt.
 */
#include "mapdata/archive/mapcontrol.h"

#include "foundation/images/maplist.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapdata/archive/mapdisplay.h"
#include "mapdata/archive/levelindex.h"
#include "mapdata/archive/mapgroup.h"
#include "mapdata/archive/maptile.h"
#include "mapdata/archive/screendibstore.h"

#include <filesystem>
#include <new>

namespace qvma {

namespace fs = std::filesystem;

MapControl::MapControl()
    : m_pDisplay(new (std::nothrow) MapDisplay), m_Store(new (std::nothrow) ScreenDIBStore) {}

MapControl::~MapControl() {
  // MapDisplay::Clear also empties the FrameStore instance, which displays share and none of them
  // owns.
  if (m_pDisplay) m_pDisplay->Clear();
  if (m_Store) m_Store->Clear();
}

void MapControl::SetError(const qv::ErrorBase& error, const char* caller) {
  if (caller && *caller)
    m_Error.AddCaller(error, caller);
  else
    m_Error.CopyError(error);
}

bool MapControl::AddMapGroup(const MapGroupSettings& g) {
  if (!m_pDisplay) return false;
  if (m_pDisplay->AddMapGroup(g.name, g.visible, g.displayMode, g.mapScale, g.maximumScale, g.grey,
                              g.mapFiles))
    return true;
  SetError(m_pDisplay->m_Error, "MapControl::AddMapGroup(list)");
  return false;
}

bool MapControl::GetTileExtent(size_t index, const qv::GeoRegion& region, double& west,
                               double& south, double& east, double& north) const {
  // Zeroed before the checks, so each failing return leaves zeros. A cut of no width, with west
  // equal to east, still passes the test below and returns true.
  west = south = east = north = 0;
  if (!m_pDisplay || index >= m_pDisplay->m_DisplayVect.size()) return false;
  const MapTile* tile = m_pDisplay->m_DisplayVect[index].get();
  if (!tile) return false;
  const qv::GeoRegion cut = tile->Extent().Intersect(region);
  if (cut.XMin() > cut.XMax() || cut.YMin() > cut.YMax()) return false;
  west = cut.XMin();
  south = cut.YMin();
  east = cut.XMax();
  north = cut.YMax();
  return true;
}

bool MapControl::HasMapArchive(const std::string& mapFile) const {
  std::error_code ec;
  return fs::exists(GetMapArchiveName(mapFile), ec);
}

bool MapControl::IsMapArchiveCurrent(const std::string& mapFile, bool checkTime) const {
  const std::string archive = GetMapArchiveName(mapFile);
  const int32_t probe =
      MapArchive::ProbeArchive(archive, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (!(probe & 4)) return false;
  if (!checkTime) return true;
  // Strictly newer: an archive with the same file time as its map does not count as current.
  return MapArchiveCreate::FileTime(archive) > MapArchiveCreate::FileTime(mapFile);
}

bool MapControl::CreateMapArchive(const std::string& mapFile, int32_t maxPixels, int32_t colourMode,
                                  CProgressCallback* progress) {
  MapArchiveCreate creator;
  if (maxPixels != 0) creator.m_nMaxPixels = maxPixels;
  if (creator.New(mapFile, colourMode, progress)) return true;
  // The creator is local to this call, so its error has to be copied before it goes.
  SetError(creator.GetErrorBase(), "MapControl::CreateMapArchive()");
  return false;
}

MapArchive* MapControl::FirstArchive() const {
  if (!m_pDisplay || m_pDisplay->m_Groups.empty() || !m_pDisplay->m_Groups[0]) return nullptr;
  // Groups stand in the order they were added, so this is the lowest one drawn. The pointer
  // returned is not counted; the group's own reference keeps the archive alive.
  const auto& archives = m_pDisplay->m_Groups[0]->m_Archives;
  return archives.empty() ? nullptr : archives[0].get();
}

MapTile* MapControl::GetFirstGroupTile(uint32_t level, uint32_t column, uint32_t row) const {
  MapArchive* archive = FirstArchive();
  if (!archive || level >= archive->m_Levels.size()) return nullptr;
  const LevelIndex* index = archive->m_Levels[level].get();
  // Compared as unsigned before the casts below, so a negative number converted by a caller, such
  // as -1 to 4294967295, is out of range here.
  if (!index || column >= index->m_nColumns || row >= index->m_nRows) return nullptr;
  return index->FindTile(int32_t(column), int32_t(row));
}

int32_t MapControl::GetFirstImageWidth() const {
  MapArchive* archive = FirstArchive();
  return archive && archive->m_Info ? archive->m_Info->m_nSourceWidth : 0;
}

int32_t MapControl::GetFirstImageHeight() const {
  MapArchive* archive = FirstArchive();
  return archive && archive->m_Info ? archive->m_Info->m_nSourceHeight : 0;
}

CDIBWorld* MapControl::GetTileDIB(MapTile* tile) { return tile ? tile->GetDIB() : nullptr; }

CDIBWorld* MapControl::GetScreenDIB(MapTile* tile, CDIBWorld* tileBitmap, int32_t width) {
  return m_Store ? m_Store->GetScreenDIB(tile, tileBitmap, width) : nullptr;
}

}  // namespace qvma
