#pragma once
// The schematic aviation-light symbols as 16 x 16 masks, drawn by code: 1 disc, 2 diamond,
// 3 square, 4 four-pointed star, 5 six-pointed star, 6 diagonal cross, 7 upright cross.
// And one light type's schematic settings as the schematic dialog edits them.
#include "photomontage/lights/aviationlight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

constexpr int kAvSymbolCount = 7, kAvSymbolSize = 16;

struct CAvSchematicValues {
  int32_t SchematicDraw = 1, SizeType = 0, SizeMM = 20, SizeMetres = 4, Symbol = 1;
  uint32_t Colour = 0x0000FF;  // 0x00BBGGRR
};

namespace avsymbols_detail {

// Inside the triangle a, b, c (either winding).
inline bool InTriangle(double px, double py, const double a[2], const double b[2], const double c[2]) {
  auto side = [&](const double p[2], const double q[2]) {
    return (q[0] - p[0]) * (py - p[1]) - (q[1] - p[1]) * (px - p[0]);
  };
  const double d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

}  // namespace avsymbols_detail

// Whether pixel (x, y) of symbol 1 to 7 is set; false outside the symbol's square or for
// another number.
inline bool AvLightSymbolPixel(int32_t symbol, int x, int y) {
  if (x < 0 || y < 0 || x >= kAvSymbolSize || y >= kAvSymbolSize) return false;
  // Pixel centres about the middle of the square.
  const double dx = x - 7.5, dy = y - 7.5, ax = std::fabs(dx), ay = std::fabs(dy);
  switch (symbol) {
    case 1: return dx * dx + dy * dy <= 7.0 * 7.0;
    case 2: return ax + ay <= 8.0;
    case 3: return ax <= 6.0 && ay <= 6.0;
    case 4: {
      // Four points on the middle of the edges, a narrow waist between them.
      const double along = std::max(ax, ay), across = std::min(ax, ay);
      return across <= 0.6 + (7.5 - along) * 0.3;
    }
    case 5: {
      const double up[3][2] = {{0, -7.5}, {6.5, 3.75}, {-6.5, 3.75}};
      const double down[3][2] = {{0, 7.5}, {6.5, -3.75}, {-6.5, -3.75}};
      return avsymbols_detail::InTriangle(dx, dy, up[0], up[1], up[2]) || avsymbols_detail::InTriangle(dx, dy, down[0], down[1], down[2]);
    }
    case 6: return std::fabs(dx - dy) <= 1.0 || std::fabs(dx + dy) <= 1.0;
    case 7: return ax <= 1.0 || ay <= 1.0;
    default: return false;
  }
}

// The defaults before loading: nacelle red disc, tower blue diamond.
inline CAvSchematicValues AvSchematicDefaults(int32_t type) {
  CAvSchematicValues v;
  if (type == CAviationLight::kTower) {
    v.Symbol = 2;
    v.Colour = 0xFF0000;
  }
  return v;
}

// Between a light and the values: the light's RGBA colour as 0x00BBGGRR, stored with FF.
inline void AvSchematicFromLight(const CAviationLight& light, CAvSchematicValues& v) {
  v.SchematicDraw = light.m_nSchematicDraw;
  v.SizeType = light.m_nSizeType;
  v.SizeMM = light.m_nSizeMM;
  v.SizeMetres = light.m_nSizeMetres;
  v.Symbol = light.m_nSymbol;
  const uint32_t c = light.m_nColourSch;
  v.Colour = ((c >> 24) & 0xFF) | (((c >> 16) & 0xFF) << 8) | (((c >> 8) & 0xFF) << 16);
}

inline void AvSchematicToLight(const CAvSchematicValues& v, CAviationLight& light) {
  light.m_nSchematicDraw = v.SchematicDraw;
  light.m_nSizeType = v.SizeType;
  light.m_nSizeMM = v.SizeMM;
  light.m_nSizeMetres = v.SizeMetres;
  light.m_nSymbol = v.Symbol;
  const uint32_t c = v.Colour;
  light.m_nColourSch = ((c & 0xFF) << 24) | (((c >> 8) & 0xFF) << 16) | (((c >> 16) & 0xFF) << 8) | 0xFF;
}
