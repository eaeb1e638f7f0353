#pragma once
// Writers of outside flow-model results for the import tests and the fuzz seeds: WAsP
// resource grids (fixed and free format, along rows or columns), Meteodyn wind-field files
// and WindSim result folders. Every field comes from one analytic wind field that is linear
// in easting and northing, so bilinear resampling gives it back exactly everywhere.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace qvtest {

// Speed at a point for a direction (degrees) and height (metres above ground).
inline double FieldSpeed(double x, double y, double direction, double height) {
  return (5.0 + 0.0004 * (x - 1000.0) + 0.0002 * (y - 2000.0)) * (1.0 + direction / 3600.0) *
         std::pow(height / 50.0, 0.2);
}

inline std::string Fmt(const char* format, double a = 0, double b = 0, double c = 0, double d = 0,
                       double e = 0, double f = 0, double g = 0) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e, f, g);
  return buffer;
}

// ---- WAsP ----

struct WaspLayout {
  int nx = 5, ny = 4, spacing = 25, sectors = 12;
  double x0 = 1000, y0 = 2000, height = 50;
  std::string spacingText;  // the header's spacing as written; empty: the spacing
  bool commas = false;       // header numbers separated by commas
  bool freeFormat = false;   // records as blank-separated tokens
  bool alongColumns = false;
  // Integers as stored: A in tenths of m/s, k in hundredths, frequency in tenths of a per cent.
  int A10(int i, int j, int s) const {
    return static_cast<int>(std::lround(10.0 * (6.0 + 0.3 * i + 0.2 * j + 0.1 * s) *
                                        std::pow(height / 50.0, 0.2)));
  }
  int K100(int i, int j, int s) const { return 150 + 10 * ((i + j + s) % 7); }
  int F10(int s) const { return 1000 / sectors + (s == 0 ? 1000 % sectors : 0); }
};

inline std::string WaspRecord(const WaspLayout& w, int i, int j) {
  const double x = w.x0 + i * w.spacing, y = w.y0 + j * w.spacing;
  char label[16];
  std::snprintf(label, sizeof label, "GridPoint%c", 'A' + (i + j) % 26);
  std::string line = label;
  const double power = 300.0 + i + j;
  if (w.freeFormat) {
    line += Fmt(" %.1f %.1f %.1f %.1f %.2f %.3f %.3f ", x, y, 100.0, w.height, 7.0, 2.0, power);
    line += std::to_string(w.sectors);
    for (int s = 0; s < w.sectors; ++s)
      line += " " + std::to_string(w.F10(s)) + " " + std::to_string(w.A10(i, j, s)) + " " +
              std::to_string(w.K100(i, j, s));
  } else {
    line += Fmt("%10.1f%10.1f%8.1f%5.0f%5.2f%6.3f%15.3f", x, y, 100.0, w.height, 7.0, 2.0, power);
    char count[8];
    std::snprintf(count, sizeof count, "%3d", w.sectors);
    line += count;
    for (int s = 0; s < w.sectors; ++s) {
      char triple[32];
      std::snprintf(triple, sizeof triple, "%4d%4d%5d", w.F10(s), w.A10(i, j, s), w.K100(i, j, s));
      line += triple;
    }
  }
  return line + "\r\n";
}

inline std::string WaspFile(const WaspLayout& w) {
  const std::string sep = w.commas ? "," : " ";
  const std::string spacing = w.spacingText.empty() ? std::to_string(w.spacing) : w.spacingText;
  std::string text = std::to_string(w.nx) + sep + std::to_string(w.ny) + sep + Fmt("%.1f", w.x0) +
                     sep + Fmt("%.1f", w.y0) + sep + spacing + "\r\n";
  if (w.alongColumns) {
    for (int i = 0; i < w.nx; ++i)
      for (int j = 0; j < w.ny; ++j) text += WaspRecord(w, i, j);
  } else {
    for (int j = 0; j < w.ny; ++j)
      for (int i = 0; i < w.nx; ++i) text += WaspRecord(w, i, j);
  }
  return text;
}

// ---- Meteodyn ----

// Axes with uneven steps (within a third of the mean step, so every point keeps its node).
inline std::vector<double> UnevenAxis(double start, double step, int n, bool descending = false) {
  std::vector<double> axis;
  for (int i = 0; i < n; ++i) axis.push_back(start + i * step + ((i * 7) % 5 - 2) * step * 0.12);
  if (descending) axis = std::vector<double>(axis.rbegin(), axis.rend());
  return axis;
}

// Rows in the axes' order of ys (so a descending ys writes north first).
inline std::string MeteoDynField(const std::vector<double>& xs, const std::vector<double>& ys,
                                 double direction, double height, bool blankLine = false) {
  std::string text = "X Y Z Speed Direction TKE Inclination\r\n";
  for (size_t j = 0; j < ys.size(); ++j) {
    for (double x : xs)
      text += Fmt("%.3f %.3f %.2f %.6f %.1f %.3f %.2f\r\n", x, ys[j], 120.0,
                  FieldSpeed(x, ys[j], direction, height), direction, 0.25, 1.5);
    if (blankLine && j == 0) text += "   \r\n";
  }
  return text;
}

inline std::string MeteoDynName(int direction, int height) {
  char name[64];
  std::snprintf(name, sizeof name, "Site_FIELD_%03d_SURFER_H%d.DAT", direction, height);
  return name;
}

// ---- WindSim ----

struct WindSimLayout {
  double west = 1000, south = 2000;
  std::vector<double> xs, ys;  // offsets from west and south
  std::string dtmLog(bool withRows = true, long nxOverride = 0) const {
    const double east = west + xs.back(), north = south + ys.back();
    std::string text = "WindSim terrain log\r\n";
    text += Fmt("lengdegrad_rand = %.1f %.1f\r\n", west, east);
    text += Fmt("breddegrad_rand = %.1f %.1f\r\n", south, north);
    text += "Antall_ElementX = " + std::to_string(nxOverride ? nxOverride : static_cast<long>(xs.size())) + "\r\n";
    if (withRows) text += "antall_elementy = " + std::to_string(ys.size()) + "\r\n";
    text += "cellestoerrelsex_min = 20.0\r\ncellestoerrelsex_max = 60.0\r\n";
    text += "cellestoerrelsey_min = 20.0\r\ncellestoerrelsey_max = 60.0\r\n";
    return text;
  }
  std::string viewGeo(long statedCount = -1) const {
    const long n = static_cast<long>(xs.size() * ys.size());
    std::string text = "1 " + std::to_string(statedCount >= 0 ? statedCount : n) + "\r\nheader two\r\n";
    std::vector<double> px, py;
    for (double y : ys)
      for (double x : xs) {
        px.push_back(x);
        py.push_back(y);
      }
    for (size_t k = 0; k < px.size(); k += 2) {
      const size_t k2 = k + 1 < px.size() ? k + 1 : k;
      text += Fmt("%.3f %.3f %.1f %.3f %.3f %.1f\r\n", px[k], py[k], 100.0, px[k2], py[k2], 100.0);
    }
    return text;
  }
  // Velocities of one direction and height; cut short after the given number of lines.
  std::string velocities(double direction, double height, long lines = -1) const {
    std::vector<double> speeds;
    for (double y : ys)
      for (double x : xs) speeds.push_back(FieldSpeed(west + x, south + y, direction, height));
    std::string text;
    long written = 0;
    for (size_t k = 0; k < speeds.size() && (lines < 0 || written < lines); k += 2, ++written) {
      const double a = speeds[k];
      text += Fmt("%12.6f%12.6f%12.6f", 0.6 * a, 0.8 * a, 0.0);
      if (k + 1 < speeds.size()) {
        const double b = speeds[k + 1];
        text += Fmt("%12.6f%12.6f%12.6f", 0.8 * b, 0.0, -0.6 * b);
      }
      text += "\r\n";
    }
    return text;
  }
  static std::string velocityName(int direction, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "VELOCITY_3D_%03d_%03d.vec", direction, height);
    return name;
  }
};

// A WindSim grid of 7 x 5 points (odd count) on uneven axes.
inline WindSimLayout SmallWindSim() {
  WindSimLayout w;
  w.xs = {0, 20, 50, 100, 150, 190, 240};
  w.ys = {0, 30, 60, 110, 140};
  return w;
}

}  // namespace qvtest
