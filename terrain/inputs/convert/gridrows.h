#pragma once
// The rows a grid reader fills for its converter: ny rows of nx values, 16-bit (storage
// type 2) or 32-bit (3), row 0 the southern one and column 0 the western, each row with a
// few spare elements at its end, and every element the no-data value until a reader writes
// it. Readers write only through Set, which keeps every value inside the rows.
#include <cstddef>
#include <cstdint>
#include <vector>

class CGridRows {
 public:
  // Spare elements at the end of each row, by storage type.
  static constexpr int32_t kSpare16 = 4, kSpare32 = 2;

  // Makes ny rows of nx values (and the spare ones) of the storage type, all noData (held
  // within the type's range). False, with nothing held, for a count below 1, a grid of
  // more than the readers' ceiling a side (gridreader.h), an unknown storage type or too
  // little memory.
  bool Allocate(int32_t nx, int32_t ny, int32_t storageType, int32_t noData);
  // Gives the memory back; no rows afterwards.
  void Free();

  bool IsAllocated() const { return m_nColumns > 0; }
  int32_t Columns() const { return m_nColumns; }
  int32_t Rows() const { return m_nRows; }
  int32_t StorageType() const { return m_nStorageType; }
  int32_t NoData() const { return m_nNoData; }
  // Elements a row holds with its spare ones.
  int32_t RowLength() const { return m_nRowLength; }

  // Writes the value at row (0 south) and column (0 west): false, nothing written, outside
  // the rows (their spare elements included). 16-bit rows take the value held within
  // -32768 .. 32767. Rows apart may be written from different threads at once.
  bool Set(int32_t row, int32_t column, int32_t value) {
    if (row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns) return false;
    const size_t at =
        static_cast<size_t>(row) * static_cast<size_t>(m_nRowLength) + static_cast<size_t>(column);
    if (m_nStorageType == 3)
      m_32[at] = value;
    else
      m_16[at] = static_cast<int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
    return true;
  }
  // The value at row and column; the no-data value outside the rows.
  int32_t Get(int32_t row, int32_t column) const;

  // One row's elements for the grid writer; null outside the rows or of the other type.
  const int16_t* Row16(int32_t row) const;
  const int32_t* Row32(int32_t row) const;

 private:
  int32_t m_nColumns = 0, m_nRows = 0, m_nRowLength = 0;
  int32_t m_nStorageType = 2;
  int32_t m_nNoData = 0;
  std::vector<int16_t> m_16;
  std::vector<int32_t> m_32;
};
