#pragma once
// The editable block of turbines on the layout view: a rotated rectangle with handles
// that the user moves, stretches and turns, every turbine of the block drawn as a small
// red square, and the turbines' positions in map metres for Add Block > OK. The view owns
// one for its whole life; it is inactive until SetBlock.
#include "designer/layout/blockofturbines.h"
#include "designer/ui/blocks/rectrottracker.h"

class CQVAddBlock : public CRectRotTracker, public CTurbineBlock {
 public:
  CQVAddBlock();
  ~CQVAddBlock() override;

  // Starts a block from an unrotated rectangle in map metres (the dialog's m_rcBlock).
  void SetBlock(const CMapRegion* region, int32_t left, int32_t bottom, int32_t right, int32_t top);
  void LogicalToMap() { CTurbineBlock::LogicalToMap(m_rect); }
  void MapToLogical() { CTurbineBlock::MapToLogical(m_rect); }
  // The block after a zoom is put back on its ground from the map corners first.
  void Draw(plat::DC* dc);
  void GetTurbinePosition(int32_t r, int32_t t, int32_t& easting, int32_t& northing) const {
    CTurbineBlock::GetTurbinePosition(m_rect, r, t, easting, northing);
  }
};
