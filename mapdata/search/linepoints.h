#pragma once
// The growable point list in which the contour tracer collects one line.
#include <cstdint>

struct CLinePoint {
  float x = 0;
  float y = 0;
};

class CLinePoints {
 public:
  explicit CLinePoints(uint32_t growStep = 256) : m_nGrow(growStep ? growStep : 1) {}
  ~CLinePoints() { delete[] m_pPoints; }
  CLinePoints(const CLinePoints&) = delete;
  CLinePoints& operator=(const CLinePoints&) = delete;

  // With grow and a buffer: the capacity grows by the step, points kept. Otherwise the list
  // is emptied, keeping an existing buffer or allocating one of the step. On a failed
  // allocation the error becomes 15015 and the list keeps what it had.
  bool Allocate(bool grow);
  // Appends a point, growing the buffer when full; false (error 15015) when it cannot grow.
  bool Add(float x, float y);
  void Reverse();

  int32_t m_nError = 0;
  int32_t m_nPoints = 0;
  uint32_t m_nCapacity = 0;
  uint32_t m_nGrow;
  CLinePoint* m_pPoints = nullptr;
};
