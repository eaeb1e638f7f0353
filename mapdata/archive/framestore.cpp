/*
 * Keeps a queue of drawing passes, oldest first, each holding references to the tiles used in it,
 * and unloads bitmaps from the old end. NewFrame opens a pass and AddTile stamps the tile with
 * that pass's id. The stamp tells eviction whether a tile has been used again since.
 */
#include "mapdata/archive/framestore.h"

#include "mapdata/archive/maptile.h"

namespace qvma {

FrameStore& FrameStore::Instance() {
  static FrameStore store;
  return store;
}

FrameStore::FrameStore() = default;

FrameStore::~FrameStore() { Clear(); }

void FrameStore::NewFrame() {
  if (!m_bAgeing) return;
  // A reused empty frame keeps its first id and time.
  if (!m_Frames.empty() && m_Frames.back().tiles.empty()) return;
  Frame frame;
  frame.id = ++m_nNextId;
  frame.time = m_Timer.ElapsedSeconds();
  m_Frames.push_back(std::move(frame));
}

void FrameStore::AddTile(MapTile* tile, int32_t kilobytes) {
  if (!m_bAgeing || !tile) return;
  if (m_Frames.empty()) NewFrame();
  Frame& newest = m_Frames.back();
  if (tile->m_nFrameLink == newest.id) return;
  tile->m_nFrameLink = newest.id;
  newest.tiles.emplace_back(tile);
  if (kilobytes > 0) m_nMemory += kilobytes;
}

void FrameStore::LowerMemory(int64_t kilobytes) {
  m_nMemory -= kilobytes;
  if (m_nMemory < 0) m_nMemory = 0;
}

// A tile used in frames 3 and 5 carries link 5, so evicting frame 3 drops a reference but keeps
// the bitmap.
void FrameStore::UnloadLinked(Frame& frame) {
  for (auto& tile : frame.tiles) {
    if (tile && tile->m_nFrameLink == frame.id) tile->UnloadImage();
  }
}

void FrameStore::RemoveFront(size_t count) {
  for (size_t i = 0; i < count && !m_Frames.empty(); ++i) {
    // Moved out first: a tile deleted with its last reference must not see a half-removed
    // queue.
    Frame frame = std::move(m_Frames.front());
    m_Frames.pop_front();
    frame.tiles.clear();
  }
}

void FrameStore::TrimToLimit() {
  // Each round removes one frame, so the loop ends even if unloading frees nothing.
  while (m_Frames.size() > size_t(m_nKeepFrames) && m_nMemory > m_nMemoryLimit) {
    UnloadLinked(m_Frames.front());
    RemoveFront(1);
  }
}

void FrameStore::ReleaseAged() {
  const int32_t now = m_Timer.ElapsedSeconds();
  if (m_Frames.size() <= 1) return;
  size_t walked = 0;
  // The newest frame is left out of the walk. With ages 300, 250 and 10 s and enough memory in
  // use, the first two go.
  while (walked + 1 < m_Frames.size() && m_nMemory >= m_nAgeFrom) {
    Frame& frame = m_Frames[walked];
    // Frames are queued in time order, so the first young one ends the walk.
    if (now - frame.time < m_nAgeLimit) break;
    UnloadLinked(frame);
    ++walked;
  }
  RemoveFront(walked);
}

void FrameStore::Clear() {
  const bool ageing = m_bAgeing;
  // With ageing off, NewFrame and AddTile do nothing, so unloading a tile cannot refill the queue
  // being emptied.
  m_bAgeing = false;
  while (!m_Frames.empty()) {
    for (auto& tile : m_Frames.front().tiles) {
      if (tile) tile->UnloadImage();
    }
    RemoveFront(1);
  }
  m_nNextId = 0;
  m_nKeepFrames = 1;
  m_nMemory = 0;
  m_bAgeing = ageing;
}

}  // namespace qvma
