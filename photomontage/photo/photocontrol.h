#pragma once
// The photomontage's photograph: a plain 24-bit bitmap read from an image file, or a
// two-level tiled archive for photographs too large to hold, drawn and copied in parts.
// The tilt correction of the camera rotates a bitmap in place, and builds once, tile by
// tile, a rotated copy of an archive that is kept beside the photograph.
#include "foundation/images/dibimage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDIBWorld;
class CProgressCallback;

namespace qvma {
class MapArchive;
class MapArchiveCreate;
class MapControl;
}  // namespace qvma

namespace qvph {

// The photo's name up to its last "." (all of it without one), then "_Rotated-" for a
// negative angle or "_Rotated", the thousandths of the angle's size, and ".mapa".
std::string MakeRotatedName(const std::string& photo, double angle);

// The largest rotation of a tiled photograph W pixels wide whose tiles are h pixels high:
// the source of every pixel must stay within the next tile row.
double LargestTiledRotation(int32_t width, int32_t tileHeight);

// Where the archive's tile parts are drawn: a device context in the windows, a bitmap here.
class ITileSurface {
 public:
  virtual ~ITileSurface() = default;
  // The source rectangle of the tile bitmap (pixels from its top left) onto the target
  // rectangle; copy when both have the same size, else stretched with the stretch flag.
  virtual bool DrawTilePart(CDIBImage& tile, const DIBRect& target, const DIBRect& source,
                            bool copy, int32_t stretch) = 0;
};

// The folders the photo logs name in their headers.
struct PhotoLogFolders {
  std::string app, data, turbines, project;
};

class PhotoControl {
 public:
  PhotoControl();
  virtual ~PhotoControl();
  PhotoControl(const PhotoControl&) = delete;
  PhotoControl& operator=(const PhotoControl&) = delete;

  // Releases the bitmap, the archive and the builder, and clears the names and the angle.
  virtual void Clear();
  // The photo bitmap's own operations; 0 without a bitmap, and for the three that make
  // a new picture also while an archive is open.
  virtual int32_t OpenDIB(const std::string& path);
  virtual int32_t CreateImage(int32_t bits, int32_t width, int32_t height, int32_t fill,
                              uint8_t red, uint8_t green, uint8_t blue, bool palette);
  virtual int32_t CreateFrom(const CDIBImage& image, int32_t bits);
  virtual int32_t CopyScaled(const CDIBImage& image, int32_t width, int32_t height,
                             int32_t bits);
  virtual int32_t Close();
  virtual int32_t SaveDIB(const std::string& path);

  // Opens a photo (as a tiled archive for a "mapa" name or while tiles are in use), then
  // applies the rotation; true on success.
  bool OpenPhoto(double angle, const std::string& path, int32_t useTiles);
  // Opens a plain photo bitmap; an empty name succeeds with no photo. A read failure or a
  // photo of other than 24 bits is shown in a message box and gives false.
  bool ReadPhotoFile(const std::string& path);
  // Opens a photo as a tiled archive, building the archive of an image file first when it
  // is missing or older; writes the open log (and the create log when built).
  bool OpenArchive(const std::string& path);
  void CloseArchive();
  // Rotates the open photo by the angle (degrees); true when the photo is usable.
  bool ApplyRotation(float angle);
  // Builds the rotated archive of the open archive; true on success. Every failure is
  // shown and leaves no file under the output name.
  bool RotatePhotoArchive(double angle, const std::string& output);
  // A new builder holding an empty archive with the open archive's structure.
  bool CreateNewIndex(const std::string& output, CProgressCallback* progress);

  // The builder CreateNewIndex made (null without one), and its release.
  qvma::MapArchiveCreate* GetNewIndex() const { return m_creator.get(); }
  void FreeNewIndex();
  // A frame of the archive's display: the tiles fetched inside it stay in memory until it
  // ends, when aged tiles may be released.
  void BeginTileFrame();
  void EndTileFrame();
  bool IsArchiveOpen() const { return m_archive != nullptr; }
  void GetArchiveInfo(int32_t& levels, int32_t& columns, int32_t& rows) const;
  // The tile's pixel size and its rectangle in photo pixels (rows from the top); zeros
  // for a tile that does not exist.
  void GetTileInfo(int32_t level, int32_t column, int32_t row, int32_t& width, int32_t& height,
                   int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
  CDIBWorld* GetTileImage(int32_t level, int32_t column, int32_t row) const;
  // The full-resolution photo into an image file (format by extension).
  bool CopyArchiveToFile(const std::string& path);
  // One row of full-resolution tiles side by side into a 24-bit bitmap; the tiles not yet
  // in memory are decoded on `threads` cores at once (0 every core).
  bool CopyArchiveBand(CDIBImage& bitmap, int32_t band, unsigned threads = 1);
  // The whole photo scaled into the bitmap's top-left width x height pixels.
  bool CreateScreenImage(CDIBImage& bitmap, int32_t bitmapWidth, int32_t bitmapHeight,
                         int32_t photoWidth, int32_t photoHeight);
  // A rectangle of the photo (full-resolution pixels from the top left) scaled onto the
  // target rectangle of the surface, from the full-resolution tiles.
  bool DrawArchive(ITileSurface& surface, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t photoLeft, int32_t photoTop, int32_t photoWidth, int32_t photoHeight);
  // Sets the rotated archive name from the photo file name and the angle.
  void MakeRotatedName();
  // The rotated archive exists and is newer than the photo it was made from.
  bool IsRotatedArchiveCurrent() const;

  int32_t GetWidth() const;
  int32_t GetHeight() const;
  std::string GetErrorText() const;
  CDIBImage* GetPhoto() const { return m_photo.get(); }

  int32_t m_useTiles = 1;
  int32_t m_stretch = 0;
  int32_t m_minPhotoArchive = 250;
  int32_t m_maxTileSize = 800;
  double m_angle = 0;
  std::string m_photoFile;
  std::string m_archiveSource;
  std::string m_rotatedName;
  // Threads of the rotation (0 all cores, 1 one).
  unsigned m_threads = 0;
  int32_t m_archiveOpen = 0;
  PhotoLogFolders m_folders;
  // Makes the progress box of a long step (none by default).
  std::function<std::unique_ptr<CProgressCallback>(const std::string& title)> m_makeProgress;

 private:
  bool CreatePhotoArchive(const std::string& path);
  void WriteLogHeader(const std::string& logPath, bool created, const std::string& photo);
  std::string DumpFile(const char* name) const;
  qvma::MapArchive* FirstArchive() const;
  // The first column and row of every tile of the level, and the photo's width and
  // height last; false when the tiles do not make up the photo's size.
  bool TileStarts(int32_t level, int32_t columns, int32_t rows, std::vector<int32_t>& columnStart,
                  std::vector<int32_t>& rowStart) const;
  bool DrawTiles(ITileSurface& surface, int32_t x, int32_t y, int32_t width, int32_t height,
                 int32_t photoLeft, int32_t photoTop, int32_t photoWidth, int32_t photoHeight,
                 double resolution, CProgressCallback* progress);

  std::unique_ptr<CDIBImage> m_photo;
  std::unique_ptr<qvma::MapControl> m_archive;
  std::unique_ptr<qvma::MapArchiveCreate> m_creator;
};

}  // namespace qvph
