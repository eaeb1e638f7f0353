// Analyses the sample's wind analysis run in a copy of the sample project, as Run > MCP
// Analysis with Analyse and Finish does, so that the copy holds its long-term rose and its
// dump (the end-to-end test opens the run over them). A build tool, not a program of the
// installation.
//   qvmastanalyse <project folder>
#include "windanalysis/samplerun.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qvmastanalyse <project folder>\n");
    return 2;
  }
  if (!AnalyseSampleWindRun(argv[1])) {
    std::fprintf(stderr, "the sample's wind analysis run could not be analysed in %s\n", argv[1]);
    return 1;
  }
  return 0;
}
