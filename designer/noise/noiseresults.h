#pragma once
// The result sets of a noise run, which the layout view holds and draws and the noise
// listings read: the levels at the houses and the computed grid over the map region.
// Levels are unrounded dB(A); a point that no turbine reaches holds -1000.
#include <cstddef>
#include <cstdint>
#include <vector>

struct CHouseNoiseResults {
  int32_t m_bValid = 0;     // cleared when the layout changes after the run
  int32_t m_nTurbines = 0;  // n
  int32_t m_nHouses = 0;    // m
  // Per house in the order of the layout's houses, n + 1 levels: element 0 all turbines
  // together, element k turbine k alone.
  std::vector<std::vector<float>> m_levels;

  // The levels of house j (1-based); null outside.
  const float* GetHouse(int32_t j) const {
    return j >= 1 && j <= static_cast<int32_t>(m_levels.size())
               ? m_levels[static_cast<size_t>(j - 1)].data()
               : nullptr;
  }
  void Clear() {
    m_bValid = m_nTurbines = m_nHouses = 0;
    std::vector<std::vector<float>>().swap(m_levels);
  }
};

struct CComputedNoiseGrid {
  int32_t m_nColumns = 0;  // nx, east
  int32_t m_nRows = 0;     // ny, north
  // Node (i, j) lies at west + i * spacing, south + j * spacing (metres).
  double m_dWest = 0, m_dSouth = 0, m_dSpacing = 0;
  // m_nRows rows of m_nColumns levels; row 0 at the south edge, column 0 at the west edge.
  std::vector<std::vector<float>> m_rows;

  const float* GetRow(int32_t j) const {
    return j >= 0 && j < static_cast<int32_t>(m_rows.size()) ? m_rows[static_cast<size_t>(j)].data()
                                                             : nullptr;
  }
  void Clear() {
    m_nColumns = m_nRows = 0;
    m_dWest = m_dSouth = m_dSpacing = 0;
    std::vector<std::vector<float>>().swap(m_rows);
  }
};
