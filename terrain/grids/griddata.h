#pragma once
// The binary grid file: a 256-byte header ("IIDAGD01" or "IIDAGD02", a type code, value and
// coordinate encoding), one record per grid row with levels stacked, and optional trailing
// records with a dimension block and axis vectors. Rows and levels are 1-based.
#include "terrain/grids/dafile.h"
#include "terrain/grids/gridheader.h"

#include <cstdint>
#include <string>
#include <vector>

class CGridData : public CDAFile {
 public:
  // A row of a real data type held a value that is no number (not finite) and the grid has
  // no missing value to read it as.
  static constexpr int32_t kErrNotANumber = 15118;
  // A height grid (type code "GTH...") holds a height beyond any the earth has (beyond
  // 12 000 m of sea level) and no missing value to read it as.
  static constexpr int32_t kErrNotAHeight = 15119;

  CGridData();
  ~CGridData() override;

  std::string GetErrorText(int32_t number) const override;

  // Opens a grid; with an expected prefix (three characters) the type code must begin with
  // it (15120). Other failures: the direct-access error, 15111 for a short or impossible
  // header, 15112 for a file that is not a grid, 15117 for an unknown version, 15115 when
  // the file is shorter than its rows. A version-2 grid is always read-only.
  virtual bool OpenGrid(const std::string& path, const std::string& prefix, uint32_t openFlags);
  // Writes the header (when writable and forced or modified) and closes. False when the
  // file could not be written or moved into place; the grid is closed either way.
  virtual bool CloseGrid(bool force = false);
  // Closes without writing the header; a created grid is dropped and the file under its
  // name stays as it was.
  virtual void DiscardGrid();
  // Creates a grid (data type 1 to 5, else 15114); the header reaches the disk on close.
  virtual bool CreateGridVersion(int version, const std::string& path, const std::string& typeCode,
                                 int dataType, int32_t nx, int32_t ny, int32_t nz,
                                 int32_t axisType = 0, uint32_t headerLength = 256,
                                 int32_t numDimensions = 0, const int32_t* dimensions = nullptr);
  virtual bool CreateGrid(const std::string& path, const std::string& typeCode, int dataType,
                          int32_t nx, int32_t ny, int32_t nz, int32_t axisType = 0,
                          uint32_t headerLength = 256, int32_t numDimensions = 0,
                          const int32_t* dimensions = nullptr);
  virtual bool CreateFileWithHeader(int version, const std::string& path,
                                    const std::string& typeCode, uint32_t recordLength,
                                    uint32_t recordCount, uint32_t headerLength);
  // Also empties the row cache.
  void ClearAllRecords() override;
  // Makes a level current (1 when out of range) and empties the row cache.
  virtual void SetLevel(int32_t level);
  // Raw value at a map position: 0 with outside flag 1 outside the covered extent.
  virtual double GetValueAt(double x, double y);
  virtual double GetValueAt(int32_t x, int32_t y);
  // The raw value divided by the scale factor.
  virtual double GetScaledValueAt(double x, double y);
  virtual double GetScaledValueAt(int32_t x, int32_t y);
  // Raw value at a fractional column and row (1-based). Only valid corners take part; the
  // raw no-data value when none does. Roughness grids give one of the corner classes.
  double InterpolateAt(double fx, double fy);

  void ResetHeader(uint32_t headerLength);
  void AllocRowBuffers();
  void SetDimensionList(int32_t count, const int32_t* sizes);
  // Copies up to 64 sizes out; returns the number of entries.
  int32_t GetDimensionList(int32_t* sizes) const;
  bool IsGeoReferenced() const;
  void SetTitle(const std::string& title);
  std::string GetTitle() const;
  std::string GetTypeCode() const;
  const std::string& GetPathName() const { return m_sPath; }

  bool SetXYZGrid(int32_t x0, int32_t y0, int32_t z0, int32_t x1, int32_t y1, int32_t z1,
                  int32_t dx, int32_t dy, int32_t dz, int32_t nx, int32_t ny, int32_t nz,
                  int32_t divisor);
  bool SetNxNyNz(int32_t nx, int32_t ny, int32_t nz);
  bool SetRealGrid(int32_t nx, int32_t ny, int32_t divisor, double west, double south, double east,
                   double north);
  void UpdateExtent();
  void ComputeRealCoordinates(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t dx,
                              int32_t dy);
  void StoreIntegerCoordinates(double west, double south, double east, double north, double dx,
                               double dy);

  // Copies the row's values (row-length bytes) of the current level; nx, or 0 on failure.
  // A row read for a look-up is copied from memory; others are read without being kept.
  // Values of a real type that are no number (NaN, infinite) are read as the missing value;
  // a grid without one refuses the row (15118). Every read of rows goes this way.
  int32_t ReadRow(int32_t row, void* buffer);
  // The slot keeping the row, -1 on failure (15115 short read, 15116 bad row). Rows read
  // for look-ups are kept until the level changes, within the keep limit; past it, the
  // longest-held slot but the last returned one is reused, so two rows loaded in turn stay.
  int LoadRow(int32_t row);
  // Pointer to a kept row's values after LoadRow; valid until a later LoadRow replaces it.
  const uint8_t* SlotData(int slot) const { return m_rowBuf[slot].data(); }
  // The memory the kept rows may take (64 MiB by default); at least two rows are kept.
  void SetRowKeepLimit(size_t bytes);
  bool ReadLevel(void* buffer);
  // Writes a row of the current level. False with 15116 for a row outside 1 to ny, 15103
  // on a read-only grid (nothing written), or the file-exception cause.
  bool WriteRow(int32_t row, const void* buffer);
  bool ReadDimensionBlock();  // false for a stored list its trailing records cannot hold
  bool WriteDimensionBlock();
  bool ReadXCoordinates(float* buffer);
  bool ReadYCoordinates(float* buffer);
  // The axes as whole header units over the divisor: without stored vectors the origin and
  // the spacing are each divided by a divisor of 2 or more (truncating toward zero) before
  // the steps are added; stored vectors are rounded to the nearest whole number. nx (ny)
  // values; false when the grid is not open or the stored vector cannot be read.
  bool ReadXCoordinates(int32_t* buffer);
  bool ReadYCoordinates(int32_t* buffer);
  bool ReadLevelCoordinates(float* buffer);
  bool WriteXCoordinates(const float* buffer);
  bool WriteYCoordinates(const float* buffer);
  bool WriteLevelCoordinates(const float* buffer);
  // Axis vector of dimension 1 (x), 2 (y), 3 (levels) or a further dimension.
  bool ReadAxisVector(int32_t dimension, float* buffer);
  bool WriteAxisVector(int32_t dimension, const float* buffer);

  double GetValueScale() const;
  void GetDivisorRatio(const CGridData& other, int64_t& thisFactor, int64_t& otherFactor) const;
  struct OverlapWindow {
    int32_t col0 = 0, col1 = 0, row0 = 0, row1 = 0;  // target range, 1-based, inclusive
    int32_t srcCol = 0, srcRow = 0;                  // source position of the first point
  };
  bool GetOverlapWindow(const CGridData& source, OverlapWindow& window) const;
  // Resamples an open source into this grid's current level; false without overlap.
  // Mode 1 writes every point whose four source corners hold data; mode 2 only those
  // points of this grid that hold its missing value (none when it has no missing value).
  bool ResampleFrom(CGridData& source, int mode = 1);
  // True when the source's points coincide with points of this grid (same spacing, origins
  // a whole number of spacings apart, in common coordinate units).
  bool IsAlignedWith(const CGridData& source) const;
  // Copies an aligned source into this grid's current level, each value converted to this
  // grid's units (integers rounded, floor(v + 0.5)); the source's no-data points leave the
  // target as it was. False when not aligned, without overlap, or a row fails.
  bool CopyAlignedRows(CGridData& source);
  // Writes one value (the stored bytes of the data type) into every point of every
  // record of the file, trailing axis records included. False when nothing could be
  // written (closed or read-only, 15103) or a record failed (15104); the loop goes on.
  bool FillAllRecords(const void* rawValue);
  // The eight characters of the file magic ("IIDAGD01").
  std::string GetMagic() const { return std::string(m_hdr.magic, sizeof m_hdr.magic); }
  // The 20 characters of the last header write's date and time ("17-Dec-2026 11:54:07"),
  // as the header block holds them; empty before any block was read or made.
  std::string GetCreationText() const;
  bool ClearRect(double west, double east, double south, double north);
  bool ClearCells(int32_t c0, int32_t c1, int32_t r0, int32_t r1);
  bool FillCells(int32_t c0, int32_t c1, int32_t r0, int32_t r1, const void* rawValue);
  static std::vector<uint8_t> ConvertVersion2Header(const uint8_t* v2block);

  // The no-data value in raw form, as a double and as the bytes of the data type.
  double GetRawNoData() const;
  void GetRawNoDataBytes(uint8_t bytes[8]) const;

  qvgd::GridHeader& Header() { return m_hdr; }
  const qvgd::GridHeader& Header() const { return m_hdr; }
  int32_t GetGridError() const { return m_nGridError; }
  void SetGridError(int32_t number) { m_nGridError = number; }
  bool IsGridOpen() const { return m_bOpen; }
  bool IsGridWritable() const { return m_bGridWritable; }
  bool IsRoughness() const { return m_bRoughness; }
  // A grid of terrain heights, whose values beyond any height the earth has read as its
  // missing value (or fail the read with kErrNotAHeight when it has none).
  bool IsHeightGrid() const;
  int GetVersion() const { return m_nVersion; }
  int32_t GetLevel() const { return m_nLevel; }
  int GetOutsideFlag() const { return m_nOutside; }
  int32_t GetNx() const { return m_hdr.nx; }
  int32_t GetNy() const { return m_hdr.ny; }
  int32_t GetNz() const { return m_hdr.nz; }
  int GetDataType() const { return m_hdr.dataType; }
  int GetValueSize() const { return m_hdr.valueSize; }
  int16_t GetNoData() const { return m_hdr.noData; }
  void SetNoData(int16_t value);
  bool IsCellCentred() const { return (m_hdr.flags & 1) != 0; }
  void SetCellCentred(bool on);
  double GetWest() const { return m_dWest; }
  double GetEast() const { return m_dEast; }
  double GetSouth() const { return m_dSouth; }
  double GetNorth() const { return m_dNorth; }
  double GetX0() const { return m_dX0; }
  double GetX1() const { return m_dX1; }
  double GetY0() const { return m_dY0; }
  double GetY1() const { return m_dY1; }
  double GetDx() const { return m_dDx; }
  double GetDy() const { return m_dDy; }
  // Rows of the current level held in memory by a display; look-ups read from them.
  void SetRowTable(const void* const* rows) { m_rowTable = rows; }

 protected:
  bool FailGrid(int32_t number);
  // Reads a row's values that are no number as the missing value; false (15118) when the
  // grid has none.
  bool TakeRowNumbers(uint8_t* row);
  void ClearRowCache();
  void FreeKeptRows();
  uint64_t TrailingStart() const;
  bool AxisOffset(int32_t dimension, uint64_t& offset, int32_t& count) const;
  bool ReadIntegerAxis(int32_t dimension, int32_t* buffer);
  bool HeaderValid() const;
  void ApplyTypeNoData();
  void ApplyRoughness(const std::string& path);

  qvgd::GridHeader m_hdr;
  std::vector<uint8_t> m_block;  // the header block as read or to be written
  int32_t m_dims[64] = {};
  int32_t m_nDimCount = 3;
  std::vector<uint8_t> m_scratch;  // one record
  int m_nVersion = 1;
  int32_t m_nLevel = 1;
  // Rows of the current level kept for look-ups: each slot's row (0 none) and each row's
  // slot (-1 none); slots are separate buffers, so a slot's data stays where it is.
  std::vector<std::vector<uint8_t>> m_rowBuf;
  std::vector<int32_t> m_rowHeld;
  std::vector<int32_t> m_slotOf;
  int m_nCurSlot = -1;
  size_t m_nNextSlot = 0;
  size_t m_nKeepBytes = size_t{64} << 20;
  int32_t m_nGridError = 0;
  bool m_bOpen = false;
  bool m_bGridWritable = false;
  bool m_bDimBlock = false;
  double m_dWest = 0, m_dEast = 0, m_dSouth = 0, m_dNorth = 0;
  double m_dX0 = 0, m_dX1 = 0, m_dY0 = 0, m_dY1 = 0, m_dDx = 0, m_dDy = 0;
  int m_nOutside = 0;
  bool m_bRoughness = false;
  std::string m_sPath;
  const void* const* m_rowTable = nullptr;
};

// The value inside one cell from the rows south and north of it, in data type 2 to 5 (0
// for others): columns i and i2 (1-based; equal for a single column), fractions tx and ty
// from the south-west corner. Bilinear over the corners that hold data or, with classes,
// one of the corner classes (under a gap the nearest corner holding one); the raw no-data
// value (8 bytes in the data type) when no corner holds data.
double InterpolateGridCell(int dataType, const uint8_t* south, const uint8_t* north, int32_t i,
                           int32_t i2, double tx, double ty, bool classes, bool hasNoData,
                           const uint8_t noData[8]);

// buffer[0] = start, each next value = previous + step, accumulated in float32.
void FillRegularAxis(double start, double step, int32_t count, float* buffer);

// One of the four corner classes of a cell for a position (tx, ty) inside it.
template <typename T>
T PickRoughnessClass(T a, T b, T c, T d, double tx, double ty) {
  if (tx <= 0.5 && ty <= 0.5) return (b == c && c == d && ty > 0.5 - tx) ? b : a;
  if (tx >= 0.5 && ty <= 0.5) return (a == c && c == d && ty > tx - 0.5) ? a : b;
  if (tx <= 0.5 && ty >= 0.5) return (a == b && b == d && ty < tx + 0.5) ? a : c;
  return (a == b && b == c && ty < 1.5 - tx) ? a : d;
}
