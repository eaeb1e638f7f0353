#pragma once
// Contour settings that draw: the grid rows or the contour data to show, the map
// rectangle they cover, and the drawing of contour lines and shading of them onto a
// device context for a map region. For the layout view it also renders the shading once
// into a georeferenced bitmap that a blended-bitmap object lays over the background, and
// renders it again only when something changed. The display never owns the rows or the
// contour data it is given.
//
// Drawing pumps events after each row and line (see CContourDCOutput): the owner must
// not clear the display or free its data from a command meanwhile; commands are refused
// while it draws. Messages go through ShowDrawMessage (terrain/ui/display/drawmessage.h).
#include "foundation/geometry/mapregion.h"
#include "foundation/images/dibblend.h"
#include "terrain/levels/contourcontrol.h"
#include "terrain/levels/drawcontour.h"

#include <cstdint>

class CMapConData;
class CMapContour;

namespace plat {
class DC;
}

class CContourDisplay : public CContourControl {
 public:
  CContourDisplay();
  ~CContourDisplay() override;

  // Forgets the region, the data and the rows; deletes the shading bitmap.
  virtual void ClearDisplay();
  // The map rectangle of the data from the region (whole metres); null: 15011, false.
  bool SetMapRegion(const CMapRegion* region);
  // Draws shading and lines for the map region the context shows. With bitmap set the
  // context is an image (an export, whole or a band of it): every cell of the part the
  // image covers is drawn and labels scale by output / screen resolution (both must be
  // above 0, else "Bitmap or output resolution is invalid").
  virtual void Draw(plat::DC* dc, const CMapRegion* region, bool blend, bool bitmap,
                    int32_t outputResolution, int32_t screenResolution);
  void DrawLines(plat::DC* dc, const CMapRegion& region, bool bitmap, int32_t outputResolution,
                 int32_t screenResolution);
  // Shades the part of the area (map metres) that the context shows, through an image
  // blended (transparency) or copied onto the context.
  void DrawShaded(plat::DC* dc, const CMapRegion& region, const MapRect& area, bool blend,
                  bool bitmap = false);
  // Renders the shading of the data inside the clip (logical units of the region) into
  // the blend's image when settings, region or size changed. True when the image is
  // ready; without a region the image is deleted and false returned.
  bool PrepareShadeBitmap(plat::DC* dc, const CMapRegion* region, const MapRect& clip);

  int32_t m_bRegionSet = 0;
  CMapConData* m_pConData = nullptr;
  // A contour of m_pConData that the lines mark (the contour viewer's selection), or null.
  const CMapContour* m_pSelectedContour = nullptr;
  int32_t m_bConDataLoaded = 0;
  const void* const* m_ppGridRows = nullptr;
  int32_t m_nValueType = 0;
  int32_t m_nColumns = 0, m_nRows = 0;
  int32_t m_nWest = 0, m_nSouth = 0, m_nEast = 0, m_nNorth = 0;
  CDIBBlend m_Blend;

 protected:
  // The grid rows with the data rectangle in the region's drawing units.
  ContourGrid GridIn(const CMapRegion& region) const;
  // Sets the pen of one pass (line type and width as the context needs them).
  void SetUpLines(CDrawContour& draw, const plat::DC& dc, int32_t lineType, int32_t width,
                  int32_t drawMode) const;
  // Shades the grid onto an image context mapped like the map context.
  void ShadeInto(plat::DC& target, const CMapRegion& region, const ContourView& clip,
                 bool everyCell) const;
};
