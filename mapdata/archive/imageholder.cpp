/*
 * Holds a tile's bitmap and keeps the frame store's kilobyte count in step with it. GetDIB loads
 * one tile on demand, while LoadTileDIBs prepares many at once; both finish in Adopt, which
 * registers the kilobytes that ReleaseImage later takes off.
 */
#include "mapdata/archive/imageholder.h"

#include "foundation/images/dibworld.h"
#include "foundation/threading/parallelfor.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maptile.h"

#include <memory>
#include <new>
#include <string>

namespace qvma {

ImageHolder::ImageHolder(MapTile* source) : m_Source(source) {}

// The bitmap is not deleted here; a derived holder that owns one must do so.
ImageHolder::~ImageHolder() = default;

void ImageHolder::ReleaseSource() { m_Source.reset(); }

MapTile* ImageHolder::GetSource() const { return m_Source.get(); }

int32_t ImageHolder::MemoryKB() const {
  if (!m_Source || !m_pImage) return 0;
  // Widened to 64 bits before multiplying, and rounded up below: 256 x 256 at 24 bits is 1572864
  // bits, which gives 197.
  const int64_t bits = int64_t(m_pImage->GetBPP()) * m_pImage->GetWidth() * m_pImage->GetHeight();
  return int32_t((bits + 7999) / 8000);
}

// The qualified call names the version to run, since virtual dispatch in a destructor reaches no
// further than this class anyway.
ImageHolderDIB::~ImageHolderDIB() { ImageHolderDIB::ReleaseImage(); }

namespace {
int32_t TileKilobytes(const MapTile& tile) {
  // Rounded down, unlike MemoryKB: 256 x 256 gives 196. Adding and removing both use this figure,
  // so they cancel out.
  return int32_t(int64_t(tile.m_nWidth) * tile.m_nHeight * 3 / 1000);
}
}  // namespace

void ImageHolderDIB::ReleaseImage() {
  if (!m_pImage) return;
  delete m_pImage;
  m_pImage = nullptr;
  if (m_Source) m_Source->RegisterInFrame(-TileKilobytes(*m_Source));
}

CDIBWorld* ImageHolderDIB::GetDIB() {
  static const char* kWhere = "ImageHolderDIB::GetDIB()";
  MapTile* tile = m_Source.get();
  if (!tile) return nullptr;
  if (m_pImage) {
    // The bitmap is already counted, so only its use in the current pass is registered, with 0
    // kilobytes.
    tile->RegisterInFrame(0);
    return m_pImage;
  }
  CDIBWorld* dib = new (std::nothrow) CDIBWorld;
  if (!dib || !dib->CreateImage(24, tile->m_nWidth, tile->m_nHeight)) {
    delete dib;
    m_Error.SetError(15015, nullptr, kWhere);
    return nullptr;
  }
  dib->SetWorldFromEdges(tile->West(), tile->North(), tile->East(), tile->South());
  uint8_t* buffer = dib->GetBits();
  const size_t size = size_t(dib->GetRowLength()) * size_t(dib->GetHeight());
  uint8_t* loaded = tile->GetImage(buffer, size);
  // Success means that the tile filled the very buffer it was given. Pixels returned in other
  // memory are an error, and that memory is deleted here.
  if (loaded == buffer && loaded) {
    Adopt(dib);
    return m_pImage;
  }
  if (loaded) {
    m_Error.SetError(15479, "(bread != buff)", kWhere);
    delete[] loaded;
  } else if (tile->m_Error.IsError()) {
    m_Error.AddCaller(tile->m_Error, kWhere);
  } else {
    m_Error.SetError(15479, nullptr, kWhere);  // a tile without an archive
  }
  delete dib;
  return nullptr;
}

// Takes ownership of the bitmap; ReleaseImage deletes it.
void ImageHolderDIB::Adopt(CDIBWorld* dib) {
  m_pImage = dib;
  if (m_Source) m_Source->RegisterInFrame(TileKilobytes(*m_Source));
}

void LoadTileDIBs(const std::vector<MapTile*>& tiles, unsigned threads) {
  struct Load {
    MapTile* tile;
    std::string bytes;
    std::vector<uint8_t> pixels;
    bool decoded = false;
  };
  std::vector<Load> loads;
  for (MapTile* tile : tiles) {
    if (!tile || !tile->m_pArchive) continue;
    auto* held = dynamic_cast<ImageHolderDIB*>(tile->m_ImageHolder.get());
    if (held && held->HasImage()) continue;
    if (!held) tile->GetDIBHolder();
    Load load{tile, {}, {}};
    // Archive reads stay on the calling thread, one after another. A member that cannot be read is
    // left out of the list.
    if (tile->m_pArchive->ReadTileMember(*tile, load.bytes)) loads.push_back(std::move(load));
  }
  // Each task works on its own Load, and the list no longer changes size, so the references stay
  // valid.
  ParallelFor(loads.size(), [&](size_t i) {
    Load& load = loads[i];
    const size_t size = CDIBImage::PixelBytes24(load.tile->m_nWidth, load.tile->m_nHeight);
    if (size == 0) return;
    try {
      load.pixels.assign(size, 0);
    } catch (const std::bad_alloc&) {
      return;  // the tile's own load says so
    }
    load.decoded = load.tile->m_pArchive->DecodeTileMember(*load.tile, load.bytes,
                                                           load.pixels.data(), size);
    // Swapping with an empty string gives the coded bytes back at once, rather than when the whole
    // batch is finished.
    std::string().swap(load.bytes);
  }, threads);
  // Holders and the frame store are updated back on the calling thread, since neither takes a lock
  // here.
  for (Load& load : loads) {
    if (!load.decoded) continue;
    MapTile& tile = *load.tile;
    auto dib = std::make_unique<CDIBWorld>();
    if (!dib->AdoptPixels(tile.m_nWidth, tile.m_nHeight, load.pixels)) continue;
    dib->SetWorldFromEdges(tile.West(), tile.North(), tile.East(), tile.South());
    tile.GetDIBHolder()->Adopt(dib.release());
  }
}

}  // namespace qvma
