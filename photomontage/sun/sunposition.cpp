/*
 * Computes the sun's place from series in centuries since 1900 and derives from it sunrise, sunset
 * and the times when the sun passes behind a rotor, for one day or a whole year. The object
 * carries the working state: day number, nutation, obliquity, clock time and location go in, and
 * CalcSunPosition leaves azimuth, elevation and distance behind. The order counts: day number
 * before nutation, nutation before obliquity, and the clock time before the sun. The searches set
 * a clock time, recompute the sun and compare, so they overwrite the held time and sun position.
 * The shadow calculation moves between three frames, the horizon, the sun's path and the rotor,
 * and each conversion has an inverse where results must come back.
 */
#include "photomontage/sun/sunposition.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "foundation/errors/errorlist.h"
#include "foundation/files/stdiofile.h"
#include "foundation/geometry/periods.h"
#include "platform/messagebox.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegToRad = 0.0174532925199433;
constexpr double kRadToDeg = 57.2957795130823;
// One day of universal time in sidereal hours beyond 24.
constexpr double kDaySiderealGain = 0.0657098244;

// Truncates towards zero, so a negative x (a date before 1900) gives a negative fraction; the
// series accept that.
double Frac(double x) { return x - std::trunc(x); }

// Into 0..24; exactly 24 stays.
double Wrap24(double h) {
  h = qvgeo::NearPeriod(h, 12.0, 24.0);
  // The loops finish the wrap for whatever NearPeriod returns, one turn at a time.
  while (h < 0.0)
    h += 24.0;
  while (h > 24.0)
    h -= 24.0;
  return h;
}

// Radian counterpart of Wrap24; exactly one full turn stays as it is.
double WrapTwoPi(double a) {
  a = qvgeo::NearPeriod(a, kPi, kTwoPi);
  while (a < 0.0)
    a += kTwoPi;
  while (a > kTwoPi)
    a -= kTwoPi;
  return a;
}

// The arcsine through the arctangent with its guard; rounding beyond ±1 is held at ±1,
// so a zenith or polar sun gives no undefined value.
double GuardedAsin(double x) {
  x = std::clamp(x, -1.0, 1.0);
  // At x = ±1 the root is 0 and the 1e-20 keeps the quotient finite, so the arctangent gives ±π/2.
  return std::atan(x / (std::sqrt(1.0 - x * x) + 1e-20));
}

// Sidereal time at 0 h universal time of the date of day number d (hours, 0..24).
double SiderealAtZeroHours(double d, int32_t year) {
  // Day numbers end in .5 at midnight, so this drops the time of day: 100.75 and 100.5 both give
  // 100.5. The result counts centuries from 2000.
  const double tu = (std::trunc(d - 0.5) + 0.5) / 36525.0 - 1.0;
  // Taking (year - 2000) / 100 off before the factor 2400 removes 24 h for each year, for example
  // 576 h for 2024. These are whole turns, so they change only the size of the number and not the
  // wrapped result.
  const double theta = (tu - (year - 2000) / 100.0) * 2400.0 + 6.697374558 +
                       (0.0513366 + (2.586222e-5 - 1.722e-9 * tu) * tu) * tu;
  return Wrap24(theta);
}

}  // namespace

// The starting date gives day number 0. The time zone and daylight saving must be set before
// UpdateUniversalTime, which subtracts both.
CSunPosition::CSunPosition() {
  m_nYear = 1900;
  m_nMonth = 1;
  m_dDay = 0.5;
  InitDate();
  m_nHorizonMode = EDGE;
  m_dTimeZone = 0.0;
  m_dDaylightSaving = 0.0;
  m_nInterpolate = 1;
  m_nTraceLevel = 0;
  UpdateUniversalTime();
}

CSunPosition::~CSunPosition() { CloseTrace(); }

// Turns year, month and day into days from 1900 January 0.5. The day may carry a fraction; a date
// at midnight gives a number ending in .5.
void CSunPosition::CalcDayNumber() {
  int32_t y = m_nYear;
  int32_t m = m_nMonth;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  // For 1900, month 1, day 0.5: y = 1899 and m = 13 give 693609 + 4 - 18 + 428 + 0.5 - 694023 -
  // 0.5 = 0. The integer divisions by 400 and 100 are the Gregorian century rule.
  m_dDayNumber = std::trunc(365.25 * y) + y / 400 - y / 100 + std::trunc(30.6001 * (m + 1)) +
                 m_dDay - 694023.0 - 0.5;
}

// Must run in this order: nutation reads the day number, and the obliquity reads both.
void CSunPosition::InitDate() {
  CalcDayNumber();
  CalcNutation();
  CalcObliquity();
}

// Sums the nutation series at the held day number, without the time of day. The arguments are
// built in degrees; the sums are in arcseconds.
void CSunPosition::CalcNutation() {
  const double t = m_dDayNumber / 36525.0;
  const double t2 = t * t;
  const double l = 279.6967 + 360.0 * Frac(100.0021358 * t) + 0.000303 * t2;
  const double lm = 270.4342 + 360.0 * Frac(1336.855231 * t) - 0.001133 * t2;
  const double m = 358.4758 + 360.0 * Frac(99.99736056 * t) - 0.00015 * t2;
  const double mm = 296.1046 + 360.0 * Frac(1325.552359 * t) + 0.009192 * t2;
  const double om = 259.1833 - 360.0 * Frac(5.372616667 * t) + 0.002078 * t2;
  // The factor is twice the degree-to-radian factor, so l2 and lm2 are already the doubled angles
  // the series needs.
  const double l2 = l * 0.0349065850398866;
  const double lm2 = lm * 0.0349065850398866;
  const double mr = m * kDegToRad;
  const double mmr = mm * kDegToRad;
  const double omr = om * kDegToRad;
  const double psi = (-17.2327 - 0.01737 * t) * std::sin(omr) + (-1.2729 - 0.00013 * t) * std::sin(l2) +
                     0.2088 * std::sin(2.0 * omr) - 0.2037 * std::sin(lm2) +
                     (0.1261 - 0.00031 * t) * std::sin(mr) + 0.0675 * std::sin(mmr) -
                     (0.0497 - 0.00012 * t) * std::sin(l2 + mr) - 0.0342 * std::sin(lm2 - omr) -
                     0.0261 * std::sin(lm2 + mmr) + 0.0214 * std::sin(l2 - mr) -
                     0.0149 * std::sin(l2 - lm2 + mmr) + 0.0124 * std::sin(l2 - omr) +
                     0.0114 * std::sin(lm2 - mmr);
  const double eps = (9.21 + 0.00091 * t) * std::cos(omr) + (0.5522 - 0.00029 * t) * std::cos(l2) -
                     0.0904 * std::cos(2.0 * omr) + 0.0884 * std::cos(lm2) +
                     0.0216 * std::cos(l2 + mr) + 0.0183 * std::cos(lm2 - omr) +
                     0.0113 * std::cos(lm2 + mmr) - 0.0093 * std::cos(l2 - mr) -
                     0.0066 * std::cos(l2 - omr);
  // From arcseconds to degrees, the unit in which CalcObliquity and CalcSunPosition add them.
  m_NutationLongitude.Set(psi / 3600.0);
  m_NutationObliquity.Set(eps / 3600.0);
}

void CSunPosition::CalcObliquity() {
  // Here the centuries count from 2000, unlike in CalcNutation, hence the - 1.0.
  const double t2 = m_dDayNumber / 36525.0 - 1.0;
  m_TrueObliquity.Set(23.43929167 - (46.815 * t2 + 0.0006 * t2 * t2 - 0.00181 * t2 * t2 * t2) / 3600.0 +
                      m_NutationObliquity.Get());
}

void CSunPosition::SetLocalTime(double hours) {
  m_LocalTime.Set(hours);
  UpdateUniversalTime();
}

// Wraps the universal time into 0..24 and keeps the days it moved in m_nUniversalDayShift, which
// CalcSunPosition adds to the day number.
void CSunPosition::StoreUniversalTime(double clockTime) {
  int32_t shift = 0;
  // Example: clock 0.5 in time zone 1 gives u = -0.5, which becomes 23.5 with shift -1, the
  // evening before.
  double u = qvgeo::NearPeriod(clockTime - m_dDaylightSaving - m_dTimeZone, 12.0, 24.0, &shift);
  while (u < 0.0) {
    u += 24.0;
    --shift;
  }
  while (u > 24.0) {
    u -= 24.0;
    ++shift;
  }
  m_UniversalTime.Set(u);
  m_nUniversalDayShift = shift;
}

void CSunPosition::UpdateUniversalTime() { StoreUniversalTime(m_LocalTime.Get()); }

void CSunPosition::SetLocation(double longitude, double latitude) {
  m_Longitude.Set(longitude);
  m_Latitude.Set(latitude);
}

// Greenwich sidereal time at 0 h, plus the universal time run at the sidereal rate, plus the
// longitude (east positive) at 15 degrees an hour. It also stores m_dGreenwichSidereal.
double CSunPosition::CalcLocalSiderealTime(double clockTime) {
  double theta = SiderealAtZeroHours(m_dDayNumber, m_nYear);
  int32_t days = 0;
  double u = qvgeo::NearPeriod(clockTime - m_dTimeZone - m_dDaylightSaving, 12.0, 24.0, &days);
  // Each whole day taken out of u is put back as the sidereal gain of one day; the 24 h itself
  // drops out in the wrap.
  if (days != 0) theta += days * kDaySiderealGain;
  while (u < 0.0) {
    u += 24.0;
    theta -= kDaySiderealGain;
  }
  while (u > 24.0) {
    u -= 24.0;
    theta += kDaySiderealGain;
  }
  m_dGreenwichSidereal = Wrap24(u * 1.002737908 + theta);
  return Wrap24(m_dGreenwichSidereal + m_Longitude.Get() / 15.0);
}

// Inverse of CalcLocalSiderealTime for the held date. It does not change the held clock time, but
// it does set m_dGreenwichSidereal.
double CSunPosition::SiderealToLocal(double localSidereal) {
  const double theta = SiderealAtZeroHours(m_dDayNumber, m_nYear);
  // Greenwich sidereal time at the moment the local clock shows 0 h.
  const double midnight = Wrap24(theta - (m_dTimeZone + m_dDaylightSaving) * 1.002737908);
  const double g = Wrap24(localSidereal - m_Longitude.Get() / 15.0);
  m_dGreenwichSidereal = g;
  double diff = g - midnight;
  // A sidereal time earlier than midnight's is reached after the sidereal clock has passed 24:
  // midnight 20 and g = 2 give 6 sidereal hours after midnight.
  if (g < midnight)
    diff += 24.0;
  return Wrap24(diff * 0.9972695677);
}

// Stores the clock time first and then its universal time and day shift, so a following
// CalcSunPosition sees a matching pair.
void CSunPosition::SetTimeFromSidereal(double localSidereal) {
  const double clock = SiderealToLocal(localSidereal);
  m_LocalTime.Set(clock);
  StoreUniversalTime(clock);
}

// Takes the right ascension in hours and returns hours in 0..24. It works at the held local time,
// which must therefore be set first.
double CSunPosition::CalcHourAngle(double rightAscension) {
  m_LocalSidereal.Set(CalcLocalSiderealTime(m_LocalTime.Get()));
  return Wrap24(m_LocalSidereal.Get() - rightAscension);
}

// All angles are in radians. It uses the held true obliquity, so CalcObliquity must have run for
// the date.
void CSunPosition::EclipticToEquatorial(double beta, double lambda, double& alpha,
                                        double& delta) const {
  const double eps = m_TrueObliquity.Radians();
  double cb = std::cos(beta);
  if (std::fabs(cb) < 1e-20)
    cb = 1e-20;
  const double tb = std::sin(beta) / cb;
  const double x = std::sin(beta) * std::cos(eps) + cb * std::sin(eps) * std::sin(lambda);
  delta = GuardedAsin(x);
  alpha = std::atan((std::sin(lambda) * std::cos(eps) - tb * std::sin(eps)) / std::cos(lambda));
  // The arctangent covers only the half turn around 0, and a negative cosine of λ means the other
  // half. For λ = 180 degrees it gives 0, and adding π gives the right 180 degrees.
  if (std::cos(lambda) < 0.0)
    alpha += kPi;
  alpha = WrapTwoPi(alpha);
}

// Solves E - e·sin E = M by Newton steps from E = M and derives the true anomaly from E. Needs an
// eccentricity below 1, or the root and the step's divisor fail.
void CSunPosition::SolveKepler(double meanAnomaly, double eccentricity, double& eccentricAnomaly,
                               double& trueAnomaly) {
  const double m = meanAnomaly - std::trunc(meanAnomaly / kTwoPi) * kTwoPi;
  double e = m;
  for (int i = 0; i < 100; ++i) {
    const double d = e - eccentricity * std::sin(e) - m;
    if (std::fabs(d) < 1e-6)
      break;
    e -= d / (1.0 - eccentricity * std::cos(e));
  }
  eccentricAnomaly = e;
  // The result lies in -π..π, so the caller must wrap the longitude it builds from it.
  trueAnomaly =
      2.0 * std::atan(std::tan(e / 2.0) * std::sqrt((1.0 + eccentricity) / (1.0 - eccentricity)));
}

// Needs day number, nutation, obliquity, location, local time and universal time. It leaves
// longitude, distance, equatorial and horizontal coordinates in the members; the public angles are
// in degrees, right ascension and hour angle in hours.
void CSunPosition::CalcSunPosition() {
  // Centuries from 1900 January 0.5 at the universal time, on the universal time's own
  // date: a clock time whose universal time falls on the next or previous day would
  // otherwise put the sun a day off.
  const double t =
      (m_dDayNumber + m_nUniversalDayShift + m_UniversalTime.Get() / 24.0) / 36525.0;
  const double t2 = t * t;
  const double l = 279.69668 + 360.0 * Frac(100.0021359 * t) + 0.0003025 * t2;
  const double m = 358.47583 + 360.0 * Frac(99.99736042 * t) - (0.00015 + 0.0000033 * t) * t2;
  const double e = 0.01675104 - 0.0000418 * t - 0.000000126 * t2;
  double ea = 0.0;
  double v = 0.0;
  SolveKepler(m * kDegToRad, e, ea, v);
  const double a = (153.23 + 360.0 * Frac(62.55209472 * t)) * kDegToRad;
  const double b = (216.57 + 360.0 * Frac(125.1041894 * t)) * kDegToRad;
  const double c = (312.69 + 360.0 * Frac(91.56766028 * t)) * kDegToRad;
  const double dm = (350.74 + 360.0 * Frac(1236.853095 * t) - 0.00144 * t2) * kDegToRad;
  const double ee = (231.19 + 20.2 * t) * kDegToRad;
  const double h = (353.4 + 360.0 * Frac(183.1353208 * t)) * kDegToRad;
  // l - m is the longitude of the perigee, and the true anomaly v added to it gives the sun's
  // longitude. The small sine and cosine terms are in degrees, like l and m, so they are added
  // before the conversion.
  const double lambda0 = WrapTwoPi((0.00134 * std::cos(a) + 0.00154 * std::cos(b) +
                                    0.002 * std::cos(c) + 0.00179 * std::sin(dm) +
                                    0.00178 * std::sin(ee) + l - m) *
                                       kDegToRad +
                                   v);
  m_TrueLongitude.Set(lambda0 * kRadToDeg);
  m_dRadiusVector = 1.0000002 * (1.0 - e * std::cos(ea)) + 5.43e-6 * std::sin(a) +
                    1.575e-5 * std::sin(b) + 1.627e-5 * std::sin(c) + 3.076e-5 * std::cos(dm) +
                    9.27e-6 * std::sin(h);
  double alpha = 0.0;
  double delta = 0.0;
  EclipticToEquatorial(0.0, lambda0, alpha, delta);
  m_RightAscension.Set(alpha * kRadToDeg / 15.0);
  m_Declination.Set(delta * kRadToDeg);
  // The apparent place adds nutation and takes off the 0.00569 degrees of aberration. The hour
  // angle, azimuth and elevation below come from this place, not from the true one.
  m_ApparentLongitude.Set(m_TrueLongitude.Get() + m_NutationLongitude.Get() - 0.00569);
  EclipticToEquatorial(0.0, m_ApparentLongitude.Get() * kDegToRad, alpha, delta);
  m_ApparentRightAscension.Set(alpha * kRadToDeg / 15.0);
  m_ApparentDeclination.Set(delta * kRadToDeg);
  m_HourAngle.Set(CalcHourAngle(m_ApparentRightAscension.Get()));

  double alt = 0.0, az = 0.0;
  // delta still holds the apparent declination from the second conversion, in radians.
  EquatorialToHorizon(delta, m_HourAngle.Get() * 15.0 * kDegToRad, alt, az);
  m_Elevation.Set(alt * kRadToDeg);
  m_Azimuth.Set(az * kRadToDeg);
}

void CSunPosition::EquatorialToHorizon(double delta, double hourAngle, double& altitude,
                                       double& azimuth) const {
  const double phi = m_Latitude.Get() * kDegToRad;
  const double sinA = std::cos(delta) * std::cos(phi) * std::cos(hourAngle) +
                      std::sin(delta) * std::sin(phi);
  altitude = GuardedAsin(sinA);
  // The lower bound on the divisor keeps the quotient finite with the sun at the zenith or the
  // site at a pole, where the azimuth has no meaning.
  const double cz = (std::sin(delta) - std::sin(altitude) * std::sin(phi)) /
                    std::max(std::cos(altitude) * std::cos(phi), 1e-10);
  const double z = kPi / 2.0 - GuardedAsin(cz);
  // z is measured from north through east, 0..π. A positive sine of the hour angle means the sun
  // has passed the meridian and stands in the west, so the azimuth is mirrored.
  azimuth = std::sin(hourAngle) > 0.0 ? kTwoPi - z : z;
}

void CSunPosition::CalcRiseSet(double alpha, double delta, double g, double& riseSidereal,
                               double& setSidereal, double& riseAzimuth, double& setAzimuth) {
  const double ah = alpha * kRadToDeg / 15.0;
  const double phi = m_Latitude.Get() * kDegToRad;
  const double f = -(std::sin(delta) * std::sin(phi) + std::sin(g)) / (std::cos(delta) * std::cos(phi));
  // The body stays above the limit all day. Both times then fall on its lower passage, 12 h either
  // side of the upper one, and may leave 0..24; SiderealToLocal wraps them.
  if (f < -1.0) {
    m_nNeverSets = 1;
    riseSidereal = ah - 12.0;
    setSidereal = ah + 12.0;
    riseAzimuth = 0.0;
    setAzimuth = kTwoPi;
    return;
  }
  // The body stays below the limit all day, so both times fall on its upper passage and both
  // azimuths point south.
  if (f > 1.0) {
    m_nNeverRises = 1;
    riseSidereal = ah;
    setSidereal = ah;
    riseAzimuth = kPi;
    setAzimuth = kPi;
    return;
  }
  m_nNeverSets = 0;
  m_nNeverRises = 0;
  const double c = (std::sin(g) * std::sin(phi) + std::sin(delta)) / (std::cos(g) * std::cos(phi));
  const double rise = kPi / 2.0 - GuardedAsin(c);
  // The arccosine of f as hours. With delta and g both 0, f is 0 and h0 is 6, so the body rises 6
  // h before and sets 6 h after its upper passage.
  const double h0 = (kPi / 2.0 - GuardedAsin(f)) * kRadToDeg / 15.0;
  riseSidereal = Wrap24(ah + 24.0 - h0);
  setSidereal = Wrap24(ah + h0);
  riseAzimuth = WrapTwoPi(rise);
  setAzimuth = WrapTwoPi(kTwoPi - rise);
}

// Finds rise and set for the held day by refining the sun's place: once at midday, then at each
// estimated event, then by Newton steps on the clock. It leaves the clock time, universal time and
// sun of the last event in the object.
void CSunPosition::CalcRiseSetForDay(double minimumHeight, RiseSetEvent& rise, RiseSetEvent& set) {
  // Radians: 0.01454441 is 0.8333 degrees, so with a minimum height of 0 the event comes when the
  // sun's centre is that far below the horizon. A positive minimum height makes the sunrise later
  // and the sunset earlier.
  const double g = 0.01454441 - minimumHeight;
  // The first estimate's universal time counts on the held day.
  m_UniversalTime.Set(12.0 + m_dTimeZone + m_dDaylightSaving);
  m_nUniversalDayShift = 0;
  CalcSunPosition();
  CalcNutation();
  double rs = 0.0, ss = 0.0, ra = 0.0, sa = 0.0;
  CalcRiseSet(m_ApparentRightAscension.Get() * 15.0 * kDegToRad,
              m_ApparentDeclination.Get() * kDegToRad, g, rs, ss, ra, sa);
  const double estimates[2] = {rs, ss};
  RiseSetEvent* events[2] = {&rise, &set};
  for (int i = 0; i < 2; ++i) {
    // The sun's right ascension and declination drift during the day, so each event is solved
    // again with the sun taken at its own estimated time.
    SetTimeFromSidereal(estimates[i]);
    CalcSunPosition();
    CalcNutation();
    double r2 = 0.0, s2 = 0.0, ra2 = 0.0, sa2 = 0.0;
    CalcRiseSet(m_ApparentRightAscension.Get() * 15.0 * kDegToRad,
                m_ApparentDeclination.Get() * kDegToRad, g, r2, s2, ra2, sa2);
    SetTimeFromSidereal(i == 0 ? r2 : s2);
    double azimuth = i == 0 ? ra2 : sa2;
    // A sidereal time maps to one clock time in 0..23.93 h, but an event in the last four
    // minutes of the day has the sidereal time of one in the first four, and the sun
    // taken there is a day early. Newton steps from the clock time found, with the sun
    // of the moment, settle on the day's own event.
    double clock = m_LocalTime.Get();
    for (int step = 0; step < 4; ++step) {
      SetLocalTime(clock);
      CalcSunPosition();
      CalcNutation();
      CalcRiseSet(m_ApparentRightAscension.Get() * 15.0 * kDegToRad,
                  m_ApparentDeclination.Get() * kDegToRad, g, r2, s2, ra2, sa2);
      // Without a crossing there is nothing to converge on; the clock time and azimuth found so
      // far stand.
      if (m_nNeverRises || m_nNeverSets)
        break;
      azimuth = i == 0 ? ra2 : sa2;
      // The remainder picks the shorter way round: a target of 0.1 and a present 23.9 give +0.2
      // and not -23.8. The factor below turns sidereal hours into clock hours.
      const double gap = std::remainder((i == 0 ? r2 : s2) - CalcLocalSiderealTime(clock), 24.0);
      clock += gap * 0.9972695677;
      if (clock < 0.0)
        clock += 24.0;
      else if (clock >= 24.0)
        clock -= 24.0;
      if (std::fabs(gap) < 1e-6)
        break;
    }
    SetLocalTime(clock);
    events[i]->dLocalTime = m_LocalTime.Get();
    events[i]->dUniversalTime = m_UniversalTime.Get();
    events[i]->dAzimuth = azimuth;
  }
}

// Fills one clock time per day, index 0 being 1 January, and returns the number of days. Both
// lists get at least 366 entries, so in a year of 365 days the last entry stays 0.
int32_t CSunPosition::CalcRiseSetForYear(int32_t year, std::vector<double>& sunrises,
                                         std::vector<double>& sunsets, double minimumHeight) {
  m_nMonth = 1;
  m_dDay = 1.0;
  m_nYear = year + 1;
  CalcDayNumber();
  const double next = m_dDayNumber;
  m_nYear = year;
  CalcDayNumber();
  const double first = m_dDayNumber;
  const int32_t days = static_cast<int32_t>(next - first + 0.5);
  sunrises.assign(std::max<int32_t>(days, 366), 0.0);
  sunsets.assign(std::max<int32_t>(days, 366), 0.0);
  for (int32_t i = 0; i < days; ++i) {
    m_dDayNumber = first + i;
    RiseSetEvent rise, set;
    CalcRiseSetForDay(minimumHeight, rise, set);
    sunrises[i] = rise.dLocalTime;
    sunsets[i] = set.dLocalTime;
  }
  // Leaves the object on 1 January of the year, matching the month and day set at the start.
  m_dDayNumber = first;
  return days;
}

// Turns azimuth a and elevation e into an angle t along the sun's path and an angle v across it.
// sS and cS belong to the noon elevation s, which makes the noon sun the reference: a = π and e =
// s give v = 0 and t = π.
void CSunPosition::HorizonToSunPath(double a, double e, double sS, double cS, double& t,
                                    double& v) {
  const double x = std::sin(e) * cS + std::cos(e) * std::cos(a) * sS;
  if (std::fabs(x) >= 1.0) {
    v = x > 0 ? kPi / 2.0 : -kPi / 2.0;
    t = a;
    return;
  }
  // The arctangent yields t within one turn. An azimuth given outside 0..2π, as for a neighbouring
  // day, gets its full turn back so that t stays continuous past midnight.
  const double k = a < 0.0 ? -kTwoPi : (a > kTwoPi ? kTwoPi : 0.0);
  v = std::asin(x);
  t = kPi - std::atan2(std::cos(e) * std::sin(a), std::sin(e) * sS - std::cos(e) * std::cos(a) * cS) + k;
}

// Inverse of HorizonToSunPath for the same sS and cS, with the same full-turn rule for t outside
// 0..2π.
void CSunPosition::SunPathToHorizon(double t, double v, double sS, double cS, double& a,
                                    double& e) {
  const double x = std::sin(v) * cS - std::cos(v) * std::cos(t) * sS;
  if (std::fabs(x) >= 1.0) {
    e = x > 0 ? kPi / 2.0 : -kPi / 2.0;
    a = t;
    return;
  }
  const double k = t < 0.0 ? -kTwoPi : (t > kTwoPi ? kTwoPi : 0.0);
  e = std::asin(x);
  a = kPi - std::atan2(std::cos(v) * std::sin(t), -std::cos(v) * std::cos(t) * cS - std::sin(v) * sS) + k;
}

// Gives the sideways offset da and height offset de of a path point as seen from the rotor centre
// (t0, v0); the centre itself gives 0 and 0.
void CSunPosition::SunPathToRotor(double t, double v, double t0, double v0, double& da,
                                  double& de) {
  const double d = t - t0;
  const double x = std::sin(v) * std::cos(v0) - std::cos(d) * std::cos(v) * std::sin(v0);
  if (std::fabs(x) >= 1.0) {
    de = x > 0 ? kPi / 2.0 : -kPi / 2.0;
    da = t;
    return;
  }
  de = std::asin(x);
  // The arcsine reaches only ±π/2, so the offsets hold for points less than a quarter turn from
  // the centre. The clamp catches rounding just past ±1.
  da = std::asin(std::clamp(std::cos(v) * std::sin(d) / std::sqrt(1.0 - x * x), -1.0, 1.0));
}

// Inverse of SunPathToRotor; t is built on t0 and may therefore lie outside 0..2π, which
// TimeOfSunAngle accepts.
void CSunPosition::RotorToSunPath(double da, double de, double t0, double v0, double& t,
                                  double& v) {
  const double x = std::cos(da) * std::cos(de) * std::sin(v0) + std::sin(de) * std::cos(v0);
  if (std::fabs(x) >= 1.0) {
    v = x > 0 ? kPi / 2.0 : -kPi / 2.0;
    t = t0 + da;
    return;
  }
  v = std::asin(x);
  t = t0 + std::asin(std::clamp(std::cos(de) * std::sin(da) / std::sqrt(1.0 - x * x), -1.0, 1.0));
}

// The local time at which an angle of the sun (radians, wrapped into one turn, the day
// moved with it) reaches its target: secant steps from the angle's mean rate, the day
// moved whenever the time leaves it. angleAt gives the angle in degrees at the set time;
// nextSlope the slope for the next step from the last one.
template <typename AngleAt, typename NextSlope>
double CSunPosition::TimeOfSunAngle(double target, int32_t& dayShift, AngleAt angleAt,
                                    NextSlope nextSlope) {
  const double savedDay = m_dDayNumber;
  dayShift = 0;
  if (target < 0.0) {
    target += kTwoPi;
    m_dDayNumber -= 1.0;
    dayShift = -1;
  } else if (target > kTwoPi) {
    target -= kTwoPi;
    m_dDayNumber += 1.0;
    dayShift = 1;
  }
  target *= kRadToDeg;
  // First guess: the angle grows 15 degrees an hour from midnight, so 180 degrees is 12 h.
  double time = target / 15.0 + m_dDaylightSaving;
  double slope = 15.0;
  double step = 1.0;
  double previous = 0.0;
  for (int pass = 0; pass < 10; ++pass) {
    if (time < 0.0) {
      time += 24.0;
      m_dDayNumber -= 1.0;
      --dayShift;
    } else if (time > 24.0) {
      time -= 24.0;
      m_dDayNumber += 1.0;
      ++dayShift;
    }
    SetLocalTime(time);
    CalcSunPosition();
    const double p = angleAt(target);
    if (pass > 0) slope = nextSlope(slope, p, previous, step);
    // The last step is added to the time after the sun was computed, so on return the held sun is
    // that of the time one step earlier. Once settled, the step is at most 1e-7 h.
    step = (target - p) / slope;
    time += step;
    previous = p;
    if (std::fabs(step) <= 1e-7)
      break;
  }
  // The day is put back, and the caller learns of a moved day only through dayShift. The returned
  // time counts within the moved day.
  m_dDayNumber = savedDay;
  return time;
}

// Takes tau in radians and returns clock hours. Callers go on to read the azimuth and elevation
// that the search leaves in the object.
double CSunPosition::TimeOfSunPathAngle(double tau, double sS, double cS, int32_t& dayShift) {
  auto angle = [&](double target) {
    double t = 0.0, v = 0.0;
    HorizonToSunPath(m_Azimuth.Get() * kDegToRad, m_Elevation.Get() * kDegToRad, sS, cS, t, v);
    double p = t * kRadToDeg;
    // Brings the angle to the target's side of the wrap: a target of 359 and a sun at 2 become 359
    // and 362, so the step goes back 3 degrees instead of forward 357.
    if (target > 300.0 && p < 60.0)
      p += 360.0;
    if (p > 300.0 && target < 60.0)
      p -= 360.0;
    return p;
  };
  // The path angle's rate never falls below 5 degrees an hour either way.
  auto slope = [](double, double p, double previous, double step) {
    // step is not 0 here, because the search ends once it falls to 1e-7. The limit below keeps the
    // sign and bounds the next step.
    double s = (p - previous) / step;
    if (s >= 0.0 && s < 5.0)
      s = 5.0;
    else if (s < 0.0 && s > -5.0)
      s = -5.0;
    return s;
  };
  return TimeOfSunAngle(tau, dayShift, angle, slope);
}

double CSunPosition::TimeOfSunAzimuth(double azimuth, int32_t& dayShift) {
  auto angle = [&](double) { return m_Azimuth.Get(); };
  auto slope = [](double slope, double p, double previous, double step) {
    // Keeps the last slope when the azimuth did not change, since a slope of 0 would divide by
    // zero in the next step.
    return step != 0.0 && p != previous ? (p - previous) / step : slope;
  };
  return TimeOfSunAngle(azimuth, dayShift, angle, slope);
}

// Checks the sun's track from (da1, de1) to (da2, de2) against the horizon in front of the rotor,
// all in radians from the rotor centre. Returns 0 when nothing of the passage shows, otherwise 1,
// and may move one end to where the sun crosses the horizon.
int32_t CSunPosition::HorChk(double& da1, double& de1, double& da2, double& de2, double dRR,
                             double dEH, double EHL, double EHR) {
  const double dsr = m_dSunRadius;
  // Height of the sun's centre at which its upper edge just touches the horizon line; the sun
  // shows as long as its centre is above this.
  const double f = dEH - dsr;
  switch (m_nHorizonMode) {
    case CENT: {
      Trace("HorChk: da1,de1,da2,de2 = %10.5lf %10.5lf %10.5lf %10.5lf\n", da1, de1, da2, de2);
      if (dRR < dEH) {
        Trace("H>tip : dRR,dEH = %10.5lf %10.5lf\n", dRR, dEH);
        return 0;
      }
      if (dEH >= de1 + dsr && dEH >= de2 + dsr) {
        Trace("H>1&2 : dEH,de1,de2 = %10.5lf %10.5lf %10.5lf\n", dEH, de1, de2);
        return 0;
      }
      if (de1 + dsr >= dEH && de2 + dsr >= dEH) {
        Trace("H<1&2 : dEH,de1,de2 = %10.5lf %10.5lf %10.5lf\n", dEH, de1, de2);
        return 1;
      }
      // Shifted so that a counts from the rotor's left edge and e from the limit f; the sign of e
      // then tells whether an end is visible.
      const double a1 = da1 + dRR, e1 = de1 - f, a2 = da2 + dRR, e2 = de2 - f;
      if (e1 >= 0.0 && e2 >= 0.0)
        return 1;
      if (e1 <= 0.0 && e2 <= 0.0)
        return 0;
      // Without interpolation a partly hidden passage counts in full.
      if (!m_nInterpolate)
        return 1;
      // Where the straight track meets e = 0. With dRR 0.02, f 0.005, ends (-0.02, 0) and (0.02,
      // 0.02): e1 = -0.005, e2 = 0.015, a0 = 0.01, so the start moves to da1 = -0.01.
      const double a0 = a1 - (a2 - a1) * e1 / (e2 - e1);
      if (e2 > 0.0) {
        da1 = a0 - dRR;
        de1 = f;
      } else {
        da2 = a0 - dRR;
        de2 = f;
      }
      Trace("H int : da1,de1,da2,de2 = %10.5lf %10.5lf %10.5lf %10.5lf\n", da1, de1, da2, de2);
      return 1;
    }
    case EDGE: {
      Trace("HorChk: da1,de1,da2,de2 = %10.5lf %10.5lf %10.5lf %10.5lf\n", da1, de1, da2, de2);
      if (dRR < EHL && dRR < EHR) {
        Trace("H>tip : dRR,EHL,EHR = %10.5lf %10.5lf %10.5lf\n", dRR, EHL, EHR);
        return 0;
      }
      if (EHL >= de1 + dsr && EHR >= de1 + dsr && EHL >= de2 + dsr && EHR >= de2 + dsr) {
        Trace("H>1&2 : EHL,EHR,de1,de2 = %10.5lf %10.5lf %10.5lf %10.5lf\n", EHL, EHR, de1, de2);
        return 0;
      }
      if (EHL <= de1 + dsr && EHR <= de1 + dsr && EHL <= de2 + dsr && EHR <= de2 + dsr) {
        Trace("H<1&2 : EHL,EHR,de1,de2 = %10.5lf %10.5lf %10.5lf %10.5lf\n", EHL, EHR, de1, de2);
        return 1;
      }
      // The horizon is a sloping line from EHL at the rotor's left edge to EHR at its right edge,
      // lowered by the sun's radius. c and s are its unit direction.
      const double g = 2.0 * dRR;
      const double n = std::sqrt(g * g + (EHR - EHL) * (EHR - EHL));
      const double c = g / n, s = (EHR - EHL) / n, b = EHL - dsr;
      const double x1 = da1 + dRR, y1 = de1 - b, x2 = da2 + dRR, y2 = de2 - b;
      // The track is turned into the line's own frame: along runs on the horizon line, and e is
      // the distance above it, so the crossing is found as for a level horizon.
      const double along1 = c * x1 + s * y1, along2 = c * x2 + s * y2;
      const double e1 = c * y1 - s * x1, e2 = c * y2 - s * x2;
      if (e1 >= 0.0 && e2 >= 0.0)
        return 1;
      if (e1 <= 0.0 && e2 <= 0.0)
        return 0;
      if (!m_nInterpolate)
        return 1;
      const double j = along1 - (along2 - along1) * e1 / (e2 - e1);
      if (e2 > 0.0) {
        // Turns the crossing, j along the line, back into offsets from the rotor centre.
        da1 = j * c - dRR;
        de1 = j * s + b;
      } else {
        da2 = j * c - dRR;
        de2 = j * s + b;
      }
      Trace("H int : da1,de1,da2,de2 = %10.5lf %10.5lf %10.5lf %10.5lf\n", da1, de1, da2, de2);
      return 1;
    }
    case REL4: {
      if (dRR < dEH)
        return 0;
      if (dEH >= de1 + dsr && dEH >= de2 + dsr)
        return 0;
      // A vertical track has no finite slope for the division below.
      if (std::fabs(da1 - da2) < 2.220446049250313e-16)
        return 0;
      const double l = (de2 - de1) / (da2 - da1);
      // Rising through the limit moves the start, falling through it moves the end. Both crossings
      // are reckoned from the first point, and da1 is still unchanged in the second case. A track
      // wholly above f stays as it is.
      if (de1 < f && f < de2) {
        da1 = da1 + (f - de1) / l;
        de1 = f;
      } else if (de1 > f && f > de2) {
        da2 = da1 + (f - de1) / l;
        de2 = f;
      }
      return 1;
    }
    // Other modes apply no horizon.
    default:
      return 1;
  }
}

int32_t CSunPosition::ShadowTimeSun(double& dRO, double& start, double& end, double dA0,
                                    double dE0, double dRR, double dEH) {
  return ShadowTimeSunCommon(dRO, start, end, dA0, dE0, dRR, dEH, dEH, dEH, false);
}

int32_t CSunPosition::ShadowTimeSun(double& dRO, double& start, double& end, double dA0,
                                    double dE0, double dRR, double dEH, double EHL, double EHR) {
  return ShadowTimeSunCommon(dRO, start, end, dA0, dE0, dRR, dEH, EHL, EHR, true);
}

// Finds one day's passage of the sun behind a rotor at azimuth dA0 and elevation dE0 with angular
// radius dRR. On success start and end are clock hours, which may lie below 0 or above 24, and dRO
// is the covered share in percent. It uses the held day number, nutation and obliquity.
int32_t CSunPosition::ShadowTimeSunCommon(double& dRO, double& start, double& end, double dA0,
                                          double dE0, double dRR, double dEH, double EHL,
                                          double EHR, bool release5) {
  if (m_nTraceLevel > 0) {
    const char* header = !release5 ? "\nCSunPosition::ShadowTimeSun() - Rel 4\n"
                         : m_nHorizonMode == CENT
                             ? "\nCSunPosition::ShadowTimeSun() - Rel 5 - Horizon Mode CENT\n"
                             : "\nCSunPosition::ShadowTimeSun() - Rel 5 - Horizon Mode EDGE\n";
    if (!OpenTrace(header))
      return 0;
    Trace("Hor   : dA0,dE0,dRR,dEH = %10.5lf %10.5lf %10.5lf %10.5lf\n", dA0, dE0, dRR, dEH);
  }
  auto none = [&]() {
    dRO = 0.0;
    start = 0.0;
    end = 0.0;
    return 0;
  };
  // Clock time of mean noon at the site: longitude 15 in time zone 1 without daylight saving gives
  // 12.
  SetLocalTime(m_dTimeZone + 12.0 - m_Longitude.Get() / 15.0 + m_dDaylightSaving);
  CalcSunPosition();
  // The sun's angular radius in radians, which shrinks with its distance. HorChk reads it from
  // m_dSunRadius.
  const double dsr = 0.00465242 / m_dRadiusVector;
  m_dSunRadius = dsr;
  const double ds2 = dsr + dRR;
  double s = m_Elevation.Get() * kDegToRad;
  // When the noon sun stands in the north, its height is counted on over the zenith, so s measures
  // from the south horizon throughout.
  if (m_Azimuth.Get() < 90.0 || m_Azimuth.Get() > 270.0)
    s = kPi - s;
  const double sS = std::sin(s), cS = std::cos(s);

  double t0 = 0.0, v0 = 0.0;
  HorizonToSunPath(dA0, dE0, sS, cS, t0, v0);
  // First bracket: one rotor radius either side of the centre along the path. The sun's places at
  // these two angles give the direction of its track.
  double dt1 = t0 - dRR, dt2 = t0 + dRR;
  Trace("SUN   : dcS,dsS,dcV,dsV = %10.5lf %10.5lf %10.5lf %10.5lf\n", cS, sS, std::cos(v0),
        std::sin(v0));
  Trace("SUN   : dt0,dv0,dt1,dt2 = %10.5lf %10.5lf %10.5lf %10.5lf\n", t0, v0, dt1, dt2);

  int32_t k1 = 0, k2 = 0;
  start = TimeOfSunPathAngle(dt1, sS, cS, k1);
  double t1 = 0.0, v1 = 0.0;
  // The azimuth is held within one turn; adding the day shift as a full turn puts t1 in the same
  // turn as dt1.
  HorizonToSunPath(m_Azimuth.Get() * kDegToRad + kTwoPi * k1, m_Elevation.Get() * kDegToRad, sS,
                   cS, t1, v1);
  end = TimeOfSunPathAngle(dt2, sS, cS, k2);
  double t2 = 0.0, v2 = 0.0;
  HorizonToSunPath(m_Azimuth.Get() * kDegToRad + kTwoPi * k2, m_Elevation.Get() * kDegToRad, sS,
                   cS, t2, v2);
  double da1 = 0.0, de1 = 0.0, da2 = 0.0, de2 = 0.0;
  SunPathToRotor(t1, v1, t0, v0, da1, de1);
  SunPathToRotor(t2, v2, t0, v0, da2, de2);
  Trace("SUN   : dH1,Day,da1,de1 = %10.5lf %10.5lf %10.5lf %10.5lf\n", start, m_dDayNumber, da1, de1);
  Trace("SUN   : dH2,Day,da2,de2 = %10.5lf %10.5lf %10.5lf %10.5lf\n", end, m_dDayNumber, da2, de2);

  // The sun at one place along its path at both ends is no passage.
  if (da2 == da1)
    return none();
  const double slope = (de2 - de1) / (da2 - da1);
  // The day's path is a small circle, so the chord from P1 to P2 lies up to
  // (2·dRR)²/8·tan δ off it midway, a good part of the sun's radius for a near rotor: the
  // track keeps the chord's direction but passes through the sun's place at the rotor
  // centre's path angle, where a grazing passage comes closest.
  int32_t k0 = 0;
  TimeOfSunPathAngle(t0, sS, cS, k0);
  double tm = 0.0, vm = 0.0, dam = 0.0, dem = 0.0;
  HorizonToSunPath(m_Azimuth.Get() * kDegToRad + kTwoPi * k0, m_Elevation.Get() * kDegToRad, sS,
                   cS, tm, vm);
  SunPathToRotor(tm, vm, t0, v0, dam, dem);
  const double c0 = dem - slope * dam;
  const double root = std::sqrt(slope * slope + 1.0);
  const double cosT = 1.0 / root, sinT = slope / root;
  // Distance from the rotor centre to the sun's straight track, signed.
  const double ddn = c0 * cosT;
  // Written as a negated comparison so that an undefined ddn also counts as a miss. Contact needs
  // the distance to be less than the two radii together.
  if (!(std::fabs(ddn) < ds2)) {
    Trace("Closing TRACE (dda >= ds2)\n");
    CloseTrace();
    return none();
  }
  // The overlap as a share of the sun's diameter: sun radius 0.005, rotor 0.02 and distance 0.02
  // leave 0.005 of overlap, which is 50 percent. From a full diameter on it stays at 100.
  dRO = std::min((ds2 - std::fabs(ddn)) * 50.0 / dsr, 100.0);
  Trace("DN    : ddn,dc0,dct,dRO = %10.5lf %10.5lf %10.5lf %10.5lf\n", ddn * 10000.0,
        c0 * 10000.0, cosT, dRO);
  // The track cuts the circle of radius ds2 at first and last contact. With ds2 0.025 and a
  // distance of 0.015, half the chord is 0.02. cosT is positive, so da1 is the earlier side.
  const double half = std::sqrt(ds2 * ds2 - ddn * ddn);
  const double foot = -ddn * sinT;
  da1 = foot - half * cosT;
  da2 = foot + half * cosT;
  de1 = slope * da1 + c0;
  de2 = slope * da2 + c0;
  Trace("TOUCH : da1,de1,da2,de2 = %10.5lf %10.5lf %10.5lf %10.5lf\n", da1, de1, da2, de2);

  if (!release5) {
    if (m_nHorizonMode == REL4) {
      if (!HorChk(da1, de1, da2, de2, dRR, dEH, dEH, dEH))
        return none();
      double t = 0.0, v = 0.0;
      RotorToSunPath(da1, de1, t0, v0, t, v);
      dt1 = t;
      start = TimeOfSunPathAngle(dt1, sS, cS, k1);
      RotorToSunPath(da2, de2, t0, v0, t, v);
      dt2 = t;
      end = TimeOfSunPathAngle(dt2, sS, cS, k2);
    }
  } else {
    double pt = 0.0, pv = 0.0, da3 = 0.0, de3 = 0.0, da4 = 0.0, de4 = 0.0;
    RotorToSunPath(da1, de1, t0, v0, pt, pv);
    // The horizon heights are given against azimuth and elevation, so the contact points go back
    // to that frame before HorChk compares them.
    SunPathToHorizon(pt, pv, sS, cS, da3, de3);
    RotorToSunPath(da2, de2, t0, v0, pt, pv);
    SunPathToHorizon(pt, pv, sS, cS, da4, de4);
    // Relative to the turbine across north, so a turbine near north sees no 2π jump.
    auto relative = [&](double a) {
      double d = qvgeo::NearPeriod(a - dA0, 0.0, kTwoPi);
      while (d > kPi)
        d -= kTwoPi;
      while (d < -kPi)
        d += kTwoPi;
      return d;
    };
    da3 = relative(da3);
    da4 = relative(da4);
    de3 -= dE0;
    de4 -= dE0;
    Trace("HorRel: da3,de3,da4,de4 = %10.5lf %10.5lf %10.5lf %10.5lf\n", da3, de3, da4, de4);
    if (!HorChk(da3, de3, da4, de4, dRR, dEH, EHL, EHR))
      return none();
    double t = 0.0, v = 0.0;
    // HorChk may have moved an end, so both times are solved again from the points it leaves.
    HorizonToSunPath(da3 + dA0, de3 + dE0, sS, cS, t, v);
    dt1 = t;
    start = TimeOfSunPathAngle(dt1, sS, cS, k1);
    HorizonToSunPath(da4 + dA0, de4 + dE0, sS, cS, t, v);
    dt2 = t;
    end = TimeOfSunPathAngle(dt2, sS, cS, k2);
  }
  // Puts both times on the scale of the held day: 23.9 h on the day before becomes -0.1.
  start += 24.0 * k1;
  end += 24.0 * k2;
  // A start of 23.9 with an end of 0.1 is a passage over midnight, and the end becomes 24.1.
  if (start > end + 22.0)
    end += 24.0;
  // Only a whole-day slip is corrected: along the path the sun moves at 15·cos δ degrees
  // an hour, so a duration taken at 15 degrees an hour would cut long passages short.
  const double expected = (dt2 - dt1) * kRadToDeg / 15.0;
  const double apart = end - start - expected, near = qvgeo::NearPeriod(apart, 0.0, 24.0);
  if (near != apart) end = start + expected + near;
  // Example: expected 0.5 h but 24.6 h apart is 24.1 h too long, so one day comes off and 0.6 h
  // remains.
  while (end - start - expected > 12.0)
    end -= 24.0;
  while (end - start - expected < -12.0)
    end += 24.0;
  Trace("TIMES : start,end,dt1,dt2 = %10.5lf %10.5lf %10.5lf %10.5lf\n", start, end, dt1, dt2);
  return 1;
}

// Runs the passage search for each day of the year, hands the days with shadow to the list and
// keeps their count, total, maximum and mean. The list is emptied first.
void CSunPosition::ShadowTimesForYear(int32_t year, CShadowDaySink& list, double dE0, double dRR,
                                      double dEH, double EHL, double EHR, double dA0) {
  // Only EDGE uses a sloping horizon; the other modes get the level height on both sides.
  if (m_nHorizonMode != EDGE) {
    EHL = dEH;
    EHR = dEH;
  }
  m_nMonth = 1;
  m_dDay = 1.0;
  m_nYear = year + 1;
  CalcDayNumber();
  const double next = m_dDayNumber;
  m_nYear = year;
  CalcDayNumber();
  list.ClearDays();
  double total = 0.0;
  double longest = 0.0;
  int32_t k = 1;
  for (double d = m_dDayNumber; d < next; d += 1.0, ++k) {
    m_dDayNumber = d;
    // Both follow the changed day number, nutation first because the obliquity adds it.
    CalcNutation();
    CalcObliquity();
    double dRO = 0.0, start = 0.0, end = 0.0;
    const int32_t found = m_nHorizonMode < CENT
                              ? ShadowTimeSun(dRO, start, end, dA0, dE0, dRR, dEH)
                              : ShadowTimeSun(dRO, start, end, dA0, dE0, dRR, dEH, EHL, EHR);
    if (found) {
      list.AddDay(k, d, start, end, dRO);
      total += end - start;
      longest = std::max(longest, end - start);
      if (k == 105 && m_pTrace) {
        Trace("Result: day, start, end = %10d %10.5lf %10.5lf\n", k, start, end);
        CHmsValue s, e;
        s.Set(start);
        e.Set(end);
        Trace("Result: day, start, end = %10d   %s   %s\n", k, s.Format().c_str(),
              e.Format().c_str());
      }
    }
    // At most one day is traced.
    CloseTrace();
    m_nTraceLevel = 0;
  }
  // k has run one past the last day, so this is 1 January again: after 366 days k is 367 and 366
  // comes off.
  m_dDayNumber = next - (k - 1);
  m_nShadowDays = static_cast<int32_t>(list.DayCount());
  m_dTotalShadow = total;
  // Without any shadow day the maximum and mean are 0, and the division by the count is skipped.
  m_dMaxShadow = m_nShadowDays ? longest : 0.0;
  m_dMeanShadow = m_nShadowDays ? total / m_nShadowDays : 0.0;
}

// Starts a new trace file, closing one still open. On failure it shows a message, returns false
// and leaves no trace open, so later Trace calls do nothing.
bool CSunPosition::OpenTrace(const char* header) {
  CloseTrace();
  auto file = std::make_unique<qvio::StdioFile>();
  if (!file->Open(m_strTraceFile, qvio::StdioFile::modeWrite)) {
    plat::MessageBox(GetErrorNumberText(file->GetError(), m_strTraceFile,
                                        "CSunPosition::ShadowTimeSun()"));
    return false;
  }
  m_pTrace = std::move(file);
  Trace("%s", header);
  Trace("~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n");
  return true;
}

void CSunPosition::Trace(const char* format, ...) {
  if (!m_pTrace)
    return;
  char line[512];
  va_list args;
  va_start(args, format);
  // A line longer than the buffer is cut at 511 characters.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // The trace is written with the suite's CR LF line ends.
  std::string text;
  for (const char* p = line; *p; ++p) {
    if (*p == '\n')
      text += '\r';
    text += *p;
  }
  m_pTrace->WriteText(text);
}

// Can be called at any time; without an open trace it does nothing.
void CSunPosition::CloseTrace() {
  if (m_pTrace) {
    m_pTrace->Close();
    m_pTrace.reset();
  }
}
