#pragma once
// The contour display of a grid level held in memory by a grid store.
#include "terrain/ui/display/contourdisplay.h"

#include <cstdint>

class CGridStore;

class CArrayDisplay : public CContourDisplay {
 public:
  // Takes the store's rows, size, value type, extent, value scale and value range.
  // Returns whether the map region was set; without a store 15011 and false, the data
  // left as it was.
  bool AttachGrid(const CGridStore* store);
  void ClearDisplay() override;
  // Nothing is drawn while the store holds no valid level (a failed load).
  void Draw(plat::DC* dc, const CMapRegion* region, bool blend, bool bitmap,
            int32_t outputResolution, int32_t screenResolution) override;

  int32_t m_bAttached = 0;

 private:
  const CGridStore* m_pStore = nullptr;
};
