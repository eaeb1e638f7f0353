/*
 * Splits the absolute angle by repeated whole parts and restores the sign last: -1.5 gives 1
 * degree, 30 minutes, 0 seconds and m_bNegative 1.
 */
#include "terrain/inputs/projection/angledms.h"

#include "foundation/files/saturate.h"

void CAngleDMS::Split() {
  m_nState = 0;
  double value = m_dDegrees;
  m_bNegative = value < 0 ? 1 : 0;
  if (m_bNegative) value = -value;
  m_nDegrees = SaturateToInt32(value);
  const double f = (value - m_nDegrees) * 60.0;
  m_nMinutes = SaturateToInt32(f);
  m_dSeconds = (f - m_nMinutes) * 6000.0 / 100.0;
  if (m_bNegative) value = -value;
  m_dDegrees = value;
  if (m_bRadians) m_dRadians = m_dDegrees * 0.0174532925199433;
}
