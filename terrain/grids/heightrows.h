#pragma once
// A calculation's own height grid file over its region, built from the project's height
// files (or flat at the default height without them) and read back once into integer
// rows: what the radar and the shadow flicker calculations work on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CGridBuild;
class CMapRegion;

struct CHeightRows {
  int32_t nx = 0, ny = 0;
  std::vector<int32_t> xs, ys;    // column eastings and row northings, whole metres
  std::vector<int32_t> heights;   // millimetres, row-major from the south row
  int32_t At(int32_t column, int32_t row) const { return heights[size_t(row) * nx + column]; }
};

// Builds the grid file at path (coordinates in centimetres, 32-bit millimetres) and reads
// it into rows. beforeClose may write further rows into the built grid before its header
// is written. Any failure drops the file, shows failText followed by the builder's (or
// the grid's) error text, and gives false.
bool BuildHeightRows(const std::vector<std::string>& heightFiles, double defaultHeight,
                     const CMapRegion& region, const std::string& path, const std::string& title,
                     const std::string& failText, CHeightRows& out,
                     const std::function<bool(CGridBuild&, const CHeightRows&)>& beforeClose = {});
