#pragma once
// ArcInfo E00 writer of contour lines: the ARC records and the two INFO tables (.AAT arc
// attributes with ELEVATION, .BND boundary). The caller writes the frame of the export
// around them; the export reads back through CArcE00Contour.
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
