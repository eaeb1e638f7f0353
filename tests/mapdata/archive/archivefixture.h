#pragma once
// Small georeferenced GeoTIFFs and their archives for the reader, group and display tests.
#include "foundation/geometry/georegion.h"

#include <string>

namespace qvtest {

// Value of band b (0 red, 1 green, 2 blue) at pixel (x, y) of every test map.
unsigned char MapPattern(int band, int x, int y);
// A w x h RGB GeoTIFF with 0.5 m pixels whose north-west corner is (west, north).
std::string MakeMapTiff(const std::string& path, int w, int h, double west = 1000,
                        double north = 5000, double pixel = 0.5);
// The archive of a map made with the default settings; empty on failure.
std::string MakeMapArchive(const std::string& tiffPath);
// A two-dimensional region from its edges.
inline qv::GeoRegion Region(double w, double s, double e, double n) {
  qv::GeoRegion r;
  r.Set2D(w, s, e, n);
  return r;
}

}  // namespace qvtest
