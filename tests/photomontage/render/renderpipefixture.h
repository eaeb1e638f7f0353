#pragma once
// The compositing and rendering pipeline over a temporary project folder, and a small
// view with two turbines of the sample type, shared by the pipeline's tests.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/images/dibimage.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/render/qvmontagerender.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/photomontage/render/renderfixture.h"
#include "tests/support/tempdir.h"

namespace pipetest {

struct Pixel {
  int b, g, r;
  bool operator==(const Pixel&) const = default;
};
inline Pixel At(const CDIBImage& p, int32_t x, int32_t y) {
  const uint8_t* q = p.GetImageRow(y) + 3 * x;
  return {q[0], q[1], q[2]};
}

// A run without a project (its message swallowed) and a pipeline over a folder.
struct Fixture {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  std::unique_ptr<CQvMontageData> run;
  CHorizonModel view;
  CQvMontageRender pipe;
  Fixture() {
    run = std::make_unique<CQvMontageData>(nullptr);
    messages->Clear();
    pipe.m_pView = &view;
    pipe.m_pRunData = run.get();
    pipe.m_strProjectFolder = dir.Path();
    plat::CreateFolders(dir / "Photomontage/Turbines");
  }
  std::string Path(int32_t k) const { return pipe.TurbineImagePath(k, 0); }
  // A zone in photograph pixels (y up from the bottom edge).
  void AddZone(const std::vector<std::pair<double, double>>& points) {
    auto z = std::make_unique<CMapContour>(1.0, static_cast<int32_t>(points.size()));
    z->AllocatePoints();
    for (size_t i = 0; i < points.size(); ++i)
      z->m_Eastings[i] = points[i].first, z->m_Northings[i] = points[i].second;
    run->m_ExcZones.AddContour(std::move(z));
    run->UpdateZoneExtents();
  }
};

// A small view from (0, 0) at 10 m towards 45 degrees over 20 degrees, with the sample
// turbine type at 2 and 3 km.
struct RenderFixture : Fixture {
  static constexpr int32_t W = 800, H = 400;
  RenderFixture() {
    view.ViewEasting = 0, view.ViewNorthing = 0, view.m_dEyeHeight = 10;
    view.ViewDirection = 45, view.ViewIncAngle = 20, view.ViewPitch = 0;
    for (int i = 0; i < 2; ++i) {
      CHorizonModel::Turbine t;
      const double d = i == 0 ? 3000 : 2000;
      t.e = d * std::sin(M_PI / 4) + (i == 0 ? 0 : 120), t.n = d * std::cos(M_PI / 4);
      t.hub = 80, t.diameter = 80, t.ident = i + 1, t.bladeAngle = 15 + 40 * i;
      view.m_Turbines.push_back(t);
      pipe.m_TurbineFiles.push_back(rendtest::SampleTurbine());
    }
    pipe.m_nPhotoWidth = W, pipe.m_nPhotoHeight = H;
    run->DirectionType = 0;
  }
  // Column of a map point on the picture (cylindrical: the bearing off the left edge).
  double Column(double e, double n) const {
    const double bearing = std::atan2(e, n) * 180 / M_PI;
    return (bearing - (45 - 10)) * 500 * (W - 1) / (20 * 500.0);
  }
};

}  // namespace pipetest
