#pragma once
// Pictures written and read through GDAL, and the full-resolution tiles of a tiled photo
// archive read by GDAL's PNG driver straight from the archive file, for the tests of the
// tiled photographs.
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/maptile.h"
#include "photomontage/photo/photocontrol.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace photoarchive {

// A picture as interleaved bytes, top row first.
struct Picture {
  int w = 0, h = 0, bands = 3;
  std::vector<uint8_t> px;
  const uint8_t* At(int x, int y) const { return &px[(size_t(y) * w + x) * bands]; }
};

inline Picture Make(int w, int h, int bands, const std::function<void(int, int, uint8_t*)>& colour) {
  Picture p{w, h, bands, std::vector<uint8_t>(size_t(w) * h * bands)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) colour(x, y, &p.px[(size_t(y) * w + x) * bands]);
  return p;
}

inline std::string Write(const Picture& p, const std::string& path, const char* driver = "PNG") {
  GDALAllRegister();
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("MEM"), "", p.w, p.h, p.bands, GDT_Byte, nullptr);
  int bands[4] = {1, 2, 3, 4};
  EXPECT_EQ(GDALDatasetRasterIO(ds, GF_Write, 0, 0, p.w, p.h, const_cast<uint8_t*>(p.px.data()), p.w,
                                p.h, GDT_Byte, p.bands, bands, p.bands, p.w * p.bands, 1),
            CE_None);
  for (int b = 0; b < p.bands; ++b)
    GDALSetRasterColorInterpretation(GDALGetRasterBand(ds, b + 1), GDALColorInterp(GCI_RedBand + b));
  GDALDatasetH out =
      GDALCreateCopy(GDALGetDriverByName(driver), path.c_str(), ds, FALSE, nullptr, nullptr, nullptr);
  EXPECT_NE(out, nullptr);
  GDALClose(out);
  GDALClose(ds);
  return path;
}

// A window of an image file read by GDAL as R, G, B (and A with four bands).
inline Picture Read(const std::string& path, int x = 0, int y = 0, int w = -1, int h = -1) {
  Picture p;
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return p;
  p.bands = std::min(GDALGetRasterCount(ds), 4);
  GDALColorTableH table = GDALGetRasterColorTable(GDALGetRasterBand(ds, 1));
  if (p.bands == 1 && table) {
    // A palette picture as its colours.
    const Picture index = [&] {
      Picture i;
      i.bands = 1;
      i.w = w < 0 ? GDALGetRasterXSize(ds) : w;
      i.h = h < 0 ? GDALGetRasterYSize(ds) : h;
      i.px.resize(size_t(i.w) * i.h);
      if (GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, x, y, i.w, i.h, i.px.data(), i.w, i.h,
                       GDT_Byte, 0, 0) != CE_None)
        i.px.clear();
      return i;
    }();
    p = Picture{index.w, index.h, 3, std::vector<uint8_t>(index.px.size() * 3)};
    for (size_t k = 0; k < index.px.size(); ++k) {
      const GDALColorEntry* e = GDALGetColorEntry(table, index.px[k]);
      p.px[3 * k] = uint8_t(e->c1);
      p.px[3 * k + 1] = uint8_t(e->c2);
      p.px[3 * k + 2] = uint8_t(e->c3);
    }
    GDALClose(ds);
    return p;
  }
  p.w = w < 0 ? GDALGetRasterXSize(ds) : w;
  p.h = h < 0 ? GDALGetRasterYSize(ds) : h;
  p.px.resize(size_t(p.w) * p.h * p.bands);
  int bands[4] = {1, 2, 3, 4};
  if (GDALDatasetRasterIO(ds, GF_Read, x, y, p.w, p.h, p.px.data(), p.w, p.h, GDT_Byte, p.bands,
                          bands, p.bands, p.w * p.bands, 1) != CE_None)
    p.px.clear();
  GDALClose(ds);
  return p;
}

// Every full-resolution tile of an archive through GDAL's PNG driver at its position and
// size from the directory, put together into one picture.
inline Picture Mosaic(qvph::PhotoControl& control, const std::string& archive) {
  int32_t levels = 0, columns = 0, rows = 0;
  control.GetArchiveInfo(levels, columns, rows);
  Picture m{control.GetWidth(), control.GetHeight(), 3,
            std::vector<uint8_t>(size_t(control.GetWidth()) * control.GetHeight() * 3)};
  smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
  EXPECT_TRUE(io->OpenRead(archive, "mapa"));
  const auto names = io->GetNameMap();
  io->Close(true);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      int32_t w = 0, h = 0, l = 0, t = 0, rr = 0, b = 0;
      control.GetTileInfo(levels - 1, c, r, w, h, l, t, rr, b);
      const auto entry = names.find(qvma::TileMemberName(levels - 1, c, r, "png"));
      EXPECT_NE(entry, names.end());
      if (entry == names.end()) continue;
      const std::string sub = "/vsisubfile/" + std::to_string(entry->second.first) + "_" +
                              std::to_string(entry->second.second) + "," + archive;
      const Picture tile = Read(sub);
      EXPECT_EQ(tile.w, w);
      EXPECT_EQ(tile.h, h);
      EXPECT_EQ(rr - l, w);
      EXPECT_EQ(b - t, h);
      if (tile.w != w || tile.h != h || tile.px.empty()) continue;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          std::memcpy(&m.px[(size_t(t + y) * m.w + l + x) * 3], tile.At(x, y), 3);
    }
  return m;
}

}  // namespace photoarchive
