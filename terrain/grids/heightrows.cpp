/*
 * Builds a height grid file and hands it back as integer rows. The grid is made flat from the
 * default height or merged from the height files, its axes and rows go into out, beforeClose may
 * add to the still open grid, and the forced close finishes the file. out is complete on success
 * and empty on failure.
 */
#include "terrain/grids/heightrows.h"

#include <cmath>
#include <new>

#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/grids/gridbuild.h"

bool BuildHeightRows(const std::vector<std::string>& heightFiles, double defaultHeight,
                     const CMapRegion& region, const std::string& path, const std::string& title,
                     const std::string& failText, CHeightRows& out,
                     const std::function<bool(CGridBuild&, const CHeightRows&)>& beforeClose) {
  out = {};
  CGridBuild build(5);
  build.SetDefaultValue(defaultHeight);
  build.SetReplaceLow(true);
  const std::string name = title.substr(0, 80);
  const bool built = heightFiles.empty()
                         ? build.CreateAndLimit(region, path, name, 100, 3, 1000)
                         : build.OpenInputGrids(heightFiles) &&
                               build.CreateBlankGrid(region, path, name, 100, 3, 1000) &&
                               build.MergeInputGrids();
  auto fail = [&](const std::string& error) {
    build.DiscardGrid();
    out = {};
    plat::MessageBox(failText + error);
    return false;
  };
  if (!built) return fail(build.GetErrorText());
  try {
    out.nx = build.GetNx();
    out.ny = build.GetNy();
    out.xs.assign(out.nx, 0);
    out.ys.assign(out.ny, 0);
    // Widened before the product: 50000 by 50000 points would already pass the int32 range.
    out.heights.assign(size_t(out.nx) * out.ny, 0);
  } catch (const std::bad_alloc&) {
    return fail("There is not enough memory for the height grid.");
  }
  if (!build.ReadXCoordinates(out.xs.data()) || !build.ReadYCoordinates(out.ys.data()))
    return fail(build.CGridData::GetErrorText(build.GetGridError()));
  if (heightFiles.empty()) {
    // Rounded to whole millimetres: 12.3456 m gives 12346.1 and is stored as 12346.
    const auto flat = static_cast<int32_t>(std::trunc(defaultHeight * 1000 + 0.5));
    std::fill(out.heights.begin(), out.heights.end(), flat);
  } else {
    // Grid rows count from 1 and memory rows from 0. A row that yields fewer than nx values counts
    // as a failure.
    for (int32_t j = 0; j < out.ny; ++j)
      if (build.ReadRow(j + 1, &out.heights[size_t(j) * out.nx]) != out.nx)
        return fail(build.CGridData::GetErrorText(build.GetGridError()));
  }
  if (beforeClose && !beforeClose(build, out))
    return fail(build.CGridData::GetErrorText(build.GetGridError()));
  if (!build.CloseGrid(true)) {
    out = {};
    plat::MessageBox(failText + build.CGridData::GetErrorText(build.GetGridError()));
    return false;
  }
  return true;
}
