// Shadow flicker dump files read into a calculation initialised on a fixture layout, as
// the flicker program reads a run's dump when it opens the run: a dump that is taken must
// leave every table at the calculation's counts and its summaries computed.
#include <cstdint>
#include <memory>
#include <string>

#include "flicker/calc/shadowcalc.h"
#include "fuzz/datadocs/docfuzz.h"
#include "tests/flicker/calc/flickerfixture.h"

namespace {

struct Fixture {
  std::unique_ptr<flktest::Run> run;
  std::unique_ptr<CQVShadowCalc> calc;
};

Fixture& Calc() {
  static Fixture* f = [] {
    auto* fx = new Fixture;
    fx->run = flktest::MakeRun(qvfuzz::Folder(), flktest::DumpFixtureSettings());
    fx->calc = std::make_unique<CQVShadowCalc>(fx->run->project.get());
    fx->calc->m_pFlikData = fx->run->run.get();
    fx->calc->m_pLayout = fx->run->layout.get();
    fx->calc->Initialise(0);
    return fx;
  }();
  return *f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVShadowCalc& calc = *Calc().calc;
  if (!calc.LoadDump(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const size_t pairs = size_t(calc.m_nWindows) * calc.m_nTurbines;
  QV_FUZZ_CHECK(calc.m_pShadows.size() == pairs && calc.m_pShadowsAll.size() == pairs);
  QV_FUZZ_CHECK(calc.m_pDays.size() == pairs);
  QV_FUZZ_CHECK(calc.m_pHouseShadows.size() == size_t(calc.m_nHouses) * calc.m_nTurbines);
  QV_FUZZ_CHECK(calc.m_grpWindows.m_nGroups == calc.m_nWindows);
  QV_FUZZ_CHECK(calc.m_dSunrise.size() == 366 && calc.m_dSetMinHeight.size() == 366);
  return 0;
}
