#include "mapdata/archive/imageholder.h"

#include "foundation/images/dibworld.h"
#include "mapdata/archive/maptile.h"

#include <new>

namespace qvma {

ImageHolder::ImageHolder(MapTile* source) : m_Source(source) {}

ImageHolder::~ImageHolder() = default;

void ImageHolder::ReleaseSource() { m_Source.reset(); }

MapTile* ImageHolder::GetSource() const { return m_Source.get(); }

int32_t ImageHolder::MemoryKB() const {
  if (!m_Source || !m_pImage) return 0;
  const int64_t bits = int64_t(m_pImage->GetBPP()) * m_pImage->GetWidth() * m_pImage->GetHeight();
  return int32_t((bits + 7999) / 8000);
}

ImageHolderDIB::~ImageHolderDIB() { ImageHolderDIB::ReleaseImage(); }

namespace {
int32_t TileKilobytes(const MapTile& tile) {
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
  if (loaded == buffer && loaded) {
    m_pImage = dib;
    tile->RegisterInFrame(TileKilobytes(*tile));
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

}  // namespace qvma
