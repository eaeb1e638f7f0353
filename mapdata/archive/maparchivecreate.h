#pragma once
// Builds the tiled archive of one georeferenced map image: an information member, an
// index member per tile and a PNG image per tile, as a pyramid from one coarse tile down
// to the source pixels. Made on the caller's stack for one job; reports progress through
// a CProgressCallback (creation cannot be cancelled).
#include "foundation/errors/errorbase.h"
#include "foundation/images/palette.h"
#include "mapdata/archive/maparchiveinfo.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/maptree.h"

#include <cstdint>
#include <functional>
#include <string>

class CProgressCallback;

namespace qvma {

class MapArchive;
class MapArchiveImage;
class MapTile;

// How a program lays out its archives: the level method (3 the full pyramid, 2 the
// finest level under one overview tile), the tile mode and the image mode (2 a
// georeferenced map, 1 a plain picture whose extent is its pixel size).
struct ArchiveBuildModes {
  int32_t level = 3;
  int32_t tile = 3;
  int32_t image = 2;
};

class MapArchiveCreate {
 public:
  enum ArchiveOpen { kOpenRead, kOpenAdd, kOpenCreate };

  MapArchiveCreate();
  ~MapArchiveCreate();
  MapArchiveCreate(const MapArchiveCreate&) = delete;
  MapArchiveCreate& operator=(const MapArchiveCreate&) = delete;

  // Sets the map file name, its file name part and the archive name beside it.
  void Gen(const std::string& mapFile);
  // True when the map's archive is missing or older than the map.
  bool NeedsRebuild(const std::string& mapFile);
  using BuildModes = ArchiveBuildModes;
  // Builds the archive of the map file (colour mode 1 to 6). The archive is written to a
  // temporary file beside it and renamed into place once complete, so a failed build
  // leaves an existing archive as it was. False with the reason in the error.
  bool New(const std::string& mapFile, int32_t colourMode, CProgressCallback* progress,
           const BuildModes& modes = BuildModes());

  // Tile by tile: an empty archive with the structure of an open archive (or given
  // explicitly), its finest tiles from bottom-up BGR bitmaps, then the coarser levels.
  // The archive is written under a temporary name and renamed into place by a complete
  // Create; an incomplete one, a failure or the builder's end leaves no file behind.
  bool CreateNewIndex(const std::string& archivePath, MapArchive* source,
                      CProgressCallback* progress);
  bool CreateNewIndex(const std::string& archivePath, uint32_t modeLevel, uint32_t modeTile,
                      uint32_t modeImage, uint32_t modeColour, uint32_t nxpix, uint32_t nypix,
                      CProgressCallback* progress, double west, double south, double east,
                      double north);
  bool AddNewImage(int32_t level, int32_t column, int32_t row, size_t stride, const uint8_t* bits);
  // AddNewImage in two halves, so that tiles can be converted and coded side by side and
  // then written in order: CodeNewImage is thread-safe and leaves the builder unchanged.
  bool CodeNewImage(int32_t level, int32_t column, int32_t row, size_t stride, const uint8_t* bits,
                    std::string& coded, qv::ErrorBase& error) const;
  bool WriteNewImage(int32_t level, int32_t column, int32_t row, const std::string& coded);
  // Sets the process-wide PNG options of tile coding; before a batch of CodeNewImage calls
  // when other archive code has run since.
  void PrepareCoding() const { SetPNGOptions(); }
  bool Create(bool complete);
  // The finest tile of an indexed builder, null out of range.
  const MapTile* FindNewTile(int32_t level, int32_t column, int32_t row) const;

  std::string GetErrorMessage();
  void AddErrorCaller(const qv::ErrorBase& error, const char* caller);
  std::string GetArchiveName() const { return m_strArchiveName; }
  const qv::ErrorBase& GetErrorBase() const { return m_Error; }

  // Called at every progress report while the message-pump flag is set, so that the
  // user-interface layer can keep its windows alive; none by default.
  static void SetMessagePump(std::function<void()> pump);
  // A file's modification time for currency checks; 0 when it cannot be read.
  static int64_t FileTime(const std::string& path);

  int32_t m_nArchiveMode = 1;
  int32_t m_nMethod = 3;
  int32_t m_nCreationSetting = 3;
  int32_t m_nOutputNameKind = 0;
  int32_t m_nArchiveKind = 2;
  int32_t m_nColourMode = 5;
  int32_t m_nMaxLevels = 7;
  int32_t m_nMaxPixels = 800;
  int32_t m_nSizeLimit = 2000;
  bool m_bGeoreferenced = false;
  bool m_bSourcePalette = false;
  bool m_bSourceRGB = false;
  bool m_bSourceRGBA = false;
  uint32_t m_nTilesAcross = 0;
  uint32_t m_nTilesDown = 0;
  int32_t m_nLevels = 0;
  int32_t m_nSourceBits = 24, m_nTargetBits = 24, m_nLastBits = 24, m_nNextBits = 24;
  int32_t m_nSourceFormat = 6407, m_nTargetFormat = 6407, m_nLastFormat = 6407,
          m_nNextFormat = 6407;
  int32_t m_nRowAlignment = 4;
  std::string m_strMapFile;
  std::string m_strFileName;
  std::string m_strArchiveName;
  bool m_bExpandPalette = false;
  bool m_bTransparency = false;
  bool m_bTopDown = true;
  bool m_bBGRSwitch = false;
  LevelList m_Levels;
  smrt::ref_ptr<Palette> m_CurrentPalette;
  smrt::ref_ptr<Palette> m_WorkingPalette;
  smrt::ref_ptr<Palette> m_ArchivePalette;
  smrt::ref_ptr<MapTile> m_Root;
  smrt::ref_ptr<MapArchiveInfo> m_Info;
  smrt::ref_ptr<MapArchiveIO> m_Container;
  CProgressCallback* m_pProgress = nullptr;
  int32_t m_nTotalSteps = 0;
  int32_t m_nDoneSteps = 0;
  bool m_bMessagePump = true;
  qv::ErrorBase m_Error;
  // Largest band buffer in bytes: wider maps are read in column chunks of whole tiles.
  size_t m_nBandLimit = size_t(256) << 20;

 private:
  void Reset();
  bool CreateMapIndex(const std::string& mapFile);
  // The map tree, the information object and the level list of a picture of this size
  // and extent.
  bool LayOutTiles(uint32_t width, uint32_t height, double west, double south, double east,
                   double north, const char* where);
  void Initialise(bool georeferenced, int32_t sourceType);
  void CountTilesToBuild(int32_t pass);
  bool BuildArchiveStart();
  bool ArchiveMapInfo(MapArchiveInfo* info);
  bool ArchiveMapIndex(MapTile* tile);
  void ReportLevel(int32_t level);
  bool CreateLastLevel(const std::string& mapFile);
  bool CreateNextLevel(int32_t n);
  // The single overview tile of a two-level archive, sampled from every finest tile.
  bool CreateFirstLevel();
  bool CheckNewTile(int32_t level, int32_t column, int32_t row, qv::ErrorBase& error) const;
  void AbandonWork();
  // The coarser tile's pixels averaged from its coded children (null ones absent); null
  // with error 15448 (caller naming the child) or 15455 in error.
  uint8_t* CreateNewBlock(MapTile* tile, LevelIndex& finer, int32_t c0, int32_t c1, int32_t r0,
                          int32_t r1, const std::string* coded, qv::ErrorBase& error) const;
  // Codes a tile image (the pixels pass to it) as PNG bytes; thread-safe.
  bool CodeImage(const std::string& name, int32_t width, int32_t height, int32_t bits,
                 uint8_t* pixels, std::string& coded, qv::ErrorBase& error) const;
  // Appends coded tile images in order; false (15446, 15445) on the first failure.
  bool WriteImage(const std::string& name, const std::string& coded);
  void SetPNGOptions() const;
  bool OpenArchive(const std::string& path, ArchiveOpen mode);
  void CloseArchive(bool clearName);
  void ReportProgress(const std::string& text);
  void StepProgress(const std::string& text);

  // The file being written; renamed to the archive name when complete.
  std::string m_strWorkName;
  std::string m_strFinalName;
  bool m_bWorkPending = false;
  // The colour table a source archive hands to the explicit CreateNewIndex.
  smrt::ref_ptr<Palette> m_NewIndexPalette;
};

}  // namespace qvma
