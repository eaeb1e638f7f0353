// Build step: writes the wake table wake.dat for the axisymmetric wake model into the given
// path (the staged program folder). Usage: wakegen <path> [threads]; threads 0 (the default)
// uses every core, with the same bytes for any count.
#include "designer/wake/waketablegen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: wakegen <wake.dat path> [threads]\n");
    return 2;
  }
  const unsigned threads =
      argc == 3 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 0;
  std::string error;
  if (!qvwake::WriteWakeTable(argv[1], threads, &error)) {
    std::fprintf(stderr, "wakegen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
