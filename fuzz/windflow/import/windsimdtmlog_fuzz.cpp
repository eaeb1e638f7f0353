// The WindSim grid description dtm.log: its keys and the fault list.
#include "fuzz/support/fuzzsupport.h"
#include "windflow/import/fieldgrid.h"

#include <cstdint>
#include <sstream>
#include <string>

// A description is taken only when ReadDtmLog returns no fault text. After a refusal both counts
// must be back at -1, so a half-read grid size can't pass for a usable one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CQVWindSimGrid g;
  if (g.ReadDtmLog(in).empty()) {
    QV_FUZZ_CHECK(g.m_nx >= 2 && g.m_ny >= 2 && g.m_nPoints == g.m_nx * g.m_ny);
    QV_FUZZ_CHECK(g.m_dWest >= 0 && g.m_dSouth >= 0);
  } else {
    QV_FUZZ_CHECK(g.m_nx == -1 && g.m_ny == -1);
  }
  return 0;
}
