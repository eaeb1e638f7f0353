#pragma once
// The Earth's curvature values of a viewpoint set as the options dialog and the run-data
// sheet edit them: their limits, which fields are in use, and the project's defaults.
#include <cstdint>

class CQVProject;

struct CEarthCurvatureValues {
  int32_t useCurvature = 1;
  int32_t useRefraction = 0;
  int32_t radiusKM = 6370;
  double refractCoeff = 0.075;
};

constexpr int32_t kMinEarthRadiusKM = 2000, kMaxEarthRadiusKM = 10000;
constexpr double kMinRefractCoeff = 0.0, kMaxRefractCoeff = 0.5;

// The first field out of its limits, in field order; None when all are within.
enum class EarthCurvatureField { None, Radius, RefractCoeff };
EarthCurvatureField CheckEarthCurvatureValues(const CEarthCurvatureValues& values);

// The radius and the refraction box only with curvature, the coefficient only with both.
struct CEarthCurvatureEnables {
  bool radius, refraction, coefficient;
};
CEarthCurvatureEnables EarthCurvatureEnables(const CEarthCurvatureValues& values);

// "Reset to project defaults": the project's Earth's curvature settings.
CEarthCurvatureValues EarthCurvatureFromProject(const CQVProject& project);
