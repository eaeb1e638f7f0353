// Optimisation run files of both layouts (format 4 and the release-3 one), opened under a
// project as the designer opens them when it brings a project up to date: the boundaries,
// fixed turbines, houses and roses are walked as the optimiser walks them, and the run is
// saved again in each layout. What the suite writes must read back (the release-3 layout
// under the run's own tag).
#include "fuzz/datadocs/docfuzz.h"
#include "fuzz/designer/rundata/optimrel3.h"

#include "designer/rundata/qvoptimdata.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

volatile double g_sink;

void Walk(const CQVOptimData& d) {
  const size_t boundaries = static_cast<size_t>(d.NoOfBoundaries);
  QV_FUZZ_CHECK(d.NoOfBoundaries >= 0 && d.m_type.size() == boundaries &&
                d.m_turbinesInside.size() == boundaries && d.m_margin.size() == boundaries &&
                d.m_noOfPoints.size() == boundaries && d.m_firstPoint.size() == boundaries &&
                d.m_lastPoint.size() == boundaries);
  QV_FUZZ_CHECK(d.m_pointEast.size() == d.m_pointNorth.size());
  double sum = d.OverallLimit[0] + double(d.OverallLimit[3]) + d.OriginEast;
  for (size_t b = 0; b < boundaries; ++b) {
    QV_FUZZ_CHECK(d.m_firstPoint[b] >= 1 && d.m_noOfPoints[b] >= 0);
    QV_FUZZ_CHECK(d.m_lastPoint[b] - d.m_firstPoint[b] + 1 == d.m_noOfPoints[b]);
    QV_FUZZ_CHECK(d.m_lastPoint[b] <= static_cast<int32_t>(d.m_pointEast.size()));
    for (int32_t p = d.m_firstPoint[b]; p <= d.m_lastPoint[b]; ++p)
      sum += d.m_pointEast[size_t(p) - 1] + d.m_pointNorth[size_t(p) - 1];
  }
  for (int32_t t : d.m_fixedTurbines) sum += t;
  for (int32_t h : d.m_houseSeparation) sum += h;
  for (float h : d.m_houseNoiseLimit) sum += h;
  const size_t roses = static_cast<size_t>(d.NoOfRoses);
  QV_FUZZ_CHECK(d.NoOfRoses >= 0 && d.m_use.size() >= roses && d.m_east.size() >= roses &&
                d.m_north.size() >= roses && d.m_confidence.size() >= roses &&
                d.m_roseFiles.size() >= roses);
  for (size_t r = 0; r < roses; ++r)
    sum += d.m_use[r] + d.m_east[r] + d.m_confidence[r] + double(d.m_roseFiles[r].size());
  for (int i = 0; i < CQVOptimData::kOctaves; ++i) sum += d.OctNoise[size_t(i)];
  g_sink = sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVProject& owner = qvfuzz::OwnerProject();
  CQVOptimData d(&owner);
  if (!d.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.QVO"))) return 0;
  Walk(d);
  for (int32_t format : {4, 3}) {
    const std::string saved = qvfuzz::Folder() + "/saved" + std::to_string(format) + ".QVO";
    d.m_nOutputFormat = format;
    if (!d.OnSaveDocument(saved, true)) continue;
    if (format == 3) {
      std::ostringstream bytes;
      bytes << std::ifstream(saved, std::ios::binary).rdbuf();
      qvfuzz::WriteInput(qvfuzz::OptimRel3UnderOwnTag(bytes.str()), "saved3.QVO");
    }
    CQVOptimData back(&owner);
    QV_FUZZ_CHECK(back.OnOpenDocument(saved));
    Walk(back);
  }
  return 0;
}
