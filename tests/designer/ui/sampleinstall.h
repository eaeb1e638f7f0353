#pragma once
// A fresh installation for the designer's window tests: no user settings, the machine keys
// of a new installation, and a data folder holding a copy of the sample project.
#include "foundation/globalvars.h"
#include "platform/registry.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qvtest {

// Returns the data folder made below dir.
inline std::string InstallSampleData(const std::string& dir) {
  using plat::RegRoot;
  plat::RegDeleteKey(RegRoot::CurrentUser, "Software");
  plat::RegDeleteKey(RegRoot::LocalMachine, SuiteRegistryKey());
  plat::RegCreateKey(RegRoot::LocalMachine, SuiteRegistryKey());
  const std::string data = dir + "/Data";
  for (const char* sub : {"/WTDB", "/SkyData", "/TreeData"})
    std::filesystem::create_directories(data + sub);
  std::filesystem::copy(QV_SAMPLES_DIR, data, std::filesystem::copy_options::recursive);
  auto machine = [](const char* name, const std::string& v) {
    plat::RegWriteString(RegRoot::LocalMachine, SuiteRegistryKey(), name, v);
  };
  machine("InstallPathApp", ProgramFolder());
  machine("InstallPathData", data);
  machine("InstallNew", "YES");
  machine("InstallDate", "01/12/2026");
  machine("InstallTime", "10:00:00");
  // The user works in this copy itself.
  setenv("QV_USER_DATA_DIR", data.c_str(), 1);
  return data;
}

}  // namespace qvtest
