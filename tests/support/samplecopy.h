#pragma once
// The bundled sample in a test: a fresh copy to work on, and the check that one of the
// sample's writers makes what is bundled. The test target defines QV_SAMPLES_DIR.
#include "platform/paths.h"
#include "tests/datadocs/streamio.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace qvtest {

// A copy of the samples folder in the temporary folder.
inline void CopySamples(const TempDir& dir) {
  std::filesystem::copy(QV_SAMPLES_DIR, dir.Path(), std::filesystem::copy_options::recursive);
}

// Runs the writer on a fresh copy of the samples and expects the file (below the samples
// folder) to be the bundled one but for the lines of its time stamps.
inline void ExpectWriterMakesBundledFile(const std::function<bool(const std::string&)>& write,
                                         const std::string& file) {
  TempDir dir;
  CopySamples(dir);
  ASSERT_TRUE(write(dir.Path()));
  EXPECT_EQ(ddtest::WithoutTimeLines(ReadAll(dir / file)),
            ddtest::WithoutTimeLines(ReadAll(plat::JoinPath(QV_SAMPLES_DIR, file))));
}

}  // namespace qvtest
