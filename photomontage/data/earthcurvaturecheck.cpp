/*
 * Checks curvature settings against their limits, derives which fields are enabled, and copies a
 * project's defaults into the same value struct.
 */
#include "photomontage/data/earthcurvaturecheck.h"

#include "datadocs/project/qvproject.h"

EarthCurvatureField CheckEarthCurvatureValues(const CEarthCurvatureValues& v) {
  // The radius is tested first, so it is the field reported when both are out; the limits
  // themselves are accepted.
  if (v.radiusKM < kMinEarthRadiusKM || v.radiusKM > kMaxEarthRadiusKM)
    return EarthCurvatureField::Radius;
  // Written so that a coefficient that is not a number is refused too.
  if (!(v.refractCoeff >= kMinRefractCoeff && v.refractCoeff <= kMaxRefractCoeff))
    return EarthCurvatureField::RefractCoeff;
  return EarthCurvatureField::None;
}

CEarthCurvatureEnables EarthCurvatureEnables(const CEarthCurvatureValues& v) {
  const bool curve = v.useCurvature != 0;
  return {curve, curve, curve && v.useRefraction != 0};
}

CEarthCurvatureValues EarthCurvatureFromProject(const CQVProject& p) {
  // Positional initialiser: its order must follow the fields of CEarthCurvatureValues.
  return {p.m_nEarthCurve, p.m_nEarthRefract, p.m_nEarthRadiusKM, p.m_dEarthRCoeff};
}
