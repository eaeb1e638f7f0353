#pragma once
// Generated georeferenced RGB images and GDAL's own answers about them, for the map view
// tests: gdal_translate run as a program on the same input gives the expected pixels.
#include "platform/process.h"

#include <QImage>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cpl_string.h>
#include <gdal.h>
#include <gdal_utils.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

// An RGB GeoTIFF of width x height pixels of the given size whose top-left corner is
// (west, north); every pixel a different colour, so that any shift shows.
inline bool MakeGeoTiff(const std::string& path, int width, int height, double west,
                        double north, double pixel) {
  GDALAllRegister();
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), width, height, 3,
                               GDT_Byte, nullptr);
  if (!ds) return false;
  double gt[6] = {west, pixel, 0, north, 0, -pixel};
  GDALSetGeoTransform(ds, gt);
  std::vector<uint8_t> band(size_t(width) * height);
  bool ok = true;
  for (int b = 0; b < 3 && ok; ++b) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
        const int v = b == 0 ? x * 7 + y : b == 1 ? y * 5 + (x >> 2) : int((h >> 8) & 255);
        band[size_t(y) * width + x] = uint8_t(v & 255);
      }
    GDALRasterBandH rb = GDALGetRasterBand(ds, b + 1);
    GDALSetRasterColorInterpretation(rb, GDALColorInterp(GCI_RedBand + b));
    ok = GDALRasterIO(rb, GF_Write, 0, 0, width, height, band.data(), width, height, GDT_Byte, 0,
                      0) == CE_None;
  }
  GDALClose(ds);
  return ok;
}

// Runs a program with an argument vector and waits; true for exit code 0.
inline bool RunTool(const std::vector<std::string>& argv) {
  plat::Process p;
  if (!p.Start(argv)) return false;
  if (!p.Wait(60000)) return false;
  return p.ExitCode() == 0;
}

// gdal_translate -projwin west north east south of the source into a GeoTIFF.
inline bool ProjWin(const std::string& source, const std::string& target, double west,
                    double north, double east, double south) {
  auto num = [](double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.6f", v);
    return std::string(b);
  };
  return RunTool({"gdal_translate", "-q", "-of", "GTiff", "-projwin", num(west), num(north),
                  num(east), num(south), source, target});
}

// An image file's RGB pixels as a QImage (RGB32); the first three bands, or a palette.
inline QImage ReadRGB(const std::string& path) {
  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return {};
  const int w = GDALGetRasterXSize(ds), h = GDALGetRasterYSize(ds);
  QImage out(w, h, QImage::Format_RGB32);
  const int bands = GDALGetRasterCount(ds);
  std::vector<uint8_t> row[3];
  GDALColorTableH table = nullptr;
  if (bands >= 1) table = GDALGetRasterColorTable(GDALGetRasterBand(ds, 1));
  for (int y = 0; y < h; ++y) {
    for (int b = 0; b < 3; ++b) {
      row[b].resize(size_t(w));
      const int band = table ? 1 : (bands >= 3 ? b + 1 : 1);
      if (GDALRasterIO(GDALGetRasterBand(ds, band), GF_Read, 0, y, w, 1, row[b].data(), w, 1,
                       GDT_Byte, 0, 0) != CE_None) {
        GDALClose(ds);
        return {};
      }
    }
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      if (table) {
        const GDALColorEntry* e = GDALGetColorEntry(table, row[0][size_t(x)]);
        line[x] = e ? qRgb(e->c1, e->c2, e->c3) : 0;
      } else {
        line[x] = qRgb(row[0][size_t(x)], row[1][size_t(x)], row[2][size_t(x)]);
      }
    }
  }
  GDALClose(ds);
  return out;
}

// The corner coordinates gdalinfo reports (its JSON form, made by GDAL's own gdalinfo code).
inline bool GdalInfoCorners(const std::string& path, double* west, double* north, double* east,
                            double* south) {
  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return false;
  char** args = CSLAddString(nullptr, "-json");
  GDALInfoOptions* options = GDALInfoOptionsNew(args, nullptr);
  CSLDestroy(args);
  char* text = GDALInfo(ds, options);
  GDALInfoOptionsFree(options);
  GDALClose(ds);
  if (!text) return false;
  const QJsonObject info = QJsonDocument::fromJson(QByteArray(text)).object();
  CPLFree(text);
  const QJsonObject corners = info.value("cornerCoordinates").toObject();
  const QJsonArray ul = corners.value("upperLeft").toArray();
  const QJsonArray lr = corners.value("lowerRight").toArray();
  if (ul.size() < 2 || lr.size() < 2) return false;
  *west = ul[0].toDouble();
  *north = ul[1].toDouble();
  *east = lr[0].toDouble();
  *south = lr[1].toDouble();
  return true;
}

// Number of pixels that differ between two images of the same size (-1 for other sizes).
inline int64_t DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int64_t n = 0;
  for (int r = 0; r < x.height(); ++r) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
    for (int c = 0; c < x.width(); ++c)
      if ((p[c] & 0xFFFFFF) != (q[c] & 0xFFFFFF)) ++n;
  }
  return n;
}

}  // namespace qvtest
