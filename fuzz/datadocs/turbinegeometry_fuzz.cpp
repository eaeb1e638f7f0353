// Turbine geometry files (tower, blades, hub, disc and free parts): opened, every section
// and point walked, the parts rebuilt and scaled as the 3D scene does, and saved again.
#include <cstdint>
#include <string>

#include "datadocs/turbines/wturbgeom.h"
#include "fuzz/datadocs/docfuzz.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CWTurbGeom g;
  if (!g.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.WTG"))) return 0;
  QV_FUZZ_CHECK(g.m_nPartRows >= 0 && size_t(g.m_nPartRows) <= g.m_parts.size());
  double sum = 0;
  for (const auto& s : g.m_tower) sum += s.height;
  for (const auto& s : g.m_blade) sum += s.radius;
  for (const auto& p : g.m_hub) sum += p.x;
  for (int32_t row = 0; row < g.m_nPartRows; ++row) {
    const auto& part = g.m_parts[size_t(row)];
    QV_FUZZ_CHECK(part.points.size() >=
                  size_t(part.pointsPerSection) * size_t(part.sectionCount));
    for (const auto& p : part.points) sum += p.x + p.y + p.z;
    g.BuildPartSections(row);
  }
  g.BuildHubProfile();
  g.ScaleToTurbine(80, 60);
  g_sink = sum;
  g.OnSaveDocument(qvfuzz::Folder() + "/saved.WTG");
  return 0;
}
