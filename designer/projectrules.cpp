/*
 * Holds stateless calculations on folders, prefixes, regions, map edges and longitudes. The region
 * checks and cell counts turn the spacing into whole centimetres, so divisibility is tested on
 * integers rather than on floating-point remainders. Products of coordinates are widened to 64
 * bits first, because metres times 100 can exceed 32 bits.
 */
#include "designer/projectrules.h"

#include "designer/qvdesignapp.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The separator is required, so "C:" alone is not a root.
bool IsDriveRoot(const std::string& f) {
  return f.size() >= 3 && std::isalpha(static_cast<unsigned char>(f[0])) && f[1] == ':' &&
         plat::IsSeparator(f[2]);
}

// The length of the root at the start of a folder: "/" 1, "C:\" 3, none 0.
size_t RootLength(const std::string& f) {
  if (IsDriveRoot(f)) return 3;
  if (!f.empty() && plat::IsSeparator(f[0])) return 1;
  return 0;
}

// The cast truncates, so adding 0.5 gives the nearest metre for values from 0 up.
int32_t WholeMetres(double v) { return static_cast<int32_t>(v + 0.5); }

int32_t DownToHundred(int64_t v) { return static_cast<int32_t>(v / 100 * 100); }
// Adding 99 rather than 100 keeps exact hundreds: 1200 stays 1200, while 1201 becomes 1300.
int32_t UpToHundred(int64_t v) { return static_cast<int32_t>((v + 99) / 100 * 100); }

double ToMillimetre(double v) { return std::trunc(v * 1000 + 0.5) / 1000; }

}  // namespace

std::string TrimFolderSeparators(const std::string& folder) {
  std::string f = folder;
  // Keeping at least one character means that a folder of separators alone never becomes empty.
  const size_t keep = std::max<size_t>(RootLength(f), 1);
  while (f.size() > keep && plat::IsSeparator(f.back())) f.pop_back();
  return f;
}

std::string MoveBelowDataFolder(const std::string& folder, const std::string& dataFolder) {
  if (folder.empty()) return folder;
  // Trimming comes first so that "D:\Maps\" yields "Maps"; a root still ends in its separator and
  // so has no name to take.
  const std::string f = TrimFolderSeparators(folder);
  const size_t last = plat::LastSeparator(f);
  if (last == std::string::npos || last + 1 >= f.size()) return dataFolder;
  return plat::JoinPath(dataFolder, f.substr(last + 1));
}

std::string DefaultFilePrefix() {
  return std::string(CQvDesignApp::kPrefixTemplate).substr(0, kPrefixLength);
}

std::string ClearedFilePrefix() { return std::string(kPrefixLength, '*'); }

std::string PrefixBoxText(const std::string& prefix, int position) {
  if (position < 0 || static_cast<size_t>(position) >= prefix.size()) return "*";
  return std::string(1, prefix[static_cast<size_t>(position)]);
}

// Box 0 fills position 1, which leaves the "*" at both ends. The cast to unsigned char is needed
// because toupper is undefined for negative values other than EOF.
std::string BuildFilePrefix(const std::array<std::string, kPrefixKinds>& boxes) {
  std::string p = ClearedFilePrefix();
  for (int i = 0; i < kPrefixKinds; ++i) {
    const std::string& b = boxes[static_cast<size_t>(i)];
    if (!b.empty())
      p[static_cast<size_t>(i + 1)] =
          static_cast<char>(std::toupper(static_cast<unsigned char>(b[0])));
  }
  return p;
}

// The order of the checks decides which message appears when several fail. Across 1000 m, a
// spacing of 25 m passes (100000 % 2500 is 0) and one of 0.3 m is refused (100000 % 30 is 10).
RegionRefusal CheckRegionExtents(int32_t west, int32_t south, int32_t east, int32_t north,
                                 int32_t originX, int32_t originY, bool relative, double spacing) {
  const int64_t x0 = relative ? int64_t{originX} : 0, y0 = relative ? int64_t{originY} : 0;
  const int64_t step = SpacingCentimetres(SpacingHundredths(spacing));
  if (x0 + west < 0) return {1, "Absolute location cannot be less than 0"};
  if (west >= east) return {1, "East must be greater than West"};
  if (y0 + south < 0) return {2, "Absolute location cannot be less than 0"};
  if (south >= north) return {2, "North must be greater than South"};
  // Testing the step first keeps a zero out of this remainder and, by returning, out of the next
  // one.
  if (step <= 0 || (int64_t{east} - west) * 100 % step != 0)
    return {1, "The distance East-West must be a multiple of the grid spacing"};
  if ((int64_t{north} - south) * 100 % step != 0)
    return {2, "The distance North-South must be a multiple of the grid spacing"};
  return {};
}

double SpacingHundredths(double spacing) {
  return static_cast<int64_t>(spacing * 100 + 0.5) / 100.0;
}

int32_t SpacingCentimetres(double spacing) { return static_cast<int32_t>(spacing * 100 + 0.5); }

// Below 50 cm rounding would give 0, hence the 1; 149 cm gives 1 and 150 cm gives 2.
int32_t WholeMetreSpacing(int32_t spacingCM) { return spacingCM < 50 ? 1 : (spacingCM + 50) / 100; }

int64_t GridCellCount(const WholeRegion& r, int32_t spacingCM) {
  if (spacingCM <= 0) return 0;
  // Division drops a partial cell: 1000 m at 3000 cm counts 33 columns.
  const int64_t columns = (int64_t{r.east} - r.west) * 100 / spacingCM;
  const int64_t rows = (int64_t{r.north} - r.south) * 100 / spacingCM;
  return columns * rows;
}

std::string GridSizeWarning(const WholeRegion& region, double spacing) {
  const int32_t cm = SpacingCentimetres(spacing);
  if (cm <= 0) return {};
  const char* small =
      "A grid spacing of much less than 50m is usually not required in the Designer.\n\n";
  const char* slow = "It may result in slow contour drawing.";
  const bool fine = spacing <= 10.0;
  // A 40 km square at 10 m has 4000 x 4000 cells, exactly the limit, and gets this warning with
  // the small-spacing note.
  if (GridCellCount(region, cm) >= 16000000)
    return std::string(
               "WARNING!\n\nThe combination of region size and grid spacing will result "
               "in a large data set.\n\n") +
           (fine ? small : "") + slow;
  if (fine) return std::string("WARNING!\n\n") + small + slow;
  return {};
}

// Whole metres come first, so an east edge of 1200.4 becomes 1200 and stays there.
WholeRegion RoundOutwardFromMetres(double west, double south, double east, double north) {
  return {DownToHundred(WholeMetres(west)), DownToHundred(WholeMetres(south)),
          UpToHundred(WholeMetres(east)), UpToHundred(WholeMetres(north))};
}

// Centimetres keep the fraction that whole metres lose: an east edge of 1200.4 is 120040 cm and
// goes up to 1300.
WholeRegion RoundOutwardFromCentimetres(double west, double south, double east, double north) {
  auto cm = [](double v) { return static_cast<int64_t>(v * 100 + 0.5); };
  return {static_cast<int32_t>(cm(west) / 10000 * 100),
          static_cast<int32_t>(cm(south) / 10000 * 100),
          static_cast<int32_t>((cm(east) + 9999) / 10000 * 100),
          static_cast<int32_t>((cm(north) + 9999) / 10000 * 100)};
}

int32_t FirstKilometreNotBelow(int32_t value) {
  int32_t k = value / 1000 * 1000;
  // Division truncates towards zero, so a negative value is already rounded up: -1500 gives -1000
  // without the addition.
  if (k < value) k += 1000;
  return k;
}

bool RegionsOverlap(const WholeRegion& a, const WholeRegion& b) {
  return !(a.west >= b.east || a.east <= b.west || a.south >= b.north || a.north <= b.south);
}

std::string RegionEdgesText(const WholeRegion& r) {
  char text[160];
  // The casts match %ld, since int32_t need not be a long.
  std::snprintf(text, sizeof text, "West  = %7ld,    East  = %7ld\nSouth = %7ld,    North = %7ld",
                static_cast<long>(r.west), static_cast<long>(r.east), static_cast<long>(r.south),
                static_cast<long>(r.north));
  return text;
}

// Each side moves inward by half a pixel: 1000 m over 500 pixels shifts left and right by 1 m.
WorldCorners CornerPixelCentres(double west, double east, double south, double north, int32_t width,
                                int32_t height) {
  const double hx = width < 1 ? 1.0 : (east - west) * 0.5 / width;
  const double hy = height < 1 ? 1.0 : (north - south) * 0.5 / height;
  return {ToMillimetre(west + hx), ToMillimetre(north - hy), ToMillimetre(east - hx),
          ToMillimetre(south + hy)};
}

int32_t ImpliedTimeZone(int32_t longitudeDegrees) {
  // A zone spans 15 degrees; doubling keeps its 7.5-degree half in integers. So 7 degrees gives 29
  // / 30 = 0 and 8 gives 31 / 30 = 1, with the sign restored afterwards.
  const int32_t zone = (2 * std::abs(longitudeDegrees) + 15) / 30;
  return longitudeDegrees < 0 ? -zone : zone;
}
