/*
 * Collects points in an owned array that Add allocates on first use and enlarges by a fixed step
 * when full. With a step of 256, the 257th point raises the capacity to 512.
 */
#include "mapdata/search/linepoints.h"

#include <algorithm>
#include <new>

namespace {
constexpr int32_t kNoMemory = 15015;
}

bool CLinePoints::Allocate(bool grow) {
  if (grow && m_pPoints) {
    CLinePoint* bigger = new (std::nothrow) CLinePoint[size_t(m_nCapacity) + m_nGrow];
    if (!bigger) {
      m_nError = kNoMemory;
      return false;
    }
    // The old buffer is freed only after its points are copied, so a failed allocation above loses
    // nothing.
    std::copy(m_pPoints, m_pPoints + m_nPoints, bigger);
    delete[] m_pPoints;
    m_pPoints = bigger;
    m_nCapacity += m_nGrow;
    return true;
  }
  m_nPoints = 0;
  // The capacity is kept too, so the next line reuses the buffer.
  if (m_pPoints) return true;
  m_pPoints = new (std::nothrow) CLinePoint[m_nGrow];
  if (!m_pPoints) {
    m_nError = kNoMemory;
    return false;
  }
  m_nCapacity = m_nGrow;
  return true;
}

bool CLinePoints::Add(float x, float y) {
  if (!m_pPoints && !Allocate(false)) return false;
  if (uint32_t(m_nPoints) >= m_nCapacity && !Allocate(true)) return false;
  m_pPoints[m_nPoints++] = CLinePoint{x, y};
  return true;
}

void CLinePoints::Reverse() {
  if (m_pPoints) std::reverse(m_pPoints, m_pPoints + m_nPoints);
}
