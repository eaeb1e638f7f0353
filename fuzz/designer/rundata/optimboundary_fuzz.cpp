// Optimisation boundary files as the optimiser takes them back from the designer, and the
// same bytes as a boundary contour file appended to a run: the boundaries that come back
// are walked as the boundary factor walks them, and what the run writes must read back.
#include "fuzz/datadocs/docfuzz.h"

#include "designer/rundata/qvoptimdata.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

volatile double g_sink;

void Walk(const CQVOptimData& d) {
  const size_t boundaries = static_cast<size_t>(d.NoOfBoundaries);
  QV_FUZZ_CHECK(d.NoOfBoundaries >= 0 && d.m_type.size() == boundaries &&
                d.m_margin.size() == boundaries && d.m_firstPoint.size() == boundaries &&
                d.m_lastPoint.size() == boundaries);
  QV_FUZZ_CHECK(d.m_pointEast.size() == d.m_pointNorth.size());
  double sum = d.OverallLimit[0] + double(d.OverallLimit[2]) + d.OriginNorth;
  for (size_t b = 0; b < boundaries; ++b) {
    QV_FUZZ_CHECK(d.m_lastPoint[b] - d.m_firstPoint[b] + 1 == d.m_noOfPoints[b]);
    for (int32_t p = d.m_firstPoint[b]; p <= d.m_lastPoint[b]; ++p)
      sum += d.m_pointEast[size_t(p) - 1] + d.m_pointNorth[size_t(p) - 1];
  }
  g_sink = sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVProject& owner = qvfuzz::OwnerProject();
  CQVOptimData d(&owner);
  const std::string input = qvfuzz::WriteInput(data, size, "input.ZIV");
  if (d.ReadBoundaryFile(input) == 1) {
    Walk(d);
    const std::string saved = qvfuzz::Folder() + "/saved.ZIV";
    if (d.WriteBoundaryFile(saved)) {
      CQVOptimData back(&owner);
      QV_FUZZ_CHECK(back.ReadBoundaryFile(saved) == 1);
      QV_FUZZ_CHECK(back.NoOfBoundaries == d.NoOfBoundaries && back.OverallLimit == d.OverallLimit);
      Walk(back);
    }
  }
  CQVOptimData appended(&owner);
  if (appended.AppendBoundaryFile(input)) Walk(appended);
  return 0;
}
