#pragma once
// One tile of a tiled map archive: a group whose children are the tiles of the next finer
// level that it covers, with its index record fields (level, column, row, stored format,
// size), its extent, its display layout and the holder of its loaded image.
#include "foundation/errors/errorbase.h"
#include "foundation/geometry/georegion.h"
#include "mapdata/objects/group.h"

#include <cstdint>
#include <string>

class CDIBWorld;

namespace qvma {

class ImageHolder;
class ImageHolderDIB;
class MapArchive;

// "L%02d_X%02d_Y%02d." + ext: the name of a tile's index ("mapx") or image ("png") member.
std::string TileMemberName(int32_t level, int32_t column, int32_t row, const char* ext);

class MapTile : public qv::Group {
 public:
  static constexpr int32_t kFixedRecordBytes = 96;

  MapTile();
  // Copies the group part with its children, the record fields, resolution, layout,
  // archive, frame link and extent; not the image holder.
  MapTile(const MapTile& other);
  ~MapTile() override;

  const char* ClassName() const override { return "MapTile"; }
  Object* Clone() const override { return new MapTile(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const MapTile*>(other) != nullptr;
  }

  // Every child's ReleaseAll, the children removed, the image unloaded, the holder told
  // to drop its source and released, then Reset.
  virtual void ReleaseAll();
  // The holder's image released; the frame link cleared.
  virtual void UnloadImage();
  // Registers the tile with kilobytes in the frame store's current frame; a negative size
  // lowers the store's total. Nothing while the store's ageing is off.
  virtual void RegisterInFrame(int32_t kilobytes);
  virtual void Reset();

  // The record of 96 + 12 n bytes (n child tiles) into destination; returns its size.
  int32_t GetIndexRecord(uint8_t* destination) const;
  // The fixed part (offsets 8 to 47) and the extent; the resolution is recomputed.
  void SetFromIndexRecord(const uint8_t* source);
  int32_t RecordBytes() const { return kFixedRecordBytes + 12 * int32_t(GetNumChildren()); }
  void UpdateResolution();

  // The tile's pixels from its archive (the caller owns them), or null with the error.
  uint8_t* GetImage(uint8_t* buffer, size_t bufferSize);
  // The tile's bitmap, loaded on first use through a bitmap image holder; null on failure.
  CDIBWorld* GetDIB();
  // The bitmap image holder, in place of any other holder.
  ImageHolderDIB* GetDIBHolder();

  // Trace line of the tile, and of its children with withChildren, for levels up to
  // highestLevel.
  void List(int32_t highestLevel, bool withChildren) const;

  MapTile* GetParentTile() const;
  MapTile* GetChildTile(size_t index) const;
  const qv::GeoRegion& Extent() const { return m_coveredRegion; }
  qv::GeoRegion& Extent() { return m_coveredRegion; }
  double West() const { return m_coveredRegion.XMin(); }
  double South() const { return m_coveredRegion.YMin(); }
  double East() const { return m_coveredRegion.XMax(); }
  double North() const { return m_coveredRegion.YMax(); }
  // Bytes per pixel of the display layout: 4 for BGRA, else 3.
  int32_t DisplayBytesPerPixel() const;

  qv::ErrorBase m_Error;
  char m_Magic[8];
  int32_t m_nLength = 0;
  int32_t m_nLevel = 0;
  int32_t m_nColumn = 0;
  int32_t m_nRow = 0;
  int32_t m_nPixelFormat = 0;
  int32_t m_nKind = 0;
  int32_t m_nRowAlignment = 0;
  int32_t m_nBitsPerPixel = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  double m_dResolutionX = 0;
  double m_dResolutionY = 0;
  int32_t m_nDisplayFormat = 32992;
  int32_t m_nRowOrder = 2;  // 1: first row in memory is the top row
  smrt::ref_ptr<ImageHolder> m_ImageHolder;
  MapArchive* m_pArchive = nullptr;  // not counted
  int32_t m_nFrameLink = 0;          // newest frame the tile is registered in
};

}  // namespace qvma
