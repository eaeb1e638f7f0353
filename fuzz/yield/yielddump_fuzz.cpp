// Energy yield dumps read back as the yield program reads them when it reopens a run: the
// results re-created from the run's dump, and the per-rose dumps of a two-rose run
// averaged without writing. A dump that is taken must give results at the run's counts.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "designer/yield/qvyieldcalc.h"
#include "fuzz/datadocs/docfuzz.h"
#include "fuzz/yield/yielddumpfixture.h"
#include "yield/qvyieldave.h"

namespace {

qvfuzz::YieldDumpRun& Run() {
  static qvfuzz::YieldDumpRun* run = new qvfuzz::YieldDumpRun(qvfuzz::Folder() + "/yielddump");
  return *run;
}

void Put(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  qvfuzz::YieldDumpRun& r = Run();
  Put(r.Dump(), data, size);
  {
    CQVYieldCalc calc;
    calc.m_nThreads = 1;
    calc.m_nUseDump = 1;
    calc.SetInputs(&r.run, &r.layout, &r.rose, nullptr, &r.types);
    if (calc.InitRun(true, true, true) && calc.CalcFromDump()) {
      QV_FUZZ_CHECK(calc.GetTurbineCount() == 3 && calc.GetSectorCount() == 4);
      QV_FUZZ_CHECK(calc.GetStepCount() == 8 && calc.GetBinCount() == 4);
      QV_FUZZ_CHECK(!calc.GetDumpFile().IsOpen());
    }
  }
  Put(r.Dump("001.YDU"), data, size);
  Put(r.Dump("002.YDU"), data, size);
  CQVYieldAve ave;
  ave.m_nThreads = 1;
  ave.SetInputs(&r.run, &r.layout, &r.rose);
  ave.SetWeightsOnly(true);
  if (ave.AverageAnemometers()) {
    QV_FUZZ_CHECK(ave.GetRoses() == 2 && ave.GetTurbines() == 3);
    QV_FUZZ_CHECK(ave.GetDumpType() == 3 || ave.GetDumpType() == 4);
  }
  return 0;
}
