#pragma once
// The checks and arithmetic behind the project data pages and dialogs, kept apart from
// the windows: data folders, file-name prefixes, site regions and their grids, the
// rounding of a map's extent to a site region, the corner pixels of an edited map edge
// and the time zone a longitude implies.
#include <array>
#include <cstdint>
#include <string>

// --- Data folders ---------------------------------------------------------------------
// Trailing separators of either kind removed, except the one of a root ("/", "\", or a
// drive root such as "C:\"), which keeps its separator.
std::string TrimFolderSeparators(const std::string& folder);
// A folder moved below the project data folder: empty stays empty; one with a name after
// its last separator becomes that name below dataFolder; one without a separator, or a
// root, becomes dataFolder itself.
std::string MoveBelowDataFolder(const std::string& folder, const std::string& dataFolder);

// --- File-name prefixes -----------------------------------------------------------------
// 16 characters: "*" at both ends, one character per kind of file at positions 1 to 14,
// "*" meaning no prefix.
constexpr int kPrefixLength = 16;
constexpr int kPrefixKinds = 14;
std::string DefaultFilePrefix();  // "*LMRSYOFWZVK3TD*"
std::string ClearedFilePrefix();  // 16 times "*"
// The text of the box of position 1..14: the one character there ("*" when the string is
// shorter).
std::string PrefixBoxText(const std::string& prefix, int position);
// The string from the boxes of positions 1..14: each box's first character upper-cased;
// a box left empty holds "*".
std::string BuildFilePrefix(const std::array<std::string, kPrefixKinds>& boxes);

// --- Site regions ---------------------------------------------------------------------
struct WholeRegion {
  int32_t west = 0, south = 0, east = 0, north = 0;
};

// The first failed check of a site region's extents (absolute when relative is false,
// else relative to the origins); field 0 none, 1 West, 2 South.
struct RegionRefusal {
  int field = 0;
  std::string text;
  explicit operator bool() const { return field != 0; }
};
RegionRefusal CheckRegionExtents(int32_t west, int32_t south, int32_t east, int32_t north,
                                 int32_t originX, int32_t originY, bool relative, double spacing);
// A spacing in metres brought to the nearest hundredth.
double SpacingHundredths(double spacing);
// The spacing in whole centimetres (+0.5, truncated) and the whole-metre spacing of a
// region grid (1 below 50 cm).
int32_t SpacingCentimetres(double spacing);
int32_t WholeMetreSpacing(int32_t spacingCM);
// The cells of a region grid, counted in 64 bits; 0 for a spacing below 1 cm.
int64_t GridCellCount(const WholeRegion& region, int32_t spacingCM);
// The large-data-set or small-spacing warning for a region at a spacing in metres; empty
// when neither applies.
std::string GridSizeWarning(const WholeRegion& region, double spacing);

// A site region over a map's extent, rounded outward to whole hundreds of metres: each
// side first to whole metres, or (a single map's corners) through whole centimetres.
WholeRegion RoundOutwardFromMetres(double west, double south, double east, double north);
WholeRegion RoundOutwardFromCentimetres(double west, double south, double east, double north);
// The smallest multiple of 1000 not below the value: the origin of a region reset to a map.
int32_t FirstKilometreNotBelow(int32_t value);
// Touching edges do not overlap.
bool RegionsOverlap(const WholeRegion& a, const WholeRegion& b);
// "West  = %7ld,    East  = %7ld\nSouth = %7ld,    North = %7ld"
std::string RegionEdgesText(const WholeRegion& region);

// --- Map edges ------------------------------------------------------------------------
// The world rectangle of an image whose outer edges are given: the centres of the corner
// pixels, each to the millimetre. A width or height below 1 gives a half pixel of 1.
struct WorldCorners {
  double left = 0, top = 0, right = 0, bottom = 0;
};
WorldCorners CornerPixelCentres(double west, double east, double south, double north, int32_t width,
                                int32_t height);

// --- Location -------------------------------------------------------------------------
// Whole hours of the zone the longitude's degrees imply, negative west of Greenwich.
int32_t ImpliedTimeZone(int32_t longitudeDegrees);
