#pragma once
// The map group dialogs work on copies of the caller's groups.
#include "foundation/images/maplist.h"

#include <vector>

namespace qvdlg {

using MapListRefs = std::vector<smrt::ref_ptr<qvma::MapList>>;

// Fresh copies of the groups, in order (null entries left out).
MapListRefs CopyMapLists(const MapListRefs& groups);
// Empties each group and releases them all.
void ReleaseMapLists(MapListRefs& groups);

}  // namespace qvdlg
