#pragma once
// Reduced copies of tile bitmaps at the width they were last drawn, so that a zoomed-out
// view does not scale full tiles on every paint. Bounded by 100000 KB and an age of 200 s.
#include "foundation/referenced.h"
#include "mapdata/archive/imageholder.h"
#include "mapdata/archive/ticktimer.h"

#include <cstdint>
#include <deque>

class CDIBWorld;

namespace qvma {

class ScreenDIBHolder : public ImageHolder {
 public:
  ScreenDIBHolder(MapTile* source, CDIBWorld* copy, int32_t useStamp);
  ~ScreenDIBHolder() override;
  void ReleaseImage() override;

  int32_t m_nUseStamp = 0;
};

class ScreenDIBStore : public smrt::Referenced {
 public:
  ScreenDIBStore();
  ~ScreenDIBStore() override;

  // A copy of the tile bitmap at the width, or null when the bitmap is to be drawn as it
  // is (no tile or bitmap, a width at least the bitmap's, or a copy that cannot be made).
  CDIBWorld* GetScreenDIB(MapTile* tile, CDIBWorld* tileBitmap, int32_t width);
  void Clear();
  // The first holder from the front whose source is the tile, or null.
  ScreenDIBHolder* FindHolder(const MapTile* tile) const;
  void ReleaseAged();
  void TrimToLimit();

  // Nearest-neighbour copy of the bitmap at the width (height in proportion), null on
  // failure.
  static CDIBWorld* MakeScreenCopy(const CDIBWorld& source, int32_t width);

  std::deque<ScreenDIBHolder*> m_Holders;  // owned, oldest first
  TickTimer m_Timer;
  int32_t m_nAgeLimit = 200;
  int32_t m_nMemoryLimit = 100000;
  int64_t m_nMemory = 0;

 private:
  void RemoveFront();
  void Lower(int64_t kilobytes);
};

}  // namespace qvma
