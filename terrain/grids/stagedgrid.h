#pragma once
// A result grid of a run is written under a temporary name beside its place and renamed
// there once every file of the run is complete, so that a failed or stopped run leaves the
// earlier results whole. The grid's header names the file it becomes, never the temporary
// one: a writer takes both names.
#include <string>

struct StagedGridName {
  std::string path;       // the file the grid becomes, as its header's title names it
  std::string temporary;  // where it is written

  // Written in place.
  static StagedGridName InPlace(const std::string& path) { return {path, path}; }
  // Written beside its place under a hidden name of this process's own
  // (plat::SaveTemporaryName), which the grid's writer writes as it stands; what a killed
  // run left beside the path goes first.
  static StagedGridName Beside(const std::string& path);
};
