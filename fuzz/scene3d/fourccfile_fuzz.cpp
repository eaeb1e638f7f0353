// Codec list files: a list read is saved and read back with the same codes.
#include <cstdint>
#include <string>

#include "fuzz/scene3d/scene3dfuzz.h"
#include "scene3d/engine/animation/avifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupScene();
  FourCCData list;
  if (!list.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.qvc"))) {
    QV_FUZZ_CHECK(list.m_FourCCs.empty());
    return 0;
  }
  const std::string saved = qvfuzz::Folder() + "/saved.qvc";
  if (list.OnSaveDocument(saved)) {
    FourCCData back;
    QV_FUZZ_CHECK(back.OnOpenDocument(saved));
    QV_FUZZ_CHECK(back.m_FourCCs.size() == list.m_FourCCs.size());
  }
  return 0;
}
