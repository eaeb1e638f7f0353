/*
 * Holds one image in memory and serialises it to a little-endian binary file. A new image has mask
 * 255 at every pixel; tests then change pixels through Set, and Write stores what Bytes lays out
 * at that moment.
 */
#pragma once
// Turbine image files laid out by hand, as the renderer writes them, for the compositing
// tests.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace comptest {

struct TurbineFile {
  int32_t hsize, vsize, hmin, vmin, vmid;
  int32_t ncomp = 2;
  std::vector<uint8_t> rows;  // per row five planes: intensity, mask, red, green, blue
  TurbineFile(int32_t w, int32_t h, int32_t left, int32_t top)
      : hsize(w), vsize(h), hmin(left), vmin(top), vmid(top),
        rows(static_cast<size_t>(w) * h * 5, 0) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) Set(y, x, 255, 0, 0, 0);
  }
  uint8_t& At(int32_t y, int plane, int32_t x) {
    // Planes are interleaved by row, so with hsize 4, row 1, plane 2, column 3 is byte (5 + 2) * 4
    // + 3 = 31.
    return rows[(static_cast<size_t>(y) * 5 + plane) * hsize + x];
  }
  void Set(int32_t y, int32_t x, uint8_t mask, uint8_t r, uint8_t g, uint8_t b) {
    At(y, 0, x) = mask == 255 ? 0 : 200;
    At(y, 1, x) = mask, At(y, 2, x) = r, At(y, 3, x) = g, At(y, 4, x) = b;
  }
  static void Put(std::string& s, int32_t v) {
    // Shifting the unsigned value keeps negative origins in two's complement: -2 becomes FE FF FF
    // FF.
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 255));
  }
  std::string Bytes() const {
    std::string s;
    // The header order differs from the members' order, with vmid first. With ncomp 2, the pixel
    // rows start at byte 24 + 32 = 56.
    for (int32_t v : {vmid, hmin, vmin, hsize, vsize, ncomp}) Put(s, v);
    for (int32_t i = 0; i < 4 * ncomp; ++i) Put(s, 230);
    s.append(rows.begin(), rows.end());
    return s;
  }
  std::string Write(const std::string& path) const {
    const std::string b = Bytes();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
      std::fwrite(b.data(), 1, b.size(), f);
      std::fclose(f);
    }
    return path;
  }
};

}  // namespace comptest
