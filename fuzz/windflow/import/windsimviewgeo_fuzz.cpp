// The WindSim grid points view.geo, read on the description of a dtm.log: the input's
// first part is the dtm.log, the second the view.geo.
#include "fuzz/support/fuzzsupport.h"
#include "windflow/import/fieldgrid.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::istringstream log{std::string(qvfuzz::Part(all, 0, 2))};
  std::istringstream geo{std::string(qvfuzz::Part(all, 1, 2))};
  CQVWindSimGrid g;
  if (!g.ReadDtmLog(log).empty()) return 0;
  if (!g.ReadViewGeo(geo).empty()) return 0;
  QV_FUZZ_CHECK(g.m_x.size() == static_cast<size_t>(g.m_nx) && g.m_y.size() == static_cast<size_t>(g.m_ny));
  return 0;
}
