#pragma once
// The per-house values of a house constraint (minimum distances or noise limits) as the
// run-data sheet's Houses and Noise pages hold them: one value a house of the layout, ten
// shown at a time. The values follow the layout's house count; a house the list did not
// have gets the overall value.
#include <algorithm>
#include <cstdint>
#include <vector>

template <class T>
class CQvHouseLimitList {
 public:
  static constexpr int32_t kRows = 10;

  // count values, copied from values when given, else each the overall value; none for 0
  // or fewer. The view goes back to the first ten.
  void SetValues(int32_t count, const T* values, T overall) {
    m_values.clear();
    if (count > 0) {
      if (values)
        m_values.assign(values, values + count);
      else
        m_values.assign(static_cast<size_t>(count), overall);
    }
    m_nFirst = 0;
    m_nLast = std::min(kRows, Count()) - 1;
  }

  // One value a house of the layout: kept values stay, new houses get the overall value,
  // surplus values are dropped.
  void SetHouseCount(int32_t houses, T overall) {
    m_nHouses = std::max(houses, int32_t(0));
    m_values.resize(static_cast<size_t>(m_nHouses), overall);
    if (m_nFirst >= Count()) m_nFirst = 0;
    m_nLast = std::min(m_nFirst + kRows - 1, Count() - 1);
  }

  void SetAll(T overall) { std::fill(m_values.begin(), m_values.end(), overall); }

  bool CanPrev() const { return m_nFirst > 0; }
  bool CanNext() const { return m_nLast < Count() - 1; }
  void Prev() {
    if (!CanPrev()) return;
    m_nLast = m_nFirst - 1;
    m_nFirst = std::max(m_nFirst - kRows, int32_t(0));
  }
  void Next() {
    if (!CanNext()) return;
    m_nFirst += kRows;
    m_nLast = std::min(m_nLast + kRows, Count() - 1);
  }

  int32_t Count() const { return static_cast<int32_t>(m_values.size()); }
  int32_t Houses() const { return m_nHouses; }
  int32_t First() const { return m_nFirst; }
  int32_t Last() const { return m_nLast; }
  int32_t ShownRows() const { return m_nLast < m_nFirst ? 0 : m_nLast - m_nFirst + 1; }
  // The value of a shown row (0 to 9); the overall value where the list holds none.
  T Shown(int32_t row, T overall) const {
    const int32_t i = m_nFirst + row;
    return i >= 0 && i < Count() ? m_values[static_cast<size_t>(i)] : overall;
  }
  void SetShown(int32_t row, T value) {
    const int32_t i = m_nFirst + row;
    if (row >= 0 && row < ShownRows() && i < Count()) m_values[static_cast<size_t>(i)] = value;
  }
  const std::vector<T>& Values() const { return m_values; }

 private:
  std::vector<T> m_values;
  int32_t m_nHouses = 0;
  int32_t m_nFirst = 0;
  int32_t m_nLast = -1;
};
