/*
 * Reserves a pair of file names by creating both files empty, and deletes them with their side
 * files when the object goes. Reserve first drops the pair it held, then tries candidate names
 * until both creations succeed. The members are set only after that, so a failed Reserve leaves
 * them empty and Remove has nothing to delete.
 */
#include "mapview/exporttempfiles.h"

#include "platform/paths.h"
#include "platform/savetemps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string WorldOf(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const std::string base = dot == std::string::npos ? path : path.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
  return base + (ext == "tif" || ext == "TIF" ? ".tfw" : ".wld");
}

// Creates the file only when no file of that name exists.
bool CreateExclusive(const std::string& path) {
  // O_EXCL makes the existence test and the creation one step, so two processes cannot both take
  // the name.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

CExportTempFiles::~CExportTempFiles() { Remove(); }

bool CExportTempFiles::Reserve(const std::string& output, const std::string& extension24) {
  Remove();
  plat::RemoveStaleSaves(plat::ResolvePath(output));
  for (int attempt = 0; attempt < 200; ++attempt) {
    const std::string p24 = plat::SaveTemporaryName(output, ".24." + extension24);
    // Cuts the extension and the four characters ".24." off, so that "x.24.bmp" pairs with
    // "x.08.bmp".
    const std::string p08 = p24.substr(0, p24.size() - extension24.size() - 4) + ".08.bmp";
    if (plat::PathExists(p08) || plat::PathExists(WorldOf(p24)) || plat::PathExists(WorldOf(p08)))
      continue;
    if (!CreateExclusive(p24)) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (!CreateExclusive(p08)) {
      // Kept before std::remove, which may change errno.
      const int err = errno;
      std::remove(p24.c_str());
      if (err == EEXIST) continue;
      return false;
    }
    m_str24 = p24;
    m_str08 = p08;
    return true;
  }
  return false;
}

void CExportTempFiles::RemoveWithWorld(const std::string& path) {
  if (path.empty()) return;
  std::remove(path.c_str());
  std::remove(WorldOf(path).c_str());
  // GDAL keeps what a BMP cannot hold (the georeference of a created image) beside it.
  std::remove((path + ".aux.xml").c_str());
}

void CExportTempFiles::Remove() {
  RemoveWithWorld(m_str08);
  RemoveWithWorld(m_str24);
  m_str08.clear();
  m_str24.clear();
}
