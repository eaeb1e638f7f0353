/*
 * Opens an archive of image tiles, builds the tile tree and its levels in memory, and turns stored
 * PNG members into padded display rows. OpenArchive runs OpenArchiveRead and then
 * BuildArchiveMapIndex; the tile and display methods rely on what these two leave behind.
 * GenerateDisplayVect picks a level and its tiles for a region, and pixels come from LoadImage, or
 * from ReadTileMember followed by DecodeTileMember. The reads share one container, which is closed
 * after each while m_bCloseBetweenUses is set and m_bInDraw is not. Failures collect in m_Error,
 * with callers added on the way up.
 */
#include "mapdata/archive/maparchive.h"

#include "foundation/files/saturate.h"
#include "mapdata/archive/archivelog.h"
#include "mapdata/archive/imageholder.h"
#include "mapdata/archive/imageiopng.h"
#include "mapdata/archive/lebytes.h"
#include "mapdata/archive/maparchiveimage.h"
#include "mapdata/archive/maparchiveinfo.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/maptile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <new>
#include <ostream>
#include <streambuf>

namespace qvma {

namespace {

// Deeper trees than this are not archives the suite writes (it writes at most 7 levels).
constexpr int32_t kDeepestLevel = 64;

// Whether a decoded image is the one its tile's record describes.
bool ImageFitsTile(const MapTile& tile, const MapArchiveImage& image) {
  // The image's depth may differ from the record's as long as it comes to 3 or 4 bytes, the sizes
  // PlaceDecodedPixels handles; a 16-bit image gives 2 and is refused.
  const size_t pixelBytes = size_t(image.m_nBitsPerPixel / 8);
  return image.m_nWidth == uint32_t(tile.m_nWidth) && image.m_nHeight == uint32_t(tile.m_nHeight) &&
         (pixelBytes == 3 || pixelBytes == 4);
}

// A member's bytes read as a stream, without a copy.
class MemberStreambuf : public std::streambuf {
 public:
  // The stream points into the string, which must outlive it and stay unchanged. The cast is
  // needed because setg takes char*; no put area is set. Seeking is not overridden, so a reader
  // has to go forward through the bytes.
  explicit MemberStreambuf(const std::string& bytes) {
    char* p = const_cast<char*>(bytes.data());
    setg(p, p, p + bytes.size());
  }
};

}  // namespace

// Source and destination share one row length and may be the same buffer, because a pixel's bytes
// are all read before the first is written. A format other than the four-byte ones is taken as
// three bytes a pixel.
void ConvertRowsToGrey(uint8_t* destination, const uint8_t* source, uint32_t width, uint32_t height,
                       size_t rowBytes, int32_t format) {
  const bool blueFirst = format == kBGR || format == kBGRA;
  const size_t pixelBytes = (format == kRGBA || format == kBGRA) ? 4 : 3;
  const size_t used = size_t(width) * pixelBytes;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* s = source + size_t(y) * rowBytes;
    uint8_t* d = destination + size_t(y) * rowBytes;
    for (uint32_t x = 0; x < width; ++x, s += pixelBytes, d += pixelBytes) {
      const uint32_t red = blueFirst ? s[2] : s[0];
      const uint32_t green = s[1];
      const uint32_t blue = blueFirst ? s[0] : s[2];
      // The weights add up to 32768, which the shift by 15 divides out again: white stays 255, and
      // pure red of 255 becomes 1776840 >> 15 = 54. The largest sum, 255 * 32768, fits easily in
      // 32 bits.
      const uint8_t grey = uint8_t((6968 * red + 23434 * green + 2366 * blue) >> 15);
      const uint8_t fourth = pixelBytes == 4 ? s[3] : 0;
      d[0] = d[1] = d[2] = grey;
      if (pixelBytes == 4) d[3] = fourth;
    }
    // Clears the padding so that it does not carry old memory: 5 pixels of 3 bytes use 15 bytes of
    // a 16-byte row, and the last one becomes 0.
    if (rowBytes > used) std::memset(destination + size_t(y) * rowBytes + used, 0, rowBytes - used);
  }
}

MapArchive::MapArchive() = default;

MapArchive::~MapArchive() {
  Log() << "MapArchive::~MapArchive()\n";
  DeleteContents();
}

void MapArchive::AddErrorCaller(const qv::ErrorBase& error, const char* caller) {
  m_Error.AddCaller(error, caller);
}

qv::GeoRegion MapArchive::GetExtent() const {
  if (m_Info) return m_Info->m_Region;
  return qv::GeoRegion();
}

bool MapArchive::IsContainerOpen() const { return m_Container && m_Container->IsOpen(); }

bool MapArchive::OpenArchive(const std::string& path) {
  static const char* kWhere = "MapArchive::OpenArchive()";
  bool ok = OpenArchiveRead(path);
  if (ok && !BuildArchiveMapIndex()) {
    // Some failures of the index build, such as a bad info record, return without any cleanup, so
    // the container is dropped here. Where DeleteContents has already closed it, the second close
    // finds nothing to do.
    CloseArchive(true);
    ok = false;
  }
  if (ok) {
    // The index is in memory by now, so the file can be let go. Passing false keeps the container
    // and path that GetImage and ReadTileMember need to reopen it.
    if (m_bCloseBetweenUses) CloseArchive(false);
    m_bInDraw = false;
    return true;
  }
  // The error is copied so that AddCaller does not read from the object it is changing. 15002 is
  // set just when the failing step left no error of its own.
  if (m_Error.IsError())
    m_Error.AddCaller(qv::ErrorBase(m_Error), kWhere);
  else
    m_Error.SetError(15002, nullptr, kWhere);
  return false;
}

bool MapArchive::OpenArchiveRead(const std::string& path) {
  static const char* kWhere = "MapArchive::OpenArchiveRead()";
  // Comes before the checks on the path, so a refused path leaves the earlier archive closed
  // rather than still open under its old name.
  CloseArchive(true);
  Log() << "Opening archive (read)  : " << path << "\n";
  if (path.empty()) {
    m_Error.SetError(15472, nullptr, kWhere);
    return false;
  }
  const std::string ext = LowerExtension(path);
  if (ext != "mapa" && ext != "tera") {
    m_Error.SetError(15014, "Not *.mapa or *.tera - " + path, kWhere);
    return false;
  }
  m_Container = new (std::nothrow) MapArchiveIO;
  if (!m_Container) {
    m_Error.SetError(15471, path, kWhere);
    return false;
  }
  if (!m_Container->OpenRead(path, ext)) {
    m_Error.AddCaller(m_Container->GetErrorBase(), kWhere);
    m_Container.reset();
    return false;
  }
  // Set after the container has opened, so a failed open leaves m_strPath empty and ReOpenArchive
  // then reports 15474 instead of trying a bad path.
  m_strPath = path;
  return true;
}

bool MapArchive::ReOpenArchive() {
  static const char* kWhere = "MapArchive::ReOpenArchive()";
  Log() << "Re-opening archive      : " << m_strPath << "\n";
  if (m_strPath.empty()) {
    m_Error.SetError(15474, nullptr, kWhere);
    return false;
  }
  if (!m_Container) {
    // A copy is needed: OpenArchiveRead takes the path by reference and begins with
    // CloseArchive(true), which clears m_strPath before the path is used.
    const std::string path = m_strPath;
    if (!OpenArchiveRead(path)) {
      m_Error.SetError(15473, "Archive not valid", kWhere);
      return false;
    }
    return true;
  }
  if (!m_Container->ReOpen()) {
    m_Error.AddCaller(m_Container->GetErrorBase(), kWhere);
    return false;
  }
  return true;
}

// With discard false the file is closed but the container and path stay, so ReOpenArchive can
// continue from them. With discard true both are forgotten and the archive must be opened by path
// again. The levels and tiles in memory are untouched either way, but a running draw ends.
void MapArchive::CloseArchive(bool discard) {
  if (m_Container && m_Container->IsOpen()) {
    Log() << "Closing archive         : " << m_strPath << "\n";
    m_Container->Close(discard);
  }
  m_bInDraw = false;
  if (discard) {
    // Reached also for a container that was closed earlier with discard false, so that it is told
    // to discard before it is released.
    if (m_Container) m_Container->Close(true);
    m_Container.reset();
    m_strPath.clear();
  }
}

void MapArchive::DeleteContents() {
  Log() << "MapArchive::DeleteContents() : " << m_strText2 << "\n";
  CloseArchive(true);
  // The display list and the levels hold references to tiles of the tree, so they are emptied
  // before the root takes the tree apart.
  m_DisplayVect.clear();
  m_Levels.clear();
  if (m_Root) {
    m_Root->ReleaseAll();
    m_Root.reset();
  }
  m_DisplayedRegion.Clear();
  if (m_Info) {
    m_Info->Clear();
    m_Info.reset();
  }
  m_ImagePositions.clear();
  m_IndexPositions.clear();
  m_nActiveLevel = 0;
  // Goes back to true whatever the caller had chosen, so the choice has to be made again after
  // this call.
  m_bCloseBetweenUses = true;
  m_bInDraw = false;
  m_strPath.clear();
}

smrt::ref_ptr<MapArchiveInfo> MapArchive::BuildArchiveMapInfo() {
  static const char* kWhere = "MapArchive::BuildArchiveMapInfo()";
  Log() << "Extracting Info member  : ArchiveInfo.mapx : ";
  if (!m_Container) {
    m_Error.SetError(15476, "map info data invalid", kWhere);
    return nullptr;
  }
  int32_t count = 0;
  uint8_t* buffer = nullptr;
  if (!m_Container->ReadMAPX("ArchiveInfo.mapx", count, buffer)) {
    Log() << "\n";
    if (m_Container->GetErrorBase().IsError())
      m_Error.AddCaller(m_Container->GetErrorBase(), kWhere);
    else
      m_Error.SetError(15476, "map info data invalid", kWhere);
    return nullptr;
  }
  // From here the buffer is freed on each way out, including the early returns below.
  std::unique_ptr<uint8_t[]> owned(buffer);
  // The size must match exactly, not just suffice, and is tested first, so the tag compare and
  // SetFromRecord work on a complete record.
  if (count != MapArchiveInfo::kRecordBytes || std::memcmp(buffer, "IIMX42", 6) != 0) {
    m_Error.SetError(15476, "map info data invalid", kWhere);
    Log() << " : map info data invalid\n";
    return nullptr;
  }
  Log() << " : map info loaded\n";
  smrt::ref_ptr<MapArchiveInfo> info = new (std::nothrow) MapArchiveInfo;
  if (!info) {
    m_Error.SetError(15476, "map info allocation failed", kWhere);
    Log() << " : map info allocation failed\n";
    return nullptr;
  }
  info->SetFromRecord(buffer);
  return info;
}

smrt::ref_ptr<MapTile> MapArchive::ReadTileMember(int32_t level, int32_t column, int32_t row) {
  // One set serves the whole recursion but not the next call, so reading the same tile again later
  // is not mistaken for a loop.
  std::set<std::tuple<int32_t, int32_t, int32_t>> seen;
  return ReadTile(level, column, row, seen);
}

// Reads one tile's record and then, depth first, the tiles below it. A single bad tile fails the
// whole read: null passes up through each parent, which releases the children it had gathered.
// Levels 0 to 64 are accepted, which also bounds the recursion.
smrt::ref_ptr<MapTile> MapArchive::ReadTile(int32_t level, int32_t column, int32_t row,
                                            std::set<std::tuple<int32_t, int32_t, int32_t>>& seen) {
  static const char* kWhere = "MapArchive::BuildArchiveMapIndex()";
  const std::string name = TileMemberName(level, column, row, "mapx");
  Log() << "Extracting index member : " << name << " : ";
  // A tile met twice means the child records loop or share a tile.
  if (level < 0 || level > kDeepestLevel || !seen.insert({level, column, row}).second) {
    m_Error.SetError(15477, "map index data invalid", kWhere);
    Log() << " : map index data invalid\n";
    return nullptr;
  }
  int32_t count = 0;
  uint8_t* buffer = nullptr;
  if (!m_Container || !m_Container->ReadMAPX(name, count, buffer)) {
    Log() << "\n";
    if (m_Container && m_Container->GetErrorBase().IsError())
      m_Error.AddCaller(m_Container->GetErrorBase(), kWhere);
    else
      m_Error.SetError(15477, "map index data invalid", kWhere);
    return nullptr;
  }
  std::unique_ptr<uint8_t[]> owned(buffer);
  // The count of children is read after the size is known to cover the fixed part; a shorter
  // record gives -1 and fails below. The product is taken in 64 bits, so 400000000 children ask
  // for 4800000000 bytes instead of wrapping to a small number that would pass.
  const int32_t n = count >= MapTile::kFixedRecordBytes ? le::GetI32(buffer + 92) : -1;
  if (count < MapTile::kFixedRecordBytes || n < 0 ||
      int64_t(count) < int64_t(MapTile::kFixedRecordBytes) + 12 * int64_t(n) ||
      std::memcmp(buffer, "IIMX42", 6) != 0) {
    m_Error.SetError(15477, "map index data invalid", kWhere);
    Log() << " : map index data invalid\n";
    return nullptr;
  }
  Log() << " : map index loaded\n";
  smrt::ref_ptr<MapTile> tile = new (std::nothrow) MapTile;
  if (!tile) {
    m_Error.SetError(15476, "map index allocation failed", kWhere);
    Log() << " : map index allocation failed\n";
    return nullptr;
  }
  tile->SetFromIndexRecord(buffer);
  // The record must be the tile its member is named after: the levels are sized from the
  // record's level, and the images are found by its level, column and row.
  if (tile->m_nLevel != level || tile->m_nColumn != column || tile->m_nRow != row) {
    m_Error.SetError(15477, "map index data invalid", kWhere);
    Log() << " : map index data invalid\n";
    return nullptr;
  }
  tile->m_pArchive = this;
  for (int32_t i = 0; i < n; ++i) {
    // Each child entry takes 12 bytes: level, column and row, 4 bytes each. 12 * i cannot
    // overflow, because the check above has already shown that 12 * n fits within count.
    const uint8_t* p = buffer + MapTile::kFixedRecordBytes + 12 * i;
    // A child must lie exactly one level below its parent. Any other level leaves child null,
    // which is handled like a child whose member could not be read.
    const int32_t childLevel = le::GetI32(p);
    smrt::ref_ptr<MapTile> child;
    if (childLevel == level + 1)
      child = ReadTile(childLevel, le::GetI32(p + 4), le::GetI32(p + 8), seen);
    if (!child) {
      m_Error.SetError(15477, nullptr, kWhere);
      tile->ReleaseAll();
      return nullptr;
    }
    tile->AddChild(child.get());
  }
  return tile;
}

bool MapArchive::BuildArchiveMapIndex() {
  static const char* kWhere = "MapArchive::BuildArchiveMapIndex()";
  Log() << "\nArchive Files Map Index - " << m_strPath << "\n";
  m_Info = BuildArchiveMapInfo();
  if (!m_Info) return false;
  m_Root = ReadTileMember(0, 0, 0);
  if (m_Root) {
    // The extent used from here on is that of the root tile. GetExtent, GenerateDisplayVect and
    // GetPixelWindow all take it from m_Info.
    m_Info->m_Region = m_Root->Extent();
    m_Levels.clear();
    MapTree::CollectLevels(m_Levels, m_Root.get(), true);
  }
  // A failed root read is caught here as well: on a fresh archive m_Levels is then empty, so a
  // record that announces 7 levels is compared with 0.
  if (m_Info->m_nLevels != int32_t(m_Levels.size())) {
    // Path and error are saved first, because DeleteContents clears m_strPath. An error from
    // reading the tree is put back as it was; a plain mismatch of the counts is reported as 15478
    // with the path.
    const std::string path = m_strPath;
    const bool hadError = !m_Root && m_Error.IsError();
    const qv::ErrorBase error = m_Error;
    DeleteContents();
    if (hadError)
      m_Error.CopyError(error);
    else
      m_Error.SetError(15478, path, kWhere);
    return false;
  }
  Log() << "\nqvma::LevelIndex m_levelVect\n";
  for (const auto& level : m_Levels) level->ListMaps(int32_t(m_Levels.size()));
  if (!BuildFilePositionMaps()) {
    if (m_Error.IsError())
      m_Error.AddCaller(qv::ErrorBase(m_Error), kWhere);
    else
      m_Error.SetError(15002, nullptr, kWhere);
    const qv::ErrorBase error = m_Error;
    DeleteContents();
    m_Error.CopyError(error);
    return false;
  }
  // An info record with 0 levels agrees with an empty m_Levels even when no root was read; if it
  // gets this far, it is refused here.
  return m_Root.valid();
}

// Sorts the member positions by level, column and row, using the members' names, and then checks
// the result against the grid of each level. The levels must therefore be collected first, or
// there is nothing to check.
bool MapArchive::BuildFilePositionMaps() {
  static const char* kWhere = "MapArchive::BuildFilePositionMaps()";
  m_ImagePositions.clear();
  m_IndexPositions.clear();
  if (!m_Container) return false;
  int64_t lastPosition = -1, lastSize = 0;
  for (const auto& [name, entry] : m_Container->GetNameMap()) {
    // ArchiveInfo.mapx also has its dot at 11, so the dot test alone would let it take part in the
    // search for the last member below.
    if (name.compare(0, 4, "Arch") == 0) continue;
    const size_t dot = name.rfind('.');
    if (dot != 11) continue;
    int level = 0, column = 0, row = 0;
    char c1, c2, c3, c4, c5;
    // Eleven characters are split into letter, number, separator, letter, number, separator,
    // letter, number. A head such as L02_X03_Y04 gives level 2, column 3 and row 4; the letters
    // themselves are not compared with anything.
    const std::string head = name.substr(0, 11);
    if (std::sscanf(head.c_str(), "%c%d%c%c%d%c%c%d", &c1, &level, &c2, &c3, &column, &c4, &c5,
                    &row) == 8) {
      const std::string ext = name.substr(12);
      if (ext == "png" || ext == "gth")
        m_ImagePositions[level][column][row] = entry.first;
      else if (ext == "mapx")
        m_IndexPositions[level][column][row] = entry.first;
    }
    // Finds the member that starts last and, of several at one position, the longest. Names that
    // did not parse above still count, as long as their dot is at 11.
    if (entry.first > lastPosition || (entry.first == lastPosition && entry.second > lastSize)) {
      lastPosition = entry.first;
      lastSize = entry.second;
    }
  }
  // Looks up with find, as operator[] would add empty entries for missing tiles. 0 means not
  // found, so a member's position has to be non-zero to count as present.
  auto find = [](const TilePositionMap& map, int32_t l, int32_t c, int32_t r) -> int64_t {
    const auto a = map.find(l);
    if (a == map.end()) return 0;
    const auto b = a->second.find(c);
    if (b == a->second.end()) return 0;
    const auto d = b->second.find(r);
    return d == b->second.end() ? 0 : d->second;
  };
  Log() << "\nFilePositionMaps - verification\nLevel    X    Y   Position      Image\n";
  for (size_t i = 0; i < m_Levels.size(); ++i) {
    const LevelIndex& level = *m_Levels[i];
    // The whole rectangle is required, not just the tiles that were read: a level of 4 columns and
    // 2 rows needs 8 index and 8 image members. When both are missing for a tile, the index is the
    // one reported.
    for (uint32_t c = 0; c < level.m_nColumns; ++c) {
      for (uint32_t r = 0; r < level.m_nRows; ++r) {
        const int64_t index = find(m_IndexPositions, int32_t(i), int32_t(c), int32_t(r));
        const int64_t image = find(m_ImagePositions, int32_t(i), int32_t(c), int32_t(r));
        char text[96];
        if (!index || !image) {
          std::snprintf(text, sizeof text,
                        !index ? "Map index for level=%d, x=%d, y=%d not located."
                               : "Map image for level=%d, x=%d, y=%d not located.",
                        int(i), int(c), int(r));
          m_Error.SetError(!index ? 15481 : 15482, m_strPath, kWhere);
          Log() << "MapArchive::BuildFilePositionMaps() : " << text << "\n";
          return false;
        }
        std::snprintf(text, sizeof text, "%5d%5u%5u%11lld%11lld", int(i), c, r,
                      static_cast<long long>(index), static_cast<long long>(image));
        Log() << text << "\n";
      }
    }
  }
  Log() << "\nLast file position   " << lastPosition << ", size " << lastSize << "\n"
        << "End of file position " << m_Container->GetFileSize() << "\n";
  // Positions and sizes are the file's own: compared without a sum that could overflow.
  if (lastPosition >= 0 && lastSize > m_Container->GetFileSize() - lastPosition) {
    m_Error.SetError(15484, m_strPath, kWhere);
    Log() << "MapArchive::BuildFilePositionMaps() : Last file extends beyond end of file.\n";
    return false;
  }
  return true;
}

// After a successful index build the two counts agree, since BuildArchiveMapIndex refuses an
// archive where they differ.
int32_t MapArchive::GetNumLevels() const {
  return m_Info ? m_Info->m_nLevels : int32_t(m_Levels.size());
}

// Levels are counted from 1 here, and 0 means that none is active, which makes GenerateDisplayVect
// return an empty list.
uint32_t MapArchive::SetActiveLevelFromResolution(double r) {
  m_nActiveLevel = 0;
  const int32_t levels = GetNumLevels();
  if (levels <= 0 || r <= 0 || !m_Root) return 0;
  m_Root->UpdateResolution();
  // Each level is taken to be twice as fine as the one above it. With a root resolution of 16, r
  // of 1 and, say, a switch value of 1.5, x runs 16, 8, 4, 2, 1 and the loop stops at level 5, or
  // earlier at the last level.
  double x = m_Root->m_dResolutionX / r;
  int32_t level = 1;
  while (level < levels && x > m_dLevelSwitch) {
    x *= 0.5;
    ++level;
  }
  m_nActiveLevel = uint32_t(level);
  Log() << "SetActiveLevelFromResolution() to level " << level << "\n";
  return m_nActiveLevel;
}

// The returned vector is the member itself, so the next call or DeleteContents empties what the
// caller is looking at.
const std::vector<smrt::ref_ptr<MapTile>>& MapArchive::GenerateDisplayVect(
    const qv::GeoRegion& region, double r) {
  Log() << "\nGenerateDisplayVect() - active level    " << m_nActiveLevel << "\n";
  m_DisplayVect.clear();
  m_DisplayedRegion.Clear();
  // With r of 0 or less the level chosen earlier stays in force.
  if (r > 0) SetActiveLevelFromResolution(r);
  if (m_nActiveLevel == 0 || !m_Info || m_nActiveLevel > m_Levels.size()) return m_DisplayVect;
  const qv::GeoRegion& extent = m_Info->m_Region;
  const double ow = std::max(region.XMin(), extent.XMin());
  const double oe = std::min(region.XMax(), extent.XMax());
  const double os = std::max(region.YMin(), extent.YMin());
  const double on = std::min(region.YMax(), extent.YMax());
  // A region that merely touches the extent has no overlap and gives an empty list. Written as
  // negated tests so that a NaN bound in the region ends here too.
  if (!(oe - ow > 0) || !(on - os > 0)) return m_DisplayVect;

  // The active level counts from 1 and the vector from 0; the test above has ruled out 0 and
  // anything past the end.
  const LevelIndex& level = *m_Levels[m_nActiveLevel - 1];
  int32_t firstColumn = -1, lastColumn = -1, firstRow = -1, lastRow = -1;
  double west = 0, east = 0, north = 0, south = 0;
  // Row 0 stands for the columns of the whole level, so a gap in it ends the scan. Columns run
  // from the west, which is why the first tile beyond the region's east side can stop the loop.
  // The tests are strict: a tile from 10 to 20 is kept for a region starting at 20.
  for (uint32_t c = 0; c < level.m_nColumns; ++c) {
    const MapTile* tile = level.FindTile(int32_t(c), 0);
    if (!tile) break;
    if (tile->East() < region.XMin()) continue;
    if (tile->West() > region.XMax()) break;
    if (firstColumn < 0) {
      firstColumn = int32_t(c);
      west = tile->West();
    }
    lastColumn = int32_t(c);
    east = tile->East();
  }
  // The same for rows, read from column 0. They run from the north, so tiles above the region are
  // skipped and the first one below it stops the loop.
  for (uint32_t r2 = 0; r2 < level.m_nRows; ++r2) {
    const MapTile* tile = level.FindTile(0, int32_t(r2));
    if (!tile) break;
    if (tile->South() > region.YMax()) continue;
    if (tile->North() < region.YMin()) break;
    if (firstRow < 0) {
      firstRow = int32_t(r2);
      north = tile->North();
    }
    lastRow = int32_t(r2);
    south = tile->South();
  }
  if (firstColumn >= 0 && firstRow >= 0) {
    // Covers whole tiles and so is usually larger than the region asked for: 12 to 18 on tiles of
    // width 10 becomes 10 to 20.
    m_DisplayedRegion.Set2D(west, south, east, north);
    Log() << "Display region w=" << west << " s=" << south << " e=" << east << " n=" << north
          << "\n";
    // The list runs from the north row by row, west to east within a row; a tile missing inside
    // the range is left out, so the list need not be a full rectangle.
    for (int32_t row = firstRow; row <= lastRow; ++row) {
      for (int32_t column = firstColumn; column <= lastColumn; ++column) {
        if (MapTile* tile = level.FindTile(column, row)) {
          m_DisplayVect.emplace_back(tile);
          tile->List(int32_t(m_nActiveLevel) - 1, false);
        }
      }
    }
  }
  Log() << "Total number " << m_DisplayVect.size() << "\n";
  return m_DisplayVect;
}

void MapArchive::SetPNGOptions() const {
  // DecodeTileMember sets the same options on its own coder, with 0 as filler and 4 as packing. A
  // change here has to be made there too, or the two ways of decoding give different rows.
  SetPNGOptionList(m_bExpandPalette, m_bTransparency, m_bTopDown, m_bBGRSwitch, 0, 4);
}

smrt::ref_ptr<MapArchiveImage> MapArchive::GetImage(int32_t level, int32_t column, int32_t row,
                                                    uint8_t* buffer, size_t bufferSize) {
  const std::string name = TileMemberName(level, column, row, "png");
  Log() << "Opening png file        : " << name;
  if (m_bCloseBetweenUses && m_Container && !m_strPath.empty() &&
      (m_Container->GetState() == MapArchiveIO::kClosed ||
       m_Container->GetState() == MapArchiveIO::kKept)) {
    // The result is not tested here, because the check for an open container below also catches a
    // failed reopen.
    ReOpenArchive();
  }
  if (!IsContainerOpen()) {
    Log() << "\n";
    return nullptr;
  }
  SetPNGOptions();
  smrt::ref_ptr<MapArchiveImage> image = m_Container->ReadPNG(name, buffer, bufferSize);
  // A draw keeps the file open over many tiles; otherwise it is closed after each one. discard has
  // to be false, since m_Container is still asked for its error below.
  if (m_bCloseBetweenUses && !m_bInDraw) CloseArchive(false);
  if (image) {
    Log() << " : FILE_LOADED\n";
  } else {
    m_Error.AddCaller(m_Container->GetErrorBase(), "MapArchive::GetImage()");
    Log() << " : ERROR - map image read failed\n";
  }
  return image;
}

// Returns the caller's buffer when it is large enough; otherwise a new[] array that the caller has
// to delete, so the result must be compared with the buffer passed in. Null without a new error
// means there was no tile or container, or the tile already has its image.
uint8_t* MapArchive::LoadImage(MapTile* tile, uint8_t* buffer, size_t bufferSize) {
  static const char* kWhere = "MapArchive::LoadImage()";
  if (!tile || (tile->m_ImageHolder && tile->m_ImageHolder->HasImage()) || !m_Container)
    return nullptr;
  m_bExpandPalette = true;
  m_bTransparency = false;
  m_bBGRSwitch = true;
  m_bTopDown = tile->m_nRowOrder == 1;
  const size_t pixelBytes = size_t(tile->DisplayBytesPerPixel());
  if (m_Info) m_Info->m_nRowAlignment = 4;
  Log() << "Getting image - lev,x,y : " << tile->m_nLevel << ", " << tile->m_nColumn << ", "
        << tile->m_nRow << "\n";
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes make 15, and (15 + 3) / 4 * 4
  // gives 16. PlaceDecodedPixels depends on this same row length.
  const size_t destRow = (size_t(tile->m_nWidth) * pixelBytes + 3) / 4 * 4;
  const size_t destSize = destRow * size_t(tile->m_nHeight > 0 ? tile->m_nHeight : 0);
  // Decoding straight into the caller's buffer needs rows of the display layout; a
  // four-byte tile decodes wider than the three-byte rows and goes through its own buffer.
  const bool direct =
      pixelBytes == 3 && tile->m_nBitsPerPixel != 32 && buffer && bufferSize >= destSize;
  smrt::ref_ptr<MapArchiveImage> image =
      GetImage(tile->m_nLevel, tile->m_nColumn, tile->m_nRow, direct ? buffer : nullptr,
               direct ? bufferSize : 0);
  if (!image) {
    if (!m_Error.IsError())
      m_Error.SetError(15479, nullptr, kWhere);
    else
      m_Error.AddCaller(qv::ErrorBase(m_Error), kWhere);
    return nullptr;
  }
  const size_t imageSize = image->DataBytes();
  Log() << "Image, calc, buff size  : " << imageSize << ", " << bufferSize << ", " << destSize
        << "\n"
        << "Image pixf, w, h        : " << image->m_nPixelFormat << ", " << image->m_nWidth << ", "
        << image->m_nHeight << "\n";
  // A tile whose image differs from its record is damaged; its pixels are not trusted.
  if (!ImageFitsTile(*tile, *image)) {
    // After direct decoding the image's data is the caller's buffer, which the image must not free
    // when it is released on return.
    if (image->m_pData == buffer) image->m_bOwnsData = false;
    m_Error.SetError(15479, m_strPath, kWhere);
    return nullptr;
  }
  uint8_t* destination = nullptr;
  if (buffer && bufferSize >= destSize) {
    destination = buffer;
  } else {
    destination = new (std::nothrow) uint8_t[destSize ? destSize : 1];
    if (!destination) {
      if (image->m_pData == buffer) image->m_bOwnsData = false;
      char text[64];
      std::snprintf(text, sizeof text, "Allocating %d bytes for buffer", int(destSize));
      m_Error.SetError(15015, text, kWhere);
      return nullptr;
    }
  }
  PlaceDecodedPixels(*image, destination, destRow, pixelBytes);
  // The pixels were decoded in place and now belong to whoever holds the buffer, so the image
  // gives them up before its last reference goes.
  if (destination == image->m_pData) image->m_bOwnsData = false;
  return destination;
}

// Brings decoded pixels into rows of destRow bytes. ImageFitsTile must have passed first: both
// callers size the destination from the tile's record, and only equal dimensions make that size
// right for the image.
void MapArchive::PlaceDecodedPixels(const MapArchiveImage& image, uint8_t* destination,
                                    size_t destRow, size_t pixelBytes) const {
  const size_t imageSize = image.DataBytes(), destSize = destRow * image.m_nHeight;
  const size_t imagePixelBytes = size_t(image.m_nBitsPerPixel / 8);
  // Blue comes first because both callers decode with m_bBGRSwitch set; the order matters just for
  // the grey weights.
  const int32_t format = pixelBytes == 4 ? kBGRA : kBGR;
  const size_t imageRow = image.RowBytes();
  // With equal layouts there is nothing to convert: the rows are turned grey, copied as a block,
  // or left alone when they were decoded straight into the destination.
  if (imagePixelBytes == pixelBytes && imageRow == destRow) {
    if (m_bGrey)
      ConvertRowsToGrey(destination, image.m_pData, image.m_nWidth, image.m_nHeight, destRow,
                        format);
    else if (destination != image.m_pData)
      std::memcpy(destination, image.m_pData, std::min(imageSize, destSize));
    return;
  }
  // Three-byte images into four-byte rows (and the reverse): pixel by pixel, an opaque
  // fourth byte where the image has none.
  for (uint32_t y = 0; y < image.m_nHeight; ++y) {
    const uint8_t* s = image.m_pData + size_t(y) * imageRow;
    uint8_t* d = destination + size_t(y) * destRow;
    for (uint32_t x = 0; x < image.m_nWidth; ++x) {
      d[x * pixelBytes] = s[x * imagePixelBytes];
      d[x * pixelBytes + 1] = s[x * imagePixelBytes + 1];
      d[x * pixelBytes + 2] = s[x * imagePixelBytes + 2];
      if (pixelBytes == 4) d[x * 4 + 3] = imagePixelBytes == 4 ? s[x * 4 + 3] : 255;
    }
    // Clears the padding after the last pixel; the length is 0 when the pixels fill the row
    // exactly.
    std::memset(d + size_t(image.m_nWidth) * pixelBytes, 0,
                destRow - size_t(image.m_nWidth) * pixelBytes);
  }
  if (m_bGrey)
    ConvertRowsToGrey(destination, destination, image.m_nWidth, image.m_nHeight, destRow, format);
}

bool MapArchive::ReadTileMember(const MapTile& tile, std::string& bytes) {
  // Emptied before any check, so an early false cannot leave another tile's bytes behind;
  // DecodeTileMember refuses an empty string.
  bytes.clear();
  if (tile.m_ImageHolder && tile.m_ImageHolder->HasImage()) return false;
  if (!m_Container) return false;
  if (m_bCloseBetweenUses && !m_strPath.empty() &&
      (m_Container->GetState() == MapArchiveIO::kClosed ||
       m_Container->GetState() == MapArchiveIO::kKept)) {
    ReOpenArchive();
  }
  if (!IsContainerOpen()) return false;
  const bool read = m_Container->ReadMemberBytes(
      TileMemberName(tile.m_nLevel, tile.m_nColumn, tile.m_nRow, "png"), bytes);
  if (m_bCloseBetweenUses && !m_bInDraw) CloseArchive(false);
  return read;
}

// The second half of the split load: it uses its arguments and m_bGrey, needs no open container
// and leaves m_Error alone. Unlike LoadImage it does not allocate the result, so a buffer that is
// too small is refused. After false the buffer may already hold pixels, since direct decoding
// comes before the check against the record.
bool MapArchive::DecodeTileMember(const MapTile& tile, const std::string& bytes, uint8_t* buffer,
                                  size_t bufferSize) const {
  const size_t pixelBytes = size_t(tile.DisplayBytesPerPixel());
  const size_t destRow = (size_t(tile.m_nWidth) * pixelBytes + 3) / 4 * 4;
  const size_t destSize = destRow * size_t(tile.m_nHeight > 0 ? tile.m_nHeight : 0);
  if (!buffer || bufferSize < destSize || bytes.empty()) return false;
  // LoadImage's options, in the coder itself.
  smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
  coder->m_bExpandPalette = true;
  coder->m_bTransparency = false;
  coder->m_bTopDown = tile.m_nRowOrder == 1;
  coder->m_bBGRSwitch = true;
  coder->m_nFiller = 0;
  coder->m_nPacking = 4;
  MemberStreambuf member(bytes);
  std::istream in(&member);
  const bool direct = pixelBytes == 3 && tile.m_nBitsPerPixel != 32;
  smrt::ref_ptr<MapArchiveImage> image =
      coder->Decode(in, direct ? buffer : nullptr, direct ? bufferSize : 0);
  if (!image) return false;
  const bool fits = ImageFitsTile(tile, *image);
  if (fits) PlaceDecodedPixels(*image, buffer, destRow, pixelBytes);
  // Done whether or not the image fits, as the buffer stays the caller's in both cases.
  if (image->m_pData == buffer) image->m_bOwnsData = false;
  return fits;
}

// Gives the first and last pixel of the finest level that a region covers, both inclusive and not
// clipped to the extent. For an extent of 0 to 100 over 1000 pixels, 10 to 20 gives columns 100 to
// 199 and, counted from the top, rows 800 to 899. All four stay 0 without levels or with an extent
// that has no area.
void MapArchive::GetPixelWindow(double W, double S, double E, double N, int32_t& columnW,
                                int32_t& rowS, int32_t& columnE, int32_t& rowN) const {
  columnW = rowS = columnE = rowN = 0;
  if (!m_Info || m_Levels.empty()) return;
  const qv::GeoRegion& extent = m_Info->m_Region;
  const double width = extent.XMax() - extent.XMin();
  const double height = extent.YMax() - extent.YMin();
  if (!(width > 0) || !(height > 0)) return;
  int32_t n = GetNumLevels() > 998 ? 999 : GetNumLevels();
  // The count comes from the info record, so one that does not fit m_Levels is replaced by the
  // number of levels really held.
  if (n < 1 || size_t(n) > m_Levels.size()) n = int32_t(m_Levels.size());
  const LevelIndex& finest = *m_Levels[size_t(n) - 1];
  const double X = double(finest.GetTotalWidth());
  const double Y = double(finest.GetTotalHeight());
  const double px = X / width, py = Y / height;
  // The extent and sizes are the file's: pixels beyond the 32-bit range stop at its ends.
  columnW = FloorToInt32((W - extent.XMin()) * px + 0.5);
  // The 1 is taken off after the conversion to 32 bits, so it must saturate as well: a value
  // already at the lower end would otherwise overflow. For rowS the 1 is taken off as a double,
  // before the conversion.
  columnE = SaturatingSub(FloorToInt32((E - extent.XMin()) * px + 0.5), 1);
  // Rows from the top: the first row below N and the last row above S.
  rowN = SaturateToInt32(Y - std::floor((N - extent.YMin()) * py + 0.5));
  rowS = SaturateToInt32(Y - 1 - std::floor((S - extent.YMin()) * py + 0.5));
}

// The result adds up what was reached: 1 the path exists, 2 the container opened, 4 the index was
// built, then 8 or 16 for kind 1 or 2, so a complete archive of kind 1 gives 15. The numbers are
// filled in from 4 on and are 0 otherwise; each pointer may be null.
int32_t MapArchive::ProbeArchive(const std::string& path, int32_t* levels, int32_t* tilesAcross,
                                 int32_t* tilesDown, int32_t* width, int32_t* height) {
  int32_t* numbers[] = {levels, tilesAcross, tilesDown, width, height};
  for (int32_t* p : numbers)
    if (p) *p = 0;
  std::error_code ec;
  // The error_code form does not throw for a file system error but returns false, so an unreadable
  // path counts as not there.
  if (path.empty() || !std::filesystem::exists(path, ec)) return 0;
  smrt::ref_ptr<MapArchive> archive = new (std::nothrow) MapArchive;
  if (!archive) return 0;
  int32_t result = 1;
  // The two steps of OpenArchive are called one by one, so that a file that opens but has a bad
  // index can be told from one that does not open.
  if (archive->OpenArchiveRead(path)) {
    result |= 2;
    if (archive->BuildArchiveMapIndex()) {
      result |= 4;
      const MapArchiveInfo& info = *archive->m_Info;
      const int32_t values[] = {info.m_nLevels, info.m_nTilesAcross, info.m_nTilesDown,
                                info.m_nSourceWidth, info.m_nSourceHeight};
      for (int i = 0; i < 5; ++i)
        if (numbers[i]) *numbers[i] = values[i];
      if (info.m_nKind == 1) result |= 8;
      if (info.m_nKind == 2) result |= 16;
    }
  }
  archive->CloseArchive(true);
  return result;
}

}  // namespace qvma
