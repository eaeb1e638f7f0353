#pragma once
// DXF group reader and entity readers. A DXF file is a sequence of groups of two lines:
// the group code and the value. CDXF14Contour (dxf14contour.h) reads contours with it.
#include "mapdata/formats/contourtransform.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class CDXFormat {
 public:
  enum : int32_t {
    errEndOfFile = 15012,
    errNoFile = 15016,
    errBadPoint = 15264,
    errVertexCount = 15265
  };

  CDXFormat();
  virtual ~CDXFormat();
  CDXFormat(const CDXFormat&) = delete;
  CDXFormat& operator=(const CDXFormat&) = delete;

  // Empties the value texts and the point buffer, error 0, no pushed-back group, no file.
  virtual void Clear();
  // Reads one group and returns its code; -1 with error 15016 without a file, 15012 at
  // the end of the file or on a code line that holds no number. The value text is the
  // first token of the value line; codes of real or integer groups also get the number.
  int32_t ReadGroup();
  // The next ReadGroup returns the group last read again.
  void PushBack() { m_bPushedBack = true; }
  // Reads a point whose first group has just been read (code 10-18): y must follow
  // (20-28), z may (30-38, else pushed back and 0). Returns 0, or 15264 with the error set.
  int32_t ReadPointAfter(double& x, double& y, double& z, bool& hasZ);
  // The same, reading the first group too.
  int32_t ReadPoint(double& x, double& y, double& z, bool& hasZ);

  // Entity readers: each stops before the next code 0 group (pushed back) and leaves the
  // entity's points in the buffer, or a point count of 0 when the entity is rejected.
  // They return 0 or an error number.
  int32_t ReadLine();
  int32_t ReadLwPolyline();
  int32_t ReadPolyline();

  const double* GetPoints() const { return m_Points.data(); }  // x, y pairs
  int32_t GetPointCount() const { return m_nPoints; }

  std::istream* m_pFile = nullptr;
  int32_t m_nError = 0;
  int32_t m_nGroupCode = 0;
  int32_t m_nValue = 0;
  double m_dValue = 0.0;
  std::string m_strValue;
  bool m_bPushedBack = false;
  int64_t m_nGroupCount = 0;
  int32_t m_nXMin = 0, m_nYMin = 0, m_nXMax = 0, m_nYMax = 0;
  int32_t m_nXOrigin = 0, m_nYOrigin = 0;  // the UCS origin negated, (int)(0.5 - value)
  int32_t m_nFlags = 0;
  bool m_bAcceptPolyface = false;
  bool m_bAcceptTwoPoint = false;
  bool m_bCheckVertexHeights = true;
  bool m_bRejectZeroHeights = false;
  double m_dXMin = 0.0, m_dYMin = 0.0, m_dXMax = 0.0, m_dYMax = 0.0;
  double m_dZMin = 0.0, m_dZMax = 0.0;
  double m_dUcsX = 0.0, m_dUcsY = 0.0, m_dUcsZ = 0.0;  // the UCS origin negated
  ContourTransform m_Transform;
  double m_dHeight = 0.0;
  // Extent of the vertices of every contour handed out so far (x min > x max while there is none).
  double m_dDataXMin, m_dDataYMin, m_dDataXMax, m_dDataYMax;

 protected:
  void ClearPoints() { m_nPoints = 0; }
  void StorePoint(double x, double y);
  bool Rejected(double height) const;
  void ClosePoints();
  void WidenDataExtent();

  std::vector<double> m_Points;
  int32_t m_nPoints = 0;

 private:
  std::string m_strLine;
};
