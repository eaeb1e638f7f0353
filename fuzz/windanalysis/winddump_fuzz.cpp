// Wind analysis dumps of any generation read into fresh results; what a read accepts must
// keep its counts inside the tables, and written again it must read back.
#include "fuzz/support/fuzzsupport.h"
#include "windanalysis/mcpcalc.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  CQVMcpCalc calc;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CMcpResults results;
  if (!calc.ReadDump(in, results)) return 0;
  QV_FUZZ_CHECK(results.m_nSectors >= 0 && results.m_nSectors <= CMcpCore::kMaxSectors);
  QV_FUZZ_CHECK(results.m_nLoadedGeneration >= 1 && results.m_nLoadedGeneration <= 3);
  if (results.m_nLoadedGeneration < 3) return 0;
  const CMcpCore& core = results.m_core;
  QV_FUZZ_CHECK(core.m_nMatched >= 0 && core.m_matchedKey.size() == static_cast<size_t>(core.m_nMatched));
  static_cast<CMcpResults&>(calc) = results;
  std::istringstream again(calc.WriteDump());
  CMcpResults back;
  QV_FUZZ_CHECK(calc.ReadDump(again, back));
  QV_FUZZ_CHECK(back.m_nMatched == results.m_nMatched && back.m_core.m_nMatched == core.m_nMatched);
  return 0;
}
