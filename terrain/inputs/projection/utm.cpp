/*
 * Converts between geographic coordinates and UTM with series expansions of the transverse
 * Mercator projection. SetEllipsoid derives the shape and the meridian arc coefficients, SetZone
 * the central meridian, and both conversions read these without changing them. Latitudes and
 * longitudes are in radians in both conversions, while ZoneOf takes degrees. Southern points carry
 * negative northings, and the inverse tells the hemisphere by that sign alone.
 */
#include "terrain/inputs/projection/utm.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

}  // namespace

CUTM::CUTM() {
  SetEllipsoid("NAD83", 6378137.0, 298.257223563);
  SetZone(12);
}

CUTM::~CUTM() = default;

void CUTM::SetEllipsoid(const std::string& datum, double semiMajor, double inverseFlattening) {
  m_strDatum = datum;
  m_dA = semiMajor;
  m_dInverseFlattening = inverseFlattening;
  // The semi-minor axis a(1 - f), written with the inverse flattening; the inverse flattening must
  // not be 0.
  m_dB = (m_dInverseFlattening - 1.0) * m_dA / m_dInverseFlattening;
  m_dE2 = 1.0 - (m_dB * m_dB) / (m_dA * m_dA);
  m_dEp2 = m_dE2 / (1.0 - m_dE2);
  // Runs last because the series coefficients are built from m_dE2.
  ComputeConstants();
}

void CUTM::ComputeConstants() {
  m_nKind = kSixDegreeZones;
  m_dK0 = 0.9996;
  m_dFalseEasting = 500000.0;
  m_dFalseNorthing = 0.0;
  // The coefficients are polynomials in the squared eccentricity, so e here is already a square.
  const double e = m_dE2, e2 = e * e, e3 = e2 * e, e4 = e3 * e, e5 = e4 * e, e6 = e5 * e;
  m_dA0 = 1.0 + 3.0 / 4.0 * e + 45.0 / 64.0 * e2 + 175.0 / 256.0 * e3 + 11025.0 / 16384.0 * e4 +
          43659.0 / 65536.0 * e5 + 693693.0 / 1048576.0 * e6;
  m_dB0 = m_dA0 - 1.0;
  m_dB1 = e2 / 32.0 *
          (15.0 + 175.0 / 12.0 * e + 3675.0 / 256.0 * e2 + 14553.0 / 1024.0 * e3 +
           231231.0 / 16384.0 * e4);
  m_dB2 =
      e3 * (35.0 / 96.0 + 735.0 / 2048.0 * e + 14553.0 / 40960.0 * e2 + 231231.0 / 655360.0 * e3);
  m_dB3 = e4 * (315.0 / 1024.0 + 6237.0 / 20480.0 * e + 99099.0 / 327680.0 * e2);
  m_dB4 = e5 * (693.0 / 2560.0 + 11011.0 / 40960.0 * e);
  m_dB5 = e6 * 1001.0 / 4096.0;
}

void CUTM::SetZone(int32_t zone) {
  m_nZone = zone;
  // Zones are 6 degrees wide, so zone 12 has its meridian at 72 - 183 = -111 degrees.
  m_dCentralMeridian = (6.0 * zone - 183.0) * kDegree;
}

int32_t CUTM::ZoneOf(double longitudeDegrees) {
  double l = std::fmod(longitudeDegrees + 180.0, 360.0);
  // fmod keeps the sign of its argument, so longitudes below -180 need one more turn.
  if (l < 0) l += 360.0;
  l -= 180.0;
  // -111 gives 72 / 6 + 0.5 = 12.5 and so zone 12; 180 has been wrapped to -180 and gives zone 1.
  return static_cast<int32_t>(std::trunc((l + 183.0) / 6.0 + 0.5));
}

double CUTM::ArcSeries(double s, double c) const {
  const double s2 = s * s;
  // Nested multiplication in the squared sine; both the arc length and its inversion use this sum.
  return s * c * (m_dB0 + s2 * (m_dB1 + s2 * (m_dB2 + s2 * (m_dB3 + s2 * (m_dB4 + s2 * m_dB5)))));
}

double CUTM::MeridianArc(double latitude) const {
  // The distance along the meridian from the equator, negative for southern latitudes.
  return (1.0 - m_dE2) * m_dA *
         (m_dA0 * latitude - ArcSeries(std::sin(latitude), std::cos(latitude)));
}

void CUTM::GeographicToUtm(double& easting, double& northing, double& scale, double longitude,
                           double latitude) const {
  // The longitude difference is taken the short way round, so that a zone beside the
  // antimeridian works for points on either side of it.
  double omega = std::remainder(longitude - m_dCentralMeridian, 2.0 * kPi);
  // The series work on the size of the longitude difference, and the easting gets its side back at
  // the end.
  const double side = omega < 0 ? -1.0 : 1.0;
  omega = std::fabs(omega);

  const double s = std::sin(latitude), c = std::cos(latitude);
  const double t = std::tan(latitude), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
  const double w = 1.0 - m_dE2 * s * s;
  const double nu = m_dA / std::sqrt(w);
  const double rho = (1.0 - m_dE2) * nu / w;
  // The ratio of the two radii of curvature, prime vertical over meridian, from which the terms
  // below are built.
  const double psi = nu / rho, psi2 = psi * psi, psi3 = psi2 * psi, psi4 = psi3 * psi;
  const double W = omega * omega * c * c;

  // The terms are nested from the highest order down, each already holding the factor that
  // multiplies it into the one before, so they must be computed in this order.
  const double n8 = W / 56.0 * (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6);
  const double n6 = W / 30.0 *
                    (8.0 * psi4 * (11.0 - 24.0 * t2) - 28.0 * psi3 * (1.0 - 6.0 * t2) +
                     psi2 * (1.0 - 32.0 * t2) - 2.0 * psi * t2 + t4 + n8);
  const double n4 = W / 12.0 * ((4.0 * psi + 1.0) * psi - t2 + n6);
  northing = m_dK0 * (MeridianArc(latitude) + nu * t * W / 2.0 * (1.0 + n4)) - m_dFalseNorthing;

  const double e7 = W / 42.0 * (61.0 - 479.0 * t2 + 179.0 * t4 - t6);
  const double e5 =
      W / 20.0 *
      (4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (1.0 + 8.0 * t2) - 2.0 * psi * t2 + t4 + e7);
  const double e3 = W / 6.0 * (psi - t2 + e5);
  easting = m_dFalseEasting + side * m_dK0 * nu * omega * c * (1.0 + e3);

  // The point scale factor, which is 0.9996 on the central meridian, where W is 0.
  scale =
      m_dK0 *
      (1.0 +
       W / 2.0 *
           (psi +
            W / 12.0 * (4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (1.0 + 24.0 * t2) - 4.0 * psi * t2) +
            W * W / 360.0 * (61.0 - 148.0 * t2 + 16.0 * t4)));

  // A southern northing is the usual one counted from 10000000, with a minus sign: a point 100 m
  // south of the equator gives -9999900.
  if (northing < 0) northing = -10000000.0 - northing;
}

void CUTM::UtmToGeographic(double& longitude, double& latitude, double northing,
                           double easting) const {
  const bool south = northing < 0;
  // Gives the distance from the equator, so -9999900 becomes 100; the work is done as for the
  // north and the latitude negated later.
  const double n = south ? northing + 10000000.0 : northing;
  const double phi0 = (n / m_dK0 + m_dFalseNorthing) / ((1.0 - m_dE2) * m_dA * m_dA0);
  // Inverts MeridianArc by fixed-point steps: each pass puts the latest latitude into the arc
  // series and corrects the first estimate with it, giving the latitude on the central meridian
  // with the same arc length.
  double phi = phi0;
  for (int i = 0; i < 5; ++i)
    phi = (m_dA0 * phi0 + ArcSeries(std::sin(phi), std::cos(phi))) / m_dA0;

  const double s = std::sin(phi), c = std::cos(phi);
  const double t = std::tan(phi), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
  const double w = 1.0 - m_dE2 * s * s;
  const double nu = m_dA / std::sqrt(w);
  const double rho = (1.0 - m_dE2) * nu / w;
  const double psi = nu / rho, psi2 = psi * psi, psi3 = psi2 * psi, psi4 = psi3 * psi;
  // Only the distance from the central meridian enters the series; the side is chosen in the last
  // line.
  const double x = std::fabs(easting - m_dFalseEasting) / m_dK0;
  const double cc = (x / nu) * (x / nu);

  // Nested like the forward series, but with alternating signs, so each inner term is subtracted.
  const double l8 = cc / 56.0 * (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6);
  const double l6 = cc / 30.0 *
                    (8.0 * psi4 * (11.0 - 24.0 * t2) - 12.0 * psi3 * (21.0 - 71.0 * t2) +
                     15.0 * psi2 * (15.0 - 98.0 * t2 + 15.0 * t4) +
                     180.0 * psi * t2 * (5.0 - 3.0 * t2) + 360.0 * t4 - l8);
  const double l4 = cc / 12.0 * ((9.0 - 9.0 * t2 - 4.0 * psi) * psi + 12.0 * t2 - l6);
  latitude = phi - (t / rho) * (x * x / (2.0 * nu)) * (1.0 - l4);
  if (south) latitude = -latitude;

  const double g7 = cc / 42.0 * (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6);
  const double g5 =
      cc / 20.0 *
      ((9.0 - 68.0 * t2 - 4.0 * psi * (1.0 - 6.0 * t2)) * psi2 + 72.0 * t2 * psi + 24.0 * t4 - g7);
  const double g3 = cc / 6.0 * (psi + 2.0 * t2 - g5);
  // Divides by the cosine of the latitude, so the longitude loses its meaning towards the poles.
  const double dl = (x / nu) / c * (1.0 - g3);
  // The sum is not wrapped, so beside the antimeridian it can pass 180 degrees; GeographicToUtm
  // accepts such a value.
  longitude = easting <= m_dFalseEasting ? m_dCentralMeridian - dl : m_dCentralMeridian + dl;
}
