/*
 * Derives a rectangle and spacing from existing grid files, checks the entered values, and merges
 * the files into one new grid. OnInitMapRegion fills the region fields and also gathers the value
 * scales that BuildGrid reads later, so it has to run again when the file list changes. BuildGrid
 * does not call ValidateOK; that check is left to the caller. Fields are in metres as doubles,
 * while comparisons that must be exact go through whole centimetres. BuildGrid goes from the
 * cheapest refusal to the costliest step: size, coverage, then the merge.
 */
#include "gridviewer/gridnew.h"

#include "datadocs/project/heightcoverage.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/saturate.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "terrain/grids/gridbuild.h"
#include "terrain/grids/griddata.h"
#include "terrain/grids/qvmapcover.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

constexpr const char* kInitWhere = "CQVGridNewDlg::OnInitMapRegion()";

// Puts metres on the integer grid the region works in, for example 12.34 m becomes 1234. Both the
// Initialise pass and MakeRegion use it, so a value rounds the same way in each.
int32_t Centimetres(double metres) { return RoundToInt32(metres * 100.0); }

// The buffer bounds the result: text beyond 511 characters is cut off, which a very long path can
// reach.
std::string Printf(const char* format, auto... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The largest data type among the files that open; 2 when none does (the build will
// then report the file).
int32_t LargestDataType(const std::vector<std::string>& files) {
  int32_t type = 2;
  for (const std::string& path : files) {
    CGridData grid;
    // A file that does not open is skipped, so the size check still runs on the others.
    if (grid.OpenGrid(path, {}, CDAFile::modeRead)) type = std::max(type, grid.GetDataType());
    grid.DiscardGrid();
  }
  return type;
}

// Whether a one-level grid of nx x ny points of the data type fits the grid file: 32-bit
// counts and a file of at most 4 GiB.
bool GridFits(int64_t nx, int64_t ny, int32_t dataType) {
  // Bounding both counts first also keeps the product below from overflowing 64 bits.
  if (nx < 1 || ny < 1 || nx > INT32_MAX || ny > INT32_MAX) return false;
  // A row is padded up to a multiple of 8 bytes: 5 points of 2 bytes take 10, and (10 + 7) / 8 * 8
  // gives 16.
  const uint64_t record = (static_cast<uint64_t>(nx) * qvgd::ValueSizeOf(dataType) + 7) / 8 * 8;
  return CDAFile::SizesValid(256, record, static_cast<uint64_t>(ny));
}

}  // namespace

bool CQVGridNew::OnInitMapRegion() {
  // The type code and data scale are reset at once, even if a later file fails; the region fields
  // are not touched until every file has passed.
  m_strTypeCode.clear();
  m_nDataScale = 1;
  std::string typeCode;
  int32_t dataScale = 1, largestScale = 1;
  double west = 0, south = 0, east = 1000, north = 1000, spacing = 50;
  bool any = false;
  for (const std::string& path : m_Files) {
    CGridData grid;
    if (!grid.OpenGrid(path, {}, CDAFile::modeRead)) {
      // The grid's own error comes first, then the file layer's, and 1 when neither is set, so a
      // message is never asked for number 0.
      const int32_t error = grid.GetGridError() ? grid.GetGridError() : grid.GetDAError();
      plat::MessageBox(GetErrorNumberText(error ? error : 1, path, kInitWhere));
      return false;
    }
    const std::string code = grid.GetTypeCode();
    if (!any) {
      typeCode = code;
      m_strTypeCode = code;
    }
    // Comparing three characters lets GTH1 and GTH2 files be mixed but keeps heights and roughness
    // apart. The comparison is with the first file, whose own code passes trivially.
    if (code.substr(0, 3) != typeCode.substr(0, 3)) {
      plat::MessageBox("The grid files must be of the same data type.\n\n" +
                       Printf("File %s is a %s data file.\n\n", path.c_str(), code.c_str()) +
                       Printf("The previous are %s files.", typeCode.c_str()));
      grid.DiscardGrid();
      return false;
    }
    // One file of data type 3 is enough to raise the scale to 100 for the whole build, whatever
    // its place in the list.
    if (grid.GetDataType() == 3) dataScale = 100;
    largestScale = std::max(largestScale, grid.Header().valueScale);
    // The first file replaces the default rectangle instead of joining it; otherwise 0 to 1000
    // would be part of every union.
    if (!any) {
      west = grid.GetX0(), south = grid.GetY0(), east = grid.GetX1(), north = grid.GetY1();
      spacing = grid.GetDx();
    } else {
      west = std::min(west, grid.GetX0());
      south = std::min(south, grid.GetY0());
      east = std::max(east, grid.GetX1());
      north = std::max(north, grid.GetY1());
      spacing = std::min(spacing, grid.GetDx());
    }
    any = true;
    grid.DiscardGrid();
  }
  m_nDataScale = dataScale;
  m_nLargestScale = largestScale;
  if (any) {
    // Whole centimetres, then whole spacings east and north of the south-west corner.
    const int64_t w = Centimetres(west), s = Centimetres(south), d = Centimetres(spacing);
    int64_t e = Centimetres(east), n = Centimetres(north);
    std::string note;
    // A spacing under half a centimetre rounds to 0; the division is then skipped and the corners
    // stay as they are.
    if (d > 0) {
      // Integer division drops the partial cell. With west 0, east 1000.50 and spacing 50: 100050
      // / 5000 is 20, so east becomes 100000, or 1000.00 m. The edge moves inwards, by less than
      // one spacing.
      const int64_t e2 = w + (e - w) / d * d, n2 = s + (n - s) / d * d;
      if (e2 != e)
        note = "East has been adjusted to ensure east-west is a multiple of grid spacing.";
      if (n2 != n)
        note += "\n\nNorth has been adjusted to ensure north-south is a multiple of grid spacing.";
      e = e2, n = n2;
    }
    west = w / 100.0, south = s / 100.0, east = e / 100.0, north = n / 100.0;
    spacing = d / 100.0;
    if (!note.empty()) plat::MessageBox(note, {}, plat::Buttons::Ok, plat::Icon::Information);
  }
  // Reached only when every file was read and matched, so a failure above leaves the previous
  // region in the fields.
  m_dWest = west, m_dSouth = south, m_dEast = east, m_dNorth = north;
  m_dSpacing = spacing;
  return true;
}

// Checks run in a fixed order and stop at the first failure, so the user sees one message at a
// time.
int CQVGridNew::ValidateOK() const {
  auto fail = [](const char* text, int id) {
    plat::MessageBox(text);
    return id;
  };
  if (m_strFileName.empty()) return fail("File name must be specified", idFileName);
  if (m_Files.empty()) return fail("Based on file name must be specified", idBrowseFiles);
  // Written as a negated less-than so that a NaN in either field fails too, as does an empty
  // width.
  if (!(m_dWest < m_dEast)) return fail("East must be greater than West", idEast);
  if (!(m_dSouth < m_dNorth)) return fail("North must be greater than South", idNorth);
  // A spacing below half a centimetre is no spacing of a grid in centimetres.
  if (!(m_dSpacing > 0) || Centimetres(m_dSpacing) < 1)
    return fail("Grid spacing must be greater than zero", idSpacing);
  if (!m_bRoughness && m_dDefault < -999)
    return fail("The default height value must be an integer and at least -999 (missing value)",
                idDefault);
  if (m_bRoughness) {
    // The default and minimum are checked only when their option is on; an unused field may hold
    // anything.
    if (m_bSetMissing && !(m_dDefault > 0))
      return fail("The default roughness value must be greater than zero", idDefault);
    if (m_bSetMinimum && !(m_dMinimum > 0))
      return fail("The minimum roughness value must be greater than zero", idMinimum);
  }
  return 0;
}

std::string CQVGridNew::OutputFilter() const {
  return m_bRoughness ? "Roughness data (*.GTR)|*.GTR||" : "Height data (*.GTH)|*.GTH||";
}

void CQVGridNew::MakeRegion(CMapRegion& region) const {
  region.SetRegionCM(Centimetres(m_dWest), Centimetres(m_dSouth), Centimetres(m_dEast),
                     Centimetres(m_dNorth));
  region.SetGridSpacing(m_dSpacing);
}

bool CQVGridNew::BuildGrid(
    const std::function<void(const CQVMapCover&, const CMapRegion&)>& showRegions) {
  CMapRegion region;
  MakeRegion(region);
  // Refused before the coverage count, which would otherwise walk every point of it.
  const int64_t step = std::max(region.GetSpacingCM(), 1);
  // Both edges carry points, hence the + 1: 0 to 1000 m at 50 m gives 100000 / 5000 + 1 = 21. The
  // subtraction is done in 64 bits because two 32-bit corners can lie further apart than 32 bits
  // hold.
  const int64_t nx = (int64_t{region.GetXMaxCM()} - region.GetXMinCM()) / step + 1;
  const int64_t ny = (int64_t{region.GetYMaxCM()} - region.GetYMinCM()) / step + 1;
  // Roughness is sized as data type 2 without opening a file; heights are sized by the largest
  // type among the inputs.
  if (!GridFits(nx, ny, m_bRoughness ? 2 : LargestDataType(m_Files))) {
    plat::MessageBox(Printf("A grid of %" PRId64 " x %" PRId64 " points is too large for a grid "
                            "file.\n\nPlease choose a larger grid spacing or a smaller region.",
                            nx, ny),
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  std::string title = m_strTitle;
  if (title.empty())
    title = Printf("West=%.2lf,South=%.2lf,East=%.2lf,North=%.2lf", m_dWest, m_dSouth, m_dEast,
                   m_dNorth);

  CQVMapCover cover;
  int64_t missing = 0;
  switch (CheckFileCoverage(CQVMapCover::typeGrid, m_Files, region.GetXMinCM(), region.GetYMinCM(),
                            region.GetXMaxCM(), region.GetYMaxCM(), region.GetSpacingCM(), cover,
                            missing)) {
    // Both results end the build before any output file is created.
    case HeightCoverage::Failed:
    case HeightCoverage::Unreadable:
      return false;
    // Missing points are a warning, not a refusal: the build goes on after the regions are shown.
    // The callback may be empty.
    case HeightCoverage::Uncovered:
      ShowUncoveredWarning(missing, "site map region");
      if (showRegions) showRegions(cover, region);
      break;
    case HeightCoverage::Covered:
      break;
  }

  CGridBuild build(GetGlobalVars().Release);
  build.SetOutputKind(m_bRoughness ? 2 : 1);
  build.SetReplaceLow(m_bSetMissing != 0);
  build.SetDefaultValue(m_dDefault);
  build.SetMinimum(m_dMinimum, m_bSetMinimum != 0);
  // The inputs' own resolution is kept: a grid of decimetres stays one.
  const int32_t scale = GetGlobalVars().Release >= 5 ? std::max(m_nDataScale, m_nLargestScale) : 0;
  // Below release 5 both the scale and the divisor are passed as 0. From 5 on the scale is the
  // larger of the two gathered values, so inputs of scale 10 with one file of data type 3 give
  // 100.
  const int32_t divisor = GetGlobalVars().Release >= 5 ? 100 : 0;
  // Each step needs the one before it, and the chain stops at the first that fails.
  bool ok = build.OpenInputGrids(m_Files) &&
            build.CreateBlankGrid(region, m_strFileName, title, divisor, 0, scale) &&
            build.MergeInputGrids();
  std::string error;
  // Called after a failed step as well, with ok false, so that the build is finished on either
  // path and the error text is filled in for the message.
  if (build.FinishBuild(ok, error)) return true;
  plat::MessageBox("Error creating new file : " + error);
  return false;
}
