#include "radar/maxheightpyramid.h"

#include "foundation/threading/parallelfor.h"

namespace qvradar {

void MaxHeightPyramid::Clear() {
  m_nx = m_ny = 0;
  std::vector<Level>().swap(m_Levels);
}

size_t MaxHeightPyramid::Bytes() const {
  size_t bytes = 0;
  for (const Level& l : m_Levels) bytes += l.max.size() * sizeof(int32_t);
  return bytes;
}

void MaxHeightPyramid::Build(const std::vector<const int32_t*>& rows, int32_t nx, int32_t ny,
                             unsigned threads) {
  Clear();
  if (nx < 2 || ny < 2 || rows.size() < size_t(ny)) return;
  m_nx = nx, m_ny = ny;
  // The finest level straight from the lattice, each further level from the one below,
  // until one block holds the whole lattice.
  constexpr int32_t side = 1 << kFinest;
  {
    Level first;
    first.nx = (nx + side - 1) / side, first.ny = (ny + side - 1) / side;
    first.max.assign(size_t(first.nx) * first.ny, INT32_MIN);
    qvma::ParallelFor(
        size_t(first.ny),
        [&](size_t J) {
          int32_t* out = first.max.data() + J * first.nx;
          for (int32_t j = int32_t(J) * side, jEnd = std::min(j + side, ny); j < jEnd; ++j)
            for (int32_t i = 0; i < nx; ++i) out[i / side] = std::max(out[i / side], rows[j][i]);
        },
        threads);
    m_Levels.push_back(std::move(first));
  }
  while (m_Levels.back().nx > 1 || m_Levels.back().ny > 1) {
    const Level& below = m_Levels.back();
    Level next;
    next.nx = (below.nx + 1) / 2, next.ny = (below.ny + 1) / 2;
    next.max.resize(size_t(next.nx) * next.ny);
    for (int32_t J = 0; J < next.ny; ++J) {
      const int32_t j0 = J * 2, j1 = std::min(j0 + 1, below.ny - 1);
      for (int32_t I = 0; I < next.nx; ++I) {
        const int32_t i0 = I * 2, i1 = std::min(i0 + 1, below.nx - 1);
        const int32_t* a = below.max.data() + size_t(j0) * below.nx;
        const int32_t* b = below.max.data() + size_t(j1) * below.nx;
        next.max[size_t(J) * next.nx + I] = std::max(std::max(a[i0], a[i1]), std::max(b[i0], b[i1]));
      }
    }
    m_Levels.push_back(std::move(next));
  }
}

}  // namespace qvradar
