/*
 * Copies a list object by object, so no MapList is shared, and empties groups before dropping the
 * references to them.
 */
#include "foundation/ui/dialogs/maplistcopies.h"

namespace qvdlg {

MapListRefs CopyMapLists(const MapListRefs& groups) {
  MapListRefs copies;
  for (const auto& g : groups)
    if (g) copies.emplace_back(new qvma::MapList(*g));
  return copies;
}

void ReleaseMapLists(MapListRefs& groups) {
  for (auto& g : groups)
    if (g) g->DeleteContents();
  groups.clear();
}

}  // namespace qvdlg
