// Viewpoint files, opened under a project as the photomontage document opens them: the
// list is walked and stepped through on the project's map region, the lights are counted
// and their flash cycles summed, then the set is saved in every release and read back.
#include <cstdint>
#include <string>

#include "fuzz/datadocs/docfuzz.h"
#include "photomontage/data/qvwiredata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVProject& owner = qvfuzz::OwnerProject();
  CQvWireData set(&owner);
  if (!set.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.VPT"))) return 0;
  QV_FUZZ_CHECK(set.GetViewpointCount() >= 1);
  QV_FUZZ_CHECK(set.GetFarmCount() >= 1 && set.GetFarmCount() <= CQvWireData::kMaxFarms);
  int32_t walked = 0;
  for (CViewPoint* v = set.GetFirstViewpoint(); v; v = set.GetNextViewpoint(v)) ++walked;
  QV_FUZZ_CHECK(walked == set.GetViewpointCount());
  QV_FUZZ_CHECK(static_cast<int32_t>(set.GetFlashCycles().size()) == set.CountAviationLights());
  set.SelectNextOnRegion();
  set.SelectPreviousOnRegion();
  const int32_t lights = set.CountAviationLights();
  for (int32_t release : {5, 4, 3}) {
    set.m_nOutputFormat = release;
    const std::string saved = qvfuzz::Folder() + "/saved.VPT";
    if (!set.OnSaveDocument(saved, true)) continue;
    CQvWireData back(&owner);
    QV_FUZZ_CHECK(back.OnOpenDocument(saved));
    QV_FUZZ_CHECK(back.GetViewpointCount() == set.GetViewpointCount());
    if (release == 5) QV_FUZZ_CHECK(back.CountAviationLights() == lights);
  }
  return 0;
}
