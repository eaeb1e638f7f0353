// The settings stores (the user's and the machine's registry.txt, the input's two parts)
// read through every call the programs make, then one value written to each: what was
// there before reads back the same after the rewrite.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzzsupport.h"
#include "platform/registry.h"

namespace {

using Values = std::map<std::string, std::string>;  // "key path|value name" to the value

// Every key below the path, to a few levels and about LIMIT values.
void Collect(plat::RegRoot root, const std::string& path, int depth, size_t limit, Values& out) {
  for (const std::string& name : plat::RegValueNames(root, path)) {
    const auto v = plat::RegReadString(root, path, name);
    QV_FUZZ_CHECK(v.has_value());
    out.emplace(path + "|" + name, *v);
  }
  if (depth == 0 || out.size() > limit) return;
  for (const std::string& child : plat::RegSubKeyNames(root, path)) {
    if (child.empty()) continue;
    const std::string below = path.empty() ? child : path + "\\" + child;
    QV_FUZZ_CHECK(plat::RegKeyExists(root, below));
    Collect(root, below, depth - 1, limit, out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const plat::RegRoot roots[] = {plat::RegRoot::CurrentUser, plat::RegRoot::LocalMachine};
  for (int i = 0; i < 2; ++i)
    qvfuzz::WriteInput(qvfuzz::Part(all, i, 2),
                       std::string(i == 0 ? "user" : "machine") + "/registry.txt");
  plat::SetProfile("Kelmor Release 5", "QvFuzz");
  std::vector<uint8_t> bytes;
  (void)plat::GetProfileBinary("Settings", "Window", bytes);
  (void)plat::GetProfileInt("Settings", "Count", 7);
  (void)plat::GetProfileString("Settings", "Name", "none");
  for (plat::RegRoot root : roots) {
    Values before;
    Collect(root, "", 6, 200, before);
    if (!plat::RegCreateKey(root, "Software\\QvFuzz\\Written")) continue;
    QV_FUZZ_CHECK(plat::RegWriteString(root, "Software\\QvFuzz\\Written", "Value", "a=b%[c]\r\n"));
    QV_FUZZ_CHECK(plat::RegReadString(root, "Software\\QvFuzz\\Written", "Value") ==
                  std::string("a=b%[c]\r\n"));
    Values after;
    // One more for the value written, so that every key read before is read again.
    Collect(root, "", 6, 201, after);
    for (const auto& [key, value] : before) {
      if (key.rfind("Software\\QvFuzz\\Written|", 0) == 0) continue;
      const auto found = after.find(key);
      QV_FUZZ_CHECK(found != after.end() && found->second == value);
    }
  }
  return 0;
}
