// Shadow flicker run files of every generation, opened under a project as the flicker
// program opens them, with graph titles attached: the shadow distance rules are asked,
// then the run is saved in formats 5, 4 and 3 and read back.
#include <cstdint>
#include <string>

#include "datadocs/settings/graphtitles.h"
#include "flicker/calc/flikdata.h"
#include "fuzz/datadocs/docfuzz.h"

namespace {
volatile float g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVProject& owner = qvfuzz::OwnerProject();
  CFlikData run(&owner);
  QVGraphTitles titles;
  run.AttachGraphTitles(&titles);
  if (!run.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.QVK"))) return 0;
  g_sink = run.GetMaxShadowDistance(0, 0, 0) + run.GetMaxShadowDistance(80, 90, 2.5f);
  for (int32_t format : {5, 4, 3}) {
    run.m_nOutputFormat = format;
    const std::string saved = qvfuzz::Folder() + "/saved.QVK";
    if (run.OnSaveDocument(saved, true)) {
      CFlikData back(&owner);
      QVGraphTitles read;
      back.AttachGraphTitles(&read);
      QV_FUZZ_CHECK(back.OnOpenDocument(saved));
    }
  }
  return 0;
}
