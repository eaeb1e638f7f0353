#pragma once
// One contour of a contour data set: a polyline with its level (and a second level for
// contours that carry one on each side), its extent, where it came from, and the feature
// code and attributes of the suite's own contour file.
#include <cstdint>
#include <vector>

class CMapContour {
 public:
  CMapContour() { Init(); }
  // Contour type 1 with the value and point count; second value 0. No arrays yet.
  CMapContour(double value, int32_t pointCount);
  // The given values and contour type; no arrays yet.
  CMapContour(double value, double secondValue, int32_t pointCount, int32_t contourType);
  virtual ~CMapContour();
  CMapContour(const CMapContour&) = default;
  CMapContour& operator=(const CMapContour&) = default;

  void Init();
  // Sizes the easting and northing arrays to the point count (values 0).
  void AllocatePoints();
  // Minimum and maximum of the points; nothing without points.
  void CalcExtents();
  // Drops the arrays and re-initialises.
  void FreePoints();
  bool HasHeights() const { return !m_Heights.empty(); }

  int32_t m_nContourType = 1;
  int32_t m_nPoints = 0;
  double m_dValue = 0.0;
  double m_dValue2 = 0.0;
  double m_dValue3 = 0.0;
  double m_dValue4 = 0.0;
  double m_dValue5 = 0.0;  // the record's sixth number (a boundary's side code)
  double m_dMinEasting = 0.0;
  double m_dMinNorthing = 0.0;
  double m_dMaxEasting = 0.0;
  double m_dMaxNorthing = 0.0;
  std::vector<double> m_Eastings;
  std::vector<double> m_Northings;
  std::vector<double> m_Heights;  // empty unless a program fills it
  int32_t m_nSourceFile = 0;      // 1-based position in the data set's file list
  int32_t m_nShapeNumber = -1;
  int32_t m_nShapeType = 0;
  int32_t m_nPartNumber = -1;
  int32_t m_nReference[4] = {-1, -1, -1, -1};
  int32_t m_nFeatureLow = 0;   // feature code modulo 10000
  int32_t m_nFeatureHigh = 0;  // feature code divided by 10000
  int32_t m_nAttribute1 = 0;   // above 0: closed
  int32_t m_nAttribute2 = 0;
  int32_t m_nAttribute3 = 1;
  int32_t m_nAttribute4 = 0;
};
