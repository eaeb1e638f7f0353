#pragma once
// A map view over a region of whole metres and a generated map with a world file, shared
// by the background and export tests of the map view.
#include "foundation/globalvars.h"
#include "foundation/images/maplist.h"
#include "mapview/ui/mapview.h"
#include "tests/mapview/ui/geofixture.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qvtest {

// The map: 400 x 300 pixels of 0.5 m from (500000, 6000000), so 200 x 150 m.
constexpr double kMapWest = 500000, kMapNorth = 6000000, kMapPixel = 0.5;
constexpr int kMapWidth = 400, kMapHeight = 300;

// A map view without grid and frame, at 254 pixels an inch (one logical unit a device
// pixel at 1:5000 is the map's own 0.5 m pixel).
class RegionView : public CMapView {
public:
  RegionView(int32_t west, int32_t south, int32_t east, int32_t north) {
    m_Region.SetRegion(west, south, east, north);
    m_pMapRegion = &m_Region;
    m_nGridMode = 0;
    m_bFrame = 0;
    m_nPixPerInch = 254;
    m_nPixPerInch100 = 25400;
    Create(nullptr, false);
    GetWidget()->resize(300, 250);
  }
  CMapRegion m_Region;
};

// A screen paint of the view at a scale into an image of the client's size.
inline QImage Paint(CMapView& view, int32_t scale) {
  view.m_nScale = scale;
  view.UpdateScrollSizes();
  QImage image(view.GetWidget()->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  plat::DC dc(&painter);
  view.OnPrepareDC(&dc, nullptr);
  view.OnDraw(&dc);
  return image;
}

// The map in a folder of its own, with its world file (unless asked not to).
struct MapSource {
  TempDir dir;
  std::string tiff = dir / "map.tif";
  QImage pixels;
  explicit MapSource(bool worldFile = true) {
    EXPECT_TRUE(MakeGeoTiff(tiff, kMapWidth, kMapHeight, kMapWest, kMapNorth, kMapPixel));
    if (worldFile) std::ofstream(dir / "map.tfw") << "0.5\n0.0\n0.0\n-0.5\n500000.25\n5999999.75\n";
    pixels = ReadRGB(tiff);
  }
  // gdal_translate's pixels of a window of the map.
  QImage Window(double w, double n, double e, double s) {
    const std::string out = dir / "window.tif";
    std::filesystem::remove(out);
    EXPECT_TRUE(ProjWin(tiff, out, w, n, e, s));
    return ReadRGB(out);
  }
};

inline smrt::ref_ptr<qvma::MapList> Group(const std::vector<std::string>& files) {
  smrt::ref_ptr<qvma::MapList> g = new qvma::MapList("Maps", 1, 1, 0, 0);
  for (const std::string& f : files) g->AddMap(f);
  return g;
}

// The tile width of archives made in a scope.
struct TileWidth {
  uint32_t saved = GetGlobalVars().MapArchiveMaxPixels;
  explicit TileWidth(uint32_t w) { GetGlobalVars().MapArchiveMaxPixels = w; }
  ~TileWidth() { GetGlobalVars().MapArchiveMaxPixels = saved; }
};

}  // namespace qvtest
