#pragma once
// Geometry texts, a plain view set-up and a reader of turbine image files written from
// the file layout (not the compositor's reader), for the renderer's tests.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "photomontage/render/rend3d.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

namespace rendtest {

inline std::string SampleTurbine() {
  return std::string(QV_SAMPLES_DIR) + "/Sample/Turbines/QV2000.WTD";
}

// A geometry file of its own, as the geometry writer lays it out, with the given body
// after the general block.
inline std::string StandAlone(const std::string& body, float diameter = 80, float hub = 80,
                              int downwind = 0) {
  char general[256];
  std::snprintf(general, sizeof general,
                "[GENERAL]\r\nDiameter=                %.3f\r\nHubHeight=               %.3f\r\n"
                "Overhang=                4.000\r\nAxisAngle=               5.000\r\n"
                "ConeAngle=               0.000\r\nDownwind=                %d\r\n[ENDGENERAL]\r\n",
                diameter, hub, downwind);
  return std::string("[TURBINEGEOMETRY]        Release=5.0 Format=5.1\r\n[HEADER]\r\n"
                     "Title=                   Test\r\n[ENDHEADER]\r\n") +
         general + body + "[ENDTURBINEGEOMETRY]\r\n";
}

// The sample type's tower (format above 4.0).
inline std::string SampleTower(int sides = 8) {
  return "[TOWER]\r\nFormat=3\r\nRGB=230 230 230\r\nGloss=2\r\nSpecular=20\r\nExtension=0\r\n"
         "FixedPoint=1\r\nPanelsFlat=0\r\nNoOfPanels=" + std::to_string(sides) +
         "\r\nNoOfSections=3\r\n"
         "Section=0.000 2.100 0 0 230 230 230\r\nSection=40.000 1.800 0 0 230 230 230\r\n"
         "Section=78.000 1.400 0 0 230 230 230\r\n[ENDTOWER]\r\n";
}

inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct Image {
  int32_t vmid = 0, hmin = 0, vmin = 0, hsize = 0, vsize = 0, ncomp = 0;
  std::vector<int32_t> comps;
  std::vector<uint8_t> rows;
  bool ok = false;
  // Row r from the top, plane 0 intensity, 1 mask, 2 to 4 red, green, blue.
  uint8_t At(int32_t r, int plane, int32_t c) const {
    return rows[(static_cast<size_t>(r) * 5 + plane) * hsize + c];
  }
};

inline int32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

inline Image ReadImage(const std::string& path) {
  Image im;
  const std::string b = qvtest::ReadAll(path);
  if (b.size() < 24) return im;
  im.vmid = Le32(b, 0);
  im.hmin = Le32(b, 4);
  im.vmin = Le32(b, 8);
  im.hsize = Le32(b, 12);
  im.vsize = Le32(b, 16);
  im.ncomp = Le32(b, 20);
  size_t at = 24;
  if (im.ncomp < 0 || b.size() < at + 16u * im.ncomp) return im;
  for (int32_t i = 0; i < 4 * im.ncomp; ++i, at += 4) im.comps.push_back(Le32(b, at));
  const size_t n = static_cast<size_t>(im.vsize) * 5 * im.hsize;
  if (b.size() != at + n) return im;
  im.rows.assign(b.begin() + at, b.end());
  im.ok = true;
  return im;
}

// A view from (0, 0) at eye height `eye` towards `direction` over `fov` degrees into a
// picture of width x height pixels, the vertical window centred on the horizon.
struct View {
  int32_t projection = 1;
  double eye = 10;
  float direction = 45, fov = 20;
  int32_t width = 2000, height = 1000;
  double kx() const { return (width - 1) / (fov * 500.0); }
  double ox() const { return -kx() * (direction - fov * 0.5) * 500.0; }
  double kz() const { return kx(); }
  double oz() const { return (height - 1) * 0.5; }
  void Apply(CRend3D& r, float sunX = 0.3f, float sunY = -0.8f, float sunZ = 0.5f) const {
    r.REND_INIT(projection);
    r.REND_VIEW_POINT(0, 0, eye, direction, 0, fov);
    r.REND_PLOT_INIT(0, 0, width - 1, height - 1, kx(), ox(), kz(), oz());
    r.REND_SOURCE_POINT(sunX, sunY, sunZ);
    r.REND_LIGHT_INTENSITY(0.2f, 0.75f, 0.25f, 1.0f);
  }
};

}  // namespace rendtest
