#pragma once
// DXF writer of contour lines: comment lines, the HEADER section (drawing version
// AC1006), the TABLES section, and single POLYLINE and VERTEX entities. The caller
// writes the BLOCKS and ENTITIES framing around the entities.
#include <cstdint>
#include <string>

class CTextOutput;

class CDXFOutput {
 public:
  CDXFOutput();
  virtual ~CDXFOutput();
  CDXFOutput(const CDXFOutput&) = delete;
  CDXFOutput& operator=(const CDXFOutput&) = delete;

  // All members back to their defaults; no output file.
  virtual void Reset();

  // Each writes through m_pFile (nothing without one); a failed write shows in the
  // output's Failed(), which the caller checks before committing the file.
  void WriteHeader();
  void WriteTables();
  void WritePolylineStart(double elevation);
  void WriteVertex(double x, double y, double z);
  // One POINT entity on the current layer.
  void WritePoint(double x, double y, double z);

  std::string m_strTitle;    // may hold several lines: one "999" comment each
  std::string m_strComment;  // a second comment, when not empty
  int32_t m_nSpare = 0;
  int32_t m_nCurrentLayer = 1;
  int32_t m_nSettingA = 4;
  int32_t m_nLayerCount = 1;
  int32_t m_nSettingB = 64;
  double m_dXMin = 0, m_dYMin = 0, m_dZMin = 0, m_dXMax = 0, m_dYMax = 0, m_dZMax = 0;
  CTextOutput* m_pFile = nullptr;

 private:
  void WriteComment(const std::string& text);
};
