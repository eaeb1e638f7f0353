/*
 * Starts from shapelib's default hooks and replaces two: opening resolves the name through
 * FindExisting first, and error messages are dropped.
 */
#include "mapdata/formats/shapelibhooks.h"

#include "platform/paths.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

SAFile OpenFoundFile(const char* name, const char* access) {
  const std::optional<std::string> found = name ? plat::FindExisting(name) : std::nullopt;
  // A name that is not found is opened as given, leaving the outcome to fopen.
  const std::string path = found ? *found : std::string(name ? name : "");
  return reinterpret_cast<SAFile>(std::fopen(path.c_str(), access));
}

void QuietError(const char*) {}

}  // namespace

namespace qv {

SAHooks ReadHooks() {
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.FOpen = OpenFoundFile;
  hooks.Error = QuietError;
  return hooks;
}

}  // namespace qv
