#pragma once
// The map groups one map view shows as tiled background, and for a region and resolution
// the tiles to draw in drawing order (lower groups first), without the tiles of lower
// groups that a tile of an upper group covers completely.
#include "foundation/errors/errorbase.h"
#include "foundation/geometry/georegion.h"
#include "foundation/referenced.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvma {

class MapGroup;
class MapTile;

class MapDisplay {
 public:
  MapDisplay();
  ~MapDisplay();
  MapDisplay(const MapDisplay&) = delete;
  MapDisplay& operator=(const MapDisplay&) = delete;

  // Makes a group of the maps and opens their archives; false with the group's error and
  // "MapDisplay::AddMapGroup()" as caller.
  bool AddMapGroup(const std::string& name, int32_t visible, int32_t displayMode, int32_t mapScale,
                   int32_t maximumScale, int32_t grey, const std::vector<std::string>& mapFiles);
  // The tiles to draw, or null when there are none. Rebuilt only when the region or the
  // resolution changed, or with force.
  std::vector<smrt::ref_ptr<MapTile>>* GenerateDisplayVect(int32_t scaleThreshold,
                                                           const qv::GeoRegion& region, bool force,
                                                           double resolution);
  const qv::GeoRegion& ComputeExtent();
  // Every archive's level switch ratio, for ratios from 1.01 to 1.99 only.
  void SetLevelSwitch(double ratio);
  void MarkArchivesInDraw(bool flag);
  void Clear();
  static void ResetFrameStore();
  // Every group's archives between colour (0) and grey scale (1); the frame store is
  // emptied, so the next drawing reads every tile again in the new form.
  void SetGreyScale(int32_t flag);

  // The drawing bracket of a paint: a new frame and the archives held open; at the end the
  // frame store trimmed and aged and the archives closed between uses.
  void BeginDraw();
  void EndDraw();

  std::vector<smrt::ref_ptr<MapGroup>> m_Groups;
  double m_dResolution = -1;
  std::vector<smrt::ref_ptr<MapTile>> m_DisplayVect;
  qv::GeoRegion m_Region;
  qv::GeoRegion m_Extent;
  qv::ErrorBase m_Error;
};

}  // namespace qvma
