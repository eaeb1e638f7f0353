#pragma once
// The editing of a wind farm's aviation lights without windows: the values the light
// dialogs show (centimetres, metres, a Windows colour, the pattern as text), the list's
// rows, adding and deleting lights, the turbine chooser's insertion and the light
// positions with their type's defaults. The dialogs only move these to and from controls.
#include "photomontage/lights/aviationlight.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CAvLightDefaults;

// One light as the light details dialog edits it.
struct CAvLightSpecValues {
  int32_t type = 0;  // 0 nacelle, 1 tower (the light's Type - 9)
  bool noPositions = false;
  int32_t light = 1, mode = 0, model = 2, edgeModel = 0;
  int32_t sizeCM = 1800, sizeAtM = 13000;
  int32_t sizeGrad = 0, sizeCore = 35, minPixel = 2, linear = 50, square = 50, range = 40000,
          minLight = 50;
  double attConstant = 0.5;
  int32_t flashing = 0, random = 0;
  std::string pattern;
  uint32_t colour = 0x0000FF;  // 0x00BBGGRR
  int32_t number = 1;
  std::array<int32_t, CAviationLight::kMaxPositions> heightRef{};
  std::array<double, CAviationLight::kMaxPositions> height{}, x{}, y{};
  std::vector<int32_t> turbines;

  void LoadLight(const CAviationLight& l);
  // Every value into the light; Mode ends 1 exactly when the turbine list is not empty.
  void StoreLight(CAviationLight& l) const;
  // The checks besides the limits: an empty pattern while flashing, inverse linear and
  // square not totalling 100. Empty when the values pass.
  std::string Check() const;
  // Drops the identifiers the layout does not hold, keeping the order of the rest. With
  // no layout identifiers the list is kept and false returned (the caller says so).
  bool CheckTurbineIDs(const std::vector<int32_t>& layout);
  // A new light of the current type with the built-in defaults, keeping "Lights on" and
  // the turbine list.
  void SetBuiltInDefaults();
  // The saved set of the type over the values (positions at its height, Number kept).
  void ApplySaved(const CAvLightDefaults& saved);
  // The values as the type's saved set.
  void ToDefaults(CAvLightDefaults& saved) const;
  int32_t LightType() const { return type == 1 ? CAviationLight::kTower : CAviationLight::kNacelle; }
};

// The rows of the list dialog: number from 1, "Nacelle"/"Tower", "On"/"Off", the number
// of positions, "All" or the identifiers "1, 2, 3".
std::vector<std::array<std::string, 5>> AvLightListRows(const CAviationLightList& lights);
// Deletes the light at row (0-based) and returns the selection that follows: the same
// row, or the new last one when it fell off the end (-1 for an empty list).
int32_t DeleteAvLight(CAviationLightList& lights, int32_t row);
// A light to add: type 0 nacelle or 1 tower; with from (1-based, within the list) a copy
// of that light, otherwise the type's defaults; the type set in both cases.
std::unique_ptr<CAviationLight> NewAvLight(const CAviationLightList& lights, int32_t type, int32_t from);
// The turbine chooser's "Add >>": before the first larger identifier, unless listed.
void InsertAvTurbine(std::vector<int32_t>& list, int32_t id);

// The positions of one light type as the location dialog edits them; slots from the
// count on hold the type's default position.
struct CAvLightPositions {
  int32_t count = 0, type = 0;  // type 0 nacelle, 1 tower
  std::array<int32_t, CAviationLight::kMaxPositions> heightRef{};
  std::array<double, CAviationLight::kMaxPositions> height{}, x{}, y{};
  void Load(int32_t number, int32_t lightType, const CAvLightSpecValues& v);
  // Hands the count and the positions back (slots from the count on defaulted); true when
  // anything changed.
  bool Store(CAvLightSpecValues& v) const;
  void DefaultFrom(int32_t first);
};
