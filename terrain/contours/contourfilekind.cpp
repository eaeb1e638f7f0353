/*
 * Maps a file type to the format code, data type, contour type and default value it is read with,
 * through a chain of exact, case-sensitive comparisons. ShapeContourType supplies the contour type
 * for shapefiles, where the representation decides it.
 */
#include "terrain/contours/contourfilekind.h"

#include "terrain/contours/mapconlist.h"

ContourFileKind ContourFileKindOf(const std::string& type, bool mapAsRoughness,
                                  int32_t shapeRepresentation) {
  using L = CMapConList;
  if (type == "CTH") return {L::fmtOwn, L::dtHeight, L::ctNormal, 0.0};
  if (type == "CTR") return {L::fmtOwn, L::dtRoughness, L::ctRegion, 0.04};
  if (type == "QVM") return {L::fmtOwn, L::dtFeature, L::ctNormal, 0.0};
  if (type == "CTB") return {L::fmtOwn, L::dtBoundary, L::ctRegion, 0.0};
  if (type == "TCN") return {L::fmtColumn, L::dtHeight, L::ctNormal, std::nullopt};
  if (type == "RBS") return {L::fmtRoughnessColumn, L::dtRoughness, L::ctNormal, 0.0001};
  if (type == "NTF") return {L::fmtNtfGB, L::dtHeight, L::ctNormal, std::nullopt};
  if (type == "MAP") {
    if (mapAsRoughness) return {L::fmtWaspMap, L::dtRoughness, L::ctStepped, 0.0001};
    return {L::fmtWaspMap, L::dtHeight, L::ctNormal, 0.0};
  }
  if (type == "SHP") {
    // A representation outside 1 to 4, say 7, keeps the shapefile format with both types 0, the
    // state in which CMapConData::ReadFile asks before it goes on.
    ContourFileKind kind{L::fmtShapefile, 0, 0, std::nullopt};
    if (shapeRepresentation >= 1 && shapeRepresentation <= 4) {
      // The representation is used as the data type code itself, so its numbers must match the dt
      // codes.
      kind.dataType = shapeRepresentation;
      kind.contourType = ShapeContourType(shapeRepresentation);
      if (shapeRepresentation == L::dtRoughness) kind.defaultValue = 0.04;
    }
    return kind;
  }
  return {};
}

int32_t ShapeContourType(int32_t representation) {
  switch (representation) {
    case CMapConList::dtHeight:
    case CMapConList::dtFeature:
      return CMapConList::ctNormal;
    case CMapConList::dtRoughness:
    case CMapConList::dtBoundary:
      return CMapConList::ctRegion;
    default:
      return 0;
  }
}
