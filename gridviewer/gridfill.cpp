/*
 * Fills the missing points of grid files from the other files in a list. CrossCheckFiles first
 * opens every file, so that an unreadable one stops the run before anything is rewritten. It then
 * passes each target through RewriteGridFile, with FillMissing as the step that resamples the
 * sources into it. A failure ends the run, but targets finished earlier stay rewritten.
 */
#include "gridviewer/gridfill.h"

#include "foundation/errors/errorlist.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "terrain/grids/gridlevelsave.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kCheckWhere = "CQVGridFillDlg::CrossCheckFiles()";
constexpr const char* kFillWhere = "CQVGridFillDlg::FillMissing()";

void ShowFillError(int32_t number, const std::string& path, const char* where) {
  // An error number of 0 is replaced by 1, so a failure that left no number still gets a message.
  plat::MessageBox(GetErrorNumberText(number ? number : 1, path, where));
}

int32_t ErrorOf(const CGridData& grid) {
  return grid.GetGridError() ? grid.GetGridError() : grid.GetDAError();
}

}  // namespace

bool CQVGridFill::FillMissing(CGridData& target, const std::vector<std::string>& sources) {
  const std::string code = target.GetTypeCode();
  for (const std::string& path : sources) {
    CGridData source;
    if (!source.OpenGrid(path, code, CDAFile::modeRead)) {
      ShowFillError(ErrorOf(source), path, kFillWhere);
      return false;
    }
    // A source that does not reach the target fills nothing; only a failed row counts.
    target.SetGridError(0);
    target.ResampleFrom(source, 2);
    source.DiscardGrid();
    if (target.GetGridError() != 0) {
      ShowFillError(target.GetGridError(), m_strTarget.empty() ? target.GetPathName() : m_strTarget,
                    kFillWhere);
      return false;
    }
  }
  return true;
}

bool CQVGridFill::CrossCheckFiles() {
  const std::string code = RequiredTypeCode();
  for (size_t k = 0; k < m_Files.size(); ++k) {
    CGridData grid;
    if (!grid.OpenGrid(m_Files[k], code, CDAFile::modeRead)) {
      ShowFillError(ErrorOf(grid), m_Files[k], kCheckWhere);
      return false;
    }
    const double dx = grid.GetDx(), dy = grid.GetDy();
    grid.DiscardGrid();
    if (k == 0 && dy != dx) {
      char text[512];
      std::snprintf(text, sizeof text, "File : %s\n\n%s%.2lf%s%.2lf\n\n%s", m_Files[k].c_str(),
                    "Grid spacing is ", dy, " x ", dx, "It must be the same in both directions.");
      plat::MessageBox(text);
      return false;
    }
  }
  // An empty list gives no targets and the method succeeds. Three files give three targets in
  // modeAll and one otherwise.
  const size_t targets = m_nMode == modeAll ? m_Files.size() : std::min<size_t>(1, m_Files.size());
  // Targets are finished one after another, so in modeAll the second file is filled from the first
  // as already rewritten.
  for (size_t k = 0; k < targets; ++k) {
    const std::string& path = m_Files[k];
    std::vector<std::string> sources;
    for (size_t s = 0; s < m_Files.size(); ++s)
      if (s != k) sources.push_back(m_Files[s]);
    // The target itself first, for the errors a read-only or locked file gives.
    CGridData probe;
    if (!probe.OpenGrid(path, code, CDAFile::modeReadWrite)) {
      ShowFillError(ErrorOf(probe), path, kCheckWhere);
      return false;
    }
    // Released before RewriteGridFile works on the same path.
    probe.DiscardGrid();
    // These tell the failures apart: ran stays false when the fill was never reached, and filled
    // is true when only the step after it failed.
    bool ran = false, filled = false;
    int32_t error = 0;
    // Lets FillMissing name the listed file in its messages instead of the path of the grid it is
    // handed; cleared again before either outcome returns.
    m_strTarget = path;
    const bool written = RewriteGridFile(
        path, code,
        [&](CGridData& target) {
          ran = true;
          filled = FillMissing(target, sources);
          return filled;
        },
        &error);
    m_strTarget.clear();
    if (!written) {
      // A failed fill has shown its message; a copy that could not be made or moved
      // into place has not.
      if (!ran || filled) ShowFillError(error, path, kCheckWhere);
      return false;
    }
  }
  return true;
}
