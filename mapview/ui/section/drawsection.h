#pragma once
// The drawing area of the landscape section window: the frame, the terrain profile with
// the curvature correction, the sight line between the raised end points, the curvature
// line, the title and the labels, scaled to the rectangle drawn into. The same drawing
// goes into the export image (DrawItem with the image's context).
#include "platform/ui/drawing/dc.h"

#include <QPushButton>

#include <cstdint>

namespace qvdlg {
class CSectionDlg;
}

class CDrawSection : public QPushButton {
public:
  // margin: 2 pixels; the owner's label resolution / 40 when that exceeds 80.
  explicit CDrawSection(qvdlg::CSectionDlg* owner, QWidget* parent = nullptr);

  // The distances, the corrections (into the owner's samples), the lowest and highest
  // value and the sight-line heights of the owner's section. Nothing without samples.
  void ComputeSectionExtent();
  // The scales and offsets for the item rectangle and the margins (pixels). A section
  // lying less than a metre above the false zero (all heights at sea level) is drawn
  // over a height range of 1 m.
  void ComputeSectionScale(int32_t leftMargin, int32_t bottomMargin, int32_t topMargin);
  // Draws the whole section into the rectangle (white when there are no samples).
  void DrawItem(plat::DC& dc, const plat::Rect& rect);

  // Screen position of a distance and a height, both taken to whole metres first.
  int32_t XOf(double distance) const;
  int32_t YOf(double height) const;

  plat::Rect m_rcItem;
  uint32_t m_crBackground = 0xFFFFFF;
  qvdlg::CSectionDlg* m_pOwner;
  int32_t m_nMargin = 2;
  double m_dFirstDistance = 0, m_dLastDistance = 0;
  double m_dLowest = 0, m_dHighest = 0;
  double m_dSightStart = 0, m_dSightEnd = 0;
  double m_dK = 0, m_dKL2 = 0;
  double m_dXScale = 1, m_dYScale = 1;
  double m_dXOffset = 0, m_dYOffset = 0;

protected:
  void paintEvent(QPaintEvent* event) override;
};
