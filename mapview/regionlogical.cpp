/*
 * Divides a centimetre offset from the region's origin by centimetres per unit; at 2 m per unit,
 * 500 cm gives 2.5, rounded to 3.
 */
#include "mapview/regionlogical.h"

#include "foundation/files/saturate.h"
#include "foundation/geometry/mapregion.h"

int32_t LogicalXFromCM(const CMapRegion& region, double xCM) {
  return RoundToInt32((xCM - region.GetOriginXCM()) / (region.GetMetresPerUnit() * 100.0));
}

int32_t LogicalYFromCM(const CMapRegion& region, double yCM) {
  return RoundToInt32((yCM - region.GetOriginYCM()) / (region.GetMetresPerUnit() * 100.0));
}
