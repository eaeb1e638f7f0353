#pragma once
// How a contour file of one kind is read, by its type (the last three characters of its
// name in upper case, or the file-type dialog's choice): the reader's format code and the
// data and contour type the data set is given before the reading. The own formats (CTH,
// CTR, QVM, CTB) are the suite's contour file with different data; TCN and RBS are the
// column files, NTF the Great Britain NTF, MAP a WAsP map, SHP a shapefile.
#include <cstdint>
#include <optional>
#include <string>

// A kind without its own default value keeps the data set's.
struct ContourFileKind {
  int32_t format = 0;
  int32_t dataType = 0;
  int32_t contourType = 0;
  std::optional<double> defaultValue;
};

// The kind of a type: format 0 for one that cannot be read. A WAsP map is heights unless
// mapAsRoughness (then stepped roughness); a shapefile takes data and contour type from
// the representation (1 height, 2 roughness, 3 feature, 4 boundary; 0 leaves them 0).
ContourFileKind ContourFileKindOf(const std::string& type, bool mapAsRoughness = false,
                                  int32_t shapeRepresentation = 0);
// The contour type of a shapefile representation: height and feature data normal,
// roughness and boundary data regions; 0 outside 1 to 4.
int32_t ShapeContourType(int32_t representation);
