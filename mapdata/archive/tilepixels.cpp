/*
 * Converts and averages pixels between 8, 24 and 32 bits for the tiles of an archive. Both fill
 * functions go through ReadColour and WriteColour, except where whole rows can be copied or mapped
 * at once. For coarser tiles, PickLines first settles the two source lines behind each target
 * column and row, and the pixel loop then only combines those picks. The functions keep no state
 * of their own; formats and colour tables arrive in the PixelPass.
 */
#include "mapdata/archive/tilepixels.h"

#include "foundation/images/palette.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qvma {

namespace {

struct Colour {
  uint32_t r, g, b, a;
};

inline Colour ReadColour(const PixelPass& pass, const uint8_t* p) {
  if (pass.sourceBits == 8) {
    // Red is in bits 16 to 23, so entry 0x102030 reads as 16, 32, 48. Without a working table each
    // pixel is black.
    const uint32_t e = pass.working ? pass.working->m_entries[p[0]] : 0;
    return {(e >> 16) & 255, (e >> 8) & 255, e & 255, 255};
  }
  return {p[0], p[1], p[2], pass.sourceBits == 32 ? p[3] : 255u};
}

inline void WriteColour(const PixelPass& pass, uint8_t* p, const Colour& c) {
  if (pass.targetBits == 8) {
    p[0] = uint8_t(pass.archive ? pass.archive->GetIndex(int(c.r), int(c.g), int(c.b)) : 0);
    return;
  }
  p[0] = uint8_t(c.r);
  p[1] = uint8_t(c.g);
  p[2] = uint8_t(c.b);
  if (pass.targetBits == 32) p[3] = uint8_t(c.a);
}

}  // namespace

void ConvertPixel(const PixelPass& pass, const uint8_t* in, uint8_t* out) {
  WriteColour(pass, out, ReadColour(pass, in));
}

void FillFinestTile(const PixelPass& pass, const uint8_t* band, size_t bandStride,
                    uint32_t firstColumn, uint8_t* tile, size_t tileStride, uint32_t width,
                    uint32_t height) {
  const size_t inBytes = size_t(pass.sourceBits / 8);
  const size_t outBytes = size_t(pass.targetBits / 8);
  const size_t used = outBytes * width;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* in = band + size_t(y) * bandStride + size_t(firstColumn) * inBytes;
    uint8_t* out = tile + size_t(y) * tileStride;
    if (pass.sourceBits == pass.targetBits) {
      // With equal depths of 8 bits the indexes go across unchanged, and neither colour table is
      // consulted.
      std::memcpy(out, in, used);
    } else if (pass.targetBits == 8 && pass.sourceBits == 24 && pass.archive) {
      pass.archive->MapPixels(int32_t(width), in, false, out);
    } else {
      for (uint32_t x = 0; x < width; ++x)
        WriteColour(pass, out + x * outBytes, ReadColour(pass, in + x * inBytes));
    }
    if (tileStride > used) std::memset(out + used, 0, tileStride - used);
  }
}

void PickLines(uint32_t n0, uint32_t n1, uint32_t n, LinePick* picks) {
  for (uint32_t t = 0; t < n; ++t) picks[t] = {{0, 0}, {0, 0}};
  const uint32_t first = std::min(n0 / 2, n);
  for (uint32_t t = 0; t < first; ++t) picks[t] = {{0, 0}, {2 * t, 2 * t + 1}};
  if (n1 > 0) {
    const uint32_t count = std::min(n1 / 2, n);
    const uint32_t start = n - count;
    const uint32_t offset = n1 % 2;
    for (uint32_t k = 0; k < count; ++k)
      picks[start + k] = {{1, 1}, {offset + 2 * k, offset + 2 * k + 1}};
    if (n0 % 2 == 1 && n1 % 2 == 1 && first < n) picks[first] = {{0, 1}, {n0 - 1, 0}};
  }
}

void FillCoarserTile(const PixelPass& pass, const FinerTile children[4], uint8_t* tile,
                     size_t tileStride, uint32_t nx, uint32_t ny) {
  // The top-left child must have data, because it stands in for absent pixels.
  const FinerTile& tl = children[0];
  const uint32_t w0 = tl.width;
  const uint32_t w1 = children[1].data ? children[1].width : 0;
  const uint32_t h0 = tl.height;
  const uint32_t h2 = children[2].data ? children[2].height : 0;
  std::vector<LinePick> columns(nx), rows(ny);
  PickLines(w0, w1, nx, columns.data());
  PickLines(h0, h2, ny, rows.data());
  const size_t inBytes = size_t(pass.sourceBits / 8);
  const size_t outBytes = size_t(pass.targetBits / 8);
  const size_t used = outBytes * nx;

  // A pixel of a child, or the top-left child's first pixel where a damaged child is
  // missing or smaller than the layout says.
  auto pixel = [&](uint32_t child, uint32_t column, uint32_t row) -> const uint8_t* {
    const FinerTile& t = children[child];
    if (!t.data || column >= t.width || row >= t.height) return tl.data;
    return t.data + size_t(row) * t.stride + size_t(column) * inBytes;
  };

  for (uint32_t y = 0; y < ny; ++y) {
    uint8_t* out = tile + size_t(y) * tileStride;
    const LinePick& rp = rows[y];
    for (uint32_t x = 0; x < nx; ++x) {
      const LinePick& cp = columns[x];
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          // Row child times two plus column child matches the order top-left, top-right,
          // bottom-left, bottom-right.
          const uint32_t child = uint32_t(rp.child[j]) * 2 + cp.child[i];
          const Colour c = ReadColour(pass, pixel(child, cp.line[i], rp.line[j]));
          sum[0] += c.r;
          sum[1] += c.g;
          sum[2] += c.b;
          sum[3] += c.a;
        }
      }
      // Channel values 10, 11, 11, 11 sum to 43: a 24-bit source gives 45 / 4 = 11, an 8-bit one
      // 43 / 4 = 10.
      const uint32_t round = pass.sourceBits == 8 ? 0 : 2;
      const Colour mean{(sum[0] + round) / 4, (sum[1] + round) / 4, (sum[2] + round) / 4,
                        (sum[3] + 2) / 4};
      WriteColour(pass, out + x * outBytes, mean);
    }
    if (tileStride > used) std::memset(out + used, 0, tileStride - used);
  }
}

}  // namespace qvma
