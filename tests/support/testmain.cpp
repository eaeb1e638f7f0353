// Every test binary runs with its user and machine settings and the user's data folder
// in a folder of its own, so no test reads or writes an installed configuration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/driverkeep.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The build's program folder and fixtures, unless the caller points elsewhere.
  setenv("QV_EXE_DIR", QV_TEST_EXE_DIR, 0);
  setenv("QV_TEST_DATA", QV_TEST_DATA_DIR, 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plat::KeepGraphicsDriversLoaded();
  std::string tmpl = (fs::temp_directory_path() / "qvsettings-XXXXXX").string();
  if (mkdtemp(tmpl.data())) {
    fs::create_directories(fs::path(tmpl) / "user");
    fs::create_directories(fs::path(tmpl) / "machine");
    setenv("QV_USER_CONFIG_DIR", (fs::path(tmpl) / "user").c_str(), 1);
    setenv("QV_MACHINE_CONFIG_DIR", (fs::path(tmpl) / "machine").c_str(), 1);
    // The user's data folder too: a first start seeds it.
    setenv("QV_USER_DATA_DIR", (fs::path(tmpl) / "data").c_str(), 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  return rc;
}
