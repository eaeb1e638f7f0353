/*
 * Converts a tile to and from its index record, gets its pixels from the archive and its bitmap
 * through an image holder, and releases all of these again. GetIndexRecord and SetFromIndexRecord
 * share one byte layout and must change together; the parent and child positions are written but
 * not read back. The tile's archive pointer must be set before pixels are asked for, and Reset
 * clears it, so a released tile cannot load again until it is set anew.
 */
#include "mapdata/archive/maptile.h"

#include "mapdata/archive/archivelog.h"
#include "mapdata/archive/framestore.h"
#include "mapdata/archive/imageholder.h"
#include "mapdata/archive/lebytes.h"
#include "mapdata/archive/maparchive.h"

#include <cstdio>
#include <cstring>
#include <ostream>

namespace qvma {

std::string TileMemberName(int32_t level, int32_t column, int32_t row, const char* ext) {
  char name[64];
  // Two digits are a minimum, not a limit: level 2, column 5, row 113 with png gives
  // L02_X05_Y113.png. Even the longest numbers leave room for an extension of 24 characters, and
  // snprintf cuts off what does not fit.
  std::snprintf(name, sizeof name, "L%02d_X%02d_Y%02d.%s", int(level), int(column), int(row), ext);
  return name;
}

// m_Magic has no initializer in the class, so it is Reset that gives it its first value.
MapTile::MapTile() { Reset(); }

// The image holder is left out because a holder is made for one particular tile. The tile's error
// is not copied either.
MapTile::MapTile(const MapTile& other)
    : qv::Group(other),
      m_nLength(other.m_nLength),
      m_nLevel(other.m_nLevel),
      m_nColumn(other.m_nColumn),
      m_nRow(other.m_nRow),
      m_nPixelFormat(other.m_nPixelFormat),
      m_nKind(other.m_nKind),
      m_nRowAlignment(other.m_nRowAlignment),
      m_nBitsPerPixel(other.m_nBitsPerPixel),
      m_nWidth(other.m_nWidth),
      m_nHeight(other.m_nHeight),
      m_dResolutionX(other.m_dResolutionX),
      m_dResolutionY(other.m_dResolutionY),
      m_nDisplayFormat(other.m_nDisplayFormat),
      m_nRowOrder(other.m_nRowOrder),
      m_pArchive(other.m_pArchive),
      m_nFrameLink(other.m_nFrameLink) {
  std::memcpy(m_Magic, other.m_Magic, 8);
  m_coveredRegion = other.m_coveredRegion;
}

MapTile::~MapTile() = default;

void MapTile::ReleaseAll() {
  // Children are released while they are still linked, and Reset comes last because it clears the
  // archive and parent pointers.
  for (size_t i = 0; i < GetNumChildren(); ++i) {
    if (MapTile* child = GetChildTile(i)) child->ReleaseAll();
  }
  if (GetNumChildren()) RemoveChildren(0, GetNumChildren());
  UnloadImage();
  if (m_ImageHolder) {
    // Dropping the reference alone would not be enough if someone else still holds the image
    // holder, so it is told to let go of its source first.
    m_ImageHolder->ReleaseSource();
    m_ImageHolder.reset();
  }
  Reset();
}

void MapTile::UnloadImage() {
  if (m_ImageHolder && m_ImageHolder->HasImage()) m_ImageHolder->ReleaseImage();
  m_nFrameLink = 0;
}

void MapTile::RegisterInFrame(int32_t kilobytes) {
  FrameStore& store = FrameStore::Instance();
  if (!store.m_bAgeing) return;
  // The sign chooses the operation: -200 lowers the store's total by 200, while 200, and also 0,
  // registers the tile in the current frame.
  if (kilobytes < 0)
    store.LowerMemory(-kilobytes);
  else
    store.AddTile(this, kilobytes);
}

void MapTile::Reset() {
  m_parent = nullptr;
  // Exactly eight characters without a terminating zero, so m_Magic must be handled by length and
  // not as a C string. Children and the image holder are not touched by Reset.
  std::memcpy(m_Magic, "IIMX4201", 8);
  m_nLength = 0;
  m_nLevel = m_nColumn = m_nRow = 0;
  m_nPixelFormat = m_nKind = m_nRowAlignment = m_nBitsPerPixel = 0;
  m_nWidth = m_nHeight = 0;
  m_dResolutionX = m_dResolutionY = 0;
  m_coveredRegion.Clear();
  m_nDisplayFormat = 32992;
  m_nRowOrder = 2;
  m_pArchive = nullptr;
  m_nFrameLink = 0;
}

// The destination must have room for RecordBytes().
int32_t MapTile::GetIndexRecord(uint8_t* d) const {
  const int32_t n = int32_t(GetNumChildren());
  const int32_t bytes = kFixedRecordBytes + 12 * n;
  // Clearing first leaves zeros for the parent position of a tile without a parent and for the
  // slot of a missing child.
  std::memset(d, 0, size_t(bytes));
  std::memcpy(d, m_Magic, 8);
  // The length leaves out the magic and the length field itself, 12 bytes. With 4 children the
  // record has 96 + 48 = 144 bytes and the field holds 132.
  le::PutI32(d + 8, 84 + 12 * n);
  const int32_t fixed[] = {m_nLevel,        m_nColumn,       m_nRow,   m_nPixelFormat, m_nKind,
                           m_nRowAlignment, m_nBitsPerPixel, m_nWidth, m_nHeight};
  // Nine values of 4 bytes fill offsets 12 to 47. SetFromIndexRecord reads them in this same
  // order.
  for (int i = 0; i < 9; ++i) le::PutI32(d + 12 + 4 * i, fixed[i]);
  le::PutDouble(d + 48, West());
  le::PutDouble(d + 56, South());
  le::PutDouble(d + 64, East());
  le::PutDouble(d + 72, North());
  if (const MapTile* parent = GetParentTile()) {
    le::PutI32(d + 80, parent->m_nLevel);
    le::PutI32(d + 84, parent->m_nColumn);
    le::PutI32(d + 88, parent->m_nRow);
  }
  le::PutI32(d + 92, n);
  for (int32_t i = 0; i < n; ++i) {
    const MapTile* child = GetChildTile(size_t(i));
    uint8_t* p = d + kFixedRecordBytes + 12 * i;
    // A missing child still takes its 12 bytes, so the count at offset 92 always agrees with the
    // record's size.
    if (!child) continue;
    le::PutI32(p, child->m_nLevel);
    le::PutI32(p + 4, child->m_nColumn);
    le::PutI32(p + 8, child->m_nRow);
  }
  return bytes;
}

void MapTile::SetFromIndexRecord(const uint8_t* s) {
  std::memcpy(m_Magic, s, 8);
  m_nLength = le::GetI32(s + 8);
  int32_t* fixed[] = {&m_nLevel,        &m_nColumn,       &m_nRow,   &m_nPixelFormat, &m_nKind,
                      &m_nRowAlignment, &m_nBitsPerPixel, &m_nWidth, &m_nHeight};
  for (int i = 0; i < 9; ++i) *fixed[i] = le::GetI32(s + 12 + 4 * i);
  m_coveredRegion.Clear();
  m_coveredRegion.Set2D(le::GetDouble(s + 48), le::GetDouble(s + 56), le::GetDouble(s + 64),
                        le::GetDouble(s + 72));
  // Comes last because it needs both the size and the extent just read.
  UpdateResolution();
}

void MapTile::UpdateResolution() {
  // Map units per pixel: an extent 1000 wide over 500 pixels gives 2. A size of zero gives 0
  // instead of a division by zero.
  m_dResolutionX = m_nWidth ? (East() - West()) / m_nWidth : 0;
  m_dResolutionY = m_nHeight ? (North() - South()) / m_nHeight : 0;
}

uint8_t* MapTile::GetImage(uint8_t* buffer, size_t bufferSize) {
  if (!m_pArchive) return nullptr;
  uint8_t* pixels = m_pArchive->LoadImage(this, buffer, bufferSize);
  if (!pixels) m_Error.AddCaller(m_pArchive->GetErrorBase(), "MapTile::GetImage()");
  return pixels;
}

ImageHolderDIB* MapTile::GetDIBHolder() {
  // The cast also yields null when there is no holder at all, so the first use and a holder of
  // another type take the same path.
  if (!dynamic_cast<ImageHolderDIB*>(m_ImageHolder.get())) {
    // Keeps the old holder alive past the assignment, so that it can still be told to release its
    // source.
    smrt::ref_ptr<ImageHolder> old = m_ImageHolder;
    m_ImageHolder = new ImageHolderDIB(this);
    if (old) old->ReleaseSource();
  }
  return static_cast<ImageHolderDIB*>(m_ImageHolder.get());
}

CDIBWorld* MapTile::GetDIB() { return GetDIBHolder()->GetDIB(); }

void MapTile::List(int32_t highestLevel, bool withChildren) const {
  if (m_nLevel > highestLevel) return;
  ArchiveLog() << "Level=" << m_nLevel << " xcol=" << m_nColumn << " yrow=" << m_nRow
               << " nb=" << m_nBitsPerPixel << " nx=" << m_nWidth << " ny=" << m_nHeight
               << " w=" << West() << " s=" << South() << " e=" << East() << " n=" << North()
               << "\n";
  if (!withChildren) return;
  for (size_t i = 0; i < GetNumChildren(); ++i) {
    if (const MapTile* child = GetChildTile(i)) child->List(highestLevel, true);
  }
}

// Null for a tile without a parent and for a parent that is not a tile.
MapTile* MapTile::GetParentTile() const { return dynamic_cast<MapTile*>(m_parent); }

MapTile* MapTile::GetChildTile(size_t index) const {
  return dynamic_cast<MapTile*>(GetChild(index));
}

int32_t MapTile::DisplayBytesPerPixel() const { return m_nDisplayFormat == 32993 ? 4 : 3; }

}  // namespace qvma
