// Every grid viewer test draws its opened grid's contour lines, which read the user's
// contour settings: the whole binary runs with a Data folder of its own and the staged
// program folder's defaults.
#include "tests/terrain/ui/configfolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ContourConfigEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { folders_ = std::make_unique<qvtest::ConfigFolders>(); }
  void TearDown() override { folders_.reset(); }

 private:
  std::unique_ptr<qvtest::ConfigFolders> folders_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ContourConfigEnvironment);

}  // namespace
