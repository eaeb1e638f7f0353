// Wind-farm layouts as the 3D scene reads them: every turbine read lies in the group the
// layout declares, once with each turbine's own file and once with the wind farm's.
#include <cstdint>
#include <string>

#include "fuzz/scene3d/scene3dfuzz.h"
#include "scene3d/data/turbinelayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupScene();
  const std::string path = qvfuzz::WriteInput(data, size, "input.qvl");
  for (bool useFile : {false, true}) {
    TurbineLayout layout("", "farm.wtd", useFile);
    const bool read = layout.OnOpenDocument(path);
    qv::Group* turbines = layout.GetTurbines();
    if (read) QV_FUZZ_CHECK(turbines && layout.GetNumber() > 0);
    if (!turbines) continue;
    QV_FUZZ_CHECK(turbines->GetNumChildren() <= static_cast<size_t>(layout.GetNumber()));
    for (size_t i = 0; i < turbines->GetNumChildren(); ++i) {
      const auto* t = dynamic_cast<const qv::Turbine*>(turbines->GetChild(i));
      QV_FUZZ_CHECK(t && t->Type() == 1001);
      if (useFile && read) QV_FUZZ_CHECK(t->File() == "farm.wtd");
    }
  }
  return 0;
}
