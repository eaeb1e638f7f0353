// ZVI run files of every generation, opened under a project as the ZVI document opens them:
// the result names, radii, zone look-ups through the scan and the block index, the group
// list's texts and the stored-run comparison are used, then the run is saved in formats 5,
// 4 and 3 and read back.
#include <cstdint>
#include <string>

#include "fuzz/datadocs/docfuzz.h"
#include "zvi/zvidata.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVProject& owner = qvfuzz::OwnerProject();
  CZVIData run(&owner);
  if (!run.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.QVZ"))) return 0;
  double sum = run.SetResultNames(qvfuzz::Folder(), "input.QVZ");
  for (int32_t r : run.GetDisplayRadii()) sum += r;
  run.SetCalcRadius();
  // The index is laid over the square only when it is of a size a run could have.
  if (run.RadiusCalc > 0 && run.RadiusCalc <= 200000) run.SetZoneBlocks(false);
  for (int32_t i = 0; i < run.m_Zones.GetCount() && i < 64; ++i) {
    const CMapContour* z = run.m_Zones.GetContour(i);
    for (size_t k = 0; k < z->m_Eastings.size() && k < 64; ++k)
      sum += run.GetZoneHeight(z->m_Eastings[k], z->m_Northings[k]);
  }
  run.m_DisplayList.Build();
  for (int32_t g = 0; g < run.m_DisplayList.GetGroupCount(); ++g)
    sum += run.m_DisplayList.GetLabel(g).size() + run.m_DisplayList.GetBlendedColour(g);
  run.SetCurrentFarm(0);
  sum += run.FindMatchingFarm(run);
  g_sink = sum;
  for (int32_t format : {5, 4, 3}) {
    run.m_nOutputFormat = format;
    const std::string saved = qvfuzz::Folder() + "/saved.QVZ";
    if (run.OnSaveDocument(saved, true)) {
      CZVIData back(&owner);
      QV_FUZZ_CHECK(back.OnOpenDocument(saved));
    }
  }
  return 0;
}
