/*
 * Creates each file at once with mkstemp, so its name is taken before a writer opens it, and keeps
 * the path for removal.
 */
#include "terrain/inputs/contours/tempgrids.h"

#include "platform/files.h"
#include "platform/privatetemp.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace qvgrid {

TempGridList::~TempGridList() { RemoveAll(); }

int32_t TempGridList::Make(std::string& path) {
  path.clear();
  const std::string folder = plat::PrivateTempFolder();
  if (folder.empty()) return plat::CauseBadPath;
  std::string pattern = folder + "/grid-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    const int32_t cause = plat::CauseFromErrno(errno);
    // A cause of 0 would read as success, so an errno without a cause of its own becomes the
    // generic one.
    return cause != 0 ? cause : plat::CauseGeneric;
  }
  ::close(fd);
  m_paths.push_back(pattern);
  path = pattern;
  return 0;
}

void TempGridList::RemoveAll() {
  for (const std::string& p : m_paths) std::remove(p.c_str());
  m_paths.clear();
}

}  // namespace qvgrid
