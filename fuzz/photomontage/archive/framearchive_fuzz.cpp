// Frame archives as the animation player reads them: the directory, then every member
// decoded into a block bitmap's buffer of fixed size, in blue-green-red order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/fuzzsupport.h"
#include "photomontage/archive/archiveimage.h"
#include "photomontage/archive/archiveio.h"
#include "photomontage/archive/archiveobject.h"

namespace {
volatile uint32_t g_sink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.pnga");
  qvar::ArchiveIO io;
  if (!io.OpenRead(path)) return 0;
  std::vector<uint8_t> buffer(64 * 1024);
  uint32_t sum = 0;
  int members = 0;
  for (const auto& [name, entry] : io.GetNameMap()) {
    if (++members > 64) break;
    qvar::ArchiveReadImage reader;
    reader.m_bBGR = true;
    std::unique_ptr<qvar::ArchiveObject> o = io.ReadFile(name, buffer.data(), buffer.size(), reader);
    auto* image = dynamic_cast<qvar::ArchiveImage*>(o.get());
    if (!image) continue;
    QV_FUZZ_CHECK(image->m_pData == buffer.data());
    QV_FUZZ_CHECK(image->DataBytes() <= buffer.size());
    image->m_bOwnsData = false;
    for (size_t i = 0; i < image->DataBytes(); ++i) sum += image->m_pData[i];
  }
  g_sink = sum;
  return 0;
}
