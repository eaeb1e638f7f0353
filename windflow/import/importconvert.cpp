/*
 * Turns wind fields of outside flow models into one speed-up grid and a text listing of the
 * reference speeds its levels were divided by. ConvertWasp reads one resource file per height,
 * holding all sectors, while ConvertFieldImport reads one file per height and direction through a
 * CQVFieldSource, which must Load before it Interpolates. Both create a zeroed grid, begin the
 * listing, divide each plane by its reference speed and write it as a level. Commit finishes the
 * two outputs at the end; a plane that fails drops both. ConvertWasp also works out the wind rose
 * and shear at the anemometer, and FillRunData fills the run's data for the other models.
 */
#include "windflow/import/importconvert.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "datadocs/settings/qvflowdata.h"
#include "foundation/errors/errorlist.h"
#include "platform/files.h"
#include "terrain/grids/griddata.h"
#include "windflow/model/modeltext.h"
#include "windflow/model/qvstreamcalc.h"

namespace {

// Reads errno, so it must be called straight after the failed open, before another library call
// can change it. When errno gives no cause the text falls back to file not found.
std::string OpenFailure(const std::string& path, const char* where) {
  const int cause = plat::CauseFromErrno(errno);
  return GetErrorNumberText(cause ? cause : plat::CauseFileNotFound, path, where);
}

// The run's speed-up grid, laid out as the model's: levels direction-major, the four axis
// vectors written and every record zeroed. Empty on success, else the text to show.
std::string CreateSpeedUpGrid(CGridData& grid, const std::string& path, const std::string& title,
                              int32_t x0, int32_t y0, int32_t cell, int32_t nx, int32_t ny,
                              const std::vector<float>& heights,
                              const std::vector<float>& directions, const char* where) {
  // Levels number heights times directions: 3 heights and 12 directions give 36. Height h and
  // direction d, both from 0, belong at level d * nh + h + 1, which both converters use.
  const int32_t nh = static_cast<int32_t>(heights.size());
  const int32_t nd = static_cast<int32_t>(directions.size());
  const int32_t levels = nh * nd;
  const int32_t dims[4] = {nx, ny, nh, nd};
  if (!grid.CreateGrid(path, "FTV1", 4, nx, ny, levels, 4, 256, 4, dims))
    return GetErrorNumberText(grid.GetGridError(), path, where);
  // The title is cut to its first 80 characters; a shorter one passes unchanged.
  grid.SetTitle(title.substr(0, 80));
  // The far corner is the last point, not the edge of a cell beyond it: x0 = 1000, cell = 50 and
  // nx = 21 end at 2000. From here on the grid exists, so a failure has to discard it before
  // returning.
  if (!grid.SetXYZGrid(x0, y0, 1, x0 + (nx - 1) * cell, y0 + (ny - 1) * cell, levels, cell, cell, 1,
                       nx, ny, levels, 1)) {
    grid.DiscardGrid();
    return "Failure setting grid for output file";
  }
  std::vector<float> xs(static_cast<size_t>(nx)), ys(static_cast<size_t>(ny));
  for (int32_t i = 0; i < nx; ++i) xs[static_cast<size_t>(i)] = static_cast<float>(x0 + i * cell);
  for (int32_t j = 0; j < ny; ++j) ys[static_cast<size_t>(j)] = static_cast<float>(y0 + j * cell);
  const float zero = 0.0f;
  // The chain stops at the first write that fails, so the error number read below belongs to that
  // write.
  if (!grid.FillAllRecords(&zero) || !grid.WriteXCoordinates(xs.data()) ||
      !grid.WriteYCoordinates(ys.data()) || !grid.WriteAxisVector(3, heights.data()) ||
      !grid.WriteAxisVector(4, directions.data())) {
    // Taken before the discard, so that nothing DiscardGrid does can change the number reported.
    const int32_t number = grid.GetGridError();
    grid.DiscardGrid();
    return GetErrorNumberText(number, path, where);
  }
  return {};
}

// Levels and rows count from 1, while values holds the rows from 0, nx to a row. Stops at the
// first row that fails and leaves the cause to be read from GetGridError by the caller.
bool WriteLevel(CGridData& grid, int32_t level, const std::vector<float>& values, int32_t nx,
                int32_t ny) {
  grid.SetLevel(level);
  for (int32_t j = 0; j < ny; ++j)
    if (!grid.WriteRow(j + 1, values.data() + static_cast<size_t>(j) * nx)) return false;
  return true;
}

void PutLine(plat::AtomicWriter& listing, const std::string& text) {
  const std::string out = qvflow::WithCrLf(text);
  std::fwrite(out.data(), 1, out.size(), listing.Stream());
}

// Closes the grid, then the listing; the text to show when either failed.
std::string Commit(CGridData& grid, plat::AtomicWriter& listing, const char* where) {
  // The order matters: the listing is put in place only after the grid has closed, so a grid that
  // fails to close leaves no new listing that describes it.
  if (!grid.CloseGrid(true)) {
    listing.Abandon();
    return GetErrorNumberText(grid.GetGridError(), grid.GetPathName(), where);
  }
  if (!listing.Commit()) return GetErrorNumberText(listing.Cause(), listing.Target(), where);
  return {};
}

// One sector's frequency and its Weibull scale A and shape k at a single place.
struct PointValues {
  double frequency = 0, a = 0, k = 0;
};

// Frequency, A and k of sector i at the anemometer from the four captured points.
PointValues AtAnemometer(const CQVWaspRSFGrid& r, int32_t i, double fx, double fy) {
  // Capture order along columns is south-west, north-west, south-east, north-east.
  const int sw = 0, se = r.m_bAlongRows ? 1 : 2, nw = r.m_bAlongRows ? 2 : 1, ne = 3;
  // Blends west to east along the south and north sides by fx, then between the two by fy. With sw
  // 8, se 10, nw 6, ne 8, fx 0.5 and fy 0.25, the sides are 9 and 7 and the result is 8.5.
  auto bilinear = [&](const double (*v)[4]) {
    const double south = v[i][sw] + (v[i][se] - v[i][sw]) * fx;
    const double north = v[i][nw] + (v[i][ne] - v[i][nw]) * fx;
    return south + (north - south) * fy;
  };
  // A shape below 0.01 counts as absent, because blending it in would drag k towards zero. The
  // other corner's k is then taken whole, whatever fx is: 0 and 2.2 give 2.2. With neither corner
  // present the side gets 2.0, and that value still takes part in the south to north blend.
  auto edge = [&](double k1, double k2) {
    if (k1 < 0.01 && k2 < 0.01) return 2.0;
    if (k1 < 0.01) return k2;
    if (k2 < 0.01) return k1;
    return k1 + (k2 - k1) * fx;
  };
  PointValues p;
  p.frequency = bilinear(r.m_capFreq);
  p.a = bilinear(r.m_capA);
  const double south = edge(r.m_capK[i][sw], r.m_capK[i][se]);
  const double north = edge(r.m_capK[i][nw], r.m_capK[i][ne]);
  p.k = south + (north - south) * fy;
  return p;
}

}  // namespace

// Replaces the last three characters, without looking for a dot, so the path is expected to end in
// a three-letter extension: "run.abc" gives "run.FRF". A path of fewer than three characters has
// FRF appended instead.
std::string NormalisationListingPath(const std::string& gridPath) {
  return gridPath.size() < 3 ? gridPath + "FRF" : gridPath.substr(0, gridPath.size() - 3) + "FRF";
}

// ---- WAsP ----

std::string CompareWaspLayout(const CQVWaspRSFGrid& first, const CQVWaspRSFGrid& other,
                              const std::string& path) {
  // Only the first difference found is reported, and an empty text means the layouts agree. They
  // have to, because ConvertWasp uses the first file's size, origin and spacing for the shared
  // plane, the output grid and the anemometer's cell at every height.
  const char* what = nullptr;
  if (other.m_nSectors != first.m_nSectors) what = "The number of sectors in file :\n\n";
  else if (other.m_nx != first.m_nx) what = "The number of West-East points in file :\n\n";
  else if (other.m_ny != first.m_ny) what = "The number of South-North points in file :\n\n";
  else if (other.m_nWest != first.m_nWest) what = "The West-East origin in file :\n\n";
  else if (other.m_nSouth != first.m_nSouth) what = "The South-North origin in file :\n\n";
  else if (other.m_nSpacing != first.m_nSpacing) what = "The grid spacing in file :\n\n";
  return what ? what + path + "\n\nis different from the first file" : std::string();
}

// False means that a message has been shown, except when ReadHeader returns errDeclined, which
// ends the conversion silently. The result is left untouched until all headers have passed, but a
// later failure can leave it partly filled.
bool ConvertWasp(const CQVWaspImport& input, CQVWaspResult& result, CQvStreamCalcUI& ui) {
  const char* const where = "CQVWaspFinishPage::Convert()";
  if (input.files.empty()) {
    ui.ShowMessage("There are no files to convert");
    return false;
  }
  const size_t nFiles = input.files.size();
  // One stream and one reader per height stay open throughout: the headers are all read and
  // compared first, so that a mismatch is found before any output is created, and the sectors are
  // read later from the same streams.
  std::vector<std::ifstream> streams(nFiles);
  std::vector<CQVWaspRSFGrid> readers(nFiles);
  for (size_t h = 0; h < nFiles; ++h) {
    const std::string& path = input.files[h];
    streams[h].open(path, std::ios::binary);
    if (!streams[h]) {
      ui.ShowMessage(OpenFailure(path, where));
      return false;
    }
    if (const int32_t e = readers[h].ReadHeader(&streams[h], h == 0)) {
      if (e != CQVWaspRSFGrid::errDeclined) ui.ShowMessage(GetErrorNumberText(e, path, where));
      return false;
    }
    if (h == 0) continue;
    std::string text = CompareWaspLayout(readers[0], readers[h], path);
    // Heights must rise strictly from file to file, as they become the grid's height axis. Written
    // as a negated comparison, the test refuses equal heights and also a height that is not a
    // number.
    if (text.empty() && !(readers[h].m_fRefHeight > readers[h - 1].m_fRefHeight))
      text = "The reference height in file :\n\n" + path + "\n\nmust be greater than the previous file";
    if (!text.empty()) {
      ui.ShowMessage(text);
      return false;
    }
  }
  const CQVWaspRSFGrid& first = readers[0];
  const int32_t nx = first.m_nx, ny = first.m_ny, n = first.m_nSectors, d = first.m_nSpacing;
  const int32_t H = static_cast<int32_t>(nFiles);
  result = CQVWaspResult();
  result.sectors = n;
  for (const CQVWaspRSFGrid& r : readers) result.heights.push_back(r.m_fRefHeight);
  std::vector<float> directions(static_cast<size_t>(n));
  // Sector 0 lies at 0 degrees and the rest follow at equal steps: 12 sectors give 0, 30 ... 330.
  for (int32_t i = 0; i < n; ++i) directions[static_cast<size_t>(i)] = static_cast<float>(i * (360.0 / n));

  CGridData grid;
  std::string failure = CreateSpeedUpGrid(grid, input.gridPath, input.title, first.m_nWest,
                                          first.m_nSouth, d, nx, ny, result.heights, directions, where);
  // The layout vectors above are sector-major in the file's dimension list (x, y, heights,
  // sectors), the same as the model's direction-major levels.
  if (!failure.empty()) {
    ui.ShowMessage(failure);
    return false;
  }
  const std::string listPath = NormalisationListingPath(input.gridPath);
  plat::AtomicWriter listing;
  if (!listing.Begin(listPath, true)) {
    grid.DiscardGrid();
    ui.ShowMessage(GetErrorNumberText(listing.Cause(), listPath, where));
    return false;
  }
  CQVWaspSectorCache cache;
  // The point count is multiplied in 64 bits, so a large grid does not overflow int32_t. The one
  // cache serves the readers of all heights.
  if (const int32_t cause = cache.Begin(int64_t{nx} * ny, n)) {
    grid.DiscardGrid();
    ui.ShowMessage(GetErrorNumberText(cause, "temporary file", where));
    return false;
  }
  // Finds the south-west corner of the anemometer's cell. With the west edge at 1000, a spacing of
  // 50 and an easting of 1130, the column is 130 / 50 = 2. The clamp to nx - 2 and ny - 2 keeps
  // the corners one further east and north inside the plane.
  int64_t c0 = static_cast<int64_t>(input.anemometerEast - first.m_nWest) / d;
  int64_t r0 = static_cast<int64_t>(input.anemometerNorth - first.m_nSouth) / d;
  c0 = std::clamp<int64_t>(c0, 0, nx - 2);
  r0 = std::clamp<int64_t>(r0, 0, ny - 2);
  // Fractions are measured from the clamped corner, so an anemometer outside the grid is
  // extrapolated from the edge cell: with 21 columns from 1000 at 50 m, easting 2030 gets column
  // 19 and a fraction of 1.6. Inside, the example above gives 0.6.
  const float fx = static_cast<float>((input.anemometerEast - static_cast<double>(c0 * d) - first.m_nWest) / d);
  const float fy = static_cast<float>((input.anemometerNorth - static_cast<double>(r0 * d) - first.m_nSouth) / d);

  // The first sector of each file weighs eleven steps, as position jumps by 10 before the second.
  // With 12 sectors and 2 heights the total is 24 + 20 = 44, the position reported for the last
  // sector.
  ui.StartProgress({}, int64_t{n} * H + 10 * int64_t{H});
  int64_t position = 1;
  std::vector<float> plane(static_cast<size_t>(nx) * static_cast<size_t>(ny));
  // Sectors first, then heights. An entry stays 1 until its level has been written.
  result.normalisation.assign(static_cast<size_t>(n), std::vector<float>(nFiles, 1.0f));
  bool ok = true;
  for (int32_t h = 0; h < H && ok; ++h) {
    CQVWaspRSFGrid& reader = readers[static_cast<size_t>(h)];
    for (int32_t s = 1; s <= n && ok; ++s) {
      if (s == 2) position += 10;
      ui.MoveProgress(position++, qvflow::Format("%s %2ld%s %2ld", "Converting WAsP Resource File",
                                                 static_cast<long>(h + 1), ", direction", static_cast<long>(s)));
      // Capturing is on for the first sector only. The corner and the emptied count must be set
      // before that ReadSector call, because AtAnemometer later takes the four corner values of
      // all sectors from the reader.
      reader.m_bCapture = s == 1;
      if (s == 1) {
        reader.m_nCaptureColumn = static_cast<int32_t>(c0);
        reader.m_nCaptureRow = static_cast<int32_t>(r0);
        reader.m_nCaptured = 0;
      }
      if (const int32_t e = reader.ReadSector(&streams[static_cast<size_t>(h)], &cache, plane.data(), s)) {
        ui.ShowMessage(GetErrorNumberText(e, input.files[static_cast<size_t>(h)], where));
        ok = false;
        break;
      }
      auto p = [&](int64_t c, int64_t r) { return plane[static_cast<size_t>(r * nx + c)]; };
      // g is the speed on the cell's south side at the anemometer's easting; v blends it with the
      // north side to give the speed at the anemometer itself.
      const float g = p(c0, r0) + (p(c0 + 1, r0) - p(c0, r0)) * fx;
      float v = g + (p(c0, r0 + 1) + (p(c0 + 1, r0 + 1) - p(c0, r0 + 1)) * fx - g) * fy;
      // A reference below 0.01, negative or not a number is replaced by 1, so the plane keeps its
      // speeds undivided. Otherwise the anemometer reads 1: with v = 8, a point of 10 becomes
      // 1.25.
      if (!(v >= 0.01f)) v = 1.0f;
      for (float& value : plane) value /= v;
      // Files are read height by height but levels run through the heights within each direction,
      // so they are not written in sequence. With 3 heights, the first file fills levels 1, 4, 7
      // and so on.
      if (!WriteLevel(grid, (s - 1) * H + h + 1, plane, nx, ny)) {
        ui.ShowMessage(GetErrorNumberText(grid.GetGridError(), input.gridPath, where));
        ok = false;
        break;
      }
      result.normalisation[static_cast<size_t>(s - 1)][static_cast<size_t>(h)] = v;
    }
    // Zero velocities are reported once per file as a notice and do not stop the conversion. After
    // a failure the notice is left out, since the error has already been shown.
    const std::string report = reader.ZeroVelocityReport();
    if (ok && !report.empty())
      ui.ShowMessage(qvflow::Format("%s %ld%s\n\n", "WAsP Resource File", static_cast<long>(h + 1),
                                    " has the following zero velocity points") + report);
  }
  ui.EndProgress();
  if (!ok) {
    listing.Abandon();
    grid.DiscardGrid();
    return false;
  }
  // Rows follow the order of the grid's levels, heights within directions. The roughness column is
  // written as 0 throughout.
  PutLine(listing, qvflow::Format("%s - WAsP Anemometer Normalisation Velocity\n", listPath.c_str()));
  PutLine(listing, "     Dir  Height UpstrZ0  RefVel\n");
  for (int32_t s = 0; s < n; ++s)
    for (int32_t h = 0; h < H; ++h)
      PutLine(listing, qvflow::Format("%8.3f %7.2f %7.4f %7.4f\n", directions[static_cast<size_t>(s)],
                                      result.heights[static_cast<size_t>(h)], 0.0,
                                      result.normalisation[static_cast<size_t>(s)][static_cast<size_t>(h)]));
  failure = Commit(grid, listing, where);
  if (!failure.empty()) {
    ui.ShowMessage(failure);
    return false;
  }

  // Height choices count from 0, and one out of range takes the nearest file: with 3 files, -1
  // becomes 0 and 5 becomes 2.
  const auto clampIndex = [&](int32_t i) { return static_cast<size_t>(std::clamp(i, 0, H - 1)); };
  const CQVWaspRSFGrid& rose = readers[clampIndex(input.roseHeight)];
  const CQVWaspRSFGrid& lower = readers[clampIndex(input.lowerHeight)];
  const CQVWaspRSFGrid& upper = readers[clampIndex(input.upperHeight)];
  result.roseHeight = rose.m_fRefHeight;
  for (int32_t i = 0; i < n; ++i) {
    // The rose comes from the captured frequency, A and k at the chosen height, not from the
    // normalised planes written to the grid.
    const PointValues p = AtAnemometer(rose, i, fx, fy);
    const size_t u = static_cast<size_t>(i);
    result.frequency[u] = p.frequency;
    result.weibullA[u] = p.a;
    result.weibullK[u] = p.k;
    result.meanSpeed[u] = CQVWaspRSFGrid::MeanSpeed(p.a, p.k);
    result.shear[u] = 0.0;
    // A single file gives no second height to compare, so the shear stays 0.
    if (H < 2) continue;
    const PointValues lo = AtAnemometer(lower, i, fx, fy), up = AtAnemometer(upper, i, fx, fy);
    const double vLo = CQVWaspRSFGrid::MeanSpeed(lo.a, lo.k), vUp = CQVWaspRSFGrid::MeanSpeed(up.a, up.k);
    const double hLo = lower.m_fRefHeight, hUp = upper.m_fRefHeight;
    // Exponent of the power law between the two heights. Speeds of 6 at 25 m and 7.2 at 50 m give
    // ln 1.2 / ln 2 = 0.263. Equal heights would divide by zero and values not above zero have no
    // usable logarithm, so those cases keep a shear of 0.
    if (hLo != hUp && hLo > 0 && vLo > 0 && hUp > 0 && vUp > 0)
      result.shear[u] = std::log(vUp / vLo) / std::log(hUp / hLo);
  }
  return true;
}

// ---- Meteodyn and WindSim ----

const CQVFieldImportKind& MeteoDynImportKind() {
  // Built on first use and alive until the program ends, so the reference may be kept. The first
  // value becomes the run header's Format; the listing title is a format string and must keep its
  // single %s for the listing's path.
  static const CQVFieldImportKind kind{4,
                                       "MeteoDyn Files : ",
                                       "Converting MeteoDyn file, height =",
                                       "%s - MeteoDyn Anemometer Normalisation Velocity\n",
                                       "CQVMeteoDynSpecPage::Convert()",
                                       "The MeteoDyn files have been converted.",
                                       "Failure converting the MeteoDyn files."};
  return kind;
}

const CQVFieldImportKind& WindSimImportKind() {
  static const CQVFieldImportKind kind{3,
                                       "WindSim Files : ",
                                       "Converting WindSim file, height =",
                                       "%s - WindSim Anemometer Normalisation Velocity\n",
                                       "CQVWindSimSpecPage::Convert()",
                                       "The WindSim files have been converted.",
                                       "Failure converting the WindSim files."};
  return kind;
}

// The error number selects the message, and the field's own note on where the failure lies follows
// after a blank line when there is one.
bool CQVMeteoDynSource::Load(std::istream& in, const std::string& path, std::string& failure) {
  if (const int32_t e = m_field.ReadField(&in)) {
    failure = GetErrorNumberText(e, path, MeteoDynImportKind().location);
    if (!m_field.m_strFault.empty()) failure += "\n\n" + m_field.m_strFault;
    return false;
  }
  return true;
}

// Resamples the field that the last Load read, so a successful Load must come first.
void CQVMeteoDynSource::Interpolate(int32_t nCols, int32_t nRows, int32_t x0, int32_t y0,
                                    int32_t dx, int32_t dy, float* out) const {
  m_field.InterpolateToGrid(nCols, nRows, x0, y0, dx, dy, out);
}

bool CQVWindSimSource::Load(std::istream& in, const std::string& path, std::string& failure) {
  // The axes must already be in m_grid, with as many values as the counts claim, because
  // ReadVelocities borrows their pointers. Until Interpolate is done, m_grid must not be changed,
  // or those pointers could dangle.
  const bool axes = m_grid.m_nx >= 2 && m_grid.m_ny >= 2 &&
                    m_grid.m_x.size() == static_cast<size_t>(m_grid.m_nx) &&
                    m_grid.m_y.size() == static_cast<size_t>(m_grid.m_ny);
  if (!axes || !m_field.ReadVelocities(&in, static_cast<int32_t>(m_grid.m_nx),
                                       static_cast<int32_t>(m_grid.m_ny), m_grid.m_x.data(),
                                       m_grid.m_y.data())) {
    // ReadVelocities returns only false for both kinds of failure; whether m_strFault holds a line
    // tells a bad component from a file that ends early.
    failure = m_field.m_strFault.empty()
                  ? "Error - unexpected end of WindSim file :\n\n" + path
                  : "Error - a value no wind has in WindSim file :\n\n" + path + "\n\n" + m_field.m_strFault;
    return false;
  }
  return true;
}

void CQVWindSimSource::Interpolate(int32_t nCols, int32_t nRows, int32_t x0, int32_t y0,
                                   int32_t dx, int32_t dy, float* out) const {
  m_field.InterpolateToGrid(nCols, nRows, x0, y0, dx, dy, out);
}

void FillRunData(CQVFlowData& run, const CQVFieldImport& input, const CQVFieldImportKind& kind) {
  // The reset comes first, so that nothing from an earlier run survives in members not set below.
  run.ResetData();
  run.NoOfDirections = static_cast<int32_t>(input.directions.size());
  run.m_directions = input.directions;
  run.NoOfHeights = static_cast<int32_t>(input.heights.size());
  run.m_heights = input.heights;
  run.NoOfWEPoints = input.nx;
  run.NoOfSNPoints = input.ny;
  run.WESpacing = run.SNSpacing = input.cell;
  run.InnerRegion = 98;
  run.OuterRegion = 99;
  // Turns two bounds into a whole-metre middle and length. 1000 and 2000 give 1500 and 1000. When
  // the middle is not whole, both grow by one so that the region still reaches both ends: 1000 and
  // 2001 give 1501 and 1002, which spans 1000 to 2002.
  auto centre = [](double low, double high, int32_t& origin, int32_t& extent) {
    origin = static_cast<int32_t>((low + high) / 2);
    extent = static_cast<int32_t>(high - low);
    if (2.0 * origin != low + high) {
      ++origin;
      ++extent;
    }
  };
  centre(input.west, input.east, run.WEOrigin, run.WEExtent);
  centre(input.south, input.north, run.SNOrigin, run.SNExtent);
  run.East = input.anemometerEast;
  run.North = input.anemometerNorth;
  run.RoseFile.clear();
  run.TurbineFile.clear();
  run.SetSingleRose();
  run.Height = 40.0f;
  // Mean speed, scale and shape belong together: for a shape of 2 the Weibull mean is about 0.886
  // times the scale, and 9.027 * 0.886 is 8.0. Changing one means recalculating another.
  run.MeanWindSpeed = 8.0f;
  run.WeibullScale = 9.027f;
  run.WeibullShape = 2.0f;
  run.Altitude = 0.0f;
  run.Temperature = 15.0f;
  run.DensityCorrection = 0;
  run.WindSpec = 0;
  run.ProfileSpec = 0;
  run.Height1 = 1;
  // Height numbers count from 1, so a run with a single height uses it for both.
  run.Height2 = input.heights.size() >= 2 ? 2 : 1;
  // Clear has to precede the header's fields below, or it would wipe them.
  run.m_header.Clear();
  run.m_header.Title = input.title;
  run.m_header.Version = 0;
  run.m_header.Access = 1;
  run.m_header.Format = kind.format;
  run.SetProjectName(input.projectName);
}

// The failure text steers the whole run: both loops go on only while it is empty, and at the end
// it decides between committing and dropping the outputs. False means that a message has been
// shown.
bool ConvertFieldImport(const CQVFieldImport& input, const CQVFieldImportKind& kind,
                        CQVFieldSource& source, CQvStreamCalcUI& ui) {
  const size_t nh = input.heights.size(), nd = input.directions.size();
  if (nh == 0) {
    ui.ShowMessage("There are no files to convert");
    return false;
  }
  const int32_t nx = input.nx, ny = input.ny, cell = input.cell;
  // There must be a file for each pair of height and direction; files beyond that number are
  // ignored. The later indexing and the middle point rely on these checks.
  if (nd == 0 || input.files.size() < nh * nd || nx < 1 || ny < 1 || cell < 1) {
    ui.ShowMessage("There are no files to convert");
    return false;
  }
  // Adding a half before the cut rounds a positive coordinate to the nearest metre: 1234.6 gives
  // 1235.
  const int32_t x0 = static_cast<int32_t>(input.west + 0.5), y0 = static_cast<int32_t>(input.south + 0.5);
  CGridData grid;
  std::string failure = CreateSpeedUpGrid(grid, input.gridPath, input.title, x0, y0, cell, nx, ny,
                                          input.heights, input.directions, kind.location);
  const std::string listPath = NormalisationListingPath(input.gridPath);
  plat::AtomicWriter listing;
  // The listing is begun only when the grid was created, so the discard here always has a grid to
  // drop.
  if (failure.empty() && !listing.Begin(listPath, true)) {
    grid.DiscardGrid();
    failure = GetErrorNumberText(listing.Cause(), listPath, kind.location);
  }
  if (!failure.empty()) {
    ui.ShowMessage(failure);
    return false;
  }
  ui.StartProgress({}, static_cast<int64_t>(nh * nd + 10 * nh));
  int64_t position = 1;
  std::vector<float> values(static_cast<size_t>(nx) * static_cast<size_t>(ny));
  // Indexed by level number less one, the order in which the listing prints it.
  std::vector<float> reference(nh * nd, 1.0f);
  size_t next = 0;
  for (size_t h = 0; h < nh && failure.empty(); ++h) {
    for (size_t d = 0; d < nd && failure.empty(); ++d) {
      // Files are taken in sequence, all directions of the first height and then those of the
      // next. With 12 directions, index 12 is the second height's first direction.
      const std::string& path = input.files[next++];
      if (d == 1) position += 10;
      ui.MoveProgress(position++, qvflow::Format("%s%7.2f%s%7.2f", kind.progressText, input.heights[h],
                                                 ", direction =", input.directions[d]));
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        failure = OpenFailure(path, kind.location);
        break;
      }
      if (!source.Load(in, path, failure)) break;
      // Each file is resampled onto the same output points, so the files need not share a grid of
      // their own.
      source.Interpolate(nx, ny, x0, y0, cell, cell, values.data());
      // The reference is the value at the middle point of the output grid: 21 by 11 points give
      // column 10, row 5, index 115. With an even count it is the point just west or south of the
      // centre, as 20 columns give column 9.
      float ref = values[static_cast<size_t>((ny - 1) / 2) * nx + static_cast<size_t>((nx - 1) / 2)];
      if (!(ref >= 0.01f)) ref = 1.0f;
      for (float& v : values) v /= ref;
      // With 3 heights, d = 2 and h = 1 give level 8, although the file was read in another order.
      const int32_t level = static_cast<int32_t>(d * nh + h + 1);
      if (!WriteLevel(grid, level, values, nx, ny)) {
        failure = GetErrorNumberText(grid.GetGridError(), input.gridPath, kind.location);
        break;
      }
      reference[static_cast<size_t>(level - 1)] = ref;
    }
  }
  if (failure.empty()) {
    PutLine(listing, qvflow::Format(kind.listingTitle, listPath.c_str()));
    PutLine(listing, "     Dir  Height UpstrZ0  RefVel\n");
    for (size_t d = 0; d < nd; ++d)
      for (size_t h = 0; h < nh; ++h)
        PutLine(listing, qvflow::Format("%8.2f %7.2f %7.4f %7.4f\n", input.directions[d], input.heights[h],
                                        0.0, reference[d * nh + h]));
    failure = Commit(grid, listing, kind.location);
  } else {
    listing.Abandon();
    grid.DiscardGrid();
  }
  // Progress ends on both outcomes, and before the message is shown.
  ui.EndProgress();
  if (!failure.empty()) {
    ui.ShowMessage(failure);
    return false;
  }
  return true;
}
