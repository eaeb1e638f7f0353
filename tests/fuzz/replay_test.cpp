// Every fuzz target's entry point over the inputs kept for it under tests/data/fuzz/NAME
// (each a fault that was found and mended) and over the inputs its fuzzing starts from, so
// that the normal build, which does not fuzz, keeps them mended and the targets working.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/support/seeds.h"
#include "tests/support/tempdir.h"

#define QV_FUZZ_TARGET(name) extern "C" int QvFuzz_##name(const uint8_t* data, size_t size);
#include "fuzztargets.inc"
#undef QV_FUZZ_TARGET

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
};

const Target kTargets[] = {
#define QV_FUZZ_TARGET(name) {#name, QvFuzz_##name},
#include "fuzztargets.inc"
#undef QV_FUZZ_TARGET
};

// The files of a folder, in name order; none when it is missing.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Test names carry the target's name, not the bytes of the entry.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, KeptInputsAndSeedsRunClean) {
  const Target& t = GetParam();
  // The target's seeds only: each test runs in a process of its own.
  qvtest::TempDir seedFolder;
  qvfuzz::MakeSeeds(seedFolder.Path(), t.name);
  EXPECT_EQ(t.run(nullptr, 0), 0);
  const std::vector<fs::path> seeds = FilesIn(fs::path(seedFolder.Path()) / t.name);
  EXPECT_FALSE(seeds.empty()) << "no seeds for " << t.name;
  size_t count = 0;
  for (const fs::path& folder : {fs::path(qvtest::DataPath("fuzz")) / t.name,
                                 fs::path(seedFolder.Path()) / t.name}) {
    for (const fs::path& file : FilesIn(folder)) {
      SCOPED_TRACE(file.string());
      const std::string bytes = qvtest::ReadAll(file.string());
      EXPECT_EQ(t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
      ++count;
    }
  }
  RecordProperty("inputs", static_cast<int>(count));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
