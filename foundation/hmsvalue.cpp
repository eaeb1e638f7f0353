/*
 * Splits a decimal angle or time into whole, minutes and seconds and prints the parts. The sign is
 * kept apart, so the parts are never negative.
 */
#include "foundation/hmsvalue.h"

#include <cmath>
#include <cstdio>

void CHmsValue::Init(bool isAngle) {
  m_nUnused = 0;
  m_bAngle = isAngle ? 1 : 0;
  m_nModulus = isAngle ? 360 : 24;
  m_bNegative = 0;
  m_nWhole = 0;
  m_nMinutes = 0;
  m_dValue = 0.0;
  m_dRadians = 0.0;
  m_dSeconds = 0.0;
}

void CHmsValue::Set(double value) {
  m_bNegative = value < 0.0 ? 1 : 0;
  const double magnitude = std::fabs(value);
  m_dValue = magnitude;
  // A value too large for the parts (never met by the sun's angles) keeps them at 0.
  if (!(magnitude < 2147483647.0)) {
    // The test above is negated so that a value that is no number also ends here, instead of
    // reaching the integer conversion.
    m_nWhole = 0;
    m_nMinutes = 0;
    m_dSeconds = 0.0;
  } else {
    m_nWhole = static_cast<int32_t>(magnitude);
    const double fraction = magnitude - m_nWhole;
    // Minutes are cut, not rounded, and the rest goes into the seconds: 12.51 gives 12, then 30
    // from 30.6, then 36 seconds.
    m_nMinutes = static_cast<int32_t>(fraction * 60.0);
    m_dSeconds = 60.0 * (60.0 * fraction - m_nMinutes);
  }
  if (m_bAngle)
    m_dRadians = magnitude * 0.0174532925199433;
}

std::string CHmsValue::Format() const {
  char text[80];
  if (m_bAngle) {
    std::snprintf(text, sizeof text, "%4ld %2ld %5.2lf", static_cast<long>(m_nWhole),
                  static_cast<long>(m_nMinutes), m_dSeconds);
    std::string out = text;
    if (m_bNegative) {
      // The blank just before the first digit takes the sign.
      const size_t first = out.find_first_not_of(' ');
      if (first != std::string::npos && first > 0)
        out[first - 1] = '-';
      else
        out.insert(out.begin(), '-');
    }
    return out;
  }
  long seconds = static_cast<long>(m_dSeconds + 0.5);
  // Rounding 59.7 gives 60; it is held at 59 because nothing is carried into the minutes.
  if (seconds > 59)
    seconds = 59;
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", static_cast<long>(m_nWhole),
                static_cast<long>(m_nMinutes), seconds);
  return text;
}

std::string GetMinuteDigits(const std::string& text) {
  if (text.size() > 4)
    return text.substr(3, 2);
  if (text.size() > 3)
    return text.substr(3);
  return {};
}
