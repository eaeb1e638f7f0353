/*
 * Joins a rotated tracker rectangle on the view to a block of turbines in map metres; SetBlock
 * starts it and Draw brings the two into step before painting.
 */
#include "designer/ui/blocks/qvaddblock.h"

CQVAddBlock::CQVAddBlock() { m_rect.SetEmpty(); }

CQVAddBlock::~CQVAddBlock() { m_pRegion = nullptr; }

void CQVAddBlock::SetBlock(const CMapRegion* region, int32_t left, int32_t bottom, int32_t right,
                           int32_t top) {
  m_pRegion = region;
  // A null region makes the block inactive, and Draw then paints nothing.
  if (!region) return;
  Construct();
  CTurbineBlock::SetBlock(region, m_rect, left, bottom, right, top);
}

void CQVAddBlock::Draw(plat::DC* dc) {
  if (!m_pRegion) return;
  // After a zoom the rectangle is rebuilt from the map corners first; LogicalToMap would otherwise
  // overwrite them from a rectangle at the old scale.
  if (IsScaleStale()) MapToLogical();
  LogicalToMap();
  CRectRotTracker::Draw(dc);
  if (m_nRows < 1) return;
  const int h = GetHandleSize() / 3;
  for (int32_t r = 1; r <= m_nRows; ++r)
    for (int32_t t = 1; t <= m_nPerRow; ++t) {
      int32_t x = 0, y = 0;
      GetLogicalPosition(m_rect, r, t, x, y);
      dc->FillSolidRect({x - h, y - h, x + h, y + h}, plat::Rgb(255, 0, 0));
    }
}
