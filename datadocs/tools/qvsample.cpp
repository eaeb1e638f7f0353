// Opens the sample projects below a folder and prints what they hold:
//   qvsample <samples folder>    describe every project and its layouts
// (scripts/make-sample.sh makes the sample itself.)
#include "datadocs/project/sampleproject.h"
#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <cstdio>

int main(int argc, char** argv) {
  plat::SetAppName("qvsample");
  GetGlobalVars().SetFolder("QVExe", plat::ExecutableFolder());
  LoadErrorNumberFile();
  if (argc != 2) {
    std::fprintf(stderr, "usage: qvsample <samples folder>\n");
    return 2;
  }
  const std::string text = DescribeSamples(argv[1]);
  if (text.empty()) {
    std::fprintf(stderr, "qvsample: no project could be opened in %s\n", argv[1]);
    return 1;
  }
  std::fputs(text.c_str(), stdout);
  return 0;
}
