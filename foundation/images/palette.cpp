/*
 * Turns colour counts into a 256-entry table and maps pixels to its indices. Counts are gathered
 * in m_histogram; Build256 uses them up and sets m_built. From then on look-ups go by cells of
 * five bits a component, with the cube and grey ramp as fallback. SetEntries clears m_built
 * instead, and look-ups search for the nearest entry. The layout written by Build256 is repeated
 * in CubeOrGrey, GetIndex and MapRows, so a change to one must be made in all.
 */
#include "foundation/images/palette.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

namespace qvma {

namespace {

// 32 levels for each of three components: 32 * 32 * 32, the range of CellOf.
constexpr int kCells = 32768;

// Components must lie in 0 to 255; a larger one would spill into its neighbour's bits.
uint32_t Rgb(int r, int g, int b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(b);
}
int RedOf(uint32_t c) { return (c >> 16) & 0xFF; }
int GreenOf(uint32_t c) { return (c >> 8) & 0xFF; }
int BlueOf(uint32_t c) { return c & 0xFF; }

}  // namespace

Palette::Palette() = default;
Palette::~Palette() = default;

void Palette::SetEntries(const uint32_t colours[256]) {
  std::memcpy(m_entries, colours, sizeof(m_entries));
  // m_lastFrequent may keep an old value here, which does no harm to look-ups because they read it
  // only while m_built is set.
  m_built = false;
}

void Palette::ClearHistogram() {
  if (!m_histogram) m_histogram.reset(new int32_t[kCells]);
  std::memset(m_histogram.get(), 0, sizeof(int32_t) * kCells);
  m_built = false;
  m_smallHistogram = false;
  m_lastFrequent = 0;
}

void Palette::AddScanLines(int32_t rowCount, int32_t width, int32_t rowStride,
                           const uint8_t* pixels, bool blueFirst) {
  if (!pixels || rowCount <= 0 || width <= 0) return;
  // Counting can start without a call of ClearHistogram; a missing histogram is made here, which
  // also clears m_built.
  if (!m_histogram) ClearHistogram();
  int32_t* h = m_histogram.get();
  const int ri = blueFirst ? 2 : 0, bi = blueFirst ? 0 : 2;
  for (int32_t row = 0; row < rowCount; ++row) {
    const uint8_t* p = pixels + static_cast<size_t>(row) * rowStride;
    for (int32_t x = 0; x < width; ++x, p += 3) ++h[CellOf(p[ri], p[1], p[bi])];
  }
}

void Palette::AddColours(int32_t count, const uint8_t* reds, const uint8_t* greens,
                         const uint8_t* blues) {
  if (count <= 0 || !reds || !greens || !blues) return;
  if (!m_histogram) ClearHistogram();
  int32_t* h = m_histogram.get();
  for (int32_t i = 0; i < count; ++i) ++h[CellOf(reds[i], greens[i], blues[i])];
}

void Palette::SetHistogramFromPalette(const int32_t counts[256], const uint32_t colours[256]) {
  if (!m_histogram) ClearHistogram();
  // In this form cells 0 to 255 hold the counts and 256 to 511 the colours, so Build256 must not
  // read them as colour cells.
  m_smallHistogram = true;
  for (int i = 0; i < 256; ++i) {
    m_histogram[i] = counts[i];
    m_histogram[256 + i] = static_cast<int32_t>(colours[i]);
  }
}

void Palette::Build256() {
  // The levels are 0, 63, 126, 189 and 252; the last entry is 4 * 25 + 4 * 5 + 4 = 124.
  for (int r = 0; r < 5; ++r)
    for (int g = 0; g < 5; ++g)
      for (int b = 0; b < 5; ++b) m_entries[r * 25 + g * 5 + b] = Rgb(r * 63, g * 63, b * 63);

  std::vector<int> used;
  if (m_histogram) {
    const int cells = m_smallHistogram ? 256 : kCells;
    for (int c = 0; c < cells; ++c)
      if (m_histogram[c] > 0) used.push_back(c);
    const int32_t* h = m_histogram.get();
    // Largest count first; equal counts keep cell order so the table is reproducible.
    std::stable_sort(used.begin(), used.end(), [h](int a, int b) { return h[a] > h[b]; });
  }
  // At most 114 frequent colours fit. Ten used cells give 134, so entries 125 to 134 are filled;
  // none gives 124, and the loop below does not run. The limit also keeps i within used.
  m_lastFrequent = std::min<int32_t>(124 + static_cast<int32_t>(used.size()), 238);
  int e = 125;
  for (size_t i = 0; e <= m_lastFrequent; ++i, ++e) {
    const int c = used[i];
    if (m_smallHistogram) {
      m_entries[e] = static_cast<uint32_t>(m_histogram[256 + c]);
    } else {
      // Each component becomes the top value of its cell: level 12 gives 103, and 103 >> 3 is 12
      // again. GetIndex relies on the entry falling back into its own cell.
      m_entries[e] = Rgb(((c >> 10) & 31) * 8 + 7, ((c >> 5) & 31) * 8 + 7, (c & 31) * 8 + 7);
    }
  }
  for (; e <= 238; ++e) m_entries[e] = 0;
  for (int n = 0; n < 16; ++n) m_entries[239 + n] = Rgb(16 * n, 16 * n, 16 * n);
  m_entries[255] = Rgb(255, 255, 255);
  // The counts are gone after this, so another build without new counting yields only the cube,
  // the ramp and white.
  m_histogram.reset();
  m_smallHistogram = false;
  m_built = true;
}

// Rounds each component to a cube level: (200, 100, 30) gives levels 3, 2 and 0, hence entry 85,
// which is (189, 126, 0). Greys go down to a step of 16: 130 gives 239 + 8 = 247, which is grey
// 128. Only 255 itself reaches the white entry.
int Palette::CubeOrGrey(int red, int green, int blue) const {
  if (red != green || green != blue)
    return (((red + 32) / 63) * 5 + (green + 32) / 63) * 5 + (blue + 32) / 63;
  return red == 255 ? 255 : 239 + red / 16;
}

int Palette::GetIndex(int red, int green, int blue) const {
  if (!m_built) return FindNearest(red, green, blue);
  const int cell = CellOf(red, green, blue);
  // Two entries made from a small histogram can share a cell; the lower one wins, which is the one
  // with the larger or equal count.
  for (int e = 125; e <= m_lastFrequent; ++e) {
    const uint32_t c = m_entries[e];
    if (CellOf(RedOf(c), GreenOf(c), BlueOf(c)) == cell) return e;
  }
  return CubeOrGrey(red, green, blue);
}

int Palette::FindNearest(int red, int green, int blue) const {
  // An equal entry has distance 0, so the first smallest distance is also the first equal
  // entry when there is one.
  int best = 0, bestDistance = 1 << 30;
  for (int e = 0; e < 256; ++e) {
    const uint32_t c = m_entries[e];
    const int d =
        std::abs(red - RedOf(c)) + std::abs(green - GreenOf(c)) + std::abs(blue - BlueOf(c));
    if (d < bestDistance) {
      bestDistance = d;
      best = e;
      if (d == 0) break;
    }
  }
  return best;
}

void Palette::MapPixels(int32_t count, const uint8_t* pixels, bool blueFirst,
                        uint8_t* indices) const {
  // With a single row both strides are multiplied by 0, so their values do not matter.
  MapRows(1, count, pixels, 0, blueFirst, indices, 0);
}

void Palette::MapRows(int32_t rowCount, int32_t width, const uint8_t* pixels, int64_t pixelStride,
                      bool blueFirst, uint8_t* indices, int64_t indexStride) const {
  if (rowCount <= 0 || width <= 0 || !pixels || !indices) return;
  const int ri = blueFirst ? 2 : 0, bi = blueFirst ? 0 : 2;
  if (m_built) {
    // Cell -> first frequent entry of that cell (0: none, since frequent entries start at 125).
    std::vector<uint8_t> cellEntry(kCells, 0);
    // Runs downwards so that the lowest entry of a shared cell is written last and wins, as in
    // GetIndex.
    for (int e = m_lastFrequent; e >= 125; --e) {
      const uint32_t c = m_entries[e];
      cellEntry[CellOf(RedOf(c), GreenOf(c), BlueOf(c))] = static_cast<uint8_t>(e);
    }
    for (int32_t row = 0; row < rowCount; ++row) {
      const uint8_t* px = pixels + row * pixelStride;
      uint8_t* out = indices + row * indexStride;
      for (int32_t i = 0; i < width; ++i, px += 3) {
        const int r = px[ri], g = px[1], b = px[bi];
        const uint8_t e = cellEntry[CellOf(r, g, b)];
        out[i] = e ? e : static_cast<uint8_t>(CubeOrGrey(r, g, b));
      }
    }
    return;
  }
  // Plain table: nearest entries, remembered per colour in a direct-mapped cache.
  constexpr uint32_t kSlots = 1u << 16;
  std::vector<uint32_t> keys(kSlots, 0);  // colour + 1 << 24 marks a filled slot
  std::vector<uint8_t> values(kSlots);
  for (int32_t row = 0; row < rowCount; ++row) {
    const uint8_t* px = pixels + row * pixelStride;
    uint8_t* out = indices + row * indexStride;
    for (int32_t i = 0; i < width; ++i, px += 3) {
      const uint32_t colour = Rgb(px[ri], px[1], px[bi]);
      // The multiplication spreads similar colours over the slots, and the upper 16 bits of the
      // product choose one.
      const uint32_t slot = ((colour * 2654435761u) >> 16) & (kSlots - 1);
      // Black is colour 0, the value of an empty key; without the mark it would match an unfilled
      // slot and take its index unsearched.
      const uint32_t key = colour | (1u << 24);
      // The whole colour is compared, so two colours sharing a slot only cost a repeated search,
      // never a wrong index.
      if (keys[slot] != key) {
        keys[slot] = key;
        values[slot] =
            static_cast<uint8_t>(FindNearest(RedOf(colour), GreenOf(colour), BlueOf(colour)));
      }
      out[i] = values[slot];
    }
  }
}

}  // namespace qvma
