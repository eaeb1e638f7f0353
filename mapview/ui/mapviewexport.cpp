// Export of the map view to a georeferenced image: at once over a single bitmap, band by
// band over map archives.
#include "mapview/ui/mapview.h"

#include "foundation/dibworld.h"

bool CMapView::AskExportMapSettings(std::string& path, bool& reduce256) { return false; }

void CMapView::ExportMapBitmap(const std::string& path, bool reduce256) {}

void CMapView::ExportBitmapArchive(const std::string& path, bool reduce256) {}

void CMapView::GetBackgroundResolutions(int32_t& count, std::vector<int32_t>& widths,
                                        std::vector<int32_t>& heights, int32_t& regionWidth,
                                        int32_t& regionHeight) {
  count = 1;
  widths.assign(1, 0);
  heights.assign(1, 0);
  regionWidth = regionHeight = 0;
}
