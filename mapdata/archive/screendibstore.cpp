/*
 * Keeps reduced copies of tile bitmaps in one deque, new ones at the back, and adds up their size
 * in kilobytes. GetScreenDIB looks a tile up, hands out its copy if the width fits, and otherwise
 * replaces it. A hit does not renew the use stamp, so the deque stays in order of age, and
 * ReleaseAged and TrimToLimit can work from the front alone. The store owns the holders and each
 * holder its bitmap, so a returned pointer lasts only until its holder is dropped.
 */
#include "mapdata/archive/screendibstore.h"

#include "foundation/images/dibworld.h"
#include "mapdata/archive/maptile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace qvma {

ScreenDIBHolder::ScreenDIBHolder(MapTile* source, CDIBWorld* copy, int32_t useStamp)
    : ImageHolder(source), m_nUseStamp(useStamp) {
  m_pImage = copy;
}

ScreenDIBHolder::~ScreenDIBHolder() { delete m_pImage; }

void ScreenDIBHolder::ReleaseImage() {
  delete m_pImage;
  m_pImage = nullptr;
}

ScreenDIBStore::ScreenDIBStore() = default;

ScreenDIBStore::~ScreenDIBStore() { Clear(); }

// The total stops at zero, so it cannot go negative and let later copies past the limit.
void ScreenDIBStore::Lower(int64_t kilobytes) {
  m_nMemory -= kilobytes;
  if (m_nMemory < 0) m_nMemory = 0;
}

void ScreenDIBStore::Clear() {
  while (!m_Holders.empty()) {
    ScreenDIBHolder* holder = m_Holders.front();
    m_Holders.pop_front();
    holder->ReleaseImage();
    delete holder;
  }
  m_nMemory = 0;
}

ScreenDIBHolder* ScreenDIBStore::FindHolder(const MapTile* tile) const {
  for (ScreenDIBHolder* holder : m_Holders) {
    if (holder->GetSource() == tile) return holder;
  }
  return nullptr;
}

void ScreenDIBStore::RemoveFront() {
  ScreenDIBHolder* holder = m_Holders.front();
  m_Holders.pop_front();
  // The size must be taken off the total before the holder is deleted.
  Lower(holder->MemoryKB());
  delete holder;
}

void ScreenDIBStore::ReleaseAged() {
  const int32_t now = m_Timer.ElapsedSeconds();
  while (!m_Holders.empty() && now - m_Holders.front()->m_nUseStamp >= m_nAgeLimit) RemoveFront();
}

void ScreenDIBStore::TrimToLimit() {
  while (!m_Holders.empty() && m_nMemory > m_nMemoryLimit) RemoveFront();
}

CDIBWorld* ScreenDIBStore::MakeScreenCopy(const CDIBWorld& source, int32_t width) {
  const int32_t sw = source.GetWidth(), sh = source.GetHeight();
  if (width <= 0 || sw <= 0 || sh <= 0) return nullptr;
  // The product is taken in 64 bits and the height truncated: a 1000 x 100 source at width 3 gives
  // 3 * 100 / 1000 = 0, hence no copy.
  const int32_t height = int32_t(int64_t(width) * sh / sw);
  if (height <= 0) return nullptr;
  CDIBWorld* copy = new (std::nothrow) CDIBWorld;
  if (!copy ||
      !copy->CreateImage(source.GetBPP(), width, height, 1, 255, 255, 255, source.ColourTable())) {
    delete copy;
    return nullptr;
  }
  const double s = double(sw) / double(width);
  const int32_t bytes = source.GetBPP() == 24 ? 3 : 1;
  const uint8_t* first = source.GetBits();
  for (int32_t y = 0; y < height; ++y) {
    // Rows are sampled from the top in both bitmaps.
    uint8_t* out = copy->GetImageRow(y);
    const int32_t sy = int32_t(std::floor(y * s + 0.5));
    const uint8_t* in = sy < sh ? source.GetImageRow(sy) : nullptr;
    for (int32_t x = 0; x < width; ++x) {
      const int32_t sx = int32_t(std::floor(x * s + 0.5));
      uint8_t* d = out + size_t(x) * bytes;
      // Rounding can pass the last column only when enlarging: from 2 to 8 pixels, x = 7 gives
      // floor(2.25) = 2.
      if (!in || sx >= sw) {
        std::memset(d, first[0], size_t(bytes));
      } else {
        std::memcpy(d, in + size_t(sx) * bytes, size_t(bytes));
      }
    }
  }
  copy->m_georeferenced = source.m_georeferenced;
  copy->m_x0 = source.m_x0;
  copy->m_y0 = source.m_y0;
  copy->m_x1 = source.m_x1;
  copy->m_y1 = source.m_y1;
  copy->m_x0CM = source.m_x0CM;
  copy->m_y0CM = source.m_y0CM;
  copy->m_x1CM = source.m_x1CM;
  copy->m_y1CM = source.m_y1CM;
  return copy;
}

CDIBWorld* ScreenDIBStore::GetScreenDIB(MapTile* tile, CDIBWorld* tileBitmap, int32_t width) {
  if (!tile) return nullptr;
  if (ScreenDIBHolder* holder = FindHolder(tile)) {
    if (holder->HasImage()) {
      tile->RegisterInFrame(0);
      if (holder->GetImage()->GetWidth() == width) return holder->GetImage();
    }
    // A copy at another width is dropped: it would only be found again first.
    m_Holders.erase(std::find(m_Holders.begin(), m_Holders.end(), holder));
    Lower(holder->MemoryKB());
    delete holder;
  }
  if (!tileBitmap || width >= tileBitmap->GetWidth()) return nullptr;
  CDIBWorld* copy = MakeScreenCopy(*tileBitmap, width);
  if (!copy) return nullptr;
  // The edges come from the tile, not from the bitmap handed in.
  copy->SetWorldFromEdges(tile->West(), tile->North(), tile->East(), tile->South());
  auto* holder = new (std::nothrow) ScreenDIBHolder(tile, copy, m_Timer.ElapsedSeconds());
  // Without a holder nobody owns the copy yet, so it is deleted here.
  if (!holder) {
    delete copy;
    return nullptr;
  }
  m_Holders.push_back(holder);
  m_nMemory += holder->MemoryKB();
  ReleaseAged();
  TrimToLimit();
  // The new copy may itself have been trimmed when it alone exceeds the limit.
  return FindHolder(tile) ? copy : nullptr;
}

}  // namespace qvma
