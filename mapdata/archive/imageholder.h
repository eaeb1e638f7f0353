#pragma once
// Holders of a tile's loaded bitmap: ImageHolderDIB keeps the full tile bitmap (counted in
// the frame store), the screen store's holders keep reduced copies.
#include "foundation/errors/errorbase.h"
#include "foundation/referenced.h"

#include <cstdint>
#include <vector>

class CDIBWorld;

namespace qvma {

class MapTile;

class ImageHolder : public smrt::Referenced {
 public:
  // Takes a reference to the source tile.
  explicit ImageHolder(MapTile* source);
  ~ImageHolder() override;

  virtual void ReleaseImage() {}
  virtual void ReleaseSource();
  virtual bool HasImage() const { return m_pImage != nullptr; }
  virtual CDIBWorld* GetImage() const { return m_pImage; }
  virtual MapTile* GetSource() const;
  virtual void SetImage(CDIBWorld* image) { m_pImage = image; }

  // Screen-store size of the held bitmap in kilobytes of 1000 bytes; 0 without one.
  int32_t MemoryKB() const;

  qv::ErrorBase m_Error;

 protected:
  smrt::ref_ptr<MapTile> m_Source;
  CDIBWorld* m_pImage = nullptr;
};

// The tile's full 24-bit bitmap, loaded on first use from the tile's archive.
class ImageHolderDIB : public ImageHolder {
 public:
  explicit ImageHolderDIB(MapTile* source) : ImageHolder(source) {}
  ~ImageHolderDIB() override;

  // The bitmap, loading it when not held; registers the tile in the current frame. Null
  // when the tile image cannot be loaded (the error is in m_Error).
  CDIBWorld* GetDIB();
  // Deletes the bitmap and takes its kilobytes off the frame store.
  void ReleaseImage() override;
  // Holds a bitmap loaded elsewhere as GetDIB would have loaded it.
  void Adopt(CDIBWorld* dib);
};

// Loads the full bitmaps of the tiles as their GetDIB would, the members read one after
// another and decoded on every core (or on at most `threads`). A tile whose bitmap cannot
// be made is left as it was, so that its own GetDIB reports why.
void LoadTileDIBs(const std::vector<MapTile*>& tiles, unsigned threads = 0);

}  // namespace qvma
