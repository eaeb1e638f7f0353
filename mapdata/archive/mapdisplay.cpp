/*
 * Keeps the map groups in the order they were added and builds from them the list of tiles to
 * draw. The groups are walked from the top one down until one covers the region, tiles hidden
 * under a single accepted tile are dropped, and the result is reversed into drawing order. That
 * list is kept with its region and resolution and reused until one of them changes, a group is
 * added or the caller forces a rebuild. A paint is bracketed by BeginDraw and EndDraw, which work
 * on the shared frame store and mark the archives as in use.
 */
#include "mapdata/archive/mapdisplay.h"

#include "mapdata/archive/archivelog.h"
#include "mapdata/archive/framestore.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/mapgroup.h"
#include "mapdata/archive/maptile.h"

#include <algorithm>
#include <new>
#include <ostream>

namespace qvma {

MapDisplay::MapDisplay() = default;

MapDisplay::~MapDisplay() { Clear(); }

bool MapDisplay::AddMapGroup(const std::string& name, int32_t visible, int32_t displayMode,
                             int32_t mapScale, int32_t maximumScale, int32_t grey,
                             const std::vector<std::string>& mapFiles) {
  smrt::ref_ptr<MapGroup> group = new (std::nothrow) MapGroup;
  if (!group) {
    m_Error.SetError(15015, nullptr, "MapDisplay::AddMapGroup()");
    return false;
  }
  group->m_name = name;
  group->m_displayed = visible;
  group->m_displayMode = displayMode;
  group->m_scale = mapScale;
  group->m_maximumScale = maximumScale;
  // Set before the archives are opened, because OpenMapArchives gives each new archive the grey
  // setting stored here.
  group->SetDisplayFlag(grey);
  if (group->AddMaps(mapFiles, false) && group->OpenMapArchives()) {
    m_Groups.push_back(group);
    // No valid resolution equals -1, so the next GenerateDisplayVect rebuilds the list with the
    // new group even for an unchanged region.
    m_dResolution = -1;
    return true;
  }
  m_Error.AddCaller(group->m_error, "MapDisplay::AddMapGroup()");
  return false;
}

std::vector<smrt::ref_ptr<MapTile>>* MapDisplay::GenerateDisplayVect(int32_t threshold,
                                                                     const qv::GeoRegion& region,
                                                                     bool force,
                                                                     double resolution) {
  // Returns before the stored region, resolution and list are touched, so a bad resolution does
  // not spoil the kept list.
  if (resolution <= 0) return nullptr;
  if (!force && resolution == m_dResolution && region.XMin() == m_Region.XMin() &&
      region.YMin() == m_Region.YMin() && region.XMax() == m_Region.XMax() &&
      region.YMax() == m_Region.YMax())
    return m_DisplayVect.empty() ? nullptr : &m_DisplayVect;
  m_dResolution = resolution;
  m_Region = region;
  m_DisplayVect.clear();

  std::vector<MapGroup*> collected;
  for (auto it = m_Groups.rbegin(); it != m_Groups.rend(); ++it) {
    MapGroup* group = it->get();
    if (!group->m_displayed) continue;
    // A group in mode 2 takes part only while its maximum scale reaches the threshold: 50000 is
    // skipped for a threshold of 100000, and an equal value stays.
    if (group->m_displayMode == 2 && group->m_maximumScale < threshold) continue;
    std::vector<smrt::ref_ptr<MapTile>>* tiles = group->GenerateDisplayVect(resolution, region);
    if (!tiles || tiles->empty()) continue;
    collected.push_back(group);
    // One tile of this group contains the whole region, so the groups below would be hidden and
    // are not even asked for their tiles.
    if (group->m_bCovered) break;
  }
  if (collected.empty()) return nullptr;
  ArchiveLog() << "\nMapDisplay displayVect - num groups = " << collected.size() << "\n";

  std::vector<smrt::ref_ptr<MapTile>> accepted;
  for (size_t g = 0; g < collected.size(); ++g) {
    auto& tiles = collected[g]->m_DisplayVect;
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
      const MapTile& t = **it;
      bool hidden = false;
      // The top group's tiles are taken untested. A lower tile is dropped only when one accepted
      // tile contains it: a tile from 0 to 10 under two tiles from 0 to 5 and 5 to 10 is kept.
      if (g > 0) {
        for (const auto& a : accepted) {
          if (t.West() >= a->West() && t.East() <= a->East() && t.South() >= a->South() &&
              t.North() <= a->North()) {
            hidden = true;
            break;
          }
        }
      }
      if (!hidden) accepted.push_back(*it);
    }
    tiles.clear();
  }
  // Both walks ran backwards, so one reversal restores the order. With tiles a1, a2 in the lower
  // group and b1, b2 in the upper, accepted holds b2, b1, a2, a1 and the list becomes a1, a2, b1,
  // b2.
  m_DisplayVect.assign(accepted.rbegin(), accepted.rend());
  return &m_DisplayVect;
}

const qv::GeoRegion& MapDisplay::ComputeExtent() {
  m_Extent.Clear();
  bool any = false;
  for (const auto& group : m_Groups) {
    const qv::GeoRegion& e = group->m_Extent;
    if (!(e.XMin() <= e.XMax() && e.YMin() <= e.YMax())) continue;
    // The first valid extent is copied, not merged, so the limits of the cleared extent never
    // enter the minimum and maximum. Hidden groups count too.
    if (!any) {
      m_Extent.Set(e.XMin(), e.YMin(), e.ZMin(), e.XMax(), e.YMax(), e.ZMax());
      any = true;
      continue;
    }
    m_Extent.Set(std::min(m_Extent.XMin(), e.XMin()), std::min(m_Extent.YMin(), e.YMin()),
                 std::min(m_Extent.ZMin(), e.ZMin()), std::max(m_Extent.XMax(), e.XMax()),
                 std::max(m_Extent.YMax(), e.YMax()), std::max(m_Extent.ZMax(), e.ZMax()));
  }
  return m_Extent;
}

void MapDisplay::SetLevelSwitch(double ratio) {
  if (ratio < 1.01 || ratio > 1.99) return;
  for (const auto& group : m_Groups) {
    // Reaches only archives that are open now; a group added later keeps its own ratio until this
    // is called again.
    for (size_t i = 0; i < group->m_files.size() && i < group->m_Archives.size(); ++i)
      group->m_Archives[i]->m_dLevelSwitch = ratio;
  }
}

void MapDisplay::MarkArchivesInDraw(bool flag) {
  for (const auto& group : m_Groups) {
    // Hidden groups are passed over for both flag values, so a group must not be hidden between
    // BeginDraw and EndDraw, or its archives keep the mark.
    if (!group->m_displayed) continue;
    for (size_t i = 0; i < group->m_files.size() && i < group->m_Archives.size(); ++i) {
      MapArchive& archive = *group->m_Archives[i];
      archive.m_bInDraw = flag;
      if (!flag && archive.m_bCloseBetweenUses && archive.IsContainerOpen())
        archive.CloseArchive(false);
    }
  }
}

void MapDisplay::Clear() {
  FrameStore::Instance().Clear();
  // The groups are emptied but stay in m_Groups.
  for (const auto& group : m_Groups) group->DeleteContents();
  m_Extent.Clear();
  m_Region.Clear();
  m_DisplayVect.clear();
  m_dResolution = -1;
}

void MapDisplay::ResetFrameStore() {
  FrameStore& store = FrameStore::Instance();
  store.Clear();
  // With ageing off, MapTile::RegisterInFrame does nothing, so this also turns the registration of
  // tiles on.
  store.m_bAgeing = true;
}

void MapDisplay::BeginDraw() {
  FrameStore::Instance().NewFrame();
  MarkArchivesInDraw(true);
}

void MapDisplay::EndDraw() {
  FrameStore& store = FrameStore::Instance();
  if (store.m_bAgeing) {
    store.TrimToLimit();
    store.ReleaseAged();
  }
  MarkArchivesInDraw(false);
}

void MapDisplay::SetGreyScale(int32_t flag) {
  for (auto& group : m_Groups)
    if (group) group->SetDisplayFlag(flag);
  ResetFrameStore();
}

}  // namespace qvma
