#pragma once
// ArcInfo E00 writer of contour lines and grids: the ARC records, the GRD section's header
// and rows, and the INFO tables (.AAT arc attributes with ELEVATION, .VAT grid value
// counts, .BND boundary). The caller writes the frame of the export around them; contour
// exports read back through CArcE00Contour.
#include <cstdint>
#include <string>
#include <vector>

class CTextOutput;

class CARCE00Output {
 public:
  CARCE00Output();
  virtual ~CARCE00Output();
  CARCE00Output(const CARCE00Output&) = delete;
  CARCE00Output& operator=(const CARCE00Output&) = delete;

  // Clear, and no output file.
  virtual void Reset();
  // Counts and extent 0, arrays freed, texts emptied.
  void Clear();
  // Keeps the path; the coverage name is its file name (after the last / or \) without
  // the extension.
  void SetFileName(const std::string& path);
  // Level and length arrays for n contours; the maximum becomes n.
  void SetContourCount(int32_t n);
  // One ARC record in double precision and the arc's level and length. Nothing for
  // n < 1; "Number of contours not set." or "More contours than maximum number." (OK)
  // and nothing written when the count is not prepared or is exhausted.
  void WriteArc(int32_t n, const double* x, const double* y, double level);
  // The arc attribute table (only when at least one arc was written).
  void WriteAAT();
  void WriteBND();

  // The integer the GRD section writes for a missing cell.
  static constexpr int32_t kGridNoData = -2147483647;
  // Value tables are kept for spans of at most this many integers.
  static constexpr int64_t kMaxValueCounts = 1000000;
  // The GRD header of an nx by ny grid of dx by dy cells whose outer edges are the extent
  // members (xmin, ymin to xmax, ymax). Prepares one counter per integer from m_nZMin to
  // m_nZMax when that span is 3 to kMaxValueCounts integers, none otherwise.
  void WriteGridHeader(int32_t nx, int32_t ny, double dx, double dy, bool integerGrid);
  // One grid row, five values a line, the last line padded with zeros. Integer rows count
  // each value inside the counters' span; kGridNoData marks a missing cell. Real rows
  // write a value that is not finite as the real no-data value.
  void WriteIntegerRow(const int32_t* values, int32_t n);
  void WriteRealRow(const double* values, int32_t n);
  // The .VAT table of the counters; nothing when none were prepared.
  void WriteValueTable();
  std::vector<int64_t> m_ValueCounts;

  std::string m_strTitle;
  std::string m_strPath;
  std::string m_strCoverage;
  int32_t m_nSpareA = 0;
  int32_t m_nMaxCount = 0;
  int32_t m_nCount = 0;
  std::vector<double> m_Levels;
  std::vector<double> m_Lengths;
  double m_dXMin = 0, m_dYMin = 0, m_dZMin = 0, m_dXMax = 0, m_dYMax = 0, m_dZMax = 0;
  int32_t m_nZMin = 0, m_nZMax = 0;
  int32_t m_nSpareB = 0;
  std::vector<int32_t> m_Spare;
  CTextOutput* m_pFile = nullptr;

 private:
  std::string TableName(const char* extension) const;
};
