// Wind-flow result grids as the layout optimiser reads them: dimensions, axes, every plane
// with the anemometer factors of a rose in use, then the speed-ups at one turbine.
#include <cstdint>
#include <string>
#include <vector>

#include "datadocs/settings/yieldrunsettings.h"
#include "fuzz/support/fuzzsupport.h"
#include "optimisation/qvplacecalc.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  CRunRoses roses;
  roses.NoOfRoses = 2;
  roses.m_use = {0, 1};
  roses.m_east = {0, 50};
  roses.m_north = {0, 50};
  CQvPlaceFlow flow;
  const std::string path = qvfuzz::WriteInput(data, size, "input.FTV");
  if (!CQvPlaceCalc::ReadFlowFile(path, {0, 0, 0, 0}, roses, flow) || flow.F <= 0) return 0;
  static const std::vector<float> table(6300, 0.01f);
  CQvPlaceYield yield;
  const float centre[1] = {8.5f};
  if (!yield.Init(1, 1, 4, 1, 1, centre, table.data())) return 0;
  yield.m_hub[0] = 70;
  yield.m_diam[0] = 80;
  for (int j = 0; j < 4; ++j) yield.m_angle[j] = 90.0f * j;
  for (int v = 1; v < CQvPlaceYield::kSpeeds; ++v) yield.Power(0)[v] = 100.0f * v;
  yield.m_east[0] = 25;
  yield.m_north[0] = 75;
  yield.SetFlowGrid(std::move(flow));
  double e[1];
  g_sink = yield.CalcYield(e) + e[0];
  return 0;
}
