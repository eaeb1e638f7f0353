#pragma once
// The process-wide store of drawing passes ("frames"): which tiles had their bitmaps in
// use in each pass, so that the bitmaps of old passes are unloaded when too much memory is
// in use (100000 KB) or, above 20000 KB, when their pass is older than 200 s. The frame
// being drawn is never evicted.
#include "foundation/referenced.h"
#include "mapdata/archive/ticktimer.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace qvma {

class MapTile;

class FrameStore : public smrt::Referenced {
 public:
  struct Frame {
    int32_t id = 0;
    int32_t time = 0;
    std::vector<smrt::ref_ptr<MapTile>> tiles;
  };

  // The one store of the process, made on first use.
  static FrameStore& Instance();

  FrameStore();
  ~FrameStore() override;

  // Starts a pass; a newest frame without tiles is used again.
  void NewFrame();
  // Registers the tile in the newest frame and counts its kilobytes once per frame.
  void AddTile(MapTile* tile, int32_t kilobytes);
  void TrimToLimit();
  void ReleaseAged();
  // Unloads the images of every registered tile and forgets every frame.
  void Clear();
  // Lowers the memory total, not below 0.
  void LowerMemory(int64_t kilobytes);

  std::deque<Frame> m_Frames;
  TickTimer m_Timer;
  bool m_bAgeing = true;
  int32_t m_nNextId = 0;
  int32_t m_nKeepFrames = 1;
  int32_t m_nAgeLimit = 200;
  int32_t m_nAgeFrom = 20000;
  int32_t m_nMemoryLimit = 100000;
  int64_t m_nMemory = 0;

 private:
  void UnloadLinked(Frame& frame);
  void RemoveFront(size_t count);
};

}  // namespace qvma
