/*
 * Samples an open grid at the points of a lattice turned about a centre, by bilinear
 * interpolation. The grid rows that the lattice can reach are first read one after another into
 * memory, then the output rows are computed in parallel from that copy, so the threads never call
 * the grid's reader. Points outside the grid are not written, and an early return writes nothing,
 * so the caller must fill the output beforehand with whatever should stand for no value.
 */
#include "terrain/inputs/convert/rotatedlattice.h"

#include "foundation/geometry/periods.h"
#include "foundation/threading/parallelfor.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One stored value of a row as a double, by the grid's data type.
double RawAt(const uint8_t* row, int type, int32_t col) {
  // The values are copied out with memcpy because a byte buffer gives no promise of alignment for
  // wider types.
  switch (type) {
    case 1:
      return row[col];
    case 2: {
      int16_t v;
      std::memcpy(&v, row + 2 * static_cast<size_t>(col), 2);
      return v;
    }
    case 3: {
      int32_t v;
      std::memcpy(&v, row + 4 * static_cast<size_t>(col), 4);
      return v;
    }
    case 4: {
      float v;
      std::memcpy(&v, row + 4 * static_cast<size_t>(col), 4);
      return v;
    }
    default: {
      double v;
      std::memcpy(&v, row + 8 * static_cast<size_t>(col), 8);
      return v;
    }
  }
}

}  // namespace

void SampleGridOnRotatedLattice(CGridData& grid, float angle, float ec, float nc, int32_t nx,
                                float xStart, float xStep, int32_t ny, float yStart, float yStep,
                                float* output, unsigned threads) {
  if (!output || nx < 1 || ny < 1 || !grid.IsGridOpen()) return;
  const int32_t gnx = grid.GetNx(), gny = grid.GetNy();
  const int type = grid.GetDataType();
  const int size = grid.GetValueSize();
  if (gnx < 1 || gny < 1 || size < 1) return;
  // The loops below settle the angle in 0 up to, but not including, 360. The second is needed even
  // after the first: a tiny negative angle plus 360 rounds to 360 in float and is then taken to 0.
  angle = static_cast<float>(qvgeo::NearPeriod(angle, 180, 360));
  while (angle < 0) angle += 360;
  while (angle >= 360) angle -= 360;
  const double theta = angle * 3.14159265358979323846 / 180.0;
  const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));

  // The first lattice row and column; every other point is offset from them.
  std::vector<float> rowE(static_cast<size_t>(nx)), rowN(static_cast<size_t>(nx));
  std::vector<float> colE(static_cast<size_t>(ny)), colN(static_cast<size_t>(ny));
  for (int32_t i = 0; i < nx; ++i) {
    const float dx = xStart + static_cast<float>(i) * xStep - ec, dy = yStart - nc;
    // A positive angle turns clockwise: at 90 degrees a point 10 east of the centre lands 10 south
    // of it.
    rowE[i] = ec + dx * c + dy * s;
    rowN[i] = nc - dx * s + dy * c;
  }
  for (int32_t j = 0; j < ny; ++j) {
    const float dx = xStart - ec, dy = yStart + static_cast<float>(j) * yStep - nc;
    colE[j] = ec + dx * c + dy * s;
    colN[j] = nc - dx * s + dy * c;
  }
  // Rotation is linear, so a point is its first-row position plus its column's offset from the
  // shared corner. This takes nx + ny rotations instead of nx * ny.
  auto east = [&](int32_t i, int32_t j) { return rowE[i] + (colE[j] - colE[0]); };
  auto north = [&](int32_t i, int32_t j) { return rowN[i] + (colN[j] - colN[0]); };

  const double west = grid.GetX0(), eastEdge = grid.GetX1();
  const double south = grid.GetY0(), northEdge = grid.GetY1();
  const double dx = grid.GetDx(), dy = grid.GetDy();
  const double scale = grid.GetValueScale();

  // The rows the lattice reaches, read once: the corners bound it.
  float nMin = north(0, 0), nMax = nMin;
  for (int32_t i : {0, nx - 1})
    for (int32_t j : {0, ny - 1}) {
      nMin = std::min(nMin, north(i, j));
      nMax = std::max(nMax, north(i, j));
    }
  if (nMax < south || nMin > northEdge) return;
  auto rowOf = [&](double n) {  // lower row of the pair holding n, 1-based
    if (gny < 2 || dy <= 0) return int32_t{1};
    // With south 0 and dy 50, n = 120 gives row 3, which lies at 100. The clamp to gny - 1 leaves
    // an upper partner even for a point on the north edge, which then takes the upper row with
    // full weight.
    const int32_t r = static_cast<int32_t>(std::floor((n - south) / dy)) + 1;
    return std::clamp(r, int32_t{1}, gny - 1);
  };
  // One row of room on each side: inner points may round past the corners.
  const int32_t first = std::max(int32_t{1}, rowOf(std::max<double>(nMin, south)) - 1);
  // One of the two added rows is the upper partner of the last pair, the other is the spare.
  const int32_t last = std::min(gny, rowOf(std::min<double>(nMax, northEdge)) + 2);
  const size_t rowBytes = static_cast<size_t>(gnx) * static_cast<size_t>(size);
  std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(last - first + 1));
  std::vector<uint8_t> buffer(static_cast<size_t>(grid.Header().rowLength) + 16);
  for (int32_t r = first; r <= last; ++r) {
    if (grid.ReadRow(r, buffer.data()) == 0) return;
    std::memcpy(rows.data() + rowBytes * static_cast<size_t>(r - first), buffer.data(), rowBytes);
  }
  auto rowData = [&](int32_t r) { return rows.data() + rowBytes * static_cast<size_t>(r - first); };

  qvma::ParallelFor(
      static_cast<size_t>(ny),
      [&](size_t jj) {
        const int32_t j = static_cast<int32_t>(jj);
        for (int32_t i = 0; i < nx; ++i) {
          const double e = east(i, j), n = north(i, j);
          // Written as a negated test so that a NaN coordinate is skipped as well.
          if (!(e >= west && e <= eastEdge && n >= south && n <= northEdge)) continue;
          const double f = dx > 0 ? (e - west) / dx : 0.0;
          int32_t k = static_cast<int32_t>(f);
          if (k > gnx - 1) k = gnx - 1;
          // In the last column both neighbours are the same value, so u has no effect there.
          const int32_t k2 = std::min(k + 1, gnx - 1);
          const double u = f - k;
          // Keeps the pair inside the rows held in memory, whatever rounding does to n.
          const int32_t r = std::clamp(rowOf(n), first, std::max(first, last - 1));
          const int32_t r2 = std::min(r + 1, gny);
          const uint8_t* lo = rowData(r);
          const uint8_t* hi = rowData(r2);
          const double lo0 = RawAt(lo, type, k), hi0 = RawAt(hi, type, k);
          const double vr = lo0 + (RawAt(lo, type, k2) - lo0) * u;
          const double vr1 = hi0 + (RawAt(hi, type, k2) - hi0) * u;
          const double t = south + (r - 1) * dy;
          // For n = 120 and row 3 at 100 with dy 50, the upper row weighs 0.4. With no row spacing
          // the lower row is used alone.
          const double v = dy > 0 ? vr + (vr1 - vr) * (n - t) / dy : vr;
          // Each j writes its own stretch of nx elements, so the threads need no lock. The scale
          // is divided out last: a stored 12345 at scale 100 becomes 123.45.
          output[static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(nx)] =
              static_cast<float>(v / scale);
        }
      },
      threads);
}
