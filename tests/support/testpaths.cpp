#include "tests/support/testpaths.h"

#include <map>
#include <mutex>
#include <string>

namespace qvtest {

namespace {

// Static initialisers of tests call these, so the table is made on first use.
const char* Under(const char* root, const char* relative) {
  static std::mutex lock;
  static std::map<std::string, std::string> paths;
  const std::string key = std::string(root) + '\n' + relative;
  std::lock_guard<std::mutex> hold(lock);
  auto it = paths.find(key);
  if (it == paths.end()) {
    std::string path = root;
    if (*relative) path += std::string("/") + relative;
    it = paths.emplace(key, path).first;
  }
  return it->second.c_str();
}

}  // namespace

const char* SourcePath(const char* relative) { return Under(QV_TEST_SOURCE_ROOT, relative); }
const char* BinaryPath(const char* relative) { return Under(QV_TEST_BINARY_ROOT, relative); }

}  // namespace qvtest
