// Makes the sample site below a folder:
//   qvsamplesite <folder>    writes <folder>/Sample (scripts/make-sample.sh puts it in samples/)
#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "samplesite/samplesite.h"

#include <cstdio>

int main(int argc, char** argv) {
  plat::SetAppName("qvsamplesite");
  if (argc != 2) {
    std::fprintf(stderr, "usage: qvsamplesite <folder>\n");
    return 2;
  }
  // The error texts of the staged program folder, for the writers' messages.
  GetGlobalVars().SetFolder("QVExe", QV_EXE_DIR);
  LoadErrorNumberFile();
  const std::string folder =
      plat::IsAbsolutePath(argv[1]) ? argv[1] : plat::JoinPath(plat::CurrentFolder(), argv[1]);
  std::string error;
  if (!WriteSampleSite(folder, error)) {
    std::fprintf(stderr, "qvsamplesite: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
