#pragma once
// E00 export text for the grid readers' tests and the fuzzing seeds.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qvtest {

// An E00 export holding a GRD section of integer cells, north row first.
inline std::string E00Grid(int nx, int ny, double dx, double dy, double xll, double yll,
                           const std::vector<int32_t>& southFirst, const char* exp = "EXP  0") {
  std::string t = std::string(exp) + " /data/grid.e00\nGRD  2\n";
  char b[128];
  std::snprintf(b, sizeof b, "%10d%10d 1-0.21474836470000E+10\n", nx, ny);
  t += b;
  std::snprintf(b, sizeof b, "%21.13E%21.13E\n", dx, dy);
  t += b;
  std::snprintf(b, sizeof b, "%21.13E%21.13E\n", xll, yll);
  t += b;
  std::snprintf(b, sizeof b, "%21.13E%21.13E\n", xll + nx * dx, yll + ny * dy);
  t += b;
  for (int j = ny - 1; j >= 0; --j) {
    std::string line;
    for (int i = 0; i < nx; ++i) {
      std::snprintf(b, sizeof b, "%14d", southFirst[static_cast<size_t>(j * nx + i)]);
      line += b;
      if (i % 5 == 4 || i == nx - 1) {
        for (int k = i % 5; k < 4; ++k) line += "             0";
        t += line + "\n";
        line.clear();
      }
    }
  }
  return t + "EOG\nEOS\n";
}

}  // namespace qvtest
