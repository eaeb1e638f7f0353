/*
 * Creates a folder path by climbing to the deepest level that exists and then making the missing
 * levels downwards. The path becomes the current folder only when every level is there. After a
 * failure the levels already made stay, and the current folder is not changed.
 */
#include "designer/projectfolder.h"

#include "platform/messagebox.h"
#include "platform/paths.h"

bool CreateProjectFolderPath(const std::string& folder) {
  if (!plat::IsAbsolutePath(folder)) {
    plat::MessageBox("The location does not contain a valid path", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  std::string path = plat::NormalisePath(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();

  std::string existing = path;
  while (existing.size() > 1 && !plat::IsFolder(existing)) {
    const size_t sep = existing.rfind('/');
    // A separator at position 0 means the parent is the root, for which substr(0, 0) would give an
    // empty string.
    existing = sep == 0 ? std::string("/") : existing.substr(0, sep);
  }
  // The missing levels one at a time; blank levels of doubled separators are skipped.
  std::string current = existing;
  size_t pos = existing.size();
  while (pos < path.size()) {
    while (pos < path.size() && path[pos] == '/') ++pos;
    const size_t end = path.find('/', pos);
    const std::string level = path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? path.size() : end;
    if (level.empty()) continue;
    current = plat::JoinPath(current, level);
    // Checking again lets a level that exists by now pass without a creation error.
    if (plat::IsFolder(current)) continue;
    if (!plat::CreateFolder(current)) {
      plat::MessageBox("Could not create new folder\n" + current, {}, plat::Buttons::Ok,
                       plat::Icon::Exclamation);
      return false;
    }
  }
  plat::SetCurrentFolder(path);
  return true;
}
