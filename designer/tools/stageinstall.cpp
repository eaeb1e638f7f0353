// Writes the installation's machine values for a staged program folder, as an installer
// would: the program and project data folders, "InstallNew" and the version. The date
// and time are stamped only when first written or when a folder changes, so a rebuild
// does not make every user take the installation over again.
//   qv_stageinstall <machine scope folder> <program folder> <project data folder>
#include "foundation/globalvars.h"
#include "platform/registry.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <machine scope folder> <program folder> <data folder>\n",
                 argv[0]);
    return 2;
  }
  setenv("QV_MACHINE_CONFIG_DIR", argv[1], 1);
  const plat::RegRoot m = plat::RegRoot::LocalMachine;
  const std::string key = SuiteRegistryKey();
  if (!plat::RegCreateKey(m, key)) {
    std::fprintf(stderr, "cannot write the machine scope in %s\n", argv[1]);
    return 1;
  }
  auto read = [&](const char* name) { return plat::RegReadString(m, key, name).value_or(""); };
  const bool changed = read("InstallPathApp") != argv[2] || read("InstallPathData") != argv[3] ||
                       read("InstallDate").empty() || read("InstallTime").empty();
  bool ok = true;
  auto write = [&](const char* name, const std::string& value) {
    if (read(name) != value) ok &= plat::RegWriteString(m, key, name, value);
  };
  write("InstallPathApp", argv[2]);
  write("InstallPathData", argv[3]);
  write("InstallNew", "YES");
  write("Version", "5.1.1.2");
  if (changed) {
    const std::time_t now = std::time(nullptr);
    char date[32], time[32];
    std::strftime(date, sizeof date, "%d/%m/%Y", std::localtime(&now));
    std::strftime(time, sizeof time, "%H:%M:%S", std::localtime(&now));
    write("InstallDate", date);
    write("InstallTime", time);
  }
  if (!ok) std::fprintf(stderr, "cannot write the machine scope in %s\n", argv[1]);
  return ok ? 0 : 1;
}
