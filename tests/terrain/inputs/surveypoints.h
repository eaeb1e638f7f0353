#pragma once
// Survey points for the arbitrary XYZ reader: scan lines along the easting (or the
// northing), points jittered about a lattice of the spacing from (1000, 5000), every second
// line reversed when zigzag is set, heights from a smooth hill, one "x y z" line a point.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace qvtest {

inline double SurveyHeight(double x, double y) {
  return 300 + 80 * std::sin(x / 170.0) * std::cos(y / 230.0) + x / 50;
}

inline std::string Survey(int lines, int perLine, double spacing, bool alongEast, bool zigzag,
                          double jitter, unsigned seed = 7) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-jitter, jitter);
  std::string text;
  text.reserve(static_cast<size_t>(lines) * perLine * 32);
  char buf[128];
  for (int l = 0; l < lines; ++l) {
    for (int k = 0; k < perLine; ++k) {
      const int i = zigzag && l % 2 ? perLine - 1 - k : k;
      const double along = 1000 + i * spacing + u(rng), across = 5000 + l * spacing + u(rng);
      const double x = alongEast ? along : across, y = alongEast ? across : along;
      std::snprintf(buf, sizeof buf, "%.3f %.3f %.2f\n", x, y, SurveyHeight(x, y));
      text += buf;
    }
  }
  return text;
}

}  // namespace qvtest
