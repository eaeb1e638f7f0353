#pragma once
// What a window that reads terrain heights (the landscape section) needs of the view that
// holds the height grid: the grid view implements it, so that windows of the map view's
// layer read its rows without depending on it.
#include <cstdint>

class CHeightGridSource {
public:
  virtual ~CHeightGridSource() = default;

  // True when a grid file was opened and loaded.
  virtual bool HasGridData() const = 0;
  // One array of raw values per row, rows in increasing northing; null when the rows are
  // not held (not loaded, or freed by load on demand).
  virtual const void* const* GetGridRows() const = 0;
  // 2 16-bit signed integer, 3 32-bit signed integer, 4 32-bit float, 5 64-bit double.
  virtual int32_t GetGridValueType() const = 0;
  // A positive scale divides the raw values, a negative one multiplies them by its
  // magnitude; 0 counts as 1.
  virtual int32_t GetGridValueScale() const = 0;
  virtual int32_t GetGridColumnCount() const = 0;
  virtual int32_t GetGridRowCount() const = 0;
  // Column eastings and row northings (single precision, as the grid file holds them).
  virtual const float* GetGridColumnEastings() const = 0;
  virtual const float* GetGridRowNorthings() const = 0;
  // The first and last column easting and row northing in metres, exactly (the single
  // precision axes lose the fractions of large map coordinates).
  virtual void GetGridCorners(double& x0, double& y0, double& x1, double& y1) const = 0;
};
