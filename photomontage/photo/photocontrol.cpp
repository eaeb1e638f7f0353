/*
 * Holds one photo, either as a bitmap in memory or as a tiled archive, and the archive takes
 * precedence wherever both could answer. OpenPhoto chooses the form, then ApplyRotation turns the
 * bitmap in place or switches to a rotated archive beside the photo, which RotatePhotoArchive
 * builds unless a newer one exists. Drawing, band copying and rotation take tile positions from
 * the archive and pixels from its tile cache. Opening or closing clears the stored names and
 * angle, so the order of those calls matters.
 */
#include "photomontage/photo/photocontrol.h"

#include "mapdata/archive/imageholder.h"

#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/images/dibimage.h"
#include "foundation/images/dibworld.h"
#include "foundation/images/geoimage.h"
#include "foundation/images/maplist.h"
#include "foundation/threading/parallelfor.h"
#include "mapdata/archive/framestore.h"
#include "mapdata/archive/imageholder.h"
#include "mapdata/archive/levelindex.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapdata/archive/maparchiveinfo.h"
#include "mapdata/archive/mapcontrol.h"
#include "mapdata/archive/mapdisplay.h"
#include "mapdata/archive/mapgroup.h"
#include "mapdata/archive/maptile.h"
#include "mapview/progress/progresscallback.h"
#include "photomontage/photo/photooutput.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <ostream>
#include <typeinfo>
#include <vector>

namespace qvph {

namespace {

int64_t ModifiedTime(const std::string& path) {
  // Failure gives 0, which IsRotatedArchiveCurrent reads as a missing file. The count is in the
  // file clock's own ticks and serves only for comparing two files.
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(path, ec);
  return ec ? 0 : static_cast<int64_t>(t.time_since_epoch().count());
}

constexpr double kDegree = 0.0174532925199433;

std::string TimeText(std::time_t when, const char* format) {
  // A format has to produce at most 63 characters, since strftime leaves the buffer unspecified
  // when the text does not fit.
  char text[64];
  std::tm parts{};
  localtime_r(&when, &parts);
  std::strftime(text, sizeof text, format, &parts);
  return text;
}

// Halves go up for negative values too: -1.5 gives -1 and -1.6 gives -2, where a plain cast would
// pull both towards zero.
int32_t Round(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

// A progress box made for one step, or none.
struct Progress {
  // Stays null without a maker, so its users pass on or test a null pointer. The box closes when
  // this object goes or the pointer is reset.
  std::unique_ptr<CProgressCallback> box;
  Progress(const std::function<std::unique_ptr<CProgressCallback>(const std::string&)>& make,
           const std::string& title) {
    if (make) box = make(title);
  }
};

// Tile parts drawn into a bitmap.
class ImageSurface : public ITileSurface {
 public:
  explicit ImageSurface(CDIBImage& target) : m_target(target) {}
  bool DrawTilePart(CDIBImage& tile, const DIBRect& target, const DIBRect& source, bool copy,
                    int32_t) override {
    // Parts of equal size are copied pixel for pixel and the rest stretched. The caller's stretch
    // mode is not used for bitmaps.
    if (copy)
      return tile.BitBltTo(m_target, target.left, target.top, source.left, source.top,
                           source.Width(), source.Height());
    return tile.StretchToImage(m_target, target, source);
  }

 private:
  // Held by reference: the bitmap has to outlive the surface.
  CDIBImage& m_target;
};

}  // namespace

// Finds the steepest angle, in degrees, at which a pixel row across the whole width still shifts
// by less than one tile height. For width 4000 and tile height 513 the sine is 512 / 4000 = 0.128,
// the angle 7.354 degrees and the result 7.3401.
double LargestTiledRotation(int32_t width, int32_t tileHeight) {
  // Guards the division; no width means no rotation is allowed.
  if (width <= 0) return 0;
  const double sine = std::min(1.0, std::max(0.0, double(tileHeight - 1) / width));
  const int32_t hundredths = static_cast<int32_t>(100 * std::asin(sine) / kDegree);
  // One hundredth is taken off as a margin. The added 0.0001 lets an angle of exactly the
  // displayed limit, such as 7.34, pass the comparison in RotatePhotoArchive even after it has
  // been through a float.
  return (hundredths - 1) / 100.0 + 0.0001;
}

// The angle goes into the name in thousandths of a degree: "a.b/photo.jpg" at -1.25 becomes
// "a.b/photo_Rotated-1250.mapa". Angles that round to the same thousandth share one file.
std::string MakeRotatedName(const std::string& photo, double angle) {
  // A dot in a folder name is no extension: the copy stays beside the photo.
  const size_t dot = photo.find_last_of('.');
  const size_t slash = photo.find_last_of("/\\");
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string name = extension ? photo.substr(0, dot) : photo;
  name += angle < 0 ? "_Rotated-" : "_Rotated";
  name += std::to_string(static_cast<int64_t>(std::fabs(angle) * 1000 + 0.5));
  return name + ".mapa";
}

PhotoControl::PhotoControl() = default;
PhotoControl::~PhotoControl() = default;

// Goes further than CloseArchive: the bitmap and an unfinished archive builder are dropped as
// well.
void PhotoControl::Clear() {
  m_photo.reset();
  m_archive.reset();
  m_creator.reset();
  m_archiveOpen = 0;
  m_photoFile.clear();
  m_archiveSource.clear();
  m_rotatedName.clear();
  m_angle = 0;
}

// Loads into the bitmap object already held and fails when there is none; ReadPhotoFile is the
// method that makes a new one.
int32_t PhotoControl::OpenDIB(const std::string& path) {
  return m_photo && m_photo->OpenDIB(path) ? 1 : 0;
}

int32_t PhotoControl::CreateImage(int32_t bits, int32_t width, int32_t height, int32_t fill,
                                  uint8_t red, uint8_t green, uint8_t blue, bool) {
  // Refused while an archive is open, since GetWidth and GetHeight would go on answering for the
  // archive and not for the new bitmap.
  if (!m_photo || m_archive) return 0;
  return m_photo->CreateImage(bits, width, height, fill, red, green, blue) ? 1 : 0;
}

int32_t PhotoControl::CreateFrom(const CDIBImage& image, int32_t bits) {
  // The held bitmap cannot be its own source, as it is the one being rebuilt.
  if (!m_photo || m_archive || &image == m_photo.get()) return 0;
  return m_photo->CreateFrom(bits, &image, true, true, true, false) ? 1 : 0;
}

int32_t PhotoControl::CopyScaled(const CDIBImage& image, int32_t width, int32_t height,
                                 int32_t bits) {
  if (!m_photo || m_archive || &image == m_photo.get()) return 0;
  return m_photo->CopyScaled(image, width, height, bits) ? 1 : 0;
}

int32_t PhotoControl::Close() {
  if (!m_photo) return 0;
  m_photo->Close();
  return 1;
}

int32_t PhotoControl::SaveDIB(const std::string& path) {
  return m_photo && m_photo->SaveDIB(path) ? 1 : 0;
}

bool PhotoControl::OpenPhoto(double angle, const std::string& path, int32_t useTiles) {
  const size_t dot = path.find_last_of('.');
  const bool archive = dot != std::string::npos && path.substr(dot + 1) == "mapa";
  m_useTiles = useTiles;
  // A "mapa" file is opened as an archive whatever useTiles says; other photos take that way only
  // when tiles are asked for.
  const bool opened = archive || m_useTiles ? OpenArchive(path) : ReadPhotoFile(path);
  return opened && ApplyRotation(float(angle));
}

bool PhotoControl::ReadPhotoFile(const std::string& path) {
  CloseArchive();
  m_photo.reset();
  // An empty path just closes what was open and counts as success, leaving no photo.
  if (path.empty()) return true;
  auto photo = std::make_unique<CDIBImage>();
  if (!photo->OpenDIB(path)) {
    plat::MessageBox("Unable to read Photo file.\n\n" + path + "\n\n" + photo->GetErrorMessage());
    return false;
  }
  if (photo->GetBPP() != 24) {
    plat::MessageBox("Photo has to be 24-bit colour");
    return false;
  }
  // Taken over only after both checks, so a failed read leaves no photo at all and not an unusable
  // one.
  m_photo = std::move(photo);
  m_photoFile = path;
  return true;
}

std::string PhotoControl::DumpFile(const char* name) const {
  // Without a project folder the name is empty, which tells the callers to leave the log stream
  // where it is.
  if (m_folders.project.empty()) return {};
  const std::filesystem::path dump =
      std::filesystem::path(m_folders.project) / "Photomontage" / "Dump";
  std::error_code ec;
  std::filesystem::create_directories(dump, ec);
  return (dump / name).string();
}

void PhotoControl::WriteLogHeader(const std::string& logPath, bool created,
                                  const std::string& photo) {
  const std::time_t now = std::time(nullptr);
  // Writes to whatever the log stream is at this moment, so callers redirect it first and restore
  // it afterwards.
  std::ostream& log = GetLogStream(3);
  log << "Quorvane QvMontage\n\n";
  log << "Date           : " << TimeText(now, "%d-%b-%Y") << "\n";
  log << (created ? "Time Start     : " : "Time           : ") << TimeText(now, "%H:%M:%S")
      << "\n";
  log << "Log file       : " << logPath << "\n";
  log << "Log level      : " << GetTraceLevel() << "\n";
  log << "PathApp        : " << m_folders.app << "\n";
  log << "PathData       : " << m_folders.data << "\n";
  log << "PathWTDB       : " << m_folders.turbines << "\n";
  log << "Project dir    : " << m_folders.project << "\n";
  log << "Photo Archive  : " << photo << "\n\n";
  if (created) log << "Max tile size  : " << m_maxTileSize << "\n\n";
}

bool PhotoControl::CreatePhotoArchive(const std::string& path) {
  const std::string logPath = DumpFile("PhotoCreateLog.txt");
  if (!logPath.empty()) RedirectLogStream(logPath);
  WriteLogHeader(logPath, true, path);
  bool ok = false;
  std::string message;
  {
    // The inner block ends the progress box before the message box appears. The builder goes with
    // it, which is why its error text is copied out.
    Progress progress(m_makeProgress, "Create photo archive.");
    qvma::MapArchiveCreate creator;
    creator.m_nMaxPixels = m_maxTileSize;
    ok = creator.New(path, 3, progress.box.get(), {2, 3, 1});
    if (!ok) message = creator.GetErrorMessage();
  }
  GetLogStream(3) << "\nTime End       : " << TimeText(std::time(nullptr), "%H:%M:%S") << "\n";
  // Restored under the same condition as the redirection, to keep the two paired.
  if (!logPath.empty()) RestoreLogStream();
  if (!ok) plat::MessageBox(message);
  return ok;
}

bool PhotoControl::OpenArchive(const std::string& path) {
  // This clears m_photoFile and m_rotatedName, so path must not refer to either of them;
  // ApplyRotation passes copies.
  CloseArchive();
  m_photo.reset();
  if (path.empty()) return true;
  qvma::MapList list("Default", 1, 1, 50000, 0);
  if (!list.AddMap(path)) {
    plat::MessageBox(list.m_error.IsError()
                         ? GetErrorBaseText(list.m_error)
                         : std::string("There is no error number set in ") +
                               typeid(qvma::MapList*).name());
    return false;
  }
  // The nothrow form returns null on failure, which makes the test below meaningful.
  m_archive.reset(new (std::nothrow) qvma::MapControl);
  if (!m_archive) {
    plat::MessageBox("Memory failure allocating PhotoControl photo archive");
    return false;
  }
  qvma::MapArchiveCreate check;
  // The tiles are built before the group is added, because the group is what opens the archive for
  // reading.
  if (check.NeedsRebuild(path) && !CreatePhotoArchive(path)) {
    CloseArchive();
    return false;
  }
  qvma::MapGroupSettings group;
  group.name = list.m_name;
  group.visible = list.m_displayed;
  group.displayMode = list.m_displayMode;
  group.mapScale = list.m_scale;
  group.maximumScale = list.m_maximumScale;
  group.mapFiles = list.GetFiles();
  // A group that was added but holds no archive counts as a failure too, since all later tile
  // access goes through FirstArchive.
  if (!m_archive->AddMapGroup(group) || !FirstArchive()) {
    // The text is read from m_archive, so it has to be fetched before CloseArchive destroys it.
    plat::MessageBox(GetErrorText());
    CloseArchive();
    return false;
  }
  const std::string logPath = DumpFile("PhotoOpenLog.txt");
  if (!logPath.empty()) RedirectLogStream(logPath);
  WriteLogHeader(logPath, false, qvma::GetMapArchiveName(path));
  if (qvma::MapArchive* archive = FirstArchive()) {
    if (archive->m_Info) archive->m_Info->List();
    GetLogStream(3) << "\nqvma::LevelIndex\n";
    for (const auto& level : archive->m_Levels)
      if (level) level->ListMaps(archive->GetNumLevels());
  }
  if (!logPath.empty()) RestoreLogStream();
  // The file behind the archive, whose time IsRotatedArchiveCurrent compares with that of the
  // rotated copy.
  m_archiveSource = list.GetFirstMap() ? list.GetFirstMap() : path;
  m_photoFile = path;
  // Set last, after every step that can fail, so the flag is never left on for an archive that did
  // not open.
  m_archiveOpen = 1;
  return true;
}

// Also runs when a plain bitmap is about to be read, so the old angle and names do not carry over
// to the new photo.
void PhotoControl::CloseArchive() {
  m_archive.reset();
  m_archiveOpen = 0;
  m_angle = 0;
  m_photoFile.clear();
  m_archiveSource.clear();
  m_rotatedName.clear();
}

// Walks display, first group and first archive, giving null as soon as one is absent. The pointer
// belongs to m_archive and ends with it.
qvma::MapArchive* PhotoControl::FirstArchive() const {
  qvma::MapDisplay* display = m_archive ? m_archive->GetDisplay() : nullptr;
  if (!display || display->m_Groups.empty() || !display->m_Groups[0] ||
      display->m_Groups[0]->m_Archives.empty())
    return nullptr;
  return display->m_Groups[0]->m_Archives[0].get();
}

// Returning true means that a photo is open, not that it is turned: when the rotated archive
// cannot be built or opened, the unrotated photo is reopened and its result returned.
bool PhotoControl::ApplyRotation(float angle) {
  m_angle = 0;
  m_rotatedName.clear();
  // Under a thousandth of a degree counts as no rotation, which is also the finest step the
  // rotated name can express.
  if (std::fabs(angle) < 0.001f) return true;
  m_angle = angle;
  if (!m_archive) {
    if (m_photo) m_photo->RotateInto(*m_photo, angle, m_threads);
    return m_photo != nullptr;
  }
  MakeRotatedName();
  // Copies are needed because OpenArchive empties both members before it uses its argument.
  const std::string photo = m_photoFile, rotated = m_rotatedName;
  if (IsRotatedArchiveCurrent()) {
    if (OpenArchive(rotated)) return true;
    const bool reopened = OpenArchive(photo);
    // OpenArchive has reset the angle to 0 through CloseArchive, so the requested one is stored
    // again.
    m_angle = angle;
    return reopened;
  }
  if (RotatePhotoArchive(angle, rotated)) return OpenArchive(rotated);
  const bool reopened = OpenArchive(photo);
  m_angle = angle;
  return reopened;
}

void PhotoControl::MakeRotatedName() { m_rotatedName = qvph::MakeRotatedName(m_photoFile, m_angle); }

bool PhotoControl::IsRotatedArchiveCurrent() const {
  const int64_t rotated = ModifiedTime(m_rotatedName);
  // The copy must be strictly newer; with equal times it is built again. A missing copy has time 0
  // and is never current.
  return rotated != 0 && rotated > ModifiedTime(m_archiveSource.empty() ? m_photoFile
                                                                         : m_archiveSource);
}

int32_t PhotoControl::GetWidth() const {
  if (m_archive) return m_archive->GetFirstImageWidth();
  return m_photo ? m_photo->GetWidth() : 0;
}

int32_t PhotoControl::GetHeight() const {
  if (m_archive) return m_archive->GetFirstImageHeight();
  return m_photo ? m_photo->GetHeight() : 0;
}

std::string PhotoControl::GetErrorText() const {
  if (m_archive) {
    // An archive that failed without setting an error still gets a text, naming the class, so the
    // message box is not empty.
    if (m_archive->GetErrorBase().IsError()) return GetErrorBaseText(m_archive->GetErrorBase());
    return std::string("There is no error number set in ") + typeid(qvma::MapControl*).name();
  }
  return m_photo && m_photo->m_nError != 0 ? m_photo->GetErrorMessage() : std::string();
}

void PhotoControl::GetArchiveInfo(int32_t& levels, int32_t& columns, int32_t& rows) const {
  // Three zeros stand for no archive or no information; callers test for them before using levels
  // - 1.
  levels = columns = rows = 0;
  const qvma::MapArchive* archive = FirstArchive();
  if (!archive || !archive->m_Info) return;
  levels = archive->m_Info->m_nLevels;
  columns = archive->m_Info->m_nTilesAcross;
  rows = archive->m_Info->m_nTilesDown;
}

void PhotoControl::GetTileInfo(int32_t level, int32_t column, int32_t row, int32_t& width,
                               int32_t& height, int32_t& left, int32_t& top, int32_t& right,
                               int32_t& bottom) const {
  // Everything stays zero when the tile cannot be found, and TileStarts relies on that to detect a
  // gap.
  width = height = left = top = right = bottom = 0;
  if (!m_archive || level < 0 || column < 0 || row < 0) return;
  const qvma::MapTile* tile =
      m_archive->GetFirstGroupTile(uint32_t(level), uint32_t(column), uint32_t(row));
  if (!tile) return;
  const double h = GetHeight();
  width = tile->m_nWidth;
  height = tile->m_nHeight;
  // Tile bounds have y running up from the photo's bottom edge, while callers expect it down from
  // the top: in a photo 4000 high a North of 3000 gives top = 1000.
  left = Round(tile->West());
  right = Round(tile->East());
  top = Round(h - tile->North());
  bottom = Round(h - tile->South());
}

// The image stays with the tile cache, which may trim it later; callers neither delete it nor keep
// it for long.
CDIBWorld* PhotoControl::GetTileImage(int32_t level, int32_t column, int32_t row) const {
  if (!m_archive || level < 0 || column < 0 || row < 0) return nullptr;
  qvma::MapTile* tile =
      m_archive->GetFirstGroupTile(uint32_t(level), uint32_t(column), uint32_t(row));
  return tile ? m_archive->GetTileDIB(tile) : nullptr;
}

// Copies one row of tiles at full size, level levels - 1, to the top left of the bitmap. The
// bitmap must be at least as wide as the photo and as high as the band, and may be larger.
bool PhotoControl::CopyArchiveBand(CDIBImage& bitmap, int32_t band, unsigned threads) {
  int32_t levels = 0, columns = 0, rows = 0;
  GetArchiveInfo(levels, columns, rows);
  GetLogStream(3) << "CopyArchiveBand() - band " << band << ", nlevels " << levels
                  << ", nxtiles " << columns << ", nytiles " << rows << "\n";
  if (levels == 0 || columns == 0 || rows == 0) {
    plat::MessageBox("Error archive does not exist.");
    return false;
  }
  if (bitmap.GetWidth() < GetWidth()) {
    plat::MessageBox("Error band copy destination has width less than photo.");
    return false;
  }
  int32_t w = 0, h = 0, l = 0, t = 0, r = 0, b = 0;
  // The first column's tile gives the height of the whole band, as tiles of one row share it.
  GetTileInfo(levels - 1, 0, band, w, h, l, t, r, b);
  if (bitmap.GetHeight() < h) {
    plat::MessageBox("Error band copy destination has height less than photo band.");
    return false;
  }
  if (threads != 1 && m_archive) {
    // The next band's tiles with this one's: bands are asked for in order, and twice the
    // tiles keep twice the cores busy.
    std::vector<qvma::MapTile*> tiles;
    // Stops at the last row: with 5 rows, band 4 loads only itself.
    for (int32_t r = band; r < std::min(band + 2, rows); ++r)
      for (int32_t c = 0; c < columns; ++c)
        tiles.push_back(m_archive->GetFirstGroupTile(uint32_t(levels - 1), uint32_t(c), uint32_t(r)));
    qvma::LoadTileDIBs(tiles, threads);
  }
  // The tiles first (a missing one is loaded here), then their columns of the band, each
  // tile's on a core of its own.
  std::vector<CDIBWorld*> tiles(static_cast<size_t>(columns));
  std::vector<int32_t> left(static_cast<size_t>(columns));
  // Running sum of the tile widths, so each tile starts where the one before it ends.
  int32_t x = 0;
  for (int32_t c = 0; c < columns; ++c) {
    CDIBWorld* tile = GetTileImage(levels - 1, c, band);
    if (!tile) {
      GetLogStream(3) << "Retrieved image tile is NULL\n";
      return false;
    }
    tiles[size_t(c)] = tile, left[size_t(c)] = x;
    x += tile->GetWidth();
  }
  // One char per tile and not vector<bool>, whose packed bits would make threads write to the same
  // byte.
  std::vector<char> copied(tiles.size(), 0);
  qvma::ParallelFor(
      tiles.size(),
      [&](size_t c) {
        // The tiles cover separate column ranges, so no two threads touch the same pixel of the
        // bitmap.
        copied[c] = tiles[c]->BitBltTo(bitmap, left[c], 0, 0, 0, tiles[c]->GetWidth(), tiles[c]->GetHeight());
      },
      threads);
  return std::all_of(copied.begin(), copied.end(), [](char ok) { return ok != 0; });
}

bool PhotoControl::CopyArchiveToFile(const std::string& path) {
  if (!m_archive) {
    plat::MessageBox("Error archive does not exist.");
    return false;
  }
  GetLogStream(3) << "CopyArchiveToFile() : " << path << "\n";
  int32_t levels = 0, columns = 0, rows = 0;
  GetArchiveInfo(levels, columns, rows);
  std::vector<int32_t> columnStart, rowStart;
  if (levels == 0 || columns == 0 || rows == 0 ||
      !TileStarts(levels - 1, columns, rows, columnStart, rowStart)) {
    plat::MessageBox("Error archive information is invalid.");
    return false;
  }
  const int32_t width = GetWidth();
  std::string error;
  // Set by the steps that leave no text in error, so the message box at the end does not appear
  // for them.
  bool shown = false;
  const bool ok = WritePhotoFile(
      path, width, GetHeight(),
      [&](qvma::GeoImage& image, std::string& text) {
        // Scan line in the output at which the current band starts; it grows by each band's
        // height.
        int32_t y = 0;
        std::vector<uint8_t> rgb(size_t(width) * 3);
        for (int32_t band = 0; band < rows; ++band) {
          int32_t w = 0, h = 0, l = 0, t = 0, r = 0, b = 0;
          GetTileInfo(levels - 1, 0, band, w, h, l, t, r, b);
          GetLogStream(3) << "  copying photo, band " << band << ", width " << width
                          << ", height " << h << "\n";
          // One strip per band, so the whole photo is never held in memory at full size.
          CDIBImage strip;
          if (!strip.CreateImage(24, width, h, 1, 255, 255, 255)) {
            plat::MessageBox("Error trying to create export photo\n\n" + strip.GetErrorMessage());
            shown = true;
            return false;
          }
          if (!CopyArchiveBand(strip, band)) {
            shown = true;
            return false;
          }
          // Bitmap rows hold blue, green, red and the file takes red, green, blue, hence the
          // exchange of the first and third byte.
          for (int32_t j = 0; j < h; ++j) {
            const uint8_t* in = strip.GetImageRow(j);
            for (int32_t i = 0; i < width; ++i) {
              rgb[3 * size_t(i)] = in[3 * size_t(i) + 2];
              rgb[3 * size_t(i) + 1] = in[3 * size_t(i) + 1];
              rgb[3 * size_t(i) + 2] = in[3 * size_t(i)];
            }
            if (!image.WriteScanLine123(y + j, rgb.data())) {
              text = image.GetErrorText();
              return false;
            }
          }
          y += h;
        }
        return true;
      },
      error);
  if (!ok && !shown) plat::MessageBox(error);
  return ok;
}

bool PhotoControl::DrawTiles(ITileSurface& surface, int32_t x, int32_t y, int32_t width,
                             int32_t height, int32_t photoLeft, int32_t photoTop,
                             int32_t photoWidth, int32_t photoHeight, double resolution,
                             CProgressCallback* progress) {
  // The positive photo sizes also protect the divisions that give the scale below.
  if (!m_archive || !m_archive->GetDisplay() || photoWidth <= 0 || photoHeight <= 0) return false;
  const double ph = GetHeight();
  qv::GeoRegion region;
  // The region has y running up: the top 1000 rows of a photo 4000 high become 3000 to 4000.
  region.Set2D(photoLeft, ph - photoTop - photoHeight, photoLeft + photoWidth, ph - photoTop);
  qvma::MapDisplay& display = *m_archive->GetDisplay();
  // The photo's display rule: its one group always takes part, and the tiles are chosen
  // anew at every call.
  std::vector<smrt::ref_ptr<qvma::MapTile>>* tiles =
      display.GenerateDisplayVect(10000, region, true, resolution);
  // Left before BeginDraw, so no drawing bracket stays open.
  if (!tiles) return false;
  const double sx = double(width) / photoWidth, sy = double(height) / photoHeight;
  display.BeginDraw();
  bool ok = true;
  const size_t count = tiles->size();
  for (size_t k = 0; k < count; ++k) {
    qvma::MapTile* tile = (*tiles)[k].get();
    if (progress)
      progress->Progress(int(count ? (k + 1) * 100 / count : 100), 0,
                         "Creating screen sized image.");
    if (!tile) continue;
    // The part of the tile inside the requested region; tiles can reach beyond it on any side.
    const double l = std::max(tile->West(), region.XMin());
    const double r = std::min(tile->East(), region.XMax());
    const double b = std::max(tile->South(), region.YMin());
    const double t = std::min(tile->North(), region.YMax());
    // Written as negated comparisons, which drop tiles that merely touch the region and also
    // bounds that are not numbers.
    if (!(r > l) || !(t > b)) continue;
    DIBRect target;
    // Each edge is rounded by itself and not as start plus width, so neighbouring tiles meet
    // without gap or overlap: at a scale of 0.25 an edge at 1022 becomes 256 for both.
    target.left = x + int32_t((l - photoLeft) * sx + 0.5);
    target.right = x + int32_t((r - photoLeft) * sx + 0.5);
    target.top = y + int32_t((ph - t - photoTop) * sy + 0.5);
    target.bottom = y + int32_t((ph - b - photoTop) * sy + 0.5);
    // Tile pixels per photo pixel, below 1 for reduced levels: a tile 512 wide that covers 1024
    // gives 0.5.
    const double cw = tile->m_nWidth / (tile->East() - tile->West());
    const double rh = tile->m_nHeight / (tile->North() - tile->South());
    DIBRect source;
    source.left = Round((l - tile->West()) * cw);
    source.right = Round((r - tile->West()) * cw);
    source.top = Round((tile->North() - t) * rh);
    source.bottom = Round((tile->North() - b) * rh);
    // Rounding can shrink a thin part to nothing, on either side, and there is then nothing to
    // draw.
    if (target.Width() <= 0 || target.Height() <= 0 || source.Width() <= 0 ||
        source.Height() <= 0)
      continue;
    CDIBWorld* bitmap = m_archive->GetTileDIB(tile);
    if (!bitmap) {
      // A tile that cannot be loaded makes the result false, but the others are still drawn.
      ok = false;
      continue;
    }
    const bool copy =
        target.Width() == source.Width() && target.Height() == source.Height();
    if (!surface.DrawTilePart(*bitmap, target, source, copy, m_stretch)) ok = false;
  }
  // Closes the bracket opened by BeginDraw; the loop above has no early return that would skip it.
  display.EndDraw();
  return ok;
}

bool PhotoControl::CreateScreenImage(CDIBImage& bitmap, int32_t bitmapWidth, int32_t bitmapHeight,
                                     int32_t photoWidth, int32_t photoHeight) {
  if (bitmapWidth <= 0 || bitmapHeight <= 0) return false;
  Progress progress(m_makeProgress, "Creating screen sized image.");
  ImageSurface surface(bitmap);
  // The resolution is photo pixels per bitmap pixel, 4 for a photo 4000 wide shown in 1000, and
  // guides which tiles the display picks.
  return DrawTiles(surface, 0, 0, bitmapWidth, bitmapHeight, 0, 0, photoWidth, photoHeight,
                   double(photoWidth) / bitmapWidth, progress.box.get());
}

bool PhotoControl::DrawArchive(ITileSurface& surface, int32_t x, int32_t y, int32_t width,
                               int32_t height, int32_t photoLeft, int32_t photoTop,
                               int32_t photoWidth, int32_t photoHeight) {
  return DrawTiles(surface, x, y, width, height, photoLeft, photoTop, photoWidth, photoHeight, 1,
                   nullptr);
}

void PhotoControl::FreeNewIndex() { m_creator.reset(); }

// Each call needs a matching EndTileFrame while the same archive is open. Without an archive both
// do nothing.
void PhotoControl::BeginTileFrame() {
  if (m_archive && m_archive->GetDisplay()) m_archive->GetDisplay()->BeginDraw();
}

void PhotoControl::EndTileFrame() {
  if (m_archive && m_archive->GetDisplay()) m_archive->GetDisplay()->EndDraw();
}

bool PhotoControl::CreateNewIndex(const std::string& output, CProgressCallback* progress) {
  // The builder is kept when this fails, because the caller reads the error text from it before
  // letting it go.
  m_creator.reset(new qvma::MapArchiveCreate);
  // Tiles of the size the photo's own archive was built with, so the new tiles match its.
  m_creator->m_nMaxPixels = m_maxTileSize;
  qvma::MapArchive* archive = FirstArchive();
  if (!archive) {
    m_creator->m_Error.SetError(15011, "MapArchive is NULL", "PhotoControl::CreateNewIndex()");
    return false;
  }
  return m_creator->CreateNewIndex(output, archive, progress);
}

bool PhotoControl::TileStarts(int32_t level, int32_t columns, int32_t rows,
                              std::vector<int32_t>& columnStart,
                              std::vector<int32_t>& rowStart) const {
  // One entry more than there are tiles: widths 512, 512 and 300 give 0, 512, 1024, 1324, so the
  // last entry is the full size. Only the first row and first column are read, which assumes a
  // regular grid.
  columnStart.assign(size_t(columns) + 1, 0);
  rowStart.assign(size_t(rows) + 1, 0);
  for (int32_t c = 0; c < columns; ++c) {
    int32_t w = 0, h = 0, l = 0, t = 0, r = 0, b = 0;
    GetTileInfo(level, c, 0, w, h, l, t, r, b);
    if (w <= 0) return false;
    columnStart[size_t(c) + 1] = columnStart[size_t(c)] + w;
  }
  for (int32_t r = 0; r < rows; ++r) {
    int32_t w = 0, h = 0, l = 0, t = 0, rr = 0, b = 0;
    GetTileInfo(level, 0, r, w, h, l, t, rr, b);
    if (h <= 0) return false;
    rowStart[size_t(r) + 1] = rowStart[size_t(r)] + h;
  }
  // The picture size the information names must be the tiles' own.
  return columnStart.back() == GetWidth() && rowStart.back() == GetHeight();
}

// Builds the rotated archive by working backwards: for each output pixel it looks up the source
// pixel. Output tile rows are made one after another, the few source rows they need are held in
// memory, and the tiles of a row are filled and coded in parallel but written in order. Picture
// size and tile grid stay as they were, and the turn is about the top left corner.
bool PhotoControl::RotatePhotoArchive(double angle, const std::string& output) {
  static const char* kWhere = "PhotoControl::RotatePhotoArchive()";
  if (std::fabs(angle) < 0.001 || !m_archive) return false;
  int32_t levels = 0, columns = 0, rows = 0;
  GetArchiveInfo(levels, columns, rows);
  if (levels == 0 || columns == 0 || rows == 0) {
    plat::MessageBox("Error archive information is invalid.");
    return false;
  }
  const int32_t level = levels - 1;
  const int32_t W = GetWidth(), H = GetHeight();
  std::vector<int32_t> columnStart, rowStart;
  if (!TileStarts(level, columns, rows, columnStart, rowStart)) {
    plat::MessageBox("Error archive information is invalid.");
    return false;
  }
  // The source of every pixel has to lie within the next tile row.
  int32_t tw = 0, th = 0, tl = 0, tt = 0, tr = 0, tb = 0;
  GetTileInfo(level, 0, 0, tw, th, tl, tt, tr, tb);
  // Beyond this angle one output row would draw on more source rows than the method is laid out
  // for.
  const double largest = LargestTiledRotation(W, th);
  if (std::fabs(angle) > largest) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "The rotation angle of %.2lf is too big.\nThe largest allowed for this tiled "
                  "image is %.2lf.%s",
                  angle, largest, "\n\nThe unrotated image will be displayed.");
    plat::MessageBox(text);
    return false;
  }
  Progress progress(m_makeProgress, "Create rotated photo archive.");
  std::error_code ec;
  // An older copy is removed first; the error code keeps a missing file from raising an exception.
  std::filesystem::remove(output, ec);
  if (!CreateNewIndex(output, progress.box.get())) {
    // The text is copied before the builder goes, and the progress box is closed before the
    // message box opens.
    const std::string message = m_creator->GetErrorMessage();
    m_creator.reset();
    progress.box.reset();
    plat::MessageBox(message);
    return false;
  }
  qvma::MapArchiveCreate& creator = *m_creator;

  const double c = std::cos(angle * kDegree), s = std::sin(angle * kDegree);
  // The source of (x, y) is x*c + y*s across and y*c - x*s down, split into offsets per axis so
  // that the pixel loop only adds integers. At 1 degree (1000, 100) has CX = 0, SY = 2, SX = -17
  // and CY = 0, and is read from (1002, 83).
  std::vector<int32_t> CX(static_cast<size_t>(W)), SX(static_cast<size_t>(W));
  std::vector<int32_t> CY(static_cast<size_t>(H)), SY(static_cast<size_t>(H));
  // Offsets rounded to the nearest pixel, negative ones too (truncating those would put
  // sources up to two pixels off).
  auto nearest = [](double v) { return static_cast<int32_t>(std::floor(v + 0.5)); };
  for (int32_t x = 0; x < W; ++x) {
    CX[size_t(x)] = nearest(x * (c - 1));
    SX[size_t(x)] = -nearest(x * s);
  }
  for (int32_t y = 0; y < H; ++y) {
    CY[size_t(y)] = nearest(y * (c - 1));
    SY[size_t(y)] = nearest(y * s);
  }
  auto tileRowOf = [&](int32_t y) {
    return int32_t(std::upper_bound(rowStart.begin(), rowStart.end(), y) - rowStart.begin()) - 1;
  };

  // The source tile rows in memory: B, G, R rows from the top, one buffer per tile. Rows
  // are copied out of the tile cache as they are loaded, so its trimming cannot take them.
  struct SourceTile {
    std::vector<uint8_t> pixels;
    size_t stride = 0;
  };
  // Keyed by source tile row. It changes only between the parallel passes; the threads just read
  // it.
  std::map<int32_t, std::vector<SourceTile>> window;
  qvma::FrameStore& store = qvma::FrameStore::Instance();
  const int32_t keep = store.m_nKeepFrames;
  // The rows are copied into the window, so few frames need to stay in the store. From here on
  // failures leave the loop by ok and do not return, otherwise the old setting would not be put
  // back.
  store.m_nKeepFrames = 3;
  // Keeps a loading error apart from the builder's own until the end, where it replaces that one
  // in the message.
  qv::ErrorBase failure;
  auto loadRow = [&](int32_t r) {
    // Neighbouring output rows share source rows, so a row may already be here from the step
    // before.
    if (window.count(r)) return true;
    qvma::MapDisplay& display = *m_archive->GetDisplay();
    display.BeginDraw();
    std::vector<SourceTile> tiles(static_cast<size_t>(columns));
    bool ok = true;
    for (int32_t col = 0; col < columns && ok; ++col) {
      CDIBWorld* dib = GetTileImage(level, col, r);
      if (!dib || (dib->GetBPP() != 24 && dib->GetBPP() != 32)) {
        char text[96];
        std::snprintf(text, sizeof text, "Could not find photo tile for level %d, x,y = %d, %d",
                      int(level), int(col), int(r));
        // The text says it all: the number serves many kinds of failure.
        failure.SetErrorText(15020, text, kWhere);
        ok = false;
        // Leaves only the loop, so EndDraw below still closes the bracket.
        break;
      }
      const int32_t w = dib->GetWidth(), h = dib->GetHeight(), bytes = dib->GetBPP() / 8;
      SourceTile& tile = tiles[size_t(col)];
      tile.stride = size_t(w) * 3;
      tile.pixels.resize(tile.stride * size_t(h));
      for (int32_t j = 0; j < h; ++j) {
        const uint8_t* in = dib->GetImageRow(j);
        uint8_t* out = tile.pixels.data() + size_t(j) * tile.stride;
        // Three bytes per pixel are kept from either format; for 32 bits the fourth is dropped.
        for (int32_t i = 0; i < w; ++i) std::copy_n(in + size_t(i) * bytes, 3, out + 3 * size_t(i));
      }
    }
    display.EndDraw();
    // A row enters the window only when all its tiles are loaded, so the pixel loop never meets a
    // partly filled one.
    if (ok) window[r] = std::move(tiles);
    return ok;
  };

  bool ok = true;
  std::vector<std::string> coded(static_cast<size_t>(columns));
  std::vector<qv::ErrorBase> errors(static_cast<size_t>(columns));
  for (int32_t R = 0; ok && R < rows; ++R) {
    // The tile rows this row's pixels come from.
    const int32_t y0 = rowStart[size_t(R)], y1 = rowStart[size_t(R) + 1] - 1;
    int32_t lowest = H, highest = -1;
    const int32_t sxMin = *std::min_element(SX.begin(), SX.end());
    const int32_t sxMax = *std::max_element(SX.begin(), SX.end());
    for (int32_t y = y0; y <= y1; ++y) {
      lowest = std::min(lowest, y + CY[size_t(y)] + sxMin);
      highest = std::max(highest, y + CY[size_t(y)] + sxMax);
    }
    // Lines outside the photo need no tiles, as their pixels stay black.
    const int32_t first = tileRowOf(std::clamp(lowest, 0, H - 1));
    const int32_t last = tileRowOf(std::clamp(highest, 0, H - 1));
    // The range moves down with R, so rows above the first one needed are not asked for again and
    // their memory can go.
    for (auto it = window.begin(); it != window.end();)
      it = it->first < first ? window.erase(it) : std::next(it);
    for (int32_t r = first; ok && r <= last; ++r) ok = loadRow(r);
    if (!ok) break;
    // Loading tiles sets the reader's coding options; the new tiles need the builder's.
    creator.PrepareCoding();
    qvma::ParallelFor(
        size_t(columns),
        [&](size_t k) {
          const int32_t C = int32_t(k);
          const int32_t w = columnStart[k + 1] - columnStart[k];
          const int32_t h = y1 - y0 + 1;
          // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and takes 16.
          const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
          // The zero fill is what makes pixels without a source black.
          std::vector<uint8_t> bits(stride * size_t(h), 0);
          for (int32_t j = 0; j < h; ++j) {
            const int32_t y = y0 + j;
            uint8_t* out = bits.data() + size_t(h - 1 - j) * stride;  // bottom-up
            // The source column is tracked from pixel to pixel. It starts at the tile's own column
            // and usually moves little, so no search is needed for each pixel.
            int32_t tc = C;
            for (int32_t i = 0; i < w; ++i) {
              const int32_t x = columnStart[k] + i;
              const int32_t px = x + CX[size_t(x)] + SY[size_t(y)];
              const int32_t py = y + SX[size_t(x)] + CY[size_t(y)];
              if (px < 0 || px >= W || py < 0 || py >= H) continue;  // black
              while (tc + 1 < columns && px >= columnStart[size_t(tc) + 1]) ++tc;
              while (tc > 0 && px < columnStart[size_t(tc)]) --tc;
              const auto row = window.find(tileRowOf(py));
              if (row == window.end()) continue;
              const SourceTile& src = row->second[size_t(tc)];
              const uint8_t* p = src.pixels.data() +
                                 size_t(py - rowStart[size_t(row->first)]) * src.stride +
                                 3 * size_t(px - columnStart[size_t(tc)]);
              std::copy_n(p, 3, out + 3 * size_t(i));
            }
          }
          errors[k].ClearError();
          // Each thread writes only to its own entry of coded and errors, which are looked at
          // after all have finished.
          creator.CodeNewImage(level, C, R, stride, bits.data(), coded[k], errors[k]);
        },
        m_threads);
    // Writing is done here by one thread in column order, and the first error ends it.
    for (int32_t C = 0; ok && C < columns; ++C) {
      if (errors[size_t(C)].IsError()) {
        creator.m_Error.CopyError(errors[size_t(C)]);
        ok = false;
      } else {
        ok = creator.WriteNewImage(level, C, R, coded[size_t(C)]);
      }
      // Swapping with an empty string releases the memory, which clear() need not do.
      std::string().swap(coded[size_t(C)]);
    }
  }
  window.clear();
  store.m_nKeepFrames = keep;
  if (failure.IsError()) creator.m_Error.CopyError(failure);
  const bool tilesDone = ok;
  // Create runs even after a failure, being told of it by its argument, and it stands on the left
  // of && so that it is not skipped. The result is true only if both the tiles and the finishing
  // succeeded.
  ok = creator.Create(tilesDone) && tilesDone;
  // Taken before the reset below, after which the reference creator is no longer valid.
  const std::string message = creator.GetErrorMessage();
  m_creator.reset();
  progress.box.reset();
  GetLogStream(3) << "RotatePhotoArchive() completed\n";
  if (!ok) plat::MessageBox(message);
  return ok;
}

}  // namespace qvph
