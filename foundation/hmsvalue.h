#pragma once
// An angle or a time of day split into sexagesimal parts, as the sun calculations hold
// them and the listings print them. Held by value.
#include <cstdint>
#include <string>

class CHmsValue {
public:
  // An angle has modulus 360, a time of day 24; every part starts at 0.
  explicit CHmsValue(bool isAngle = false) { Init(isAngle); }
  void Init(bool isAngle);

  // Fills the parts from a decimal value: the sign goes to the negative switch, the
  // parts and the value hold the magnitude.
  void Set(double value);
  // The decimal value with its sign.
  double Get() const { return m_bNegative ? -m_dValue : m_dValue; }
  // The signed value in radians (0 for a time).
  double Radians() const { return m_bNegative ? -m_dRadians : m_dRadians; }

  // An angle as "%4ld %2ld %5.2lf" with a minus just before the degree digits; a time as
  // "%02ld:%02ld:%02ld" with the seconds rounded and held at 59, without a sign.
  std::string Format() const;

  int32_t m_nUnused = 0;
  int32_t m_nModulus = 24;
  uint8_t m_bAngle = 0;
  uint8_t m_bNegative = 0;
  int32_t m_nWhole = 0;
  int32_t m_nMinutes = 0;
  double m_dValue = 0.0;
  double m_dRadians = 0.0;
  double m_dSeconds = 0.0;
};

// The minutes of a "hh:mm:ss" text: the fourth and fifth characters of a text longer
// than 4, everything from the fourth on of a shorter one (empty when there is none).
std::string GetMinuteDigits(const std::string& text);
