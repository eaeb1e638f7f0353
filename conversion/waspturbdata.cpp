/*
 * Reads a power curve or PARK turbine file into row vectors of its own, then copies them into the
 * base class's turbine curves. The order is ReadFile or ReadStream, SetTurbineParameters,
 * StoreTables: the last step needs the air density, swept area and control code that the second
 * one sets. Both readers signal failure with a plain false, which ReadStream turns into an error
 * number and -1.
 */
#include "conversion/waspturbdata.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/textutil.h"
#include "foundation/files/textinput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr float kWaspEpsilon = 1.1920929e-7f;

bool WaspLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return true;
}

// A count line: whole, 0 to the curve limit.
bool WaspCount(std::istream& in, int32_t& n) {
  std::string line;
  if (!WaspLine(in, line)) return false;
  const double v = NextTokenDouble(line);
  // Written as !(v >= 0) so that a NaN, which fails every ordering comparison, is refused along
  // with negatives.
  if (!(v >= 0) || v > CWTurbData::kMaxCurvePoints) return false;
  n = static_cast<int32_t>(v);
  return true;
}

}  // namespace

int32_t CWASPTurbData::ReadFile(const std::string& path, int32_t kind) {
  if (kind != kindPowerCurve && kind != kindPark) {
    m_nError = errKind;
    return -1;
  }
  std::ifstream in;
  if (!OpenTextInput(path, in, m_nError)) return -1;
  return ReadStream(in, kind);
}

int32_t CWASPTurbData::ReadStream(std::istream& in, int32_t kind) {
  // Tested before anything is cleared, so an unknown kind leaves the rows of an earlier read in
  // place.
  if (kind != kindPowerCurve && kind != kindPark) {
    m_nError = errKind;
    return -1;
  }
  m_strWaspTitle.clear();
  m_bLoaded = false;
  m_nPowerRows = m_nThrustRows = 0;
  for (auto* v : {&m_wSpeed, &m_wThrustSpeed, &m_wPower, &m_wThrust}) v->clear();
  Reset();
  // Set ahead of the parse, so that a false from either reader, a refused count included, is
  // reported as this error.
  m_nError = errShort;
  if (!(kind == kindPowerCurve ? ReadPowerCurve(in) : ReadPark(in))) return -1;
  m_nError = 0;
  m_bLoaded = true;
  return 0;
}

// Goes through the text twice, since the format has no row count: the first pass counts lines, and
// those beyond the three heading lines are rows. A file of 28 lines has 25 rows; one of 3 lines or
// fewer is refused.
bool CWASPTurbData::ReadPowerCurve(std::istream& in) {
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream all(text);
  std::string line;
  int64_t lines = 0;
  while (WaspLine(all, line)) ++lines;
  if (lines - 3 < 1 || lines - 3 > kMaxCurvePoints) return false;
  m_nPowerRows = static_cast<int32_t>(lines - 3);
  std::istringstream f(text);
  if (!WaspLine(f, m_strWaspTitle)) return false;
  if (!WaspLine(f, line)) return false;
  m_dFirst[0] = NextTokenDouble(line);
  if (!WaspLine(f, line)) return false;
  // Each call takes the next token off the line, and the declarators of one declaration are
  // evaluated left to right, so their order here is the column order.
  const double speedFactor = NextTokenDouble(line), powerFactor = NextTokenDouble(line);
  bool thrust = false;
  std::vector<float> ct;
  for (int32_t i = 0; i < m_nPowerRows; ++i) {
    if (!WaspLine(f, line)) return false;
    const double v = NextTokenDouble(line), p = NextTokenDouble(line);
    double c = NextTokenDouble(line);
    if (c < 0 || !std::isfinite(c)) c = 0;
    m_wSpeed.push_back(static_cast<float>(v * speedFactor));
    m_wPower.push_back(static_cast<float>(p * powerFactor / 1000.0));
    ct.push_back(static_cast<float>(c));
    if (c > kWaspEpsilon) thrust = true;
  }
  // Thrust is taken as a whole column or not at all: a single coefficient above the threshold
  // keeps all rows, zeros included, on the power speeds. Otherwise m_nThrustRows stays 0 and
  // StoreTables writes a zero curve.
  if (thrust) {
    m_nThrustRows = m_nPowerRows;
    m_wThrustSpeed = m_wSpeed;
    m_wThrust = ct;
  }
  return true;
}

// Unlike the power curve file, the values are stored unscaled. Either block may have a count of 0,
// but its count line must still be there.
bool CWASPTurbData::ReadPark(std::istream& in) {
  std::string line;
  if (!WaspLine(in, line)) return false;
  m_dFirst[0] = NextTokenDouble(line);
  m_dFirst[1] = NextTokenDouble(line);
  auto rows = [&](int32_t n, std::vector<float>& speeds, std::vector<float>& values) {
    for (int32_t i = 0; i < n; ++i) {
      if (!WaspLine(in, line)) return false;
      speeds.push_back(static_cast<float>(NextTokenDouble(line)));
      values.push_back(static_cast<float>(NextTokenDouble(line)));
    }
    return true;
  };
  if (!WaspCount(in, m_nPowerRows) || !rows(m_nPowerRows, m_wSpeed, m_wPower)) return false;
  return WaspCount(in, m_nThrustRows) && rows(m_nThrustRows, m_wThrustSpeed, m_wThrust);
}

void CWASPTurbData::SetTurbineParameters(const std::string& title, int32_t powerControl,
                                         int32_t speedControl, int32_t blades, float hubHeight,
                                         float diameter, float rpm, float cutIn, float cutOut,
                                         float ratedPower, float ratedSpeed, float airDensity) {
  Reset();
  m_fHubHeight = hubHeight, m_fRPM = rpm, m_fCutIn = cutIn, m_fCutOut = cutOut;
  m_fRatedPower = ratedPower, m_fRatedSpeed = ratedSpeed;
  m_nBlades = blades;
  m_nSpeedControl = speedControl, m_nPowerControl = powerControl;
  // Speed control is the tens digit and power control the units: pitch (1) with variable speed (2)
  // gives 21.
  m_nControlCode = powerControl + 10 * speedControl;
  m_fAirDensity = airDensity;
  m_fDiameter = diameter;
  m_fSweptArea = static_cast<float>(M_PI / 4.0 * diameter * diameter);
  m_header.Title = title.empty() ? m_strWaspTitle : title;
  m_header.Version = 0;
  m_header.Access = 1;
}

void CWASPTurbData::StoreTables() {
  m_nPowerPoints = m_nPowerRows;
  m_powerSpeed = m_wSpeed;
  m_power = m_wPower;
  m_bPowerCurve = m_nPowerPoints > 0;
  m_bEmpty = false;
  m_fThrustMarker = 0;
  if (m_nThrustRows > 0) {
    m_nThrustPoints = m_nThrustRows;
    m_thrustSpeed = m_wThrustSpeed;
    m_storedThrustCoeff = m_wThrust;
    m_storedThrust.assign(static_cast<size_t>(m_nThrustRows), 0.0f);
    for (size_t k = 0; k < m_storedThrust.size(); ++k) {
      // The force is half of density x area x speed squared x coefficient, over 1000. A
      // coefficient of 0.8, density 1.225, diameter 80 (area about 5026.5) and speed 10 give about
      // 246.3.
      const double v = m_thrustSpeed[k];
      m_storedThrust[k] =
          static_cast<float>(m_storedThrustCoeff[k] * m_fAirDensity * 0.5 * m_fSweptArea * v * v / 1000);
      m_fThrustMarker = std::max({m_fThrustMarker, std::fabs(m_storedThrustCoeff[k]), std::fabs(m_storedThrust[k])});
    }
    m_thrustCoeff = m_storedThrustCoeff;
    m_thrust = m_storedThrust;
    m_nThrustModel = 0;
    // The counts are compared first because std::equal walks the power speeds for the length of
    // the thrust speeds and would run past a shorter vector.
    const bool same = m_nThrustRows == m_nPowerRows && std::equal(m_wThrustSpeed.begin(), m_wThrustSpeed.end(), m_wSpeed.begin());
    m_header.Format = static_cast<int16_t>(same ? 2 : 4);
  } else {
    // Zero arrays on the power speeds keep the thrust arrays as long as their point count. The
    // model number carries the control code: 21 gives 211.
    m_nThrustPoints = m_nPowerPoints;
    m_thrustSpeed = m_wSpeed;
    m_storedThrustCoeff.assign(m_wSpeed.size(), 0.0f);
    m_storedThrust.assign(m_wSpeed.size(), 0.0f);
    m_thrustCoeff = m_storedThrustCoeff;
    m_thrust = m_storedThrust;
    m_nThrustModel = 10 * m_nControlCode + 1;
    m_header.Format = 2;
  }
}

std::string CWASPTurbData::GetErrorText() const {
  if (m_nError < 1) return "There is no error in turbine data";
  return GetErrorNumberText(m_nError, nullptr, "CWASPTurbData");
}
