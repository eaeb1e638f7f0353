/*
 * Allocates, frees and reads the single block behind a grid's rows. One of two vectors is in use,
 * chosen by storage type, and the row length including spares is the stride for every index.
 */
#include "terrain/inputs/convert/gridrows.h"

#include "terrain/inputs/formats/gridreader.h"

#include <new>

bool CGridRows::Allocate(int32_t nx, int32_t ny, int32_t storageType, int32_t noData) {
  Free();
  if (nx < 1 || ny < 1 || nx > qvgrid::kMaxPointsPerSide || ny > qvgrid::kMaxPointsPerSide ||
      (storageType != 2 && storageType != 3))
    return false;
  const int32_t spare = storageType == 3 ? kSpare32 : kSpare16;
  // Widened before multiplying, so the product is not formed in 32 bits.
  const size_t n = static_cast<size_t>(ny) * static_cast<size_t>(nx + spare);
  try {
    if (storageType == 3) {
      m_32.assign(n, noData);
    } else {
      const int32_t held = noData < -32768 ? -32768 : noData > 32767 ? 32767 : noData;
      m_16.assign(n, static_cast<int16_t>(held));
      // The clamped value is kept as the no-data value too, so Get returns the same number inside
      // and outside the rows.
      noData = held;
    }
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  m_nColumns = nx;
  m_nRows = ny;
  m_nRowLength = nx + spare;
  m_nStorageType = storageType;
  m_nNoData = noData;
  return true;
}

void CGridRows::Free() {
  // Swapping with an empty vector releases the memory; clear would keep the capacity.
  std::vector<int16_t>().swap(m_16);
  std::vector<int32_t>().swap(m_32);
  m_nColumns = m_nRows = m_nRowLength = 0;
  m_nStorageType = 2;
  m_nNoData = 0;
}

int32_t CGridRows::Get(int32_t row, int32_t column) const {
  if (row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns) return m_nNoData;
  // With 10 columns of 16-bit values the stride is 14, so row 2, column 3 is element 31.
  const size_t at =
      static_cast<size_t>(row) * static_cast<size_t>(m_nRowLength) + static_cast<size_t>(column);
  return m_nStorageType == 3 ? m_32[at] : m_16[at];
}

const int16_t* CGridRows::Row16(int32_t row) const {
  if (m_nStorageType != 2 || row < 0 || row >= m_nRows) return nullptr;
  return m_16.data() + static_cast<size_t>(row) * static_cast<size_t>(m_nRowLength);
}

const int32_t* CGridRows::Row32(int32_t row) const {
  if (m_nStorageType != 3 || row < 0 || row >= m_nRows) return nullptr;
  return m_32.data() + static_cast<size_t>(row) * static_cast<size_t>(m_nRowLength);
}
