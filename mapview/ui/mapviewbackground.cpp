// Background maps of the map view: one georeferenced bitmap or tiled map archives, and
// the composition of the views' blend layers with them.
#include "mapview/ui/mapview.h"

#include "foundation/dibworld.h"
#include "foundation/maplist.h"
#include "mapdata/archive/mapcontrol.h"

bool CMapView::OpenBackgroundMap(const std::string& path) { return path.empty(); }

void CMapView::CloseBackgroundMap() {}

bool CMapView::OpenMapGroupImages(const std::vector<smrt::ref_ptr<qvma::MapList>>& groups) {
  return false;
}

bool CMapView::OpenMapImage(const qvma::MapList& group) { return false; }

bool CMapView::CheckMapArchive(const std::string& mapFile) { return false; }

void CMapView::CloseMapArchive() {}

void CMapView::DrawBackground(plat::DC* dc) { m_bBackgroundDrawn = 1; }

void CMapView::DrawBackgroundBitmap(plat::DC* dc) {}

void CMapView::MakeScreenBitmap(int32_t width) {}

void CMapView::DrawArchiveTiles(plat::DC* dc) {}

void CMapView::DrawBlendedLayers(plat::DC* dc) { m_BlendList.clear(); }
