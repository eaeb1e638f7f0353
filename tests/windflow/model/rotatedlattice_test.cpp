/*
 * Samples a stored grid on a turned lattice and checks the values against the reference script's
 * interpolation at the same points. Positions are recomputed here in float arithmetic, turned into
 * fractional row and column numbers and passed to the script. Lattice points outside the grid must
 * leave the output as it was, so a test fills it with a marker first. Smaller cases check angle
 * wrapping, edges and the scale in the grid header.
 */
#include "terrain/inputs/convert/rotatedlattice.h"

#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"
#include "tests/windflow/model/flowref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A float grid of nx x ny points from (x0, y0) at spacing d.
void MakeGrid(CGridData& g, const std::string& path, int nx, int ny, int x0, int y0, int d,
              const std::vector<float>& values) {
  ASSERT_TRUE(g.CreateGrid(path, "GTH1", 4, nx, ny, 1));
  ASSERT_TRUE(g.SetXYZGrid(x0, y0, 1, x0 + (nx - 1) * d, y0 + (ny - 1) * d, 1, d, d, 1, nx, ny, 1, 1));
  // Grid rows count from 1, starting at the south edge y0, while values starts at 0.
  for (int r = 0; r < ny; ++r) ASSERT_TRUE(g.WriteRow(r + 1, values.data() + size_t(r) * nx));
}

// The lattice positions as the sampler forms them, in single precision.
void Positions(float angle, float ec, float nc, int nx, float xs, float xd, int ny, float ys, float yd,
               std::vector<float>& e, std::vector<float>& n) {
  while (angle < 0) angle += 360;
  while (angle >= 360) angle -= 360;
  const double t = angle * M_PI / 180;
  const float c = float(std::cos(t)), s = float(std::sin(t));
  std::vector<float> re(nx), rn(nx), ce(ny), cn(ny);
  for (int i = 0; i < nx; ++i) {
    const float dx = xs + float(i) * xd - ec, dy = ys - nc;
    // Turns the offset clockwise about (ec, nc): at 90 degrees a point 10 north of the centre
    // lands 10 east of it.
    re[i] = ec + dx * c + dy * s;
    rn[i] = nc - dx * s + dy * c;
  }
  for (int j = 0; j < ny; ++j) {
    const float dx = xs - ec, dy = ys + float(j) * yd - nc;
    ce[j] = ec + dx * c + dy * s;
    cn[j] = nc - dx * s + dy * c;
  }
  e.resize(size_t(nx) * ny);
  n.resize(e.size());
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      // A point is its place in the first row plus the step of its row along the first column.
      // Forming it directly would round differently and could put a point on the other side of the
      // grid edge.
      e[size_t(j) * nx + i] = re[i] + (ce[j] - ce[0]);
      n[size_t(j) * nx + i] = rn[i] + (cn[j] - cn[0]);
    }
}

TEST(RotatedLattice, MatchesMapCoordinates) {
  qvtest::TempDir dir;
  const int gnx = 41, gny = 33, x0 = -500, y0 = -400, d = 25;
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> dist(10, 300);
  std::vector<float> values(size_t(gnx) * gny);
  for (float& v : values) v = dist(gen);
  CGridData g;
  MakeGrid(g, dir / "h.gth", gnx, gny, x0, y0, d, values);
  for (float angle : {37.0f, 123.0f, 250.0f, -20.0f}) {
    const int nx = 30, ny = 24;
    std::vector<float> out(size_t(nx) * ny, -999.0f), one = out;
    SampleGridOnRotatedLattice(g, angle, 10, -20, nx, -300, 21, ny, -260, 23, out.data());
    SampleGridOnRotatedLattice(g, angle, 10, -20, nx, -300, 21, ny, -260, 23, one.data(), 1);
    EXPECT_EQ(out, one);
    std::vector<float> e, n;
    Positions(angle, 10, -20, nx, -300, 21, ny, -260, 23, e, n);
    // The script takes rows and columns, the values, the number of points, then a row and a column
    // for each point. An easting of -487.5 gives column 0.5.
    std::vector<double> in{double(gny), double(gnx)};
    in.insert(in.end(), values.begin(), values.end());
    std::vector<size_t> inside;
    std::vector<double> rc;
    for (size_t k = 0; k < e.size(); ++k) {
      const bool within = e[k] >= x0 && e[k] <= x0 + (gnx - 1) * d && n[k] >= y0 && n[k] <= y0 + (gny - 1) * d;
      if (!within) {
        EXPECT_EQ(out[k], -999.0f);
        continue;
      }
      inside.push_back(k);
      rc.push_back((double(n[k]) - y0) / d);
      rc.push_back((double(e[k]) - x0) / d);
    }
    // Guards against a lattice that misses the grid, which would leave nothing to compare.
    ASSERT_GT(inside.size(), 100u);
    in.push_back(double(inside.size()));
    in.insert(in.end(), rc.begin(), rc.end());
    const std::vector<double> ref = flowtest::RunReference("mapcoords", in, dir.Path());
    ASSERT_EQ(ref.size(), inside.size());
    for (size_t k = 0; k < inside.size(); ++k)
      EXPECT_NEAR(out[inside[k]], ref[k], 1e-5 * std::fabs(ref[k])) << "angle " << angle;
  }
}

TEST(RotatedLattice, AnglesEdgesAndValueScale) {
  qvtest::TempDir dir;
  const int gnx = 5, gny = 4;
  std::vector<float> values(gnx * gny);
  // Squares are not linear in the index, so sampling the wrong cell shows; the first cell has 0,
  // 1, 25 and 36, mean 15.5.
  for (int k = 0; k < gnx * gny; ++k) values[k] = float(k * k);
  CGridData g;
  MakeGrid(g, dir / "h.gth", gnx, gny, 0, 0, 10, values);
  auto sample = [&](float angle) {
    std::vector<float> v(12, -1.0f);
    SampleGridOnRotatedLattice(g, angle, 20, 15, 4, 5, 10, 3, 5, 10, v.data());
    return v;
  };
  EXPECT_EQ(sample(-90), sample(270));
  EXPECT_EQ(sample(360), sample(0));
  // Unrotated: point (i, j) at (5 + 10 i, 5 + 10 j), between four grid points.
  const std::vector<float> flat = sample(0);
  EXPECT_FLOAT_EQ(flat[0], (values[0] + values[1] + values[5] + values[6]) / 4);
  // On the east edge: the last column; south of the grid: untouched.
  std::vector<float> edge(2, -1.0f);
  // The points are (40, 10) and (41, 10): the edge itself counts as inside and gives 9 squared =
  // 81, while one metre further nothing is written.
  SampleGridOnRotatedLattice(g, 0, 0, 0, 2, 40, 1, 1, 10, 1, edge.data());
  EXPECT_FLOAT_EQ(edge[0], values[1 * gnx + 4]);
  EXPECT_EQ(edge[1], -1.0f);
  std::vector<float> south(1, -7.0f);
  SampleGridOnRotatedLattice(g, 0, 0, 0, 1, 10, 1, 1, -5, 1, south.data());
  EXPECT_EQ(south[0], -7.0f);

  // Roughness stored times 10000.
  CGridData r;
  ASSERT_TRUE(r.CreateGrid(dir / "r.gtr", "GTR1", 3, 3, 3, 1));
  // Stored integers are divided by this scale on sampling, so 400 comes out as 0.04.
  r.Header().valueScale = 10000;
  ASSERT_TRUE(r.SetXYZGrid(0, 0, 1, 20, 20, 1, 10, 10, 1, 3, 3, 1, 1));
  const int32_t row[3] = {400, 400, 400};
  for (int k = 1; k <= 3; ++k) ASSERT_TRUE(r.WriteRow(k, row));
  float z0 = 0;
  SampleGridOnRotatedLattice(r, 0, 0, 0, 1, 5, 1, 1, 5, 1, &z0);
  EXPECT_FLOAT_EQ(z0, 0.04f);
}

}  // namespace
