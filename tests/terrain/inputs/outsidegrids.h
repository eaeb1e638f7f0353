#pragma once
// Small writers of the outside grid layouts that no tool here writes (EDX, DTM Ireland,
// GSD, IGN, MDT25, DMDF, MEM), each from a hill of whole-metre heights, and small USGS DEM
// and CDED record sets; the tests and the fuzz seeds share them.
#include <cstdint>
#include <cstdio>
#include <string>

namespace qvtest {

// A hill of whole metres at node (i, j), j from the south.
inline int32_t HillHeight(int32_t i, int32_t j) { return 200 + 3 * i + 5 * j + (i * j) % 7; }

struct HillShape {
  int32_t west = 1000, south = 2000, spacing = 50, nx = 6, ny = 4;
  int32_t East() const { return west + (nx - 1) * spacing; }
  int32_t North() const { return south + (ny - 1) * spacing; }
};

inline std::string EdxGrid(const HillShape& s, int32_t firstNumber = 1) {
  std::string t;
  char b[64];
  const double n[21] = {double(firstNumber), double(s.west), double(s.south), 0, 0,
                        double(s.East()), double(s.North()), 0, 0, 0, 0, double(s.ny), double(s.nx)};
  for (double v : n) {
    std::snprintf(b, sizeof b, "%.0f ", v);
    t += b;
  }
  t += "\r\n";
  for (int32_t i = 0; i < s.nx; ++i) {
    for (int32_t j = 0; j < s.ny; ++j) t += std::to_string(HillHeight(i, j)) + (j % 5 == 4 ? "\r\n" : " ");
    t += "\r\n";
  }
  return t;
}

// The origin node first, the others from the north-east back (not in grid order).
inline std::string DtmIrelandGrid(const HillShape& s, bool withEast = true) {
  std::string t = "# DTM of Ireland\r\n";
  t += "# Origin EASTING = " + std::to_string(s.west) + "\r\n";
  t += "# Origin NORTHING = " + std::to_string(s.south) + "\r\n";
  if (withEast) t += "# Grid interval (EAST) = " + std::to_string(s.spacing) + "\r\n";
  t += "# Grid interval (NORTH) = " + std::to_string(s.spacing) + "\r\n";
  t += "# TOTAL OF " + std::to_string(s.nx) + " X " + std::to_string(s.ny) + " = " +
       std::to_string(s.nx * s.ny) + "\r\n";
  auto node = [&](int32_t i, int32_t j) {
    return std::to_string(s.west + i * s.spacing) + ", " + std::to_string(s.south + j * s.spacing) +
           ", " + std::to_string(HillHeight(i, j)) + "\r\n";
  };
  t += node(0, 0);
  for (int32_t j = s.ny - 1; j >= 0; --j)
    for (int32_t i = s.nx - 1; i >= 0; --i)
      if (i || j) t += node(i, j);
  return t;
}

// Rows from the south, each with its label and its values over two lines.
inline std::string GsdGrid(const HillShape& s) {
  char b[160];
  std::snprintf(b, sizeof b, "GSD-TEST  %d %d %d %d %d %d %d %d\r\n", s.south, s.west, s.North(),
                s.East(), s.spacing, s.spacing, s.ny, s.nx);
  std::string t = b;
  for (int32_t j = 0; j < s.ny; ++j) {
    t += std::to_string(j + 1);
    for (int32_t i = 0; i < s.nx; ++i) t += " " + std::to_string(HillHeight(i, j)) + (i == s.nx / 2 ? "\r\n" : "");
    t += "\r\n";
  }
  return t;
}

// One fixed-column header line, then the rows from the north, four characters a value and
// twenty values a line.
inline std::string IgnGrid(const HillShape& s) {
  std::string h(260, ' ');
  char b[64];
  auto put = [&h](size_t column, const std::string& text) { h.replace(column - 1, text.size(), text); };
  std::snprintf(b, sizeof b, "%15.2f%15.2f", double(s.west), double(s.North()));
  put(4, b);
  put(57, "MASSIF TEST");
  std::snprintf(b, sizeof b, "%15.2f%15.2f", double(s.East()), double(s.south));
  put(94, b);
  put(157, "MNT1");
  std::snprintf(b, sizeof b, "%10d%10d", s.nx, s.ny);
  put(164, b);
  put(254, "    4");
  std::string t = h + "\r\n";
  for (int32_t j = s.ny - 1; j >= 0; --j) {
    for (int32_t i = 0; i < s.nx; ++i) {
      std::snprintf(b, sizeof b, "%4d", HillHeight(i, j));
      t += b;
      if (i % 20 == 19 || i == s.nx - 1) t += "\r\n";
    }
  }
  return t;
}

// The marker line holds the description after ")"; rows from the south, 25 m apart.
// emptySouth writes the first data line as -9999.
inline std::string MdtGrid(const HillShape& s, bool emptySouth = false, int32_t freeLines = 2) {
  std::string t;
  for (int32_t k = 0; k < freeLines; ++k) t += "MODELO DIGITAL DEL TERRENO\r\n";
  char b[160];
  std::snprintf(b, sizeof b, "IGN/MDT25 (hoja) H0123 %d %d %d %d 0 %d\r\n", s.west, s.south,
                s.west + (s.nx - 1) * 25, s.south + (s.ny - 1) * 25, s.nx * 5);
  t += b;
  for (int32_t j = 0; j < s.ny; ++j) {
    for (int32_t i = 0; i < s.nx; ++i) {
      std::snprintf(b, sizeof b, "%5d", emptySouth && j == 0 ? -9999 : HillHeight(i, j));
      t += b;
    }
    t += "\r\n";
  }
  return t;
}

// Points column by column, in thousandths, ending with a type 99 record; skip leaves one
// node out.
inline std::string DmdfGrid(const HillShape& s, int32_t skipI = -1, int32_t skipJ = -1) {
  std::string t = "DMDF VERSION  alberta test sheet\r\n";
  char b[160];
  for (int32_t i = 0; i < s.nx; ++i)
    for (int32_t j = 0; j < s.ny; ++j) {
      if (i == skipI && j == skipJ) continue;
      std::snprintf(b, sizeof b, "1  HA35000000 %d000 %d000 %d500\r\n", s.west + i * s.spacing,
                    s.south + j * s.spacing, HillHeight(i, j));
      t += b;
    }
  return t + "99\r\n";
}

// Heights in tenths of a metre of the MEM block at (i, j), i from the west, j from the south.
inline int32_t MemHeight(int32_t i, int32_t j) { return 10 * (150 + i / 2 + (j * 3) / 4) + (i % 10); }

// A 200 x 200 block whose south-west corner is at the given latitude and longitude in
// seconds; every record present (absent: one left out), heights in whole metres when asked.
inline std::string MemBlock(int32_t southSeconds, int32_t westSeconds, int32_t absent = 0,
                            bool wholeMetres = false, int32_t sea = -1) {
  auto dms = [](int32_t seconds) {
    char b[16];
    std::snprintf(b, sizeof b, "%03d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return std::string(b);
  };
  std::string line1(1009, ' ');
  auto put = [&line1](size_t column, const std::string& text) { line1.replace(column - 1, text.size(), text); };
  put(1, "523601");
  put(7, "  0");
  put(12, "19");
  put(16, "19");
  put(20, "20");
  put(24, "200200");
  put(30, dms(southSeconds));
  put(37, dms(westSeconds));
  put(44, dms(southSeconds + 300));
  put(51, dms(westSeconds + 450));
  for (int32_t r = 1; r <= 200; ++r) put(225 + static_cast<size_t>(r), r == absent ? "0" : "1");
  std::string t = line1 + "\r\n";
  char b[16];
  for (int32_t r = 1; r <= 200; ++r) {
    if (r == absent) continue;
    std::snprintf(b, sizeof b, "523601%3d", r);
    t += b;
    const int32_t j = 200 - r;
    for (int32_t i = 0; i < 200; ++i) {
      int32_t v = MemHeight(i, j);
      if (wholeMetres) v = v / 10 * 10;
      if (i == sea && j == sea) v = -9999;
      std::snprintf(b, sizeof b, "%5d", v);
      t += b;
    }
    t += "\r\n";
  }
  return t;
}

// A DEM of one record A and profiles of four elevations, each in one block.
inline std::string DemFile(double resolution, int groundUnits = 2) {
  std::string a(1024, ' ');
  auto put = [&a](size_t column, const std::string& text) { a.replace(column - 1, text.size(), text); };
  put(1, "TEST QUAD");
  char b[64];
  std::snprintf(b, sizeof b, "%6d%6d", groundUnits, 2);
  put(529, b);
  std::snprintf(b, sizeof b, "%12.6E%12.6E%12.6E", resolution, resolution, 1.0);
  put(817, b);
  put(853, "     1     3");
  std::string t = a;
  for (int p = 1; p <= 3; ++p) {
    std::string blk(1024, ' ');
    std::snprintf(b, sizeof b, "%6d%6d%6d%6d", 1, p, 4, 1);
    blk.replace(0, 24, b);
    std::snprintf(b, sizeof b, "%24.15E%24.15E", 500000.0 + (p - 1) * resolution, 4000000.0);
    blk.replace(24, 48, b);
    for (int k = 0; k < 4; ++k) {
      std::snprintf(b, sizeof b, "%6d", 100 + 10 * p + k);
      blk.replace(144 + 6 * static_cast<size_t>(k), 6, b);
    }
    t += blk;
  }
  return t;
}


// The start of a CDED 1:50000 tile: record A and the first profiles of 1201 elevations.
inline std::string CdedStart(int32_t profiles) {
  std::string a(1024, ' ');
  auto put = [&a](size_t column, const std::string& text) { a.replace(column - 1, text.size(), text); };
  put(1, "TEST TILE");
  put(529, "     3     2");
  char b[160];
  const double w = -411300, s = 176400;
  const double corners[8] = {w, s, w, s + 900, w + 900, s + 900, w + 900, s};
  for (int i = 0; i < 8; ++i) {
    std::snprintf(b, sizeof b, "%24.15E", corners[i]);
    a.replace(546 + 24 * static_cast<size_t>(i), 24, b);
  }
  put(817, "7.500000E-017.500000E-011.000000E+00");
  put(853, "     1  1201");
  std::string t = a;
  for (int32_t p = 1; p <= profiles; ++p) {
    std::string blk(1024 * 8, ' ');
    std::snprintf(b, sizeof b, "%6d%6d%6d%6d%24.15E%24.15E", 1, p, 1201, 1, w + 0.75 * (p - 1), s);
    blk.replace(0, 72, b);
    size_t at = 144;
    for (int k = 0; k < 1201; ++k) {
      if (at % 1024 >= 1020) at = (at / 1024 + 1) * 1024;
      std::snprintf(b, sizeof b, "%6d", 300 + k % 50 + p);
      blk.replace(at, 6, b);
      at += 6;
    }
    t += blk;
  }
  return t;
}

}  // namespace qvtest
