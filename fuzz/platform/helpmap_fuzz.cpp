// A program's help map as the help window reads it beside the help's contents: every
// context's topic is looked up as a context request would.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "platform/helpmap.h"

namespace {

volatile size_t g_helpSink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  qvfuzz::WriteInput(data, size, "map.txt");
  const plat::HelpMap map = plat::HelpMap::Load(qvfuzz::Folder());
  size_t sum = static_cast<size_t>(map.Skipped());
  for (const auto& [context, topic] : map.Topics()) {
    if (context < 1) std::abort();  // 0 is the contents, never a topic
    if (auto found = map.Topic(context)) sum += found->size();
  }
  g_helpSink = sum;
  return 0;
}
