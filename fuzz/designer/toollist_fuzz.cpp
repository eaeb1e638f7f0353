// The tool list TOOLS.TXT as the designer reads it from its program folder at start-up:
// the tools and the Tools menu built from them.
#include <cstdint>
#include <filesystem>
#include <string>

#include "designer/toollist.h"
#include "fuzz/support/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  static const std::string folder = [] {
    const std::string f = qvfuzz::Folder() + "/tools";
    std::filesystem::create_directories(f);
    return f;
  }();
  qvfuzz::WriteInput(data, size, "tools/TOOLS.TXT");
  CToolList tools;
  const int count = tools.ReadToolsFile(folder);
  QV_FUZZ_CHECK(count >= 0);
  return 0;
}
