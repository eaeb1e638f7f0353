#pragma once
// The pixel rules of new archives: finest tiles take the source pixels converted to the
// level's format; coarser tiles average 2 x 2 blocks of the one, two or four tiles below
// them, with seam columns and rows where two odd-sized tiles meet.
#include <cstddef>
#include <cstdint>

namespace qvma {

class Palette;

// One pass's formats and colour tables: 8-bit source pixels are read through the working
// table, 8-bit target pixels take the archive table's index.
struct PixelPass {
  int32_t sourceBits = 24;
  int32_t targetBits = 24;
  const Palette* working = nullptr;
  const Palette* archive = nullptr;
};

// Fills a finest-level tile of width x height from band rows (bandStride bytes apart),
// starting at the band's column firstColumn: byte copies for equal depths, else colour by
// colour. The bytes after each row's pixels are zero.
void FillFinestTile(const PixelPass& pass, const uint8_t* band, size_t bandStride,
                    uint32_t firstColumn, uint8_t* tile, size_t tileStride, uint32_t width,
                    uint32_t height);

// One pixel converted from the pass's source format to its target format.
void ConvertPixel(const PixelPass& pass, const uint8_t* in, uint8_t* out);

// One finer tile under a coarser one: its pixels, row stride and size; data null when
// the tile does not exist.
struct FinerTile {
  const uint8_t* data = nullptr;
  size_t stride = 0;
  uint32_t width = 0;
  uint32_t height = 0;
};

// Fills a coarser tile of nx x ny from its children: top-left, top-right, bottom-left,
// bottom-right (absent ones with null data). Every target pixel is the mean of four
// source pixels: (sum + 2) / 4 per channel for 24/32-bit sources, the truncated mean of
// the working-table colours for 8-bit sources.
void FillCoarserTile(const PixelPass& pass, const FinerTile children[4], uint8_t* tile,
                     size_t tileStride, uint32_t nx, uint32_t ny);

// Which two source lines (child 0 or 1 along the axis, line index) give target line t.
struct LinePick {
  uint8_t child[2];
  uint32_t line[2];
};
// The picks of n0 lines of the first child and n1 of the second (0 when absent) for a
// target of n lines. Lines the rule leaves unused are skipped.
void PickLines(uint32_t n0, uint32_t n1, uint32_t n, LinePick* picks);

}  // namespace qvma
