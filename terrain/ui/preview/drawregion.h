#pragma once
// A coverage preview: the map region being made as a black rectangle, the extents of the
// project's data as coloured, hatched rectangles (the n-th in colour n mod 5 of red,
// green, blue, cyan 0xE6E600 and magenta, with hatch n mod 6), and their bounding region
// dotted, all scaled into the face with north up. Coordinates are centimetres. With the
// fit-to-region flag the view is the map region, otherwise the map and bounding regions
// together; it is snapped outwards to 100 m and given a margin.
#include "terrain/grids/qvmapcover.h"
#include "terrain/ui/preview/drawbtn.h"

#include <cstdint>
#include <vector>

class CMapRegion;

class CDrawRegion : public CDrawBtn {
 public:
  explicit CDrawRegion(QWidget* parent = nullptr);

  void DrawItem(QPainter& painter, const QRect& r) override;
  // The bounding region of the rectangles (0, 0, 0, 0 without any), the map region from
  // the region object (0 without one), then ComputeView. Called once before showing.
  void UpdateExtents();
  // The view extent from the map and bounding regions and the fit-to-region flag.
  void ComputeView();
  // The drawing transform of the view into the face rectangle.
  void ComputeScale();
  // A position in centimetres on the face, in device pixels.
  double ToX(double easting) const { return easting * m_dScale + m_dEastOffset; }
  double ToY(double northing) const { return m_dNorthOffset - northing * m_dScale; }

  double m_dScale = 1.0;  // device units per centimetre
  double m_dEastOffset = 0.0;
  double m_dNorthOffset = 0.0;
  // Both belong to the caller and must outlive the button's use; either may be null.
  const std::vector<CQVMapCover::Rect>* m_pRects = nullptr;
  const CMapRegion* m_pRegion = nullptr;
  int32_t m_nBoundWest = 0, m_nBoundSouth = 0, m_nBoundEast = 0, m_nBoundNorth = 0;
  int32_t m_nMapWest = 0, m_nMapEast = 0, m_nMapSouth = 0, m_nMapNorth = 0;
  int32_t m_nViewWest = 0, m_nViewSouth = 0, m_nViewEast = 0, m_nViewNorth = 0;
};
