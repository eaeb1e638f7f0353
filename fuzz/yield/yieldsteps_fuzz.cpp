// A yield run's dump read back step by step as the listings read it once the run is done
// (the file may have changed since the run checked it): the pass itself, then the
// turbulence, wind and power listings over it. A pass that is taken hands over every step
// in order, each with six records of the run's bins for every turbine.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "designer/yield/qvyieldcalc.h"
#include "fuzz/datadocs/docfuzz.h"
#include "fuzz/yield/yielddumpfixture.h"
#include "yield/qvpowerlist.h"
#include "yield/qvturbulencelist.h"
#include "yield/qvwindlist.h"
#include "yield/yielddumppass.h"

namespace {

qvfuzz::YieldDumpRun& Run() {
  static qvfuzz::YieldDumpRun* run = new qvfuzz::YieldDumpRun(qvfuzz::Folder() + "/yieldsteps");
  return *run;
}

volatile float g_sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  qvfuzz::YieldDumpRun& r = Run();
  std::ofstream(r.Dump(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CQVYieldCalc calc;
  calc.m_nThreads = 1;
  calc.m_nWakes = 0;
  calc.m_nUseDump = 1;
  calc.SetInputs(&r.run, &r.layout, &r.rose, nullptr, &r.types);
  // The run's own check of the dump may refuse it: the counts and the path are set by then.
  if (calc.InitRun(true, true, true)) (void)calc.CalcFromDump();
  QV_FUZZ_CHECK(!calc.GetDumpFile().IsOpen());
  QV_FUZZ_CHECK(calc.GetTurbineCount() == 3 && calc.GetStepCount() == 8 && calc.GetBinCount() == 4);
  int32_t expected = 1;
  float sum = 0;
  const bool read = ReadYieldDumpSteps(calc, "fuzz", [&](int32_t step, const std::vector<float>& records) {
    QV_FUZZ_CHECK(step == expected++);
    QV_FUZZ_CHECK(records.size() == 6u * 3u * 4u);
    for (float v : records) sum += v;
    return true;
  });
  g_sink = sum;
  QV_FUZZ_CHECK(!read || expected == 9);
  if (!read) return 0;

  const CLayout* turbines = r.layout.FindLayout("TURBINES");
  CQVTurbulenceList turbulence;
  turbulence.m_options.oneTurbine = 0;
  turbulence.m_options.rebin = size > 0 ? data[0] % 3 : 0;
  turbulence.m_options.kind = size > 1 ? data[1] % 3 : 0;
  if (turbulence.InitFiles(&calc, &r.run, turbines) && turbulence.GetData()) (void)turbulence.Body();
  CQVWindList wind;
  wind.m_options.rebin = size > 2 ? data[2] % 2 : 1;
  wind.m_options.quantity = size > 3 ? data[3] % 3 : 0;
  if (wind.InitFiles(&calc, &r.run, &r.rose, turbines, &r.types) && wind.GetData()) (void)wind.Body();
  CQVPowerList power;
  CQVPowerList::Options o;
  o.total = 0;
  o.quantity = size > 4 ? data[4] % 2 : 0;
  power.TakeOptions(o);
  if (power.InitFiles(&calc, &r.run, &r.rose, turbines) && power.GetData()) (void)power.Body();
  return 0;
}
