#pragma once
// A map view's handle on tiled map archives: its map display and screen bitmap store,
// archive checks and creation, tile extents and bitmaps for drawing, and the last error
// with its chain of callers. Drawing itself belongs to the view: the control only hands
// out the bitmaps and extents to draw.
#include "foundation/errors/errorbase.h"
#include "foundation/geometry/georegion.h"
#include "foundation/referenced.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CProgressCallback;
class CDIBWorld;

namespace qvma {

class MapArchive;
class MapDisplay;
class MapTile;
class ScreenDIBStore;

// What a map view gives for one map group.
struct MapGroupSettings {
  std::string name;
  int32_t visible = 1;
  int32_t displayMode = 1;
  int32_t mapScale = 0;
  int32_t maximumScale = 0;
  int32_t grey = 0;
  std::vector<std::string> mapFiles;
};

class MapControl {
 public:
  MapControl();
  ~MapControl();
  MapControl(const MapControl&) = delete;
  MapControl& operator=(const MapControl&) = delete;
  static void Delete(MapControl* control) { delete control; }

  // Copies the error and appends "\nCalled from " and the caller (nothing for an empty one).
  void SetError(const qv::ErrorBase& error, const char* caller);
  bool AddMapGroup(const MapGroupSettings& group);
  // The element's extent within the region; false and zeros beyond the display vector, for
  // no element or an empty intersection.
  bool GetTileExtent(size_t index, const qv::GeoRegion& region, double& west, double& south,
                     double& east, double& north) const;
  bool HasMapArchive(const std::string& mapFile) const;
  // The archive exists, its index reads and, with checkTime, it is newer than the map.
  bool IsMapArchiveCurrent(const std::string& mapFile, bool checkTime) const;
  // Builds the map's archive; maxPixels 0 keeps the default tile width of 800.
  bool CreateMapArchive(const std::string& mapFile, int32_t maxPixels, int32_t colourMode,
                        CProgressCallback* progress);
  // The bitmap of a tile to draw, and a reduced copy of it for a drawn width narrower than
  // the bitmap (null: draw the full bitmap scaled).
  CDIBWorld* GetTileDIB(MapTile* tile);
  CDIBWorld* GetScreenDIB(MapTile* tile, CDIBWorld* tileBitmap, int32_t width);

  // For a photograph kept as a one-archive group: the tile at (column, row) of a level of
  // the first archive of the first group, none out of range; and that archive's picture
  // size from its information record, 0 without one.
  MapTile* GetFirstGroupTile(uint32_t level, uint32_t column, uint32_t row) const;
  int32_t GetFirstImageWidth() const;
  int32_t GetFirstImageHeight() const;

  MapDisplay* GetDisplay() const { return m_pDisplay.get(); }
  ScreenDIBStore* GetScreenStore() const { return m_Store.get(); }
  const qv::ErrorBase& GetErrorBase() const { return m_Error; }

 private:
  MapArchive* FirstArchive() const;

  std::unique_ptr<MapDisplay> m_pDisplay;
  smrt::ref_ptr<ScreenDIBStore> m_Store;
  qv::ErrorBase m_Error;
};

}  // namespace qvma
