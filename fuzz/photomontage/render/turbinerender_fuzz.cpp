// Turbine data and geometry files as the turbine renderer reads them: the panel model is
// read, placed with a blade angle, yaw and pitch, and a nearby turbine rendered into a
// small picture window with a nacelle and a tower light.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "photomontage/lights/aviationlight.h"
#include "photomontage/render/rend3d.h"

namespace {
std::unique_ptr<CRend3D> g_renderer;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  if (!g_renderer) g_renderer = std::make_unique<CRend3D>();
  CRend3D& r = *g_renderer;
  r.REND_INIT(1);
  r.REND_VIEW_POINT(0, 0, 10, 0, 0, 40);
  r.REND_PLOT_INIT(0, 0, 159, 119, 159.0 / 20000, 80, 159.0 / 20000, 60);
  r.REND_SOURCE_POINT(0.3f, -0.8f, 0.5f);
  r.REND_FOG(1, 1e-4f, 0, 10000, true, 192, 192, 192);
  int32_t counts[3] = {};
  const std::string path = qvfuzz::WriteInput(data, size, "input.WTD");
  if (r.RendGeomInput(path, counts) != 0) return 0;
  QV_FUZZ_CHECK(r.GetPanelCount() >= 0 && r.GetPanelCount() <= CRend3D::kMaxPanels);
  QV_FUZZ_CHECK(r.GetComponentCount() >= 0 && r.GetComponentCount() <= CRend3D::kMaxComponents);
  for (int32_t c = 0; c < r.GetComponentCount(); ++c) {
    const CRend3D::Component& comp = r.GetComponent(c);
    QV_FUZZ_CHECK(comp.last < comp.first || (comp.first >= 0 && comp.last < r.GetPanelCount()));
  }
  CAviationLight nacelle, tower;
  tower.SetDefaults(CAviationLight::kTower);
  nacelle.UpdateSizeFactors();
  tower.UpdateSizeFactors();
  r.ResetLights();
  r.SetLight(1, 9, 1, 0, nacelle);
  r.SetLight(2, 10, 1, 0, tower);
  if (r.RendGeomSetup(33, 200, 2) != 0) return 0;
  r.RendTurbine(qvfuzz::Folder(), 10001, ".\\Photomontage\\Dump\\PHWTFILE", 300, 600, 0, -50);
  r.CloseSummary();
  return 0;
}
