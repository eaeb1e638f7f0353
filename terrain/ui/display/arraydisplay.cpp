/*
 * Feeds a contour display from a grid store in memory. Attaching copies the row pointer, size,
 * extent and value range into the base display, which does the drawing, and keeps the store
 * pointer as well. Draw compares the copied row pointer with the store's current one, so the store
 * must outlive the attachment.
 */
#include "terrain/ui/display/arraydisplay.h"

#include "foundation/geometry/mapregion.h"
#include "terrain/grids/gridstore.h"

#include <cmath>

namespace {

int32_t Centimetres(double metres) { return static_cast<int32_t>(std::lround(metres * 100.0)); }

}  // namespace

bool CArrayDisplay::AttachGrid(const CGridStore* store) {
  if (!store) {
    m_bRegionSet = 0;
    m_nError = 15011;
    return false;
  }
  m_pStore = store;
  m_bAttached = 1;
  m_nValueType = store->GetDataType();
  m_ppGridRows = store->GetRows();
  m_nColumns = store->GetNx();
  m_nRows = store->GetNy();
  m_bGrid = 1;
  m_bShadeChanged = 1;

  const bool axes = store->m_pX && store->m_pY && m_nColumns > 0 && m_nRows > 0;
  const double firstX = axes ? store->m_pX[0] : store->GetX0();
  const double lastX = axes ? store->m_pX[m_nColumns - 1] : store->GetX1();
  const double firstY = axes ? store->m_pY[0] : store->GetY0();
  const double lastY = axes ? store->m_pY[m_nRows - 1] : store->GetY1();
  CMapRegion region;
  region.SetRegion(0, 0, 1000, 1000);
  region.SetRegionCM(Centimetres(firstX), Centimetres(firstY), Centimetres(lastX),
                     Centimetres(lastY));
  SetMapRegion(&region);

  // A scale of -1, 0 or 1 means unscaled; 10 gives factor 10, so raw 250 becomes 25, and -10 gives
  // 0.1, so raw 250 becomes 2500.
  const int32_t n = store->Header().valueScale;
  if (n != -1 && n != 0 && n != 1) {
    m_bScaled = 1;
    m_dUnitFactor = n > 1 ? n : 1.0 / -n;
  } else {
    m_bScaled = 0;
    m_dUnitFactor = 1.0;
  }
  m_dRawMin = store->m_fMinValue;
  m_dRawMax = store->m_fMaxValue;
  m_dDataMin = m_dRawMin / m_dUnitFactor;
  m_dDataMax = m_dRawMax / m_dUnitFactor;
  return m_bRegionSet != 0;
}

void CArrayDisplay::ClearDisplay() {
  m_bAttached = 0;
  m_pStore = nullptr;
  CContourDisplay::ClearDisplay();
}

void CArrayDisplay::Draw(plat::DC* dc, const CMapRegion* region, bool blend, bool bitmap,
                         int32_t outputResolution, int32_t screenResolution) {
  // If the store has replaced its rows since AttachGrid, the cached pointer is stale and the base
  // class would draw through it.
  if (m_pStore && (!m_pStore->RowsValid() || m_pStore->GetRows() != m_ppGridRows)) return;
  CContourDisplay::Draw(dc, region, blend, bitmap, outputResolution, screenResolution);
}
