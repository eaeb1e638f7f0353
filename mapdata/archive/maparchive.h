#pragma once
// One opened tiled archive (*.mapa map archive or *.tera terrain archive) as the map
// display uses it: the tile tree and level indexes rebuilt from the index members, the
// level chosen for a display resolution, the tiles that cover a region, and tile images
// loaded in the layout the display wants.
#include "foundation/errors/errorbase.h"
#include "foundation/geometry/georegion.h"
#include "mapdata/archive/maptree.h"
#include "mapdata/objects/object.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace qvma {

class MapArchiveImage;
class MapArchiveInfo;
class MapArchiveIO;
class MapTile;

// level -> column -> row -> member position
using TilePositionMap = std::map<int32_t, std::map<int32_t, std::map<int32_t, int64_t>>>;

class MapArchive : public qv::Object {
 public:
  MapArchive();
  ~MapArchive() override;

  const char* ClassName() const override { return "MapArchive"; }
  Object* Clone() const override { return nullptr; }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const MapArchive*>(other) != nullptr;
  }

  // OpenArchiveRead, then BuildArchiveMapIndex; with close-between-uses the file is then
  // closed keeping its directory. A failure leaves the archive empty with the error.
  bool OpenArchive(const std::string& path);
  // Opens the container only (15472 no path, 15014 not *.mapa or *.tera).
  bool OpenArchiveRead(const std::string& path);
  bool ReOpenArchive();
  void CloseArchive(bool discard);
  void DeleteContents();

  // The tile tree, level indexes and file position maps from the index members.
  bool BuildArchiveMapIndex();
  smrt::ref_ptr<MapArchiveInfo> BuildArchiveMapInfo();
  // The tile and its whole subtree; null (15477) when a member is missing or invalid, or
  // when the child records do not form a tree.
  smrt::ref_ptr<MapTile> ReadTileMember(int32_t level, int32_t column, int32_t row);
  // Checks that every tile of every level has its index and image member (15481, 15482)
  // and that the last member ends inside the file (15484).
  bool BuildFilePositionMaps();

  int32_t GetNumLevels() const;
  // The coarsest level whose pixels cover at most the switch ratio of screen pixels at r
  // map units per screen pixel (1-based; 0 for no levels or r <= 0).
  uint32_t SetActiveLevelFromResolution(double resolution);
  // The tiles of the active level (chosen anew when r > 0) that cover the region, row by
  // row from the north, west to east.
  const std::vector<smrt::ref_ptr<MapTile>>& GenerateDisplayVect(const qv::GeoRegion& region,
                                                                 double resolution);

  // The tile's pixels in its display layout (three or four bytes a pixel, rows aligned to
  // 4, grey when the grey flag is set), in the caller's buffer when it is large enough,
  // else in a new buffer the caller frees with delete[]. Null on failure (error set).
  uint8_t* LoadImage(MapTile* tile, uint8_t* buffer, size_t bufferSize);
  smrt::ref_ptr<MapArchiveImage> GetImage(int32_t level, int32_t column, int32_t row,
                                          uint8_t* buffer, size_t bufferSize);
  // LoadImage in two steps, so that many tiles decode at once: the tile's member read from
  // the container (one caller at a time), then decoded into a buffer of the display
  // layout, which callers on several threads may do for different tiles. Either answers
  // false where LoadImage would fail, recording nothing in the archive: LoadImage then
  // says why.
  bool ReadTileMember(const MapTile& tile, std::string& bytes);
  bool DecodeTileMember(const MapTile& tile, const std::string& bytes, uint8_t* buffer,
                        size_t bufferSize) const;
  void SetPNGOptions() const;

  // The pixel window of a region at the finest level, rows from the top: the column of W,
  // the row of S, the column of E and the row of N, so that a region equal to the
  // archive's extent gives 0, Y-1, X-1, 0. All 0 without a positive extent.
  void GetPixelWindow(double W, double S, double E, double N, int32_t& columnW, int32_t& rowS,
                      int32_t& columnE, int32_t& rowN) const;

  // 0 missing file; otherwise bit 1, bit 2 when the container opens, bit 4 when the index
  // reads (the five numbers are then set), bit 8 for an image archive, 16 for a map.
  static int32_t ProbeArchive(const std::string& path, int32_t* levels, int32_t* tilesAcross,
                              int32_t* tilesDown, int32_t* width, int32_t* height);

  void AddErrorCaller(const qv::ErrorBase& error, const char* caller);
  const qv::ErrorBase& GetErrorBase() const { return m_Error; }
  qv::ErrorBase& GetErrorBase() { return m_Error; }
  // The information's extent (empty without information).
  qv::GeoRegion GetExtent() const;
  bool IsContainerOpen() const;
  MapArchiveIO* GetContainer() const { return m_Container.get(); }

  qv::ErrorBase m_Error;
  uint32_t m_nActiveLevel = 0;
  bool m_bCloseBetweenUses = true;
  bool m_bInDraw = false;
  double m_dLevelSwitch = 1.2;
  std::string m_strText1;
  std::string m_strText2;
  std::string m_strPath;
  bool m_bExpandPalette = true;
  bool m_bTransparency = false;
  bool m_bTopDown = true;
  bool m_bBGRSwitch = true;
  bool m_bGrey = false;
  smrt::ref_ptr<MapTile> m_Root;
  smrt::ref_ptr<MapArchiveInfo> m_Info;
  LevelList m_Levels;
  qv::GeoRegion m_DisplayedRegion;
  std::vector<smrt::ref_ptr<MapTile>> m_DisplayVect;
  TilePositionMap m_ImagePositions;
  TilePositionMap m_IndexPositions;
  TilePositionMap m_OtherPositions;
  smrt::ref_ptr<MapArchiveIO> m_Container;

 private:
  // Puts a decoded image's pixels at destination in the display layout (copied, widened or
  // narrowed, made grey); destination may already hold them.
  void PlaceDecodedPixels(const MapArchiveImage& image, uint8_t* destination, size_t destRow,
                          size_t pixelBytes) const;
  smrt::ref_ptr<MapTile> ReadTile(int32_t level, int32_t column, int32_t row,
                                  std::set<std::tuple<int32_t, int32_t, int32_t>>& seen);
};

// Grey of every pixel, (6968 R + 23434 G + 2366 B) >> 15, into the three colour bytes
// (blue first for 32992 and 32993; the fourth byte of 6408 and 32993 is copied); the
// bytes after the pixels of each row are set to 0. Source and destination may be one.
void ConvertRowsToGrey(uint8_t* destination, const uint8_t* source, uint32_t width, uint32_t height,
                       size_t rowBytes, int32_t format);

}  // namespace qvma
