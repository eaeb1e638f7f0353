// Writes seed inputs for every fuzz target: makeseeds FOLDER.
#include <cstdio>

#include "fuzz/support/seeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const int n = qvfuzz::MakeSeeds(argv[1]);
  std::printf("%d seed files in %s\n", n, argv[1]);
  return n > 0 ? 0 : 1;
}
