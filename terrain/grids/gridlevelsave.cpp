#include "terrain/grids/gridlevelsave.h"

#include "platform/paths.h"
#include "terrain/grids/griddata.h"

#include <unistd.h>

namespace {

bool WriteLevel(const std::string& path, int32_t level, int32_t rowCount,
                const void* const* rows) {
  CGridData out;
  if (!out.OpenGrid(path, {}, CDAFile::modeReadWrite)) return false;
  out.SetLevel(level);
  bool ok = rowCount == out.GetNy();
  for (int32_t r = 1; ok && r <= rowCount; ++r) ok = rows[r - 1] && out.WriteRow(r, rows[r - 1]);
  if (ok) return out.CloseGrid(true);
  out.DiscardGrid();
  return false;
}

}  // namespace

bool SaveGridLevel(const std::string& path, int32_t level, int32_t rowCount,
                   const void* const* rows) {
  if (!rows || rowCount < 1 || !plat::IsWritable(path)) return false;
  const std::string folder = plat::FolderPart(path);
  if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
    return WriteLevel(path, level, rowCount, rows);
  const std::string copy = path + ".qvsave";
  const bool ok = plat::CopyFile(path, copy, false) && WriteLevel(copy, level, rowCount, rows) &&
                  plat::RenameReplace(copy, path);
  if (!ok) plat::RemoveFile(copy);
  return ok;
}
