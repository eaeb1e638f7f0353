#pragma once
// A map list whose map files stand for their tiled archives: the opened archives, the
// union of their extents and, for a region and resolution, the tiles to draw.
#include "foundation/geometry/georegion.h"
#include "foundation/images/maplist.h"
#include "foundation/referenced.h"

#include <cstdint>
#include <vector>

namespace qvma {

class MapArchive;
class MapTile;

class MapGroup : public MapList {
 public:
  MapGroup();
  ~MapGroup() override;

  void DeleteContents() override;
  // Stores the flag as the list's state and as every archive's grey flag.
  void SetState(int32_t flag) override { SetDisplayFlag(flag); }
  virtual void SetDisplayFlag(int32_t flag);

  // Opens the archive of every map, all or nothing: 10003 for a name not ending in MAPA
  // or TERA (any case), else the archive's error with this operation as caller.
  bool OpenMapArchives();
  void AddArchive(MapArchive* archive);
  void DeleteMapArchive();
  // The archives' tiles for the region, one archive after another; null when the group
  // is hidden, has no maps or does not overlap the region. Sets the covered flag when one
  // tile contains the whole region.
  std::vector<smrt::ref_ptr<MapTile>>* GenerateDisplayVect(double resolution,
                                                           const qv::GeoRegion& region);
  MapArchive* GetLastMapArchive();

  bool m_bCovered = false;
  qv::GeoRegion m_Extent;
  std::vector<smrt::ref_ptr<MapArchive>> m_Archives;
  qv::GeoRegion m_DisplayedExtent;
  std::vector<smrt::ref_ptr<MapTile>> m_DisplayVect;
};

}  // namespace qvma
