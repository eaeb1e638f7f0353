#pragma once
// Exports the current level of an open grid as one text file: generic XYZ, the Surfer
// ASCII grid, DXF points, the Arc/Info ASCII grid or the Arc/Info E00 grid. Missing
// points never appear as data: each format writes its own no-data, XYZ and DXF leave
// the point out. The grid is read twice, row by row (range scan, then writing).
#include <cstdint>
#include <string>
#include <vector>

class CFileOutput;
class CGridData;
class CTextOutput;

class CGenericGrid {
 public:
  enum Format : int {
    kXYZ = 1111,
    kSurfer = 1144,
    kDXF = 1134,
    kArcInfoASCII = 1150,
    kE00 = 1151,
  };

  explicit CGenericGrid(CGridData* grid);

  // Writes the whole file through a temporary one, so that a failure leaves an existing
  // file as it was. Reports "Grid file is not open.", "Could not open for saving :" and
  // the path, an unreadable row, a grid without spacing or a failed write, and returns
  // false then. An unknown code writes an empty file.
  bool Export(const std::string& path, int code);
  // The same through an output the caller has begun on the path (tests bring outputs
  // that fail); commits it on success, abandons it otherwise.
  bool ExportTo(CFileOutput& out, const std::string& path, int code);

  // Each writer prepares the scan first; false when a row could not be read or the
  // grid has no spacing (nothing more is written then).
  bool WriteXYZ(CTextOutput& file);
  bool WriteSurfer(CTextOutput& file);
  bool WriteDXF(CTextOutput& file);
  bool WriteArcInfoASCII(CTextOutput& file);
  bool WriteE00(CTextOutput& file);

  // Decimals of a scale or divisor: how often it divides by ten while at least ten; 0
  // for zero or negative numbers.
  static int IntegerDecimals(int32_t scale);
  // Value decimals for real values: 6 minus the decimal exponent of the largest
  // magnitude, 9 when that is 0.
  static int RealDecimals(double lowest, double highest);
  // Widens lowest and highest over the finite values.
  static void ScanDoubles(const double* values, int32_t n, double& lowest, double& highest);

  double m_dValueMultiplier = 1.0;
  int32_t m_nValueScale = 0;
  double m_dWest = 0, m_dEast = 0, m_dSouth = 0, m_dNorth = 0;
  double m_dLowest = 0, m_dHighest = 0;
  int m_nCoordDecimals = 0;
  int m_nValueDecimals = 0;
  int32_t m_nColumns = 0, m_nRows = 0;
  int m_nDataType = 0;
  std::string m_strTitle;
  std::string m_strPath;

 private:
  // Range of the valid stored values, decimals, scales and spacing. False on an
  // unreadable row or a zero spacing, with the message shown.
  bool ScanValues();
  void ApplyScales();
  // Reads a row (1-based) into m_Values as real values, missing ones as NaN. False with
  // the message shown when the grid cannot read it.
  bool ReadValues(int32_t row);
  // The stored value of column i of the raw row buffer.
  double Stored(int32_t i) const;
  bool IsMissing(double stored) const;
  // Calls emit(x, y, value) for every valid point, rows south to north, coordinates as
  // running sums from the south-west point. False on an unreadable row.
  template <typename Emit>
  bool WalkValidPoints(Emit emit);

  CGridData* m_pGrid;
  double m_dDx = 0, m_dDy = 0;
  std::vector<uint8_t> m_Row;
  std::vector<double> m_Values;
  bool m_bHasNoData = false;
  double m_dNoData = 0;
  bool m_bValid = false;  // a valid value was found
};
