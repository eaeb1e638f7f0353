/*
 * Checks two lookups against fixed tables: the file kind that follows from an extension, a
 * roughness flag and a shapefile representation, and the contour type that follows from the
 * representation alone.
 */
#include "terrain/contours/contourfilekind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The extension is matched by case: "cth" gives zeros where "CTH" gives 1201. MAP depends on the
// flag and SHP on the representation; SHP with representation 5 keeps its format but gets data and
// contour type 0.
TEST(ContourFileKind, ReadKindsByType) {
  const struct {
    const char* ext;
    bool mapAsRoughness;
    int32_t representation;
    int32_t format, dataType, contourType;
    double defaultValue;  // -1: the data set keeps its own
  } cases[] = {
      {"CTH", false, 0, 1201, 1, 1, 0.0},     {"CTR", false, 0, 1201, 2, 3, 0.04},
      {"QVM", false, 0, 1201, 3, 1, 0.0},     {"CTB", false, 0, 1201, 4, 3, 0.0},
      {"TCN", false, 0, 1242, 1, 1, -1},      {"RBS", false, 0, 1243, 2, 1, 0.0001},
      {"MAP", false, 0, 1241, 1, 1, 0.0},     {"MAP", true, 0, 1241, 2, 2, 0.0001},
      {"NTF", false, 0, 1222, 1, 1, -1},      {"SHP", false, 1, 1251, 1, 1, -1},
      {"SHP", false, 2, 1251, 2, 3, 0.04},    {"SHP", false, 3, 1251, 3, 1, -1},
      {"SHP", false, 4, 1251, 4, 3, -1},      {"DXF", false, 0, 0, 0, 0, -1},
      {"E00", false, 0, 0, 0, 0, -1},         {"TXT", false, 0, 0, 0, 0, -1},
      {"cth", false, 0, 0, 0, 0, -1},         {"SHP", false, 5, 1251, 0, 0, -1},
  };
  for (const auto& c : cases) {
    const ContourFileKind k = ContourFileKindOf(c.ext, c.mapAsRoughness, c.representation);
    SCOPED_TRACE(std::string(c.ext) + " " + std::to_string(c.representation));
    EXPECT_EQ(k.format, c.format);
    EXPECT_EQ(k.dataType, c.dataType);
    EXPECT_EQ(k.contourType, c.contourType);
    // A negative table value stands for an empty optional, so 0.0 still counts as a default that
    // is present.
    EXPECT_EQ(k.defaultValue.has_value(), c.defaultValue >= 0);
    if (k.defaultValue) {
      EXPECT_DOUBLE_EQ(*k.defaultValue, c.defaultValue);
    }
  }
}

TEST(ContourFileKind, ShapefileContourTypes) {
  const int32_t types[] = {0, 1, 3, 1, 3, 0};
  // The representation is the index into the table; 0 and 5 give 0.
  for (int32_t r = 0; r <= 5; ++r) EXPECT_EQ(ShapeContourType(r), types[r]) << r;
}

}  // namespace
