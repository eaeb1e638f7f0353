#pragma once
// The optimiser's boundaries: rectangles and polygons that turbines must stand inside or
// keep out of, each with a margin band in whole metres across which the boundary factor
// falls from 1 (allowed) to 0 (forbidden) as 1 - t^2. Points are held relative to an
// origin (the centre of the overall limit) so that single precision keeps about a
// millimetre at national-grid magnitudes. Set-up copies everything it needs from the run
// file, so a run file read again during a run leaves the boundaries as they were.
#include <cstdint>
#include <vector>

class CQVOptimData;

class CQvPlaceBoundary {
 public:
  // Copies the run file's boundaries relative to the origin and prepares the edge
  // vectors. False after the message "Boundary %d has %d points: a rectangle needs 4 and a
  // polygon at least 3." (also for point ranges the run file's arrays do not hold); the
  // boundaries are then empty.
  bool Setup(const CQVOptimData& data, int32_t originEast, int32_t originNorth);
  void Clear();

  // The factor of a point in whole map metres over every boundary, unsmoothed: the best
  // inclusion boundary times every exclusion boundary (1 with no boundaries).
  float PointFactor(int32_t easting, int32_t northing) const;
  // The same for a point already relative to the origin.
  float RelativeFactor(float px, float py) const;

  // One rectangle (west, south, east, north relative to the origin) or polygon (point,
  // unit edge vectors and lengths) for a turbine that must be inside (inside 1) or stay
  // outside (inside 0).
  static float RectangleFactor(float px, float py, int32_t inside, int32_t margin, float west,
                               float south, float east, float north);
  static float PolygonFactor(float px, float py, int32_t inside, int32_t margin, int32_t n,
                             const float* x, const float* y, const float* ux, const float* uy,
                             const float* length);

  int32_t GetCount() const { return static_cast<int32_t>(m_bounds.size()); }
  int32_t GetOriginEast() const { return m_nOriginEast; }
  int32_t GetOriginNorth() const { return m_nOriginNorth; }

 private:
  struct Bound {
    int32_t type = 0, inside = 0, margin = 0, first = 0, count = 0;  // first 0-based
  };
  float Factor(const Bound& b, float px, float py) const;

  int32_t m_nOriginEast = 0, m_nOriginNorth = 0;
  std::vector<Bound> m_bounds;
  std::vector<float> m_x, m_y, m_ux, m_uy, m_len;
};
