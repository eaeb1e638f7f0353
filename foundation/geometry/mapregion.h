#pragma once
// The rectangle of the map a view shows or a project works in, fitted into the signed
// 16-bit logical range (-32000 to 32000) that the drawing code keeps to.
#include <cstdint>
#include <string>

// A rectangle of four int32 values; in metres or in logical units by context.
struct MapRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

class CMapRegion {
 public:
  CMapRegion() = default;

  // Region in whole metres; the origin becomes the south-west corner, the scale is refitted
  // with the scale base and the grid spacing is reset (1 m with a scale base of 1, else 50 m).
  void SetRegion(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
  // Region in centimetres: the metre bounds are the nearest metres, the centimetre bounds
  // and origin keep the exact values.
  void SetRegionCM(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
  // Origin in metres; the current scale is fitted again.
  void SetOrigin(int32_t x, int32_t y);
  // Fits the scale denominator, halving the drawing scale until the region fits the logical
  // range. Returns the reduction factor; a scale of 0 or less changes nothing.
  int32_t SetScale(int32_t scale);
  // Grid spacing in metres; 0 or less (after rounding to centimetres) changes nothing.
  void SetGridSpacing(double metres);

  // Metres to logical units relative to the origin, rounded half away from zero (a point
  // 2.4 units left of the origin is -2); RectToMap converts back the same way.
  void ToLogical(double x, double y, int32_t& lx, int32_t& ly) const;
  void RectToLogical(MapRect& rect) const;
  void RectToMap(MapRect& rect) const;
  // Copies every member; a null region changes nothing.
  void CopyFrom(const CMapRegion* other);

  void SetTitle(const std::string& title) { m_sTitle = title; }
  const std::string& GetTitle() const { return m_sTitle; }
  void SetScaleBase(int32_t base) { m_nScaleBase = base; }
  int32_t GetScaleBase() const { return m_nScaleBase; }
  int32_t GetScale() const { return m_nScale; }
  int32_t GetZoomDivisor() const { return m_nZoomDivisor; }
  int32_t GetReduction() const { return m_nReduction; }
  double GetMetresPerUnit() const { return m_dMetresPerUnit; }
  MapRect GetLogicalExtent() const { return {m_nLogLeft, m_nLogTop, m_nLogRight, m_nLogBottom}; }

  // 1000 m and 100 m grid line indices (index x 1000 or x 100 = metres).
  int32_t GetKmLineX0() const { return m_nKmX0; }
  int32_t GetKmLineX1() const { return m_nKmX1; }
  int32_t GetKmLineY0() const { return m_nKmY0; }
  int32_t GetKmLineY1() const { return m_nKmY1; }
  int32_t GetHmLineX0() const { return m_nHmX0; }
  int32_t GetHmLineX1() const { return m_nHmX1; }
  int32_t GetHmLineY0() const { return m_nHmY0; }
  int32_t GetHmLineY1() const { return m_nHmY1; }

  int32_t GetXMinCM() const { return m_nXMinCM; }
  int32_t GetXMaxCM() const { return m_nXMaxCM; }
  int32_t GetYMinCM() const { return m_nYMinCM; }
  int32_t GetYMaxCM() const { return m_nYMaxCM; }
  int32_t GetOriginXCM() const { return m_nOriginXCM; }
  int32_t GetOriginYCM() const { return m_nOriginYCM; }
  int32_t GetSpacingCM() const { return m_nSpacingCM; }
  int32_t GetXMin() const { return m_nXMin; }
  int32_t GetXMax() const { return m_nXMax; }
  int32_t GetYMin() const { return m_nYMin; }
  int32_t GetYMax() const { return m_nYMax; }
  int32_t GetOriginX() const { return m_nOriginX; }
  int32_t GetOriginY() const { return m_nOriginY; }
  int32_t GetSpacing() const { return m_nSpacing; }
  // Number of grid points (lines) in x and in y at the grid spacing.
  int32_t GetNumX() const { return m_nNumX; }
  int32_t GetNumY() const { return m_nNumY; }

 private:
  int32_t LogicalOf(double metres, double originMetres) const;

  std::string m_sTitle;
  int32_t m_nScale = 10000;
  int32_t m_nZoomDivisor = 10000;
  int32_t m_nScaleBase = 10000;
  int32_t m_nReduction = 1;
  double m_dMetresPerUnit = 1.0;
  int32_t m_nLogLeft = 0, m_nLogRight = 0, m_nLogBottom = 0, m_nLogTop = 0;
  int32_t m_nKmX0 = 0, m_nKmX1 = 0, m_nKmY0 = 0, m_nKmY1 = 0;
  int32_t m_nHmX0 = 0, m_nHmX1 = 0, m_nHmY0 = 0, m_nHmY1 = 0;
  int32_t m_nXMinCM = 0, m_nXMaxCM = 0, m_nYMinCM = 0, m_nYMaxCM = 0;
  int32_t m_nOriginXCM = 0, m_nOriginYCM = 0;
  int32_t m_nSpacingCM = 5000;
  int32_t m_nXMin = 0, m_nXMax = 0, m_nYMin = 0, m_nYMax = 0;
  int32_t m_nOriginX = 0, m_nOriginY = 0;
  int32_t m_nSpacing = 50;
  int32_t m_nNumX = 1, m_nNumY = 1;
};
