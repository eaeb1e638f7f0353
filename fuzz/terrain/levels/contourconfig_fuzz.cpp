// Contour configuration files: read, every folder and configuration found again by name
// and walked, then saved again.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "terrain/levels/contourconfig.h"
#include "terrain/levels/contourconfigdata.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  CContourConfigData configs;
  if (!configs.ReadFile(qvfuzz::WriteInput(data, size, "input.CCF"))) return 0;
  double sum = configs.DrawMode;
  for (const auto& folder : configs.GetFolders()) {
    QV_FUZZ_CHECK(folder != nullptr);
    for (const auto& config : folder->GetConfigs()) {
      QV_FUZZ_CHECK(config != nullptr);
      sum += config->m_Lines.Interval + config->m_Lines.Colour + config->m_Shading.Maximum +
             config->m_Shading.Path.size();
    }
  }
  g_sink = sum;
  configs.OnSaveDocument(qvfuzz::Folder() + "/saved.CCF");
  return 0;
}
