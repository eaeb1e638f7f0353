// Photomontage run files with their nested viewpoint set, opened under a project as the
// photomontage document opens them: the sun is asked for, the locators are moved about,
// then the run is saved in every release and read back.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/datadocs/docfuzz.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVProject& owner = qvfuzz::OwnerProject();
  CQvMontageData run(&owner);
  if (!run.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.QVV"))) return 0;
  QV_FUZZ_CHECK(run.NoOfExcZones == run.m_ExcZones.GetCount());
  QV_FUZZ_CHECK(run.Label.size() == run.Easting.size() && run.Northing.size() == run.Easting.size());
  run.m_dSiteLatitude = 50.5;
  run.m_dSiteLongitude = -3.5;
  double x = 0, y = 0, z = 0, az = 0, el = 0;
  run.GetSunDirection(x, y, z, az, el);
  if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
    QV_FUZZ_CHECK(std::fabs(x * x + y * y + z * z - 1.0) < 1e-6);
  run.MoveLocatorToEnd(1);
  run.DeleteLocator(run.GetLocatorCount());
  run.SetWindDirectionFromView(30.0);
  QV_FUZZ_CHECK(run.WindDirection >= 0.0f && run.WindDirection < 360.0f);
  const int32_t zones = run.m_ExcZones.GetCount(), locators = run.GetLocatorCount();
  for (int32_t release : {5, 4, 3}) {
    run.SetOutputRelease(release);
    const std::string saved = qvfuzz::Folder() + "/saved.QVV";
    if (!run.OnSaveDocument(saved, true)) continue;
    CQvMontageData back(&owner);
    QV_FUZZ_CHECK(back.OnOpenDocument(saved));
    QV_FUZZ_CHECK(back.m_ExcZones.GetCount() == zones && back.GetLocatorCount() == locators);
  }
  return 0;
}
