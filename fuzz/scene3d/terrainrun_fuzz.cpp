// Terrain-database run files (an older one is rewritten at once), saved and read back with
// the same regions and file lists.
#include <cstdint>
#include <string>

#include "fuzz/scene3d/scene3dfuzz.h"
#include "scene3d/data/qvreliefdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupScene();
  CQvReliefData run;
  if (!run.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.tdb"))) return 0;
  const std::string saved = qvfuzz::Folder() + "/saved.tdb";
  if (run.OnSaveDocument(saved)) {
    CQvReliefData back;
    QV_FUZZ_CHECK(back.OnOpenDocument(saved));
    QV_FUZZ_CHECK(back.HeightFiles == run.HeightFiles && back.ImageFiles == run.ImageFiles);
    QV_FUZZ_CHECK(back.MapWest == run.MapWest && back.MapNorth == run.MapNorth);
    QV_FUZZ_CHECK(back.DefaultColour == run.DefaultColour);
  }
  return 0;
}
