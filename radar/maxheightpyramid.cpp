/*
 * Builds a pyramid of maximum heights over a lattice, so that one value bounds the terrain of a
 * whole block of nodes. Both Build overloads end in the one taking a row callback, which reduces
 * the lattice to its finest blocks in two parallel passes, then halves level by level on the
 * calling thread. An empty pyramid, with zero sizes and no levels, stands for input that can't be
 * built.
 */
#include "radar/maxheightpyramid.h"

#include "foundation/threading/parallelfor.h"

namespace qvradar {

void MaxHeightPyramid::Clear() {
  m_nx = m_ny = 0;
  // Swapping with a temporary gives the memory back; clear() would keep the capacity.
  std::vector<Level>().swap(m_Levels);
}

size_t MaxHeightPyramid::Bytes() const {
  size_t bytes = 0;
  for (const Level& l : m_Levels) bytes += l.max.size() * sizeof(int32_t);
  return bytes;
}

void MaxHeightPyramid::Build(const std::vector<const int32_t*>& rows, int32_t nx, int32_t ny,
                             unsigned threads) {
  if (rows.size() < size_t(ny)) {
    Clear();
    return;
  }
  Build([&](int32_t j, int32_t* out) { std::copy(rows[size_t(j)], rows[size_t(j)] + nx, out); }, nx, ny,
        threads);
}

void MaxHeightPyramid::Build(const std::function<void(int32_t, int32_t*)>& row, int32_t nx, int32_t ny,
                             unsigned threads) {
  Clear();
  if (nx < 2 || ny < 2) return;
  m_nx = nx, m_ny = ny;
  // The finest level straight from the lattice (each block's nodes and one more each side),
  // each further level from pairs of blocks below, which stand for the same nodes, until
  // one block stands for the whole lattice.
  constexpr int32_t side = 1 << kFinest;
  Level first;
  first.nx = (nx + side - 1) / side, first.ny = (ny + side - 1) / side;
  first.max.resize(size_t(first.nx) * first.ny);
  // Along each row first, then down each column of blocks.
  std::vector<int32_t> across(size_t(ny) * first.nx);
  // The callback runs on several threads at once, in no fixed order, so it must bear concurrent
  // calls for different rows.
  qvma::ParallelFor(
      size_t(ny),
      [&](size_t j) {
        thread_local std::vector<int32_t> values;
        values.resize(size_t(nx));
        row(int32_t(j), values.data());
        for (int32_t b = 0; b < first.nx; ++b) {
          int32_t best = INT32_MIN;
          // Neighbouring blocks overlap: with a side of 8, block 1 takes nodes 7 to 16, so the
          // grid segments crossing its edges are covered too.
          for (int32_t i = std::max(0, b * side - 1), iEnd = std::min(nx - 1, (b + 1) * side); i <= iEnd; ++i)
            best = std::max(best, values[size_t(i)]);
          across[j * first.nx + b] = best;
        }
      },
      threads);
  qvma::ParallelFor(
      size_t(first.ny),
      [&](size_t B) {
        const int32_t j0 = std::max(0, int32_t(B) * side - 1), j1 = std::min(ny - 1, (int32_t(B) + 1) * side);
        for (int32_t b = 0; b < first.nx; ++b) {
          int32_t best = INT32_MIN;
          for (int32_t j = j0; j <= j1; ++j) best = std::max(best, across[size_t(j) * first.nx + b]);
          first.max[B * first.nx + b] = best;
        }
      },
      threads);
  m_Levels.push_back(std::move(first));
  while (m_Levels.back().nx > 1 || m_Levels.back().ny > 1) {
    Level next;
    {
      // This reference must end before the push_back below, which may reallocate m_Levels.
      const Level& below = m_Levels.back();
      next.nx = (below.nx + 1) / 2, next.ny = (below.ny + 1) / 2;
      next.max.resize(size_t(next.nx) * next.ny);
      for (int32_t J = 0; J < next.ny; ++J) {
        const int32_t* a = below.max.data() + size_t(2 * J) * below.nx;
        const int32_t* b = below.max.data() + size_t(std::min(2 * J + 1, below.ny - 1)) * below.nx;
        for (int32_t I = 0; I < next.nx; ++I) {
          // An odd count pairs the last block with itself: 5 blocks give 3, and I = 2 reads block
          // 4 twice.
          const int32_t i0 = 2 * I, i1 = std::min(i0 + 1, below.nx - 1);
          next.max[size_t(J) * next.nx + I] = std::max(std::max(a[i0], a[i1]), std::max(b[i0], b[i1]));
        }
      }
    }
    m_Levels.push_back(std::move(next));
  }
}

}  // namespace qvradar
