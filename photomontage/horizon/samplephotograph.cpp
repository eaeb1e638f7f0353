/*
 * Paints a synthetic photograph whose skyline matches the horizon the model computes for the
 * sample viewpoint. The terrain is loaded, transformed and drawn into a sink that discards
 * everything, because the walk itself leaves the horizon heights that are read back afterwards.
 * Those heights become one skyline row per pixel column, and each pixel is coloured by its place
 * above or below it. The picture goes through a working TIFF and a working JPEG before it takes
 * its final name.
 */
#include "photomontage/horizon/samplephotograph.h"

#include "datadocs/viewpoint.h"
#include "foundation/images/geoimage.h"
#include "photomontage/data/samplemontage.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/horizon/horizonsink.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int32_t kPhotoWidth = 1200, kPhotoHeight = 800;

// The horizon-only walk draws one polyline; the picture needs only the final horizon.
class NoSink : public CHorizonSink {
 public:
  void SetPen(int32_t, uint32_t, int32_t) override {}
  void SetBrush(uint32_t, bool) override {}
  void MoveToAngle(int32_t, int32_t) override {}
  void LineToAngle(int32_t, int32_t) override {}
  void FillPolygon(const int32_t*, const int32_t*, int32_t) override {}
  void Text(int32_t, int32_t, const std::string&) override {}
  void MarkerSymbol(int32_t, int32_t, int32_t, int32_t) override {}
};

// Callers clamp t to 0..1, which keeps the result between a and b and thus within a byte: Mix(112,
// 206, 0.5) is 159.
uint8_t Mix(int a, int b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

}  // namespace

bool WriteSamplePhotograph(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CViewPoint v;
  SetSampleViewpoint(v);
  CGridData grid;
  CHorizonModel m;
  m.m_pGrid = &grid;
  m.m_strGridPath = plat::JoinPath(site, "SampleHill.GTH");
  m.SetViewpoint(v);
  m.ViewHorizon = 1;
  // Leaving here comes before any folder or file is created.
  if (!m.LoadTerrain()) return false;
  m.TransformTerrain();
  m.SetAngleWindow(kPhotoWidth, kPhotoHeight);
  NoSink sink;
  m.DrawWireframe(sink);

  // Per column the skyline's row on the bitmap mapping: pixel = (angle - left) × width /
  // window width, row = (top - angle) × the same scale.
  const double scale = double(kPhotoWidth) / m.m_nWinWidth;
  std::vector<double> skyline(kPhotoWidth);
  for (int32_t c = 0; c < kPhotoWidth; ++c) {
    // Samples at the pixel's centre. If the window were 2400 units wide, scale would be 0.5 and
    // column 10 would read the horizon at left + 21.
    const int32_t x = m.m_nWinLeft + static_cast<int32_t>((c + 0.5) / scale);
    const int32_t y = m.HorizonHeightAt(x);
    // A column still at kTopGuard has no horizon; a skyline at the picture's height makes it sky
    // down to the last row.
    skyline[c] = y == CHorizonModel::kTopGuard ? kPhotoHeight : (m.m_nWinTop - y) * scale;
  }
  const std::string photos = plat::JoinPath(site, "Photomontage/Photos");
  plat::CreateFolders(photos);
  const std::string target = plat::JoinPath(photos, "SMP01.jpg");
  const std::string work = plat::JoinPath(photos, "SMP01-work.tif");
  bool ok;
  {
    // The scope ends the image's life before the copy below reads the same file.
    qvma::GeoImage image;
    ok = image.Create(work, kPhotoWidth, kPhotoHeight, 24, false);
    std::vector<uint8_t> row(static_cast<size_t>(kPhotoWidth) * 3);
    for (int32_t r = 0; ok && r < kPhotoHeight; ++r) {
      for (int32_t c = 0; c < kPhotoWidth; ++c) {
        uint8_t* p = &row[static_cast<size_t>(c) * 3];
        const double edge = skyline[c];
        if (r + 0.5 < edge) {  // sky: deep blue overhead, paler towards the horizon
          const double t = std::clamp((r + 0.5) / std::max(edge, 1.0), 0.0, 1.0);
          p[0] = Mix(112, 206, t), p[1] = Mix(158, 224, t), p[2] = Mix(214, 238, t);
        } else {  // the ground, darker towards the foot of the picture
          // The lower bound of 1.0 keeps the divisor from shrinking below one pixel when the
          // skyline nears the foot.
          const double t = std::clamp((r + 0.5 - edge) / std::max(kPhotoHeight - edge, 1.0), 0.0, 1.0);
          p[0] = Mix(118, 72, t), p[1] = Mix(140, 98, t), p[2] = Mix(84, 54, t);
        }
      }
      ok = image.WriteScanLine123(r, row.data());
    }
    image.Close();
  }
  // The JPEG beside the target first, renamed into place once whole.
  const std::string fresh = plat::JoinPath(photos, "SMP01-work.jpg");
  if (ok) {
    qvma::GeoImage copy;
    // The rename runs only after a successful copy, so a failed conversion never touches the
    // target.
    ok = copy.CreateCopy(work, fresh) && std::rename(fresh.c_str(), target.c_str()) == 0;
  }
  std::remove(work.c_str());
  // On success this name is already gone through the rename.
  if (!ok) std::remove(fresh.c_str());
  return ok;
}
