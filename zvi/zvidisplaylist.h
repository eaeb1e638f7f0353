#pragma once
// The groups of a cumulative run's wind farms shown one by one: the radar's group list
// built over the run's wind farms and their labels.
#include "radar/radardisplaylist.h"

#include <cstdint>

class CZVIData;

class CZVIDisplayList : public CRadarDisplayList {
 public:
  explicit CZVIDisplayList(CZVIData* owner) : m_pOwner(owner) {}

  // Rebuilds the groups for the owner's wind farms (none above kMaxMembers); mode 2 is the
  // three-colour preset. Returns the group count.
  int32_t Build(int32_t mode = presetStandard);
  // Names of every group from the wind farms' current labels.
  void SetAllNames();

 private:
  CZVIData* m_pOwner;
};
