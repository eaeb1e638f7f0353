#pragma once
// One radar as radar lists keep it and as the selection and import dialogs hand it on:
// its position, whether its height is above sea level or above the ground, its height,
// pitch, the radius beyond which it does not count, and its name.
#include <cstdint>
#include <string>

class CRadarLocation {
public:
  // Names longer than this are cut when read from a file.
  static constexpr size_t kMaxName = 259;

  CRadarLocation() = default;
  CRadarLocation(int32_t easting, int32_t northing, int32_t aboveSeaLevel, double height,
                 double pitch, int32_t radius, const std::string& name)
      : Easting(easting), Northing(northing), AboveSeaLevel(aboveSeaLevel), Height(height),
        Pitch(pitch), Radius(radius), Name(name.substr(0, kMaxName)) {}

  bool operator==(const CRadarLocation&) const = default;

  int32_t Easting = 0;
  int32_t Northing = 0;
  int32_t AboveSeaLevel = 0;  // 1: Height is above sea level; 0: above the ground
  double Height = 100.0;
  double Pitch = 0.0;
  int32_t Radius = 0;  // metres; 0 no limit
  std::string Name;
};
