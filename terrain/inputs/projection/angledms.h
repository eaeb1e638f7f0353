#pragma once
// An angle in decimal degrees split into degrees, minutes and seconds, and given in radians
// when asked for: the geographic grid readers turn arc-second positions into radians with it.
#include <cstdint>

struct CAngleDMS {
  int32_t m_nState = 0;
  uint8_t m_bRadians = 0;                  // set by the user: also compute m_dRadians
  uint8_t m_bNegative = 0;                 // set by Split
  int32_t m_nDegrees = 0, m_nMinutes = 0;  // of the absolute angle
  double m_dDegrees = 0;                   // set by the user, kept with its sign
  double m_dRadians = 0;
  double m_dSeconds = 0;  // of the absolute angle, with their fraction

  // Fills the members from m_dDegrees and m_bRadians.
  void Split();
};
