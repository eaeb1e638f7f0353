/*
 * Clears stale saves beside the path before naming a new temporary one.
 */
#include "terrain/grids/stagedgrid.h"

#include "platform/savetemps.h"

StagedGridName StagedGridName::Beside(const std::string& path) {
  plat::RemoveStaleSaves(path);
  return {path, plat::SaveTemporaryName(path)};
}
