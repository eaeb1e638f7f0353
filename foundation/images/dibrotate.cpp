#include "foundation/images/dibimage.h"
#include "foundation/threading/parallelfor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The single-precision rounding of the source position: toward zero after adding a half.
inline int32_t RoundPosition(float value) { return static_cast<int32_t>(value + 0.5f); }

}  // namespace

void CDIBImage::RotateInto(CDIBImage& destination, float angle, unsigned threads) {
  CDIBImage& d = destination;
  const bool inPlace = &d == this;
  if (inPlace && std::fabs(angle) < std::numeric_limits<float>::epsilon()) return;
  if (IsNull() || d.IsNull() || m_nError != 0) return;
  if (m_bitsPerPixel != d.m_bitsPerPixel) return;
  if (m_bitsPerPixel != 8 && m_bitsPerPixel != 24) return;
  const double radians = static_cast<double>(angle) * 0.0174532925199433;
  const float c = static_cast<float>(std::cos(radians));
  const float s = static_cast<float>(std::sin(radians));
  const int32_t bytes = m_bitsPerPixel / 8;
  const int32_t sw = m_width, sh = m_height;
  const int32_t dw = d.m_width, dh = d.m_height;
  // Taken once: in place the first stored pixel is itself overwritten by the last row.
  uint8_t fill[3] = {};
  std::memcpy(fill, GetRow(0), static_cast<size_t>(bytes));
  const bool transparent24 = bytes == 3 && m_transparentColour;
  const bool transparent8 = bytes == 1 && m_transparentIndex;
  const uint8_t key[3] = {m_transparentBlue, m_transparentGreen, m_transparentRed};

  // Ring of saved source rows for the in-place case. A destination row reads source rows
  // from j*c - |s|*width to j*c + |s|*width, and j*c falls behind j by up to (1-c)*height,
  // so t rows either side cover it; a band of rows is drawn at once, so the ring holds
  // 2t rows plus the band, a band being as tall as t (at least 64 rows) so that each
  // share of work is large. With fewer rows than that every row is saved.
  int32_t band = 64;
  std::vector<uint8_t> ring;
  int32_t ringRows = 0, saved = 0, t = 0;
  const size_t rowBytes = static_cast<size_t>(sw) * bytes;
  auto saveRow = [&](int32_t r) {
    std::memcpy(ring.data() + static_cast<size_t>(r % ringRows) * rowBytes, GetImageRow(r),
                rowBytes);
  };
  if (inPlace) {
    t = static_cast<int32_t>(std::fabs(s) * static_cast<float>(sw) +
                             (1.0f - c) * static_cast<float>(sh) + 0.5f) + 10;
    band = std::max(band, t);
    ringRows = std::min(sh, 2 * t + band);
    ring.resize(static_cast<size_t>(ringRows) * rowBytes);
  }

  auto source = [&](int32_t u, int32_t v) -> const uint8_t* {
    if (u < 0 || u >= sw || v < 0 || v >= sh) return fill;
    const uint8_t* row = inPlace ? ring.data() + static_cast<size_t>(v % ringRows) * rowBytes
                                 : GetImageRow(v);
    return row + static_cast<size_t>(u) * bytes;
  };
  auto drawColumns = [&](int32_t j, int32_t i0, int32_t i1) {
    uint8_t* out = d.GetImageRow(j);
    const float js = static_cast<float>(j) * s, jc = static_cast<float>(j) * c;
    for (int32_t i = i0; i < i1; ++i) {
      const float fi = static_cast<float>(i);
      const uint8_t* p = source(RoundPosition(fi * c + js), RoundPosition(jc - fi * s));
      if (transparent24 && p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) continue;
      if (transparent8 && p[0] == m_transparentIndexValue) continue;
      std::memcpy(out + static_cast<size_t>(i) * bytes, p, static_cast<size_t>(bytes));
    }
  };

  if (!inPlace) {
    qvma::ParallelFor(static_cast<size_t>(dh), [&](size_t j) {
      drawColumns(static_cast<int32_t>(j), 0, dw);
    }, threads);
    return;
  }
  // In place the ring moves on band by band: the rows a band reads are saved before any
  // of its rows is overwritten, and the band's rows are then drawn side by side.
  for (int32_t j0 = 0; j0 < dh; j0 += band) {
    const int32_t j1 = std::min(dh, j0 + band);
    for (const int32_t upTo = std::min(sh, j1 + t); saved < upTo; ++saved) saveRow(saved);
    qvma::ParallelFor(static_cast<size_t>(j1 - j0), [&](size_t k) {
      drawColumns(j0 + static_cast<int32_t>(k), 0, dw);
    }, threads);
  }
}
