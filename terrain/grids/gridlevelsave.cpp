/*
 * Changes a grid file by working on a copy beside it and renaming the copy over the original once
 * everything has succeeded. SaveGridLevel supplies the row writing as a callback to
 * RewriteGridFile, which leaves opening and closing to WorkOn.
 */
#include "terrain/grids/gridlevelsave.h"

#include "platform/paths.h"
#include "platform/savetemps.h"
#include "terrain/grids/griddata.h"

#include <unistd.h>

namespace {

bool WorkOn(const std::string& path, const std::string& prefix,
            const std::function<bool(CGridData&)>& work, int32_t* error) {
  CGridData out;
  bool ok = out.OpenGrid(path, prefix, CDAFile::modeReadWrite) && work(out);
  // The forced close writes the header even if the work changed nothing; its result counts too,
  // since closing can fail.
  if (ok)
    ok = out.CloseGrid(true);
  else
    out.DiscardGrid();
  if (error) *error = out.GetGridError() ? out.GetGridError() : out.GetDAError();
  return ok;
}

}  // namespace

bool RewriteGridFile(const std::string& path, const std::string& prefix,
                     const std::function<bool(CGridData&)>& work, int32_t* error) {
  if (error) *error = 0;
  // A refusal here leaves the error at 0, as does a failed copy, so success is told by the return
  // value alone.
  if (!plat::IsWritable(path)) return false;
  const std::string folder = plat::FolderPart(path);
  // Renaming needs write access to the folder. Without it the work runs directly on the file, with
  // no copy to fall back on.
  if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
    return WorkOn(path, prefix, work, error);
  // The copy's hidden name says which process made it: what a killed rewrite left goes
  // first, and the copy is a new file of its own.
  const std::string target = plat::FindExisting(path).value_or(path);
  plat::RemoveStaleSaves(target);
  const std::string copy = plat::SaveTemporaryName(target);
  // The order matters: WorkOn has closed the copy before it replaces the target, and any failure
  // skips the rename.
  const bool ok = plat::CopyFile(target, copy, true) && WorkOn(copy, prefix, work, error) &&
                  plat::RenameReplace(copy, target);
  if (!ok) plat::RemoveFile(copy);
  return ok;
}

bool SaveGridLevel(const std::string& path, int32_t level, int32_t rowCount,
                   const void* const* rows) {
  if (!rows || rowCount < 1) return false;
  return RewriteGridFile(path, {}, [&](CGridData& out) {
    out.SetLevel(level);
    bool ok = rowCount == out.GetNy();
    // Rows are 1-based in the grid but 0-based in the table. A null row pointer ends the loop and
    // fails the save.
    for (int32_t r = 1; ok && r <= rowCount; ++r) ok = rows[r - 1] && out.WriteRow(r, rows[r - 1]);
    return ok;
  });
}
