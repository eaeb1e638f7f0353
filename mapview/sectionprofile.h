#pragma once
// The terrain profile along a straight line over a height grid: a sample at each end and
// at every crossing of a grid column or row line, in the order met from the start, with
// the distance from the start and the height in metres. A section is recomputed on every
// mouse move of a drag, so the walk visits the crossings directly (one look-up each, no
// search) and the arrays are kept; they grow in steps of 5000 samples only when a longer
// line needs more.
//
// Crossings are counted from the grid's first column and row at the grid's real spacing
// (12.5 m, or a first column off the spacing's multiples, sample where the grid has
// points), so sample positions are real metres.
#include <cstdint>
#include <vector>

class CHeightGridSource;

// The height grid as the profile reads it, copied from the view before each computation.
struct SectionGrid {
  const void* const* rows = nullptr;
  int32_t valueType = 0;
  int32_t scale = 1;  // never 0
  int32_t columns = 0;
  int32_t rowCount = 0;
  double x0 = 0, xN = 0, y0 = 0, yN = 0;  // first and last column easting, row northing
  double cellX = 0, cellY = 0;            // spacing in metres

  // Bilinear in the cell between columns i, i2 and rows j, j2 (from 0; equal for a line),
  // fractions u and v, of the raw values; 0 for an unknown value type.
  double Cell(int32_t i, int32_t i2, int32_t j, int32_t j2, double u, double v) const;
  // A raw value in metres by the scale.
  double ToMetres(double raw) const { return scale > 0 ? raw / scale : raw * -scale; }
};

class CSectionProfile {
public:
  static constexpr int32_t kCapacityStep = 5000;
  static constexpr int32_t kCapacityReserve = 106;

  // Copies the grid description from the source. False (and no grid kept) when the source
  // holds no rows, has an unknown value type, fewer than two columns or rows, or axes
  // that do not increase.
  bool CopyGrid(const CHeightGridSource& source);
  bool HasGrid() const { return m_Grid.rows != nullptr; }
  const SectionGrid& Grid() const { return m_Grid; }

  // Samples the line from (x1, y1) to (x2, y2) (metres) over the source's grid. Returns
  // the number of samples; 0 when nothing was computed (equal points, no usable grid, an
  // end point outside the grid), and then the previous samples stay as they were.
  int32_t ComputeSection(const CHeightGridSource* source, int32_t x1, int32_t y1, int32_t x2,
                         int32_t y2);

  // Heights in metres of the copied grid: bilinear at any point inside the grid; linear
  // along row j (from 0) at easting x; linear along column i at northing y.
  double HeightAt(double x, double y) const;
  double HeightOnRow(double x, int32_t j) const;
  double HeightOnColumn(int32_t i, double y) const;

  int32_t GetCount() const { return m_nSamples; }
  int32_t GetCapacity() const { return m_nCapacity; }

  // The samples: position (metres), distance from the first sample, terrain height and
  // the curvature correction, which the drawing fills.
  std::vector<double> m_X, m_Y, m_Distance, m_Height, m_Correction;

private:
  void Add(double x, double y, double height);

  SectionGrid m_Grid;
  int32_t m_nCapacity = 0;
  int32_t m_nSamples = 0;
};

// The curvature coefficient k per metre (the drop at distance d of a section of length L
// is k (L² - d²)): 0 without curvature, else 1 / (radius in km × 2000), with refraction
// times (1 - 2 × coefficient) by method 1 or divided by the refraction factor by method 0.
double SectionCurvatureCoefficient(int32_t earthCurve, int32_t earthRefract, int32_t radiusKM,
                                   int32_t method, double factor, double coefficient);
