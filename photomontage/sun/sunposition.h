#pragma once
// The sun's apparent place for a site, a local date and a clock time, from the classical
// low-precision solar theory (mean elements from 1900 January 0.5, Kepler, perturbations
// by Venus, Jupiter and the Moon, aberration, 13-term nutation, IAU 1980 obliquity and
// IAU 1982 sidereal time); sunrise and sunset for a day or a year; and the daily times
// at which the sun's disc passes behind a rotor disc seen from a receptor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/hmsvalue.h"

namespace qvio {
class StdioFile;
}

// Receives the days of a yearly shadow search, one record a day with a passage.
class CShadowDaySink {
public:
  virtual ~CShadowDaySink() = default;
  virtual void ClearDays() = 0;
  virtual void AddDay(int32_t day, double dayNumber, double start, double end,
                      double cover) = 0;
  virtual size_t DayCount() const = 0;
};

class CSunPosition {
public:
  // How the local horizon is met (the run's VisibilityMode).
  enum HorizonMode : int32_t { NONE = 0, REL4 = 1, CENT = 2, EDGE = 3 };

  struct RiseSetEvent {
    double dLocalTime = 0.0;      // local clock time, hours
    double dUniversalTime = 0.0;  // hours
    double dAzimuth = 0.0;        // radians
  };

  CSunPosition();
  ~CSunPosition();
  CSunPosition(const CSunPosition&) = delete;
  CSunPosition& operator=(const CSunPosition&) = delete;

  // Date and place.
  void CalcDayNumber();
  // Day number, nutation and obliquity of the held date.
  void InitDate();
  void CalcNutation();
  // The true obliquity from the day number and the nutation last stored.
  void CalcObliquity();
  void SetLocalTime(double hours);
  // Universal time = clock − daylight saving − zone, into 0..24; the day it falls on is
  // kept for the sun's own time argument.
  void UpdateUniversalTime();
  void SetLocation(double longitude, double latitude);

  // Clock time to local sidereal time (hours); keeps the Greenwich sidereal time.
  double CalcLocalSiderealTime(double clockTime);
  // Local sidereal time to the local clock time of the held day.
  double SiderealToLocal(double localSidereal);
  // Stores the local clock time and universal time of a local sidereal time.
  void SetTimeFromSidereal(double localSidereal);
  double CalcHourAngle(double rightAscension);
  void EclipticToEquatorial(double beta, double lambda, double& alpha, double& delta) const;
  // Declination and hour angle (radians) to altitude and azimuth (radians) at the site.
  void EquatorialToHorizon(double delta, double hourAngle, double& altitude,
                           double& azimuth) const;
  static void SolveKepler(double meanAnomaly, double eccentricity, double& eccentricAnomaly,
                          double& trueAnomaly);
  void CalcSunPosition();

  // Sidereal times (hours) and azimuths (radians) of rising and setting for a place
  // (right ascension and declination in radians); g is the negated event altitude.
  void CalcRiseSet(double alpha, double delta, double g, double& riseSidereal,
                   double& setSidereal, double& riseAzimuth, double& setAzimuth);
  void CalcRiseSetForDay(double minimumHeight, RiseSetEvent& rise, RiseSetEvent& set);
  // Local clock times of sunrise and sunset for every day of the year; the number of days.
  int32_t CalcRiseSetForYear(int32_t year, std::vector<double>& sunrises,
                             std::vector<double>& sunsets, double minimumHeight);

  // Frame conversions of one day, about the sun path turned by S (sS = sin S, cS = cos S)
  // and about a rotor centre (t0, v0).
  static void HorizonToSunPath(double a, double e, double sS, double cS, double& t, double& v);
  static void SunPathToHorizon(double t, double v, double sS, double cS, double& a, double& e);
  static void SunPathToRotor(double t, double v, double t0, double v0, double& da, double& de);
  static void RotorToSunPath(double da, double de, double t0, double v0, double& t, double& v);

  // Local clock time at which the sun's path angle is tau; dayShift counts the days moved.
  double TimeOfSunPathAngle(double tau, double sS, double cS, int32_t& dayShift);
  // Local clock time at which the sun stands at an azimuth (radians).
  double TimeOfSunAzimuth(double azimuth, int32_t& dayShift);
  // True when part of the passage stays above the horizon (the points possibly moved).
  int32_t HorChk(double& da1, double& de1, double& da2, double& de2, double dRR, double dEH,
                 double EHL, double EHR);
  // Release 4 form (modes NONE and REL4).
  int32_t ShadowTimeSun(double& dRO, double& start, double& end, double dA0, double dE0,
                        double dRR, double dEH);
  // Release 5 form (modes CENT and EDGE).
  int32_t ShadowTimeSun(double& dRO, double& start, double& end, double dA0, double dE0,
                        double dRR, double dEH, double EHL, double EHR);
  void ShadowTimesForYear(int32_t year, CShadowDaySink& list, double dE0, double dRR,
                          double dEH, double EHL, double EHR, double dA0);

  int32_t m_nYear = 1900;
  int32_t m_nMonth = 1;
  double m_dDay = 0.5;
  double m_dDayNumber = 0.0;
  double m_dGreenwichSidereal = 0.0;
  double m_dTimeZone = 0.0;
  double m_dDaylightSaving = 0.0;
  double m_dRadiusVector = 1.0;
  int32_t m_nHorizonMode = EDGE;
  int32_t m_nInterpolate = 1;
  int32_t m_nShadowDays = 0;
  double m_dMaxShadow = 0.0;
  double m_dTotalShadow = 0.0;
  double m_dMeanShadow = 0.0;
  int32_t m_nNeverSets = 0;
  int32_t m_nNeverRises = 0;
  CHmsValue m_LocalTime{false}, m_LocalSidereal{false}, m_UniversalTime{false};
  CHmsValue m_Longitude{true}, m_Latitude{true}, m_Azimuth{true}, m_Elevation{true};
  CHmsValue m_TrueLongitude{true}, m_ApparentLongitude{true}, m_Declination{true},
      m_ApparentDeclination{true};
  CHmsValue m_RightAscension{false}, m_ApparentRightAscension{false}, m_HourAngle{false};
  CHmsValue m_TrueObliquity{true}, m_NutationObliquity{true}, m_NutationLongitude{true};
  int32_t m_nTraceLevel = 0;
  std::string m_strTraceFile;

private:
  template <typename AngleAt, typename NextSlope>
  double TimeOfSunAngle(double target, int32_t& dayShift, AngleAt angleAt, NextSlope nextSlope);
  void StoreUniversalTime(double clockTime);
  int32_t ShadowTimeSunCommon(double& dRO, double& start, double& end, double dA0, double dE0,
                              double dRR, double dEH, double EHL, double EHR, bool release5);
  bool OpenTrace(const char* header);
  void Trace(const char* format, ...);
  void CloseTrace();

  // Days between the held date and the date of the held universal time.
  int32_t m_nUniversalDayShift = 0;
  // The sun's angular radius of the day being searched.
  double m_dSunRadius = 0.00465242;
  std::unique_ptr<qvio::StdioFile> m_pTrace;
};
