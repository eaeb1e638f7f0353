#pragma once
// Universal Transverse Mercator on one ellipsoid, by Redfearn's series (terms to the eighth
// power of the longitude difference): geographic positions to eastings and northings and
// back, with no datum shift. Southern northings are given as negative numbers: a point
// 100 m south of the equator has the northing -9999900.
#include <cstdint>
#include <string>

class CUTM {
 public:
  // Six-degree zones (scale 0.9996, false easting 500000 m).
  static constexpr int32_t kSixDegreeZones = 6;

  // NAD83 (GRS 80), zone 12 with its central meridian at -111 degrees.
  CUTM();
  virtual ~CUTM();

  // Scale factor, false easting and northing of the zone kind, and the meridian-arc
  // coefficients from the eccentricity.
  void ComputeConstants();
  // Another ellipsoid: the datum name ("NAD83", "BESSEL"), semi-major axis in metres and
  // inverse flattening; the derived axes and the constants follow.
  void SetEllipsoid(const std::string& datum, double semiMajor, double inverseFlattening);
  // The zone and its central meridian (6 x zone - 183 degrees).
  void SetZone(int32_t zone);
  // The zone of a longitude in degrees (taken into -180 .. below 180).
  static int32_t ZoneOf(double longitudeDegrees);

  // Angles in radians; easting and northing in metres, and the point scale factor.
  void GeographicToUtm(double& easting, double& northing, double& scale, double longitude,
                       double latitude) const;
  void UtmToGeographic(double& longitude, double& latitude, double northing, double easting) const;

  int32_t m_nZone = 12;
  std::string m_strDatum = "NAD83";
  double m_dA = 6378137.0;
  double m_dB = 0;
  double m_dInverseFlattening = 298.257223563;
  double m_dE2 = 0;   // first eccentricity squared
  double m_dEp2 = 0;  // second eccentricity squared
  double m_dA0 = 0, m_dB0 = 0, m_dB1 = 0, m_dB2 = 0, m_dB3 = 0, m_dB4 = 0, m_dB5 = 0;
  double m_dCentralMeridian = 0;  // radians
  double m_dK0 = 0.9996;
  double m_dFalseEasting = 500000.0;
  double m_dFalseNorthing = 0.0;
  int32_t m_nKind = kSixDegreeZones;

 private:
  // The meridian distance from the equator to the latitude.
  double MeridianArc(double latitude) const;
  // The series bracket of the meridian arc at sin and cos of a latitude.
  double ArcSeries(double s, double c) const;
};
