/*
 * Builds tiled archives, either in one run from a source picture or in stages, where the caller
 * first has the index written, then supplies the finest tiles and finally asks for completion.
 * Both ways lay out the tile tree, write the information and index members, store the finest level
 * as PNG members, and derive each coarser level from members already stored. The file grows under
 * a work name and is renamed over the real one only after the last tile is in. The single
 * container is closed and reopened whenever a level switches between reading and appending. The
 * current source and target formats and three palettes pass from one level to the next, so levels
 * must run from finest to coarsest. Converting and coding tiles runs in parallel into one slot per
 * tile, while container writes, progress and the shared error stay with the calling thread.
 */
#include "mapdata/archive/maparchivecreate.h"

#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/images/geoimage.h"
#include "foundation/images/maplist.h"
#include "foundation/threading/parallelfor.h"
#include "mapdata/archive/archivelog.h"
#include "mapdata/archive/imageiopng.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchiveimage.h"
#include "mapdata/archive/maptile.h"
#include "mapdata/archive/tilepixels.h"
#include "mapview/progress/progresscallback.h"
#include "platform/paths.h"
#include "platform/savetemps.h"

#include <cpl_error.h>
#include <gdal.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>
#include <typeinfo>
#include <vector>

namespace qvma {

namespace fs = std::filesystem;

namespace {

// Where an archive is built before it takes its name: a new hidden file beside it named
// for this process, once what a killed build of it left is gone.
std::string WorkNameFor(const std::string& archive) {
  plat::RemoveStaleSaves(archive);
  return plat::SaveTemporaryName(archive);
}

// One callback serves every creator in the process. As a local static it is constructed on the
// first call, so it can be set before other static objects have been initialised.
std::function<void()>& Pump() {
  static std::function<void()> pump;
  return pump;
}

// The format must take one string and then one integer, in that order. Text beyond 511 characters
// is cut off by snprintf, so a very long file name shortens the message rather than overrunning
// the line.
std::string Format(const char* format, const std::string& text, int32_t value) {
  char line[512];
  std::snprintf(line, sizeof line, format, text.c_str(), int(value));
  return line;
}

// Bytes from the start of one pixel row to the start of the next, padding included. For example, 5
// pixels of 24 bits are 15 bytes, which take 16 at an alignment of 4. The bits come first here but
// second in AlignedRowBytes.
size_t Stride(int32_t bits, int64_t width, int32_t alignment) {
  return AlignedRowBytes(uint32_t(width), bits, alignment);
}

// Only the entries are carried over, not a histogram or other state. A null source gives an empty
// palette, not null; null comes back only when the allocation fails.
smrt::ref_ptr<Palette> PlainCopy(const Palette* source) {
  smrt::ref_ptr<Palette> copy = new (std::nothrow) Palette;
  if (copy && source) copy->SetEntries(source->m_entries);
  return copy;
}

// Lets a unique_ptr to void hold a GDAL dataset, so that every early return of the reading loop
// closes it.
struct GdalCloser {
  void operator()(void* d) const {
    if (d) GDALClose(static_cast<GDALDatasetH>(d));
  }
};

}  // namespace

// The count is in ticks of the file clock, whose starting point depends on the platform, so it
// only has meaning when compared with another FileTime. A file that cannot be read gives 0.
int64_t MapArchiveCreate::FileTime(const std::string& path) {
  std::error_code ec;
  const auto t = fs::last_write_time(path, ec);
  return ec ? 0 : int64_t(t.time_since_epoch().count());
}

void MapArchiveCreate::SetMessagePump(std::function<void()> pump) { Pump() = std::move(pump); }

MapArchiveCreate::MapArchiveCreate() = default;

// AbandonWork comes first because it still needs the open container and the work name to delete an
// unfinished file. Reset leaves the container, the tile tree and the level lists alone, which is
// why they are released separately here.
MapArchiveCreate::~MapArchiveCreate() {
  AbandonWork();
  CloseArchive(true);
  Reset();
  m_Container.reset();
  m_Info.reset();
  if (m_Root) m_Root->ReleaseAll();
  m_Root.reset();
  m_CurrentPalette.reset();
  m_WorkingPalette.reset();
  m_ArchivePalette.reset();
  m_Levels.clear();
}

// Returns the settings, names, palettes and progress counters to their defaults. The tile tree,
// the level lists, the container, the work name and m_Error are left as they are, so a new build
// clears the error itself and replaces the tree in LayOutTiles. The progress callback is only
// forgotten, not deleted.
void MapArchiveCreate::Reset() {
  m_nArchiveMode = 1;
  m_nArchiveKind = 0;
  m_nOutputNameKind = 0;
  m_nColourMode = 5;
  m_bGeoreferenced = m_bSourcePalette = m_bSourceRGB = m_bSourceRGBA = false;
  m_strMapFile.clear();
  m_strFileName.clear();
  m_strArchiveName.clear();
  m_nLevels = 0;
  m_nRowAlignment = 4;
  m_WorkingPalette.reset();
  m_ArchivePalette.reset();
  m_CurrentPalette.reset();
  m_pProgress = nullptr;
  m_nTotalSteps = m_nDoneSteps = 0;
  if (m_Info) {
    m_Info->Reset();
    m_Info.reset();
  }
}

// Derives the archive name and the short name shown in progress texts; no file is touched. Both
// kinds of build call it before switching m_strArchiveName to the work name.
void MapArchiveCreate::Gen(const std::string& mapFile) {
  m_strMapFile = mapFile;
  m_strArchiveName = GetMapArchiveName(mapFile);
  m_strFileName = plat::FileNamePart(mapFile);
  Log() << "MapArchiveCreate::Gen - input  file : " << m_strMapFile << "\n"
        << "                        output file : " << m_strArchiveName << "\n"
        << "                        file name   : " << m_strFileName << "\n";
}

// True when the archive is missing or strictly older than its map; equal times count as up to
// date. A path that is itself the archive never needs a rebuild once it exists. The call replaces
// the stored names through Gen, so it must not be made during a build, when m_strArchiveName holds
// the work name.
bool MapArchiveCreate::NeedsRebuild(const std::string& mapFile) {
  Gen(mapFile);
  std::error_code ec;
  if (!fs::exists(m_strArchiveName, ec)) return true;
  if (m_strArchiveName == m_strMapFile) return false;
  return FileTime(m_strMapFile) > FileTime(m_strArchiveName);
}

std::string MapArchiveCreate::GetErrorMessage() {
  if (!m_Error.IsError())
    return std::string("There is no error number set in ") + typeid(*this).name();
  return GetErrorBaseText(m_Error);
}

void MapArchiveCreate::AddErrorCaller(const qv::ErrorBase& error, const char* caller) {
  m_Error.AddCaller(error, caller);
}

// Runs a whole build: check the arguments, lay out the tiles, write the index, code the finest
// level, derive the others, rename. An archive already present under the final name stays
// untouched until the rename. False means m_Error tells why.
bool MapArchiveCreate::New(const std::string& mapFile, int32_t colourMode,
                           CProgressCallback* progress, const BuildModes& modes) {
  static const char* kWhere = "MapArchiveCreate::New()";
  // A staged build that was never completed is dropped first. Its container would otherwise still
  // be open, and BuildArchiveStart accepts an open container as its own, so the new members would
  // go into the old file.
  AbandonWork();
  Reset();
  m_Error.ClearError();
  std::error_code ec;
  if (mapFile.empty()) {
    m_Error.SetError(10021, nullptr, kWhere);
  } else if (!fs::exists(mapFile, ec)) {
    m_Error.SetError(10002, mapFile, kWhere);
  } else if (modes.level != 2 && modes.level != 3) {
    m_Error.SetError(15011, "modelevel invalid", kWhere);
  } else if (modes.tile < 0 || modes.tile > 3) {
    m_Error.SetError(15011, "modetile invalid", kWhere);
  } else if (modes.image != 1 && modes.image != 2) {
    m_Error.SetError(15011, "modeimage invalid", kWhere);
  } else if (colourMode < 1 || colourMode > 6) {
    m_Error.SetError(15011, "modecolour invalid", kWhere);
  }
  // The checks form one chain, so only the first bad argument is reported, and nothing has been
  // written yet.
  if (m_Error.IsError()) return false;

  m_nArchiveMode = 1;
  m_nMethod = modes.level;
  m_nCreationSetting = modes.tile;
  m_nColourMode = colourMode;
  m_nArchiveKind = modes.image;
  m_pProgress = progress;
  Gen(mapFile);
  // A plain return is enough here, as no work file exists yet. From the work name onwards every
  // failure must go through the abandon lambda.
  if (!CreateMapIndex(mapFile)) return false;
  CountTilesToBuild(3);

  // Built beside the archive under a hidden name of this process's own, and renamed into
  // place when complete; what a killed build left goes first.
  const std::string archiveName = m_strArchiveName;
  m_strWorkName = WorkNameFor(archiveName);
  m_strArchiveName = m_strWorkName;
  // The container is closed before the file is deleted, since some platforms refuse to remove an
  // open file. Closing also clears m_strArchiveName, so the real name is put back. This path does
  // not set m_bWorkPending, so AbandonWork would not clean up for it.
  auto abandon = [&] {
    CloseArchive(true);
    std::error_code rc;
    fs::remove(m_strWorkName, rc);
    m_strArchiveName = archiveName;
    return false;
  };

  if (!BuildArchiveStart()) {
    Log() << "BuildArchiveStart() failure\n";
    return abandon();
  }
  if (!ArchiveMapInfo(m_Info.get())) {
    Log() << "ArchiveMapInfo() failure\n";
    return abandon();
  }
  if (!ArchiveMapIndex(m_Root.get())) {
    Log() << "ArchiveMapIndex() failure\n";
    return abandon();
  }
  // The index members have used up steps of the first count, so the bar starts again for the
  // finest level alone, and once more for the coarser levels below.
  m_nTotalSteps = int32_t(m_Levels.back()->m_Tiles.size());
  m_nDoneSteps = 0;
  ReportLevel(m_nLevels - 1);
  if (!CreateLastLevel(mapFile)) return abandon();
  CountTilesToBuild(2);
  ReportLevel(m_nLevels - 2);
  bool ok = true;
  if (m_nMethod == 2) {
    Log() << "MapArchiveCreate::Create() completing first level\n";
    ok = CreateFirstLevel();
  } else {
    // Each pass reads the level stored by the pass before it. With 4 levels the finest is 3, and
    // the loop makes 2, 1 and 0 in that order. With one level the loop does not run.
    for (int32_t n = m_nLevels - 2; n >= 0 && ok; --n) ok = CreateNextLevel(n);
  }
  // Closed before the rename, so that the file is finished and no handle holds it. The name is
  // kept, unlike in the abandon lambda.
  CloseArchive(false);
  if (!ok) return abandon();

  if (!plat::RenameReplace(m_strWorkName, archiveName)) {
    m_Error.SetError(15450, archiveName, kWhere);
    return abandon();
  }
  m_strArchiveName = archiveName;
  // This reopening does not decide the result: the archive is already in place, and New returns
  // true even when the listing cannot be made.
  if (OpenArchive(archiveName, kOpenRead)) m_Container->ListMembers();
  CloseArchive(true);
  m_strArchiveName = archiveName;
  Log() << "MapArchiveCreate::New() complete     : " << archiveName << "\n";
  return true;
}

// Opens the picture only to learn its size, extent and bands; the pixels are read later by
// CreateLastLevel. m_nArchiveKind must be set beforehand, because it selects how the picture is
// opened and which extent is used.
bool MapArchiveCreate::CreateMapIndex(const std::string& mapFile) {
  static const char* kWhere = "MapArchiveCreate::CreateMapIndex()";
  GeoImage image;
  const bool opened = m_nArchiveKind == 2 ? image.OpenWorld(mapFile) : image.OpenImage(mapFile);
  if (!opened) {
    AddErrorCaller(image.m_error, kWhere);
    Log() << GetErrorMessage() << "\n";
    return false;
  }
  int32_t sourceType = 0;
  // A palette band wins over any colour bands. Without one, all three colour bands are needed, and
  // an alpha band raises the type from 3 to 4. Any other mix is refused with 15440.
  if (image.m_paletteBand)
    sourceType = 2;
  else if (image.m_redBand && image.m_greenBand && image.m_blueBand && !image.m_alphaBand)
    sourceType = 3;
  else if (image.m_redBand && image.m_greenBand && image.m_blueBand && image.m_alphaBand)
    sourceType = 4;
  else {
    m_Error.SetError(15440, mapFile, "MapArchiveCreate()::CreateMapIndex()");
    return false;
  }
  // Must come before LayOutTiles, which passes the bit depths and formats chosen here to the tile
  // tree and records the settled colour mode in the archive information.
  Initialise(image.m_georeferenced, sourceType);
  ReportProgress(m_nArchiveKind == 1 ? "Building image index." : "Building map archive index.");
  // A plain picture's archive is in its pixels, even when a world file lies beside it:
  // its users place parts by pixel rows and columns.
  const bool pixels = m_nArchiveKind == 1;
  // For kind 1, a picture of 1000 by 800 pixels gets west 0, south 0, east 1000 and north 800, so
  // one map unit is one pixel.
  if (!LayOutTiles(uint32_t(image.m_width), uint32_t(image.m_height), pixels ? 0 : image.m_west,
                   pixels ? 0 : image.m_south, pixels ? image.m_width : image.m_east,
                   pixels ? image.m_height : image.m_north, kWhere))
    return false;
  image.Close();
  return true;
}

// Builds the tile tree, the information record and the level lists, all in memory. Both kinds of
// build use it, after Initialise and before any member is written.
bool MapArchiveCreate::LayOutTiles(uint32_t width, uint32_t height, double west, double south,
                                   double east, double north, const char* where) {
  MapTree tree;
  // Besides returning the root, Build fills in the layout members passed to it: Reset left
  // m_nLevels at 0, and the code below and all later steps read the level count from it.
  m_Root =
      tree.Build(m_nMethod, m_nLevels, m_nTilesAcross, m_nTilesDown, m_nMaxPixels, m_nSizeLimit,
                 m_nMaxLevels, m_nLastBits, m_nNextBits, m_nLastFormat, m_nNextFormat,
                 m_nArchiveKind, m_nRowAlignment, width, height, west, south, east, north);
  if (!m_Root) {
    m_Error.SetError(15015, nullptr, where);
    return false;
  }
  m_Info = new MapArchiveInfo;
  MapArchiveInfo& info = *m_Info;
  info.m_nLevels = m_nLevels;
  info.m_nTilesAcross = int32_t(m_nTilesAcross);
  info.m_nTilesDown = int32_t(m_nTilesDown);
  // A whole-number quotient, not the exact width of each tile: 1000 pixels over 3 tiles gives 333.
  // Code that needs the real size must take it from the tile itself.
  info.m_nTileWidth = m_nTilesAcross ? int32_t(width) / int32_t(m_nTilesAcross) : 0;
  info.m_nTileHeight = m_nTilesDown ? int32_t(height) / int32_t(m_nTilesDown) : 0;
  info.m_nBuildMode = m_nMethod;
  info.m_nMaxTilePixels = m_nMaxPixels;
  info.m_nOverviewLimit = m_nSizeLimit;
  info.m_nMaxLevels = m_nMaxLevels;
  info.m_nCreationSetting = m_nCreationSetting;
  info.m_nReserved52 = 0;
  info.m_nKind = m_nArchiveKind;
  info.m_nColourMode = m_nColourMode;
  info.m_nRowAlignment = m_nRowAlignment;
  info.m_nSourceWidth = int32_t(width);
  info.m_nSourceHeight = int32_t(height);
  info.m_Region.Clear();
  info.m_Region.Set2D(west, south, east, north);

  // After this m_Levels is indexed by level number, with the coarsest at 0 and the finest at the
  // back. The progress counts and every level pass rely on that order.
  if (!MapTree::CollectLevels(m_Levels, m_Root.get(), true)) {
    m_Error.SetError(15015, nullptr, where);
    return false;
  }
  Log() << "\nqvma::LevelIndex m_levelVect\n";
  for (const auto& level : m_Levels) level->ListMaps(m_nLevels);
  return true;
}

// Settles two formats: Last for the finest level and Next for all coarser ones. Source type 2
// means palette indexes and 4 means RGBA; anything else counts as RGB, including types 5 and 6,
// which CreateNewIndex may pass on from its colour mode.
void MapArchiveCreate::Initialise(bool georeferenced, int32_t sourceType) {
  m_bGeoreferenced = georeferenced;
  if (sourceType == 2) {
    m_nSourceBits = 8;
    m_nSourceFormat = kColourIndex;
    m_bSourcePalette = true;
  } else if (sourceType == 4) {
    m_nSourceBits = 32;
    m_nSourceFormat = kRGBA;
    m_bSourceRGBA = true;
  } else {
    m_nSourceBits = 24;
    m_nSourceFormat = kRGB;
    m_bSourceRGB = true;
  }
  // Mode 1 follows the source.
  if (m_nColourMode == 1) m_nColourMode = sourceType;
  // Unless mode 2 was asked for, an RGB or RGBA source overrides the mode, so mode 5 with an RGBA
  // source becomes 4 and stores 32 bits on every level. Modes 5 and 6 therefore survive only for
  // other source types: with a palette source, mode 5 stores the finest level in 8 bits and the
  // coarser ones in 24.
  if (m_nColourMode != 2 && (sourceType == 3 || sourceType == 4)) m_nColourMode = sourceType;
  switch (m_nColourMode) {
    case 2:
      m_nLastBits = m_nNextBits = 8;
      m_nLastFormat = m_nNextFormat = kColourIndex;
      break;
    case 3:
      m_nLastBits = m_nNextBits = 24;
      m_nLastFormat = m_nNextFormat = kRGB;
      break;
    case 4:
      m_nLastBits = m_nNextBits = 32;
      m_nLastFormat = m_nNextFormat = kRGBA;
      break;
    case 5:
      m_nLastBits = m_nSourceBits;
      m_nLastFormat = m_nSourceFormat;
      m_nNextBits = 24;
      m_nNextFormat = kRGB;
      break;
    default:
      m_nLastBits = m_nSourceBits;
      m_nLastFormat = m_nSourceFormat;
      m_nNextBits = 32;
      m_nNextFormat = kRGBA;
      break;
  }
  char line[96];
  Log() << "Initialise\n";
  std::snprintf(line, sizeof line, "Source nbpp, colour : %d 0x%x", int(m_nSourceBits),
                unsigned(m_nSourceFormat));
  Log() << line << "\n";
  std::snprintf(line, sizeof line, "  Dest nbpp, colour : %d 0x%x", int(m_nNextBits),
                unsigned(m_nNextFormat));
  Log() << line << "\n";
}

// Runs the message pump first and then tells the callback, both on the calling thread; the
// parallel loops never call it. A total below 1 reports 0 percent. The product is taken in 64
// bits, because 30 million steps times 100 would not fit in 32. With 50 of 201 steps done it
// reports 24.
void MapArchiveCreate::ReportProgress(const std::string& text) {
  if (m_bMessagePump && Pump()) Pump()();
  if (m_pProgress) {
    // The level reports count one step beyond the tiles; the bar stops at 100.
    const int32_t percent =
        m_nTotalSteps < 1
            ? 0
            : int32_t(std::min<int64_t>(100, int64_t(m_nDoneSteps) * 100 / m_nTotalSteps));
    m_pProgress->Progress(percent, 0, text);
  }
}

void MapArchiveCreate::StepProgress(const std::string& text) {
  ++m_nDoneSteps;
  ReportProgress(text);
}

void MapArchiveCreate::ReportLevel(int32_t level) {
  StepProgress(Format("%s - creating archive level %d", m_strFileName, level));
}

// Restarts the progress count. Pass 1 counts the finest level, pass 2 the coarser levels and pass
// 3 all of them. Levels of 1, 4 and 16 tiles give 16, 5 and 21. With method 2 and 16 finest tiles,
// pass 2 gives 16 and pass 3 gives 32.
void MapArchiveCreate::CountTilesToBuild(int32_t pass) {
  m_nTotalSteps = m_nDoneSteps = 0;
  if (m_nLevels <= 0 || m_Levels.empty()) return;
  int32_t total = 0;
  if (pass == 1) {
    total = int32_t(m_Levels.back()->m_Tiles.size());
  } else if (m_nMethod == 2) {
    // The overview takes one step per finest tile.
    total = int32_t(m_Levels.back()->m_Tiles.size()) * (pass == 3 ? 2 : 1);
  } else {
    const size_t end = pass == 2 ? m_Levels.size() - 1 : m_Levels.size();
    for (size_t i = 0; i < end; ++i) total += int32_t(m_Levels[i]->m_Tiles.size());
  }
  m_nTotalSteps = total;
}

bool MapArchiveCreate::BuildArchiveStart() {
  // An open container is taken as already started without checking which file it belongs to, so
  // callers must have closed any earlier one.
  if (m_Container) return true;
  if (m_strArchiveName.empty()) return false;
  Log() << "\nBuild archive started - creating : " << m_strArchiveName << "\n";
  m_Container = new (std::nothrow) MapArchiveIO;
  if (!m_Container || !m_Container->OpenCreate(m_strArchiveName, "mapa")) {
    if (m_Container)
      m_Error.AddCaller(m_Container->GetErrorBase(), "MapArchiveCreate::BuildArchiveStart()");
    // Released only after its error has been taken over, and reset so that a later call does not
    // mistake the failed container for an open one.
    m_Container.reset();
    m_Error.SetError(15450, m_strArchiveName, "MapArchiveCreate::BuildArchiveStart()");
    return false;
  }
  return true;
}

bool MapArchiveCreate::ArchiveMapInfo(MapArchiveInfo* info) {
  static const char* kWhere = "MapArchiveCreate::ArchiveMapInfo()";
  Log() << "Creating archive info   : ArchiveInfo.mapx : ";
  uint8_t record[MapArchiveInfo::kRecordBytes];
  // The record is filled completely before anything goes to the container. A null info or a record
  // of the wrong length stops here with 15441, so no partial member is written.
  if (!info || info->GetRecord(record) != MapArchiveInfo::kRecordBytes) {
    Log() << "ERROR - Failure getting map info data\n";
    m_Error.SetError(15441, "ArchiveInfo.mapx", kWhere);
    return false;
  }
  StepProgress("Writing index");
  if (!m_Container->WriteMAPX("ArchiveInfo.mapx", MapArchiveInfo::kRecordBytes, record)) {
    AddErrorCaller(m_Container->GetErrorBase(), kWhere);
    Log() << "\n";
    return false;
  }
  Log() << "FILE SAVED\n";
  return true;
}

// Writes the tile's own record and then those of its children, depth first, so a call on the root
// covers the whole tree and the depth of recursion is the number of levels. The first failure ends
// the walk. Only tiles in column 0 are logged, which keeps the log to a line per tile row.
bool MapArchiveCreate::ArchiveMapIndex(MapTile* tile) {
  static const char* kWhere = "MapArchiveCreate::ArchiveMapIndex()";
  const std::string name = TileMemberName(tile->m_nLevel, tile->m_nColumn, tile->m_nRow, "mapx");
  if (tile->m_nColumn == 0) Log() << "Creating archive index  : " << name << "\n";
  std::vector<uint8_t> record(size_t(tile->RecordBytes()));
  if (tile->GetIndexRecord(record.data()) != int32_t(record.size())) {
    Log() << "ERROR - getting map index data\n";
    m_Error.SetError(15442, name, kWhere);
    return false;
  }
  // The result is kept until the step has been reported, so the progress advances for a failed
  // member too.
  const bool written = m_Container->WriteMAPX(name, int32_t(record.size()), record.data());
  char text[64];
  std::snprintf(text, sizeof text, "Writing index - %3d of %d", int(m_nDoneSteps),
                int(m_nTotalSteps));
  StepProgress(text);
  if (!written) {
    AddErrorCaller(m_Container->GetErrorBase(), kWhere);
    return false;
  }
  for (size_t i = 0; i < tile->GetNumChildren(); ++i) {
    if (!ArchiveMapIndex(tile->GetChildTile(i))) return false;
  }
  return true;
}

// Cuts the source into the tiles of the finest level. For each tile row it reads a run of
// neighbouring tile columns into one buffer, converts and codes those tiles in parallel, then
// writes them in column order before reading the next run. The GeoImage supplies band numbers and
// palette, and a separate GDAL handle supplies the pixels.
bool MapArchiveCreate::CreateLastLevel(const std::string& mapFile) {
  static const char* kWhere = "MapArchiveCreate::CreateLastLevel()";
  Log() << "\nCreating last level\n";
  GeoImage image;
  const bool opened = m_nArchiveKind == 2 ? image.OpenWorld(mapFile) : image.OpenImage(mapFile);
  if (!opened) {
    AddErrorCaller(image.m_error, kWhere);
    return false;
  }
  m_ArchivePalette.reset();
  // Mode 2 needs one table of 256 colours for the archive, built from the colours counted over the
  // whole picture before any tile is converted.
  if (m_nColourMode == 2) {
    ReportProgress("Building map archive palette.");
    m_ArchivePalette = new Palette;
    image.CountColours(m_ArchivePalette.get());
    m_ArchivePalette->Build256();
  }
  // The working palette explains the indexes being read, and the current palette is stored in the
  // tiles being coded. For a palette source both are the source's own table, even in mode 2, so
  // the finest tiles carry that table and not the archive's.
  if (m_bSourcePalette && image.m_palette) {
    m_WorkingPalette = PlainCopy(image.m_palette.get());
    m_CurrentPalette = m_WorkingPalette;
  } else if (m_ArchivePalette) {
    m_WorkingPalette = PlainCopy(m_ArchivePalette.get());
    m_CurrentPalette = m_WorkingPalette;
  }
  m_nTargetBits = m_nLastBits;
  m_nTargetFormat = m_nLastFormat;
  const int32_t level = m_nLevels - 1;
  LevelIndex& index = *m_Levels[size_t(level)];

  // Pixels are read through GDAL windows so that the band holds whole tile columns up to
  // the band limit, not the full width of very wide maps.
  std::string real = plat::ResolvePath(mapFile);
  std::unique_ptr<void, GdalCloser> dataset(GDALOpen(real.c_str(), GA_ReadOnly));
  if (!dataset) {
    m_Error.SetError(10022, mapFile, kWhere);
    return false;
  }
  const size_t sourceBytes = size_t(m_nSourceBits / 8);
  int32_t maxHeight = 0;
  // The tallest tile of the level sizes the buffer, so a run of columns chosen for one row fits in
  // every other row as well.
  for (const auto& tile : index.m_Tiles) maxHeight = std::max(maxHeight, tile->m_nHeight);
  // Tile columns per chunk: as many as fit the band limit, at least one.
  const int32_t columns = int32_t(index.m_nColumns);
  // Left edge of each tile column in source pixels, with one extra entry for the right edge of the
  // last. Widths of 256, 256 and 100 give 0, 256, 512 and 612. The widths come from row 0, so all
  // rows must share the same column widths.
  std::vector<int32_t> columnStart(size_t(columns) + 1, 0);
  for (int32_t c = 0; c < columns; ++c) {
    const MapTile* t = index.FindTile(c, 0);
    columnStart[size_t(c) + 1] = columnStart[size_t(c)] + (t ? t->m_nWidth : 0);
  }
  int bands[4] = {image.m_redBand, image.m_greenBand, image.m_blueBand, image.m_alphaBand};
  // GDAL numbers bands from 1, so a missing palette band falls back to the first band and not to
  // 0.
  if (m_bSourcePalette) bands[0] = image.m_paletteBand ? image.m_paletteBand : 1;
  // One byte per band, so 8, 24 and 32 source bits read 1, 3 and 4 bands. The same number is the
  // distance between pixels in the buffer.
  const int bandCount = int(sourceBytes);

  std::vector<uint8_t> band;
  bool ok = true;
  int32_t firstRow = 0;
  PixelPass pass;
  pass.sourceBits = m_nSourceBits;
  pass.targetBits = m_nTargetBits;
  pass.working = m_WorkingPalette.get();
  pass.archive = m_ArchivePalette.get();
  // Set before the workers start, because CodeImage relies on the options and does not set them
  // itself.
  SetPNGOptions();
  for (uint32_t r = 0; ok && r < index.m_nRows; ++r) {
    const MapTile* rowTile = index.FindTile(0, int32_t(r));
    const int32_t rowHeight = rowTile ? rowTile->m_nHeight : 0;
    int32_t c0 = 0;
    while (ok && c0 < columns) {
      // Widen the chunk while it stays under the limit.
      int32_t c1 = c0 + 1;
      // Starting at c0 + 1 guarantees at least one column, even if it alone exceeds the limit. For
      // instance, 24-bit tiles of 1000 by 1000 take 3,000,000 bytes each, so a limit of 10,000,000
      // would put three side by side and leave the fourth to the next run.
      while (c1 < columns &&
             Stride(m_nSourceBits, columnStart[size_t(c1) + 1] - columnStart[size_t(c0)],
                    m_nRowAlignment) *
                     size_t(maxHeight) <=
                 m_nBandLimit)
        ++c1;
      const int32_t x0 = columnStart[size_t(c0)];
      const int32_t chunkWidth = columnStart[size_t(c1)] - x0;
      const size_t stride = Stride(m_nSourceBits, chunkWidth, m_nRowAlignment);
      const size_t need = stride * size_t(std::max(maxHeight, 1));
      // The buffer only grows and is reused for later runs. Each run lays out its rows with its
      // own stride, so old bytes beyond the current run do no harm.
      if (band.size() < need) {
        try {
          band.assign(need, 0);
        } catch (const std::bad_alloc&) {
          m_Error.SetError(15453, nullptr, kWhere);
          m_ArchivePalette.reset();
          m_WorkingPalette.reset();
          m_CurrentPalette.reset();
          return false;
        }
      }
      if (rowHeight > 0 && chunkWidth > 0) {
        // GDAL's own messages are silenced for this one read, since the failure is reported as
        // 15002 below. The handler must be popped on both outcomes, hence before the result is
        // tested.
        CPLPushErrorHandler(CPLQuietErrorHandler);
        // The buffer and the source window have the same size, so nothing is resampled. Spacing of
        // sourceBytes between pixels, stride between lines and 1 between bands interleaves the
        // samples, so an RGB pixel lies as three neighbouring bytes. GDT_Byte makes GDAL convert
        // deeper samples to 8 bits.
        const CPLErr err =
            GDALDatasetRasterIO(static_cast<GDALDatasetH>(dataset.get()), GF_Read, x0, firstRow,
                                chunkWidth, rowHeight, band.data(), chunkWidth, rowHeight, GDT_Byte,
                                bandCount, bands, int(sourceBytes), int(stride), 1);
        CPLPopErrorHandler();
        if (err != CE_None) {
          m_Error.SetError(15002, mapFile, kWhere);
          ok = false;
          break;
        }
      }
      // The chunk's tiles are converted and coded side by side, then written in order.
      const size_t count = size_t(c1 - c0);
      // Worker k touches only slot k of these two lists, so no lock is needed. m_Error and the
      // container are left to the loop after the parallel part.
      std::vector<std::string> coded(count);
      std::vector<qv::ErrorBase> errors(count);
      ParallelFor(count, [&](size_t k) {
        try {
          const int32_t c = c0 + int32_t(k);
          MapTile* tile = index.FindTile(c, int32_t(r));
          // The slot stays empty without an error; the writing loop makes the same test and skips
          // the tile.
          if (!tile) return;
          const size_t tileStride = Stride(m_nTargetBits, tile->m_nWidth, m_nRowAlignment);
          uint8_t* pixels = new (std::nothrow) uint8_t[tileStride * size_t(tile->m_nHeight) + 1];
          if (!pixels) {
            char text[96];
            std::snprintf(text, sizeof text, "Tile row %d, column %d, size %d x %d", int(r), int(c),
                          int(tile->m_nWidth), int(tile->m_nHeight));
            errors[k].SetError(15454, text, kWhere);
            return;
          }
          // The source column is relative to the run: with x0 at 512, a tile starting at pixel 768
          // begins 256 pixels into the buffer.
          FillFinestTile(pass, band.data(), stride, uint32_t(columnStart[size_t(c)] - x0), pixels,
                         tileStride, uint32_t(tile->m_nWidth), uint32_t(tile->m_nHeight));
          // CodeImage takes over the pixel buffer whether it succeeds or fails, so it must not be
          // freed here.
          CodeImage(TileMemberName(level, c, int32_t(r), "png"), tile->m_nWidth, tile->m_nHeight,
                    m_nTargetBits, pixels, coded[k], errors[k]);
        } catch (const std::exception&) {
          // An exception becomes the error of this one tile and is then handled by the writing
          // loop like any other failure.
          errors[k].SetError(15454, nullptr, kWhere);
        }
      });
      for (size_t k = 0; ok && k < count; ++k) {
        const int32_t c = c0 + int32_t(k);
        if (!index.FindTile(c, int32_t(r))) continue;
        if (errors[k].IsError()) {
          m_Error.CopyError(errors[k]);
          ok = false;
          break;
        }
        GetLogStream(4) << "Creating nyb, nxb : " << r << ", " << c << "\n";
        ok = WriteImage(TileMemberName(level, c, int32_t(r), "png"), coded[k]);
        // Swapping with an empty string gives the memory back at once, which clear() need not do.
        std::string().swap(coded[k]);
        StepProgress(Format("%s - creating archive level %d", m_strFileName, level));
      }
      c0 = c1;
    }
    firstRow += rowHeight;
  }
  dataset.reset();
  image.Close();
  // From here on coarser tiles are stored with the archive's table. For a palette source only the
  // current palette changes: the working one must remain the source's table, because the finest
  // tiles just written still hold indexes into it. For other sources both are the same copy.
  if (m_ArchivePalette) {
    if (!m_bSourcePalette) {
      m_CurrentPalette = PlainCopy(m_ArchivePalette.get());
      m_WorkingPalette = m_CurrentPalette;
    } else {
      m_CurrentPalette = m_ArchivePalette;
    }
  }
  return ok;
}

// Makes level n from the stored tiles of level n + 1, one row of new tiles at a time: read the
// finer members, build and code the row in parallel, reopen the archive for adding, write. It must
// be called once per level in falling order, because of the format shift that follows.
bool MapArchiveCreate::CreateNextLevel(int32_t n) {
  static const char* kWhere = "MapArchiveCreate::CreateNextLevel()";
  Log() << "\nCreateNextLevel() = " << n << "\n";
  // What the previous level was written in becomes the format to read. With a palette source in
  // mode 5, the first call goes from 8 to 24 bits and the later ones from 24 to 24.
  m_nSourceBits = m_nTargetBits;
  m_nSourceFormat = m_nTargetFormat;
  m_nTargetBits = m_nNextBits;
  m_nTargetFormat = m_nNextFormat;
  LevelIndex& level = *m_Levels[size_t(n)];
  LevelIndex& finer = *m_Levels[size_t(n) + 1];
  const int32_t finerLevel = n + 1;
  const size_t columns = level.m_nColumns;
  std::vector<std::string> coded;
  std::vector<std::array<std::string, 4>> children;
  std::vector<qv::ErrorBase> errors;
  try {
    coded.resize(columns);
    children.resize(columns);
    errors.resize(columns);
  } catch (const std::bad_alloc&) {
    m_Error.SetError(15456, nullptr, kWhere);
    Log() << "ERROR - allocating image data pointer\n";
    return false;
  }
  SetPNGOptions();
  for (uint32_t y = 0; y < level.m_nRows; ++y) {
    const int32_t r0 = 2 * int32_t(y);
    // At an odd count the last row has no partner. With 5 finer rows, y = 2 gives r0 = 4, and r1
    // falls back to 4. Equal values tell the code below that the lower children do not exist;
    // columns work the same way.
    const int32_t r1 = uint32_t(r0 + 1) < finer.m_nRows ? r0 + 1 : r0;
    // Opening for reading also closes the container left in add mode by the previous row, so only
    // one handle is on the work file at a time.
    bool ok = OpenArchive(m_strArchiveName, kOpenRead);
    // The finer tiles' coded bytes are read in order; decoding, averaging and coding of
    // the row's new tiles then run side by side.
    for (size_t x = 0; ok && x < columns; ++x) {
      const int32_t c0 = 2 * int32_t(x);
      const int32_t c1 = uint32_t(c0 + 1) < finer.m_nColumns ? c0 + 1 : c0;
      const int32_t cols[4] = {c0, c1, c0, c1}, rows[4] = {r0, r0, r1, r1};
      // Order is upper left, upper right, lower left, lower right, and CreateNewBlock expects the
      // same. Only the first child must exist; an edge tile may have one or two, and an inner tile
      // has four.
      const bool wanted[4] = {true, c1 > c0, r1 > r0, c1 > c0 && r1 > r0};
      for (int i = 0; i < 4; ++i) {
        children[x][size_t(i)].clear();
        // A failed read is not reported here. The string is left empty, and CreateNewBlock turns
        // an empty child that should exist into error 15448.
        if (wanted[i] &&
            !m_Container->ReadMemberBytes(TileMemberName(finerLevel, cols[i], rows[i], "png"),
                                          children[x][size_t(i)]))
          children[x][size_t(i)].clear();
      }
    }
    if (ok) {
      ParallelFor(columns, [&](size_t x) {
        try {
          errors[x].ClearError();
          coded[x].clear();
          MapTile* tile = level.FindTile(int32_t(x), int32_t(y));
          const int32_t c0 = 2 * int32_t(x);
          const int32_t c1 = uint32_t(c0 + 1) < finer.m_nColumns ? c0 + 1 : c0;
          uint8_t* pixels =
              tile ? CreateNewBlock(tile, finer, c0, c1, r0, r1, children[x].data(), errors[x])
                   : nullptr;
          // The coded children are no longer needed once they are decoded, so their memory is
          // released before the new tile is coded.
          for (auto& c : children[x]) std::string().swap(c);
          if (!tile && !errors[x].IsError()) errors[x].SetError(15455, nullptr, kWhere);
          if (pixels)
            CodeImage(TileMemberName(n, int32_t(x), int32_t(y), "png"), tile->m_nWidth,
                      tile->m_nHeight, m_nTargetBits, pixels, coded[x], errors[x]);
        } catch (const std::exception&) {
          errors[x].SetError(15455, nullptr, "MapArchiveCreate::CreateNewBlock()");
        }
      });
      // The lowest failing column decides which error is kept, whatever order the workers finished
      // in.
      for (size_t x = 0; x < columns && ok; ++x) {
        StepProgress(Format("%s - creating archive level %d", m_strFileName, n));
        if (errors[x].IsError()) {
          m_Error.CopyError(errors[x]);
          ok = false;
        }
      }
    }
    // The whole row is ready before the archive is opened for adding, so a row with a bad tile
    // writes nothing.
    if (ok) ok = OpenArchive(m_strArchiveName, kOpenAdd);
    for (size_t x = 0; ok && x < columns; ++x) {
      ok = WriteImage(TileMemberName(n, int32_t(x), int32_t(y), "png"), coded[x]);
      std::string().swap(coded[x]);
    }
    if (!ok) {
      Log() << "Failure in CreateNextLevel()\n";
      return false;
    }
  }
  // The level just stored holds indexes into the archive's table, so the next pass must decode
  // with that table. Before the first coarser level the working palette could still be the
  // source's.
  if (m_ArchivePalette) {
    m_WorkingPalette = PlainCopy(m_ArchivePalette.get());
    m_CurrentPalette = m_WorkingPalette;
  }
  return true;
}

// Decodes up to four finer tiles and merges them into one buffer, which the caller passes on to
// CodeImage. It runs on several threads at once, so it changes no member and reports through the
// error argument. Null means that a child was missing or did not match, or that memory ran out.
uint8_t* MapArchiveCreate::CreateNewBlock(MapTile* tile, LevelIndex& finer, int32_t c0, int32_t c1,
                                          int32_t r0, int32_t r1, const std::string* coded,
                                          qv::ErrorBase& error) const {
  struct Part {
    int32_t column, row;
    bool wanted;
    const char* caller;
  };
  const Part parts[4] = {{c0, r0, true, "MapArchive::CreateNewBlock() - 00"},
                         {c1, r0, c1 > c0, "MapArchive::CreateNewBlock() - 10"},
                         {c0, r1, r1 > r0, "MapArchive::CreateNewBlock() - 01"},
                         {c1, r1, c1 > c0 && r1 > r0, "MapArchive::CreateNewBlock() - 11"}};
  smrt::ref_ptr<MapArchiveImage> images[4];
  FinerTile children[4];
  for (int i = 0; i < 4; ++i) {
    if (!parts[i].wanted) continue;
    const MapTile* expected = finer.FindTile(parts[i].column, parts[i].row);
    if (!coded[i].empty()) {
      std::istringstream in(coded[i]);
      smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
      images[i] = coder->ReadPNG(in, nullptr, 0);
      if (!images[i]) error.AddCaller(coder->GetErrorBase(), "MapArchiveCreate::GetImage()");
    }
    // Size and depth must agree with the index and with the level's format before the raw pointers
    // are used, since the merge walks the pixels by these numbers.
    if (!images[i] || !expected || images[i]->m_nWidth != uint32_t(expected->m_nWidth) ||
        images[i]->m_nHeight != uint32_t(expected->m_nHeight) ||
        images[i]->m_nBitsPerPixel != m_nSourceBits) {
      if (error.IsError())
        error.AddCaller(qv::ErrorBase(error), parts[i].caller);
      else
        error.SetError(15448, nullptr, parts[i].caller);
      return nullptr;
    }
    // Only a view: the pixels belong to images, which must live until FillCoarserTile returns.
    // Children that are not wanted keep their default value.
    children[i] = {images[i]->m_pData, images[i]->RowBytes(), images[i]->m_nWidth,
                   images[i]->m_nHeight};
  }
  const size_t stride = Stride(m_nTargetBits, tile->m_nWidth, m_nRowAlignment);
  uint8_t* pixels = new (std::nothrow) uint8_t[stride * size_t(tile->m_nHeight) + 1];
  if (!pixels) {
    error.SetError(15455, nullptr, "MapArchiveCreate::CreateNewBlock()");
    return nullptr;
  }
  PixelPass pass;
  pass.sourceBits = m_nSourceBits;
  pass.targetBits = m_nTargetBits;
  pass.working = m_WorkingPalette.get();
  pass.archive = m_ArchivePalette.get();
  FillCoarserTile(pass, children, pixels, stride, uint32_t(tile->m_nWidth),
                  uint32_t(tile->m_nHeight));
  return pixels;
}

// Codes one tile to PNG bytes in memory, without touching the container, so that workers can run
// it in parallel. The pixels must come from new[] and are taken over in every case: freed here if
// no image can be created, otherwise owned by the image.
bool MapArchiveCreate::CodeImage(const std::string& name, int32_t width, int32_t height,
                                 int32_t bits, uint8_t* pixels, std::string& coded,
                                 qv::ErrorBase& error) const {
  static const char* kWhere = "MapArchiveCreate::WriteImage()";
  const int32_t format = bits == 8 ? kColourIndex : bits == 32 ? kRGBA : kRGB;
  smrt::ref_ptr<MapArchiveImage> image = new (std::nothrow) MapArchiveImage;
  if (!image) {
    delete[] pixels;
    error.SetError(15443, name, kWhere);
    return false;
  }
  image->SetImage(uint32_t(width), uint32_t(height), format, m_nRowAlignment, pixels);
  // The entries go into the image's own palette, so each 8-bit tile carries its colour table with
  // it.
  if (format == kColourIndex && m_CurrentPalette && image->m_Palette)
    image->m_Palette->SetEntries(m_CurrentPalette->m_entries);
  std::ostringstream out;
  smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
  if (!coder->WritePNG(out, image.get())) {
    error.SetError(15445, name, kWhere);
    return false;
  }
  coded = std::move(out).str();
  return true;
}

// Adds already coded bytes to the open container, from one thread only. Success is logged just for
// names with X00 at position 4, while failures are always logged. The comparison throws for a name
// shorter than 4 characters.
bool MapArchiveCreate::WriteImage(const std::string& name, const std::string& coded) {
  static const char* kWhere = "MapArchiveCreate::WriteImage()";
  const bool first = name.compare(4, 3, "X00") == 0;
  if (first) Log() << "Creating png file       : " << name;
  if (!m_Container) {
    m_Error.SetError(15446, name, kWhere);
    if (first) Log() << "\n";
    return false;
  }
  if (!m_Container->WritePNGBytes(name, coded)) {
    Log() << " : ERROR - writing image\n";
    m_Error.SetError(15445, name, kWhere);
    return false;
  }
  if (first) Log() << " : FILE SAVED\n";
  return true;
}

void MapArchiveCreate::SetPNGOptions() const {
  SetPNGOptionList(m_bExpandPalette, m_bTransparency, m_bTopDown, m_bBGRSwitch, 0, 4);
}

bool MapArchiveCreate::OpenArchive(const std::string& path, ArchiveOpen mode) {
  static const char* kWhere = "MapArchiveCreate::OpenArchive()";
  // The name must be kept here: callers often pass m_strArchiveName itself as the path, and
  // clearing it would empty the reference before the file is opened. The same holds for the close
  // after a failed opening.
  CloseArchive(false);
  Log() << "\nOpening archive         : " << path;
  m_Container = new (std::nothrow) MapArchiveIO;
  if (!m_Container) {
    Log() << " - FAILED to create\n";
    m_Error.SetError(15451, path, kWhere);
    return false;
  }
  bool ok = false;
  if (mode == kOpenRead)
    ok = m_Container->OpenRead(path, "mapa");
  else if (mode == kOpenAdd)
    ok = m_Container->OpenWrite(path, "mapa");
  else
    ok = m_Container->OpenCreate(path, "mapa");
  if (!ok) {
    CloseArchive(false);
    Log() << " - FAILED to open\n";
    m_Error.SetError(15452, path, kWhere);
    return false;
  }
  Log() << " - succeeded\n";
  m_strArchiveName = path;
  return true;
}

// May be called with nothing open; it then only logs and, if asked, clears the name. Passing false
// keeps the name for a reopening of the same file.
void MapArchiveCreate::CloseArchive(bool clearName) {
  if (m_Container) {
    Log() << "Closing archive         : " << m_strArchiveName << "\n";
    m_Container->Close(true);
  } else {
    Log() << "Close archive but not valid\n";
  }
  m_Container.reset();
  if (clearName) m_strArchiveName.clear();
}

// Drops a staged build and its file. The flag is cleared first, so a second call does nothing, and
// the container is closed before its file is removed. m_strArchiveName is empty afterwards.
void MapArchiveCreate::AbandonWork() {
  if (!m_bWorkPending) return;
  m_bWorkPending = false;
  CloseArchive(true);
  std::error_code ec;
  fs::remove(m_strWorkName, ec);
}

// Makes the single overview tile of a two-level archive by picking pixels, not averaging them. It
// goes through the finest tiles row by row, so only one row is in memory, and fills one overview
// buffer that is coded at the end.
bool MapArchiveCreate::CreateFirstLevel() {
  static const char* kWhere = "MapArchive::CreateFirstLevel()";
  Log() << "\nCreateFirstLevel()\n";
  m_nSourceBits = m_nTargetBits;
  m_nSourceFormat = m_nTargetFormat;
  m_nTargetBits = m_nNextBits;
  m_nTargetFormat = m_nNextFormat;
  if (m_Levels.size() != 2 || !m_Levels[0]->FindTile(0, 0)) {
    m_Error.SetError(15455, nullptr, kWhere);
    return false;
  }
  MapTile* root = m_Levels[0]->FindTile(0, 0);
  LevelIndex& finest = *m_Levels[1];
  const int32_t columns = int32_t(finest.m_nColumns), rows = int32_t(finest.m_nRows);
  // Tile edges in pixels, each with a closing entry, so that entries i and i + 1 bound tile i.
  std::vector<int32_t> columnStart(size_t(columns) + 1, 0), rowStart(size_t(rows) + 1, 0);
  for (int32_t c = 0; c < columns; ++c) {
    const MapTile* t = finest.FindTile(c, 0);
    columnStart[size_t(c) + 1] = columnStart[size_t(c)] + (t ? t->m_nWidth : 0);
  }
  for (int32_t r = 0; r < rows; ++r) {
    const MapTile* t = finest.FindTile(0, r);
    rowStart[size_t(r) + 1] = rowStart[size_t(r)] + (t ? t->m_nHeight : 0);
  }
  // Each overview pixel takes the finest pixel under its centre.
  const uint32_t rw = uint32_t(root->m_nWidth), rh = uint32_t(root->m_nHeight);
  const int64_t width = columnStart.back(), height = rowStart.back();
  std::vector<int32_t> sx(rw), sy(rh);
  // For an overview 4 pixels wide over 10 source pixels, (2u + 1) * 10 / 8 gives columns 1, 3, 6
  // and 8. The values never decrease, which the binary searches below depend on. The products need
  // 64 bits for large maps.
  for (uint32_t u = 0; u < rw; ++u)
    sx[u] = int32_t(std::min<int64_t>(width - 1, (2 * int64_t(u) + 1) * width / (2 * int64_t(rw))));
  for (uint32_t v = 0; v < rh; ++v)
    sy[v] =
        int32_t(std::min<int64_t>(height - 1, (2 * int64_t(v) + 1) * height / (2 * int64_t(rh))));
  const size_t stride = Stride(m_nTargetBits, rw, m_nRowAlignment);
  // The trailing parentheses zero the buffer, so row padding has a fixed value.
  uint8_t* pixels = new (std::nothrow) uint8_t[stride * rh + 1]();
  if (!pixels) {
    m_Error.SetError(15455, nullptr, kWhere);
    return false;
  }
  PixelPass pass;
  pass.sourceBits = m_nSourceBits;
  pass.targetBits = m_nTargetBits;
  pass.working = m_WorkingPalette.get();
  pass.archive = m_ArchivePalette.get();
  const size_t inBytes = size_t(m_nSourceBits / 8), outBytes = size_t(m_nTargetBits / 8);
  SetPNGOptions();
  bool ok = true;
  std::vector<std::string> coded(static_cast<size_t>(columns));
  std::vector<qv::ErrorBase> errors(static_cast<size_t>(columns));
  for (int32_t r = 0; ok && r < rows; ++r) {
    ok = OpenArchive(m_strArchiveName, kOpenRead);
    for (int32_t c = 0; ok && c < columns; ++c) {
      if (!m_Container->ReadMemberBytes(TileMemberName(1, c, r, "png"), coded[size_t(c)])) {
        m_Error.SetError(15448, nullptr, kWhere);
        ok = false;
      }
    }
    if (!ok) break;
    // Finds the overview rows whose source row lies in this tile row. With source rows 1, 3, 6 and
    // 8 and tiles starting at 0 and 5, the first tile row fills overview rows 0 and 1 and the
    // second fills 2 and 3. The half-open ranges meet without gap or overlap.
    const auto v0 = std::lower_bound(sy.begin(), sy.end(), rowStart[size_t(r)]) - sy.begin();
    const auto v1 = std::lower_bound(sy.begin(), sy.end(), rowStart[size_t(r) + 1]) - sy.begin();
    // The tiles of a row fill disjoint columns of the overview.
    ParallelFor(size_t(columns), [&](size_t k) {
      errors[k].ClearError();
      std::istringstream in(coded[k]);
      smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
      smrt::ref_ptr<MapArchiveImage> image = coder->ReadPNG(in, nullptr, 0);
      std::string().swap(coded[k]);
      const MapTile* tile = finest.FindTile(int32_t(k), r);
      // The pixel addresses below are computed from the index, so a tile of another size or depth
      // must be refused first.
      if (!image || !tile || image->m_nWidth != uint32_t(tile->m_nWidth) ||
          image->m_nHeight != uint32_t(tile->m_nHeight) ||
          image->m_nBitsPerPixel != m_nSourceBits) {
        errors[k].SetError(15448, nullptr, kWhere);
        return;
      }
      const size_t rowBytes = image->RowBytes();
      const auto u0 = std::lower_bound(sx.begin(), sx.end(), columnStart[k]) - sx.begin();
      const auto u1 = std::lower_bound(sx.begin(), sx.end(), columnStart[k + 1]) - sx.begin();
      for (auto v = v0; v < v1; ++v) {
        // Source rows count from the top of the map, so the tile's first row is subtracted: row 6
        // in a tile starting at 5 is its row 1.
        const uint8_t* in = image->m_pData + size_t(sy[size_t(v)] - rowStart[size_t(r)]) * rowBytes;
        uint8_t* out = pixels + size_t(v) * stride;
        for (auto u = u0; u < u1; ++u)
          ConvertPixel(pass, in + size_t(sx[size_t(u)] - columnStart[k]) * inBytes,
                       out + size_t(u) * outBytes);
      }
    });
    for (int32_t c = 0; c < columns; ++c) {
      StepProgress(Format("%s - creating archive level %d", m_strFileName, 0));
      if (ok && errors[size_t(c)].IsError()) {
        m_Error.CopyError(errors[size_t(c)]);
        ok = false;
      }
    }
  }
  // Until this point the overview buffer belongs to this method. CodeImage takes it over next, so
  // the later returns must not free it.
  if (!ok) {
    delete[] pixels;
    return false;
  }
  std::string rootCoded;
  if (!CodeImage(TileMemberName(0, 0, 0, "png"), root->m_nWidth, root->m_nHeight, m_nTargetBits,
                 pixels, rootCoded, m_Error))
    return false;
  if (!OpenArchive(m_strArchiveName, kOpenAdd)) return false;
  return WriteImage(TileMemberName(0, 0, 0, "png"), rootCoded);
}

// Starts a staged build with the settings, size and extent of an open archive. Without information
// in the source the default values are used, and the other overload checks them like any caller's.
// A null source also drops a pending build.
bool MapArchiveCreate::CreateNewIndex(const std::string& archivePath, MapArchive* source,
                                      CProgressCallback* progress) {
  static const char* kWhere = "MapArchiveCreate::CreateNewIndex()";
  if (!source) {
    AbandonWork();
    m_Error.ClearError();
    m_Error.SetError(15459, nullptr, kWhere);
    return false;
  }
  MapArchiveInfo empty;
  const MapArchiveInfo& info = source->m_Info ? *source->m_Info : empty;
  const qv::GeoRegion& region = info.m_Region;
  // An 8-bit archive's tiles are matched to the source's own colour table.
  smrt::ref_ptr<Palette> palette;
  if (info.m_nColourMode == 2 && info.m_nLevels > 0 && !source->m_strPath.empty()) {
    smrt::ref_ptr<MapArchiveIO> io = new MapArchiveIO;
    std::string bytes;
    // Failing to read this tile is not an error: the palette stays null and the other overload
    // builds a standard one. The first tile of the finest level is enough, as only its colour
    // table is wanted.
    if (io->OpenRead(source->m_strPath, "mapa") &&
        io->ReadMemberBytes(TileMemberName(info.m_nLevels - 1, 0, 0, "png"), bytes)) {
      SetPNGOptions();
      std::istringstream in(bytes);
      smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
      smrt::ref_ptr<MapArchiveImage> image = coder->ReadPNG(in, nullptr, 0);
      if (image && image->m_nBitsPerPixel == 8 && image->m_Palette) palette = PlainCopy(image->m_Palette.get());
    }
    io->Close(true);
  }
  // Handed over through a member, which the other overload empties at its start.
  m_NewIndexPalette = palette;
  return CreateNewIndex(archivePath, uint32_t(info.m_nBuildMode), uint32_t(info.m_nCreationSetting),
                        uint32_t(info.m_nKind), uint32_t(info.m_nColourMode),
                        uint32_t(std::max(info.m_nSourceWidth, 0)),
                        uint32_t(std::max(info.m_nSourceHeight, 0)), progress, region.XMin(),
                        region.YMin(), region.XMax(), region.YMax());
}

// Opens a staged build: it checks the arguments, lays out the tiles and writes the index, then
// leaves the container open for tiles. The caller adds the finest tiles and ends with Create.
// Until then m_bWorkPending marks the work file as one to be deleted if the build is dropped.
bool MapArchiveCreate::CreateNewIndex(const std::string& archivePath, uint32_t modeLevel,
                                      uint32_t modeTile, uint32_t modeImage, uint32_t modeColour,
                                      uint32_t nxpix, uint32_t nypix, CProgressCallback* progress,
                                      double west, double south, double east, double north) {
  static const char* kWhere = "MapArchiveCreate::CreateNewIndex()";
  AbandonWork();
  // Taken before any check can return, so that a palette meant for this build cannot reach a later
  // one.
  smrt::ref_ptr<Palette> palette = std::move(m_NewIndexPalette);
  m_NewIndexPalette.reset();
  Reset();
  m_Error.ClearError();
  Log() << "CreateNewIndex - file               : " << archivePath << "\n"
        << "                 modewrite          : " << 1 << "\n"
        << "                 modelevel          : " << modeLevel << "\n"
        << "                 modetile           : " << modeTile << "\n"
        << "                 modeimage          : " << modeImage << "\n"
        << "                 modecolour         : " << modeColour << "\n"
        << "                 nxpix              : " << nxpix << "\n"
        << "                 nypix              : " << nypix << "\n"
        << "                 west               : " << west << "\n"
        << "                 south              : " << south << "\n"
        << "                 east               : " << east << "\n"
        << "                 north              : " << north << "\n";
  // Only the first bad argument is reported. Sizes above INT32_MAX are refused because the
  // information record holds them as signed 32-bit numbers.
  if (archivePath.empty())
    m_Error.SetError(10021, nullptr, kWhere);
  else if (modeLevel != 2 && modeLevel != 3)
    m_Error.SetError(15011, "modelevel invalid", kWhere);
  else if (modeTile > 3)
    m_Error.SetError(15011, "modetile invalid", kWhere);
  else if (modeImage != 1 && modeImage != 2)
    m_Error.SetError(15011, "modeimage invalid", kWhere);
  else if (modeColour == 0 || modeColour > 6)
    m_Error.SetError(15011, "modecolour invalid", kWhere);
  else if (nxpix == 0 || nypix == 0 || nxpix > uint32_t(INT32_MAX) || nypix > uint32_t(INT32_MAX))
    m_Error.SetError(15015, nullptr, kWhere);
  if (m_Error.IsError()) return false;

  m_nArchiveMode = 1;
  m_nMethod = int32_t(modeLevel);
  m_nCreationSetting = int32_t(modeTile);
  m_nArchiveKind = int32_t(modeImage);
  m_nColourMode = int32_t(modeColour);
  m_pProgress = progress;
  Gen(archivePath);
  // Colour mode 1 has no source to follow here: RGB tiles, as for mode 3.
  Initialise(modeImage == 2, modeColour == 1 ? 3 : int32_t(modeColour));
  // Of the colour modes only 2 leads here; modes 5 and 6 start from 24 bits because there is no
  // palette source to follow. All three palettes get the same colours, so tiles are matched,
  // stored and read back with one table.
  if (m_nLastBits == 8 || m_nNextBits == 8) {
    if (!palette) {
      palette = new Palette;
      palette->ClearHistogram();
      palette->Build256();
    }
    m_ArchivePalette = palette;
    m_WorkingPalette = PlainCopy(palette.get());
    m_CurrentPalette = m_WorkingPalette;
  }
  m_nTargetBits = m_nLastBits;
  m_nTargetFormat = m_nLastFormat;
  if (!LayOutTiles(nxpix, nypix, west, south, east, north, kWhere)) return false;
  CountTilesToBuild(3);

  m_strFinalName = m_strArchiveName;
  m_strWorkName = WorkNameFor(m_strFinalName);
  m_strArchiveName = m_strWorkName;
  // Set before the file is created, since AbandonWork does nothing without it and the failure
  // paths below rely on it for the clean-up.
  m_bWorkPending = true;
  if (!BuildArchiveStart()) {
    Log() << "BuildArchiveStart() failure\n";
    AbandonWork();
    return false;
  }
  if (!ArchiveMapInfo(m_Info.get())) {
    Log() << "ArchiveMapInfo() failure\n";
    AbandonWork();
    return false;
  }
  if (!ArchiveMapIndex(m_Root.get())) {
    Log() << "ArchiveMapIndex() failure\n";
    AbandonWork();
    return false;
  }
  Log() << "CreateNewIndex - successful         : " << m_strFinalName << "\n";
  // Counted again because writing the index has already used up steps.
  CountTilesToBuild(3);
  // Done once here, so that tiles can be coded on several threads without each setting the
  // options.
  SetPNGOptions();
  return true;
}

const MapTile* MapArchiveCreate::FindNewTile(int32_t level, int32_t column, int32_t row) const {
  // Negative numbers are tested before the conversion to an unsigned type, which would turn them
  // into huge indexes.
  if (level < 0 || size_t(level) >= m_Levels.size() || column < 0 || row < 0) return nullptr;
  return m_Levels[size_t(level)]->FindTile(column, row);
}

// Separates a level outside the archive (15457) from a tile outside its level (15458). The error
// goes to the caller's object, so coding threads can each use their own.
bool MapArchiveCreate::CheckNewTile(int32_t level, int32_t column, int32_t row,
                                    qv::ErrorBase& error) const {
  static const char* kWhere = "MapArchiveCreate::AddNewImage()";
  char detail[96];
  std::snprintf(detail, sizeof detail, "Level %d, column %d, row %d", int(level), int(column),
                int(row));
  if (level < 0 || level >= m_nLevels || size_t(level) >= m_Levels.size()) {
    error.SetError(15457, detail, kWhere);
    return false;
  }
  const LevelIndex& index = *m_Levels[size_t(level)];
  if (column < 0 || row < 0 || uint32_t(column) >= index.m_nColumns ||
      uint32_t(row) >= index.m_nRows || !index.FindTile(column, row)) {
    error.SetError(15458, detail, kWhere);
    return false;
  }
  return true;
}

// Turns the caller's bitmap into PNG bytes and writes only through its arguments, so several
// threads may code different tiles, each with its own string and error. The bitmap needs the
// tile's exact size, with at least three bytes a pixel in each stride. The result has the finest
// level's format whichever level is named.
bool MapArchiveCreate::CodeNewImage(int32_t level, int32_t column, int32_t row, size_t stride,
                                    const uint8_t* bits, std::string& coded,
                                    qv::ErrorBase& error) const {
  static const char* kWhere = "MapArchiveCreate::AddNewImage()";
  if (!CheckNewTile(level, column, row, error)) return false;
  const MapTile* tile = m_Levels[size_t(level)]->FindTile(column, row);
  const int32_t nx = tile->m_nWidth, ny = tile->m_nHeight;
  const size_t rowSize = Stride(m_nLastBits, nx, m_nRowAlignment);
  uint8_t* pixels = new (std::nothrow) uint8_t[rowSize * size_t(ny) + 1];
  if (!pixels || !bits) {
    delete[] pixels;
    char text[96];
    std::snprintf(text, sizeof text, "Tile row %d, column %d, size %d x %d", int(row), int(column),
                  int(nx), int(ny));
    error.SetError(15454, text, kWhere);
    return false;
  }
  // The bitmap is bottom-up B, G, R: each row is turned into R, G, B and then converted
  // to the tile format as the finest level of a new archive is.
  PixelPass pass;
  // No working palette is set, because 24-bit input holds no indexes to look up. The archive
  // palette is needed when the tile is stored in 8 bits.
  pass.sourceBits = 24;
  pass.targetBits = m_nLastBits;
  pass.archive = m_ArchivePalette.get();
  std::vector<uint8_t> rgb(size_t(nx) * 3);
  for (int32_t r = 0; r < ny; ++r) {
    // Output row 0 comes from the last row in memory: with 3 rows, r = 0 reads row 2 and r = 2
    // reads row 0.
    const uint8_t* in = bits + size_t(ny - 1 - r) * stride;
    for (int32_t x = 0; x < nx; ++x) {
      rgb[3 * size_t(x)] = in[3 * size_t(x) + 2];
      rgb[3 * size_t(x) + 1] = in[3 * size_t(x) + 1];
      rgb[3 * size_t(x) + 2] = in[3 * size_t(x)];
    }
    FillFinestTile(pass, rgb.data(), rgb.size(), 0, pixels + size_t(r) * rowSize, rowSize,
                   uint32_t(nx), 1);
  }
  return CodeImage(TileMemberName(level, column, row, "png"), nx, ny, m_nLastBits, pixels, coded,
                   error);
}

// The second half of adding a tile. It uses the container, m_Error and the progress, so calls must
// come one at a time. The position is checked again because the coded bytes may come from a
// separate CodeNewImage call.
bool MapArchiveCreate::WriteNewImage(int32_t level, int32_t column, int32_t row,
                                     const std::string& coded) {
  if (!CheckNewTile(level, column, row, m_Error)) return false;
  const MapTile* tile = m_Levels[size_t(level)]->FindTile(column, row);
  char detail[96];
  std::snprintf(detail, sizeof detail, "Level %d, column %d, row %d", int(level), int(column),
                int(row));
  GetLogStream(4) << "AddNewImage() " << detail << ", nxnum " << tile->m_nWidth << ", nynum "
                  << tile->m_nHeight << "\n";
  GetLogStream(4) << "AddNewImage() - m_ncolDest, m_nbppDest, spixsize, dpixsize = "
                  << m_nLastFormat << ", " << m_nLastBits << ", " << 3 << ", " << m_nLastBits / 8
                  << "\n";
  m_nSourceBits = 24;
  m_nSourceFormat = kBGR;
  m_nTargetBits = m_nLastBits;
  m_nTargetFormat = m_nLastFormat;
  if (!WriteImage(TileMemberName(level, column, row, "png"), coded)) return false;
  StepProgress(Format("%s - creating archive level %d", m_strFileName, level));
  return true;
}

// Codes and writes in one call, for callers that work on a single thread.
bool MapArchiveCreate::AddNewImage(int32_t level, int32_t column, int32_t row, size_t stride,
                                   const uint8_t* bits) {
  std::string coded;
  SetPNGOptions();
  if (!CodeNewImage(level, column, row, stride, bits, coded, m_Error)) return false;
  return WriteNewImage(level, column, row, coded);
}

// Ends a staged build. With complete set it derives the coarser levels and puts the file in place;
// otherwise, or with no build pending, it removes any work file and returns false. A finest tile
// that was never added shows up as 15448 when a coarser level tries to read it.
bool MapArchiveCreate::Create(bool complete) {
  static const char* kWhere = "MapArchiveCreate::Create()";
  bool ok = false;
  if (complete && m_bWorkPending) {
    // The coarser levels read the finest ones in their stored format.
    m_nTargetBits = m_nLastBits;
    m_nTargetFormat = m_nLastFormat;
    if (m_nMethod == 2) {
      Log() << "MapArchiveCreate::Create() completing first level\n";
      ok = CreateFirstLevel();
    } else {
      Log() << "MapArchiveCreate::Create() completing rest of levels\n";
      ok = true;
      for (int32_t n = m_nLevels - 2; n >= 0 && ok; --n) ok = CreateNextLevel(n);
    }
  }
  // Closed before the rename or the deletion, so that no handle holds the file. The work name has
  // its own member and is not affected.
  CloseArchive(false);
  const std::string finalName = m_strFinalName;
  if (ok && !plat::RenameReplace(m_strWorkName, finalName)) {
    m_Error.SetError(15450, finalName, kWhere);
    ok = false;
  }
  if (ok) {
    // Cleared only after the rename has succeeded, so a failed rename still leads to the removal
    // of the work file.
    m_bWorkPending = false;
    if (OpenArchive(finalName, kOpenRead)) m_Container->ListMembers();
    CloseArchive(false);
  } else {
    AbandonWork();
  }
  Log() << "MapArchiveCreate::Create() complete  : " << finalName << "\n";
  // AbandonWork empties the name and a build leaves the work name in it, so the real name is
  // restored on every path.
  m_strArchiveName = finalName;
  return ok;
}

}  // namespace qvma
