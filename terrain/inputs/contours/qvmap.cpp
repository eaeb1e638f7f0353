/*
 * Creates a height, roughness or class grid over a region, filled with a default, and then fills
 * it from contours, outside grid files or grids of its own kind. CreateOutputGrid comes first: it
 * sets the value scale, the point coordinates and the created flag that the fills depend on. Fill
 * and FillFromFile set limits in stored units and hand over to FillRun, which picks a route by
 * format number. Outside grids become temporary grids and join the own-grid route. Contours are
 * evaluated line by line in parallel into float arrays, and only at the end scaled, limited and
 * written row by row.
 */
#include "terrain/inputs/contours/qvmap.h"

#include "foundation/geometry/mapregion.h"
#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"
#include "terrain/inputs/contours/linecrossings.h"
#include "terrain/inputs/contours/tempgrids.h"
#include "terrain/inputs/convert/gridconvert.h"
#include "terrain/inputs/convert/gridprogress.h"
#include "terrain/inputs/formats/gridreader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

constexpr float kNoValue = -999.0f;

// One worker's buffers for the points of a line.
struct Line {
  // Sized once per chunk for the longest line of the pass. A shorter line uses only the front, so
  // whatever lies behind it is left over from an earlier line.
  std::vector<double> pos, val, slope;
  explicit Line(size_t n) : pos(n), val(n), slope(n) {}
};

// The lines of one pass: body(line, crossings) for every line, the lines split into
// chunks that each own a copy of the master's crossing object (its ring), on a runner
// thread while this thread moves the box. Line numbers shown run from firstShown on.
class PassRunner {
 public:
  // The box may be null, which silences progress. The step must be at least 1 because Show divides
  // by it, and threads = 0 means as many as UsableCores reports.
  PassRunner(CGridProgress* box, int32_t total, int32_t step, unsigned threads, size_t longest)
      : m_pBox(box), m_nTotal(total), m_nStep(step), m_nThreads(threads), m_nLongest(longest) {}

  // The body runs on several threads at once, so it may write only to cells that belong to its own
  // line. The master is copied inside the workers and must not change until the pass has ended.
  void Run(int32_t lines, int32_t firstShown, const CLineCrossings& master,
           const std::function<void(int32_t, CLineCrossings&, Line&)>& body) {
    if (lines <= 0) return;
    const unsigned cores = m_nThreads == 0 ? std::max(1u, qvma::UsableCores()) : m_nThreads;
    // Up to four chunks per core let a thread that drew quick lines take another chunk, while the
    // crossing object is still copied per chunk and not per line.
    const int32_t chunks = std::min<int32_t>(lines, static_cast<int32_t>(cores) * 4);
    std::atomic<int32_t> done{0};
    qvgrid::RunBesideTicks(
        [&] {
          qvma::ParallelFor(
              static_cast<size_t>(chunks),
              [&](size_t c) {
                // Crossing look-ups refill the list and interpolation alters it, so chunks cannot
                // share one object. The copy also takes the ring as it is now, rotated if the
                // master has been rotated.
                CLineCrossings work = master;
                Line buffers(m_nLongest);
                // Whole-number split without gaps or overlaps: 10 lines in 4 chunks give 0-2, 2-5,
                // 5-7 and 7-10, each end excluded. The product is formed in 64 bits so that it
                // cannot overflow.
                const int64_t begin = int64_t{lines} * static_cast<int64_t>(c) / chunks;
                const int64_t end = int64_t{lines} * static_cast<int64_t>(c + 1) / chunks;
                for (int64_t line = begin; line < end; ++line) {
                  body(static_cast<int32_t>(line), work, buffers);
                  done.fetch_add(1);
                }
              },
              m_nThreads);
        },
        [&] { Show(firstShown + done.load() - 1); }, std::chrono::milliseconds(50));
  }

 private:
  void Show(int32_t line) {
    if (!m_pBox || line <= 0) return;
    // The last multiple of the step reached.
    const int32_t k = line / m_nStep * m_nStep;
    if (k <= 0 || k == m_nShown) return;
    m_nShown = k;
    m_pBox->Step(k, qvgrid::Printf("Processing line %ld of %ld", static_cast<long>(k),
                                   static_cast<long>(m_nTotal)));
  }

  CGridProgress* m_pBox;
  int32_t m_nTotal;
  int32_t m_nStep;
  unsigned m_nThreads;
  size_t m_nLongest;
  int32_t m_nShown = 0;
};

}  // namespace

CQVMap::CQVMap() = default;

CQVMap::~CQVMap() { CQVMap::CloseGrid(true); }

// Resets this class's state before the base closes the file, so the map counts as not created even
// if that close fails.
bool CQVMap::CloseGrid(bool force) {
  m_bCreated = false;
  m_nError = 0;
  m_Eastings.clear();
  m_Northings.clear();
  m_ClassTable.clear();
  return CGridData::CloseGrid(force);
}

// Unlike CloseGrid, this leaves m_nError and the class table as they are.
void CQVMap::DiscardGrid() {
  m_bCreated = false;
  m_Eastings.clear();
  m_Northings.clear();
  CGridData::DiscardGrid();
}

// Doubles the step until at most 250 updates remain, then rounds a step above 10 down to a
// multiple of ten. 1000 lines give 4; 5000 lines reach 32 and give 30, so slightly more than 250
// updates are possible.
int32_t CQVMap::ProgressStep(int32_t lines) {
  if (lines <= 250) return 1;
  int32_t s = 1;
  while (lines / s > 250) s *= 2;
  if (s > 10) s = s / 10 * 10;
  return s;
}

// The default goes into the cells unscaled, so it has to be given in stored units. The created
// flag is set only at the very end, which makes the fills refuse a grid whose creation broke off.
bool CQVMap::CreateOutputGrid(const CMapRegion& region, const std::string& path,
                              const std::string& title, int32_t kind, int32_t valueScale,
                              int32_t divisor, int32_t defaultValue) {
  m_bCreated = false;
  const int32_t d = divisor > 1 ? divisor : 0;
  int32_t s = valueScale > 1 ? valueScale : 0;
  std::string typeCode;
  int dataType = 2;
  if (kind == kindHeight) {
    // A divisor above 1 changes only the type code; it takes a value scale above 1 to make heights
    // 32 bits wide.
    typeCode = (d != 0 || s != 0) ? "GTH2" : "GTH1";
    m_nContourOverride = 1;
    dataType = s != 0 ? 3 : 2;
  } else if (kind == kindRoughness) {
    typeCode = "GTR1";
    // Roughness ignores the valueScale argument and is stored in ten-thousandths: 0.03 becomes
    // 300.
    s = 10000;
  } else if (kind == kindClass) {
    typeCode = "GTT1";
  } else {
    return FailMap(errFillType);
  }
  m_nValueScale = s;
  const int32_t nx = region.GetNumX(), ny = region.GetNumY();
  if (!CreateGrid(path, typeCode, dataType, nx, ny, 1, 0, 256, 0, nullptr))
    return FailMap(GetGridError());
  SetTitle(title.substr(0, 80));
  // A fresh header has no no-data value; the type's is the one a reopen would read.
  if (Header().noData == 0) ApplyTypeNoData();
  const bool cm = kind == kindHeight && divisor == 100;
  const bool geometry =
      cm ? SetXYZGrid(region.GetXMinCM(), region.GetYMinCM(), 1, region.GetXMaxCM(),
                      region.GetYMaxCM(), 1, region.GetSpacingCM(), region.GetSpacingCM(), 1, nx,
                      ny, 1, 100)
         : SetXYZGrid(region.GetXMin(), region.GetYMin(), 1, region.GetXMax(), region.GetYMax(), 1,
                      region.GetSpacing(), region.GetSpacing(), 1, nx, ny, 1, 1);
  if (!geometry) {
    // The code is fetched before the grid is discarded, and 15113 steps in when the grid reports
    // none, so that a failure never ends with error 0.
    const int32_t err = GetGridError() != 0 ? GetGridError() : 15113;
    DiscardGrid();
    return FailMap(err);
  }
  Header().valueScale = m_nValueScale == 0 ? 1 : m_nValueScale;
  SetModified();
  // Holds the default in the width of the stored type, 4 or 2 bytes, at the start of the buffer.
  uint8_t raw[8] = {};
  if (dataType == 3) {
    const int32_t v = defaultValue;
    std::memcpy(raw, &v, 4);
  } else {
    const int16_t v = static_cast<int16_t>(defaultValue);
    std::memcpy(raw, &v, 2);
  }
  if (!FillAllRecords(raw)) {
    const int32_t err = GetGridError();
    DiscardGrid();
    return FailMap(err);
  }
  m_nBuildType = kind;
  m_nDefault = defaultValue;
  // Only the address is kept, and the later fills read spacing and extent through it, so the
  // region must outlive them.
  m_pRegion = &region;
  m_nNx = nx;
  m_nNy = ny;
  m_Eastings.resize(static_cast<size_t>(nx));
  m_Northings.resize(static_cast<size_t>(ny));
  // Each coordinate is computed from the origin instead of by repeated adding, so rounding errors
  // do not build up along the line.
  for (int32_t i = 0; i < nx; ++i)
    m_Eastings[static_cast<size_t>(i)] = region.GetXMin() + static_cast<double>(i) * region.GetSpacing();
  for (int32_t j = 0; j < ny; ++j)
    m_Northings[static_cast<size_t>(j)] = region.GetYMin() + static_cast<double>(j) * region.GetSpacing();
  m_bCreated = true;
  m_nError = 0;
  return true;
}

bool CQVMap::Fill(int32_t format, const std::vector<std::string>& files) {
  if (!m_bCreated) return false;
  // Heights: -10000 to 32000 m in stored units; roughness and classes as stored values.
  const int64_t f = (m_nBuildType == kindHeight && m_nValueScale > 1) ? m_nValueScale : 1;
  // With a value scale of 100 the height limits become -1000000 and 3200000. They are formed in 64
  // bits and then cut to the range of the cell type, so the casts below cannot wrap.
  const int64_t lo = m_nBuildType == kindHeight ? -10000 * f : -10000;
  const int64_t hi = m_nBuildType == kindHeight ? 32000 * f : 32000;
  const bool wide = GetDataType() == 3;
  const int64_t typeLo = wide ? INT32_MIN : INT16_MIN, typeHi = wide ? INT32_MAX : INT16_MAX;
  m_nLowerLimit = static_cast<int32_t>(std::clamp(lo, typeLo, typeHi));
  m_nUpperLimit = static_cast<int32_t>(std::clamp(hi, typeLo, typeHi));
  return FillRun(format, files);
}

// The limits are in stored units and lower must not exceed upper, since std::clamp requires that
// order when the rows are written. FillWithLimits takes real units instead.
bool CQVMap::FillFromFile(int32_t lower, int32_t upper, int32_t format, const std::string& path) {
  if (m_nBuildType != kindHeight && m_nBuildType != kindRoughness) return FailMap(errFillType);
  if (!m_bCreated) return false;
  m_nLowerLimit = lower;
  m_nUpperLimit = upper;
  // The conversion reads its contours whole.
  m_bClip = false;
  m_nFormat = format;
  // Roughness maps are rasterised, never interpolated.
  if ((m_nBuildType == kindRoughness && (format == 1241 || format == 1243)) ||
      (m_nBuildType == kindHeight && format == 1243))
    return RasteriseRoughnessMap(path);
  // This local list is reached through m_pFiles during the run, which is why FillRun resets that
  // pointer before returning.
  const std::vector<std::string> files{path};
  return FillRun(format, files);
}

bool CQVMap::FillWithLimits(double minimum, double maximum, int32_t format, const std::string& path) {
  // Converts real units to stored ones: a roughness minimum of 0.03 gives 300.5 and is cut to 300.
  // Clamping comes before the cast because converting a double outside the int32 range is
  // undefined.
  const double f = m_nBuildType == kindRoughness ? 10000.0 : (m_nValueScale > 1 ? m_nValueScale : 1);
  auto stored = [f](double v) {
    return static_cast<int32_t>(std::clamp(std::trunc(v * f + 0.5), -2147483648.0, 2147483647.0));
  };
  return FillFromFile(stored(minimum), stored(maximum), format, path);
}

// The values are kept twice, once for the converter of outside grids and once inside the contour
// data, so both routes find them. FillFromGrids itself applies neither.
void CQVMap::SetTransformation(float xOffset, float xScale, float yOffset, float yScale,
                               float valueScale, float valueOffset) {
  m_bTransform = true;
  const float t[6] = {xOffset, xScale, yOffset, yScale, valueScale, valueOffset};
  std::copy(t, t + 6, m_fTransform);
  ContourTransform& c = m_Contours.m_Transform;
  c.on = true;
  c.xOffset = xOffset, c.xScale = xScale, c.yOffset = yOffset, c.yScale = yScale;
  c.heightScale = valueScale, c.heightOffset = valueOffset;
}

template <typename T>
bool CQVMap::ReplaceRaw(int dataType, T from, T to) {
  if (!IsGridOpen() || GetDataType() != dataType) return false;
  if (from == to) return true;
  const int32_t nx = GetNx(), ny = GetNy();
  std::vector<T> row(static_cast<size_t>(std::max(nx, 0)));
  bool ok = true;
  for (int32_t j = 1; j <= ny && ok; ++j) {
    if (ReadRow(j, row.data()) != nx) {
      ok = false;
      break;
    }
    bool changed = false;
    for (T& v : row)
      if (v == from) v = to, changed = true;
    // Rows without a match are not written back.
    if (changed && !WriteRow(j, row.data())) ok = false;
  }
  // Cached rows could still hold the old values, so the cache is dropped on failure as well.
  ClearRowCache();
  return ok;
}

bool CQVMap::ReplaceValue16(int16_t from, int16_t to) { return ReplaceRaw<int16_t>(2, from, to); }
bool CQVMap::ReplaceValue32(int32_t from, int32_t to) { return ReplaceRaw<int32_t>(3, from, to); }
bool CQVMap::ReplaceValueFloat(float from, float to) { return ReplaceRaw<float>(4, from, to); }
bool CQVMap::ReplaceValueDouble(double from, double to) { return ReplaceRaw<double>(5, from, to); }

// Cells hold the header's no-data value multiplied by the scale, so both sides are converted
// first. With a scale of 10 and a no-data of -999, cells of -9990 are replaced, and v = -5 is
// written as -50.
bool CQVMap::ReplaceNoData(double v) {
  const int32_t n = Header().valueScale;
  const double factor = n >= 1 ? n : (n < 0 ? 1.0 / -n : 1.0);
  const int32_t nd = Header().noData;
  switch (GetDataType()) {
    case 2:
      return ReplaceValue16(static_cast<int16_t>(nd * n),
                            static_cast<int16_t>(static_cast<int64_t>(std::trunc(v * factor))));
    case 3:
      return ReplaceValue32(static_cast<int32_t>(int64_t{nd} * n),
                            static_cast<int32_t>(std::clamp(std::trunc(v * factor), -2147483648.0, 2147483647.0)));
    case 4:
      return ReplaceValueFloat(static_cast<float>(nd * n), static_cast<float>(v * factor));
    case 5:
      return ReplaceValueDouble(static_cast<double>(nd) * n, v * factor);
    default:
      return false;
  }
}

// The file list is borrowed for this call only, and FillFromContours reads it through m_pFiles. An
// unknown format sets the error and shows a message without touching the grid.
bool CQVMap::FillRun(int32_t format, const std::vector<std::string>& files) {
  m_nFormat = format;
  m_pFiles = &files;
  bool ok = false;
  if (format > 1200) {
    ok = FillFromContours();
  } else if (format >= 1111 && format <= 1200) {
    ok = FillFromOutsideGrids(files);
  } else if (format == fmtOwnGrids) {
    ok = FillFromGrids(files);
  } else {
    m_nError = errFillType;
    plat::MessageBox("Fill: invalid file type\n", {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  }
  m_pFiles = nullptr;
  return ok;
}

bool CQVMap::FillFromGrids(const std::vector<std::string>& files) {
  // Three characters leave out the final digit, so GTH1 and GTH2 share one prefix.
  const std::string prefix = GetTypeCode().substr(0, 3);
  for (const std::string& path : files) {
    CGridData input;
    if (!input.OpenGrid(path, prefix, CDAFile::modeRead)) return FailMap(input.GetGridError());
    if (m_nBuildType == kindRoughness)
      input.Header().valueScale = m_nValueScale == 0 ? 1 : m_nValueScale;
    // Coinciding points are copied as they stand, so a hole in the input spreads no further.
    if (IsAlignedWith(input)) CopyAlignedRows(input);
    else ResampleFrom(input, 1);
    input.CloseGrid(false);
  }
  return true;
}

// All files are converted before the first one reaches the output, so an unreadable file leaves
// the grid's cells as they were.
bool CQVMap::FillFromOutsideGrids(const std::vector<std::string>& files) {
  CGridConvert convert;
  convert.SetKind(m_nBuildType);
  convert.m_nQuiet = m_bQuiet ? 1 : 0;
  if (m_bTransform)
    convert.SetTransformation(m_fTransform[0], m_fTransform[1], m_fTransform[2], m_fTransform[3],
                              m_fTransform[4], m_fTransform[5]);
  if (m_bGenericLayout) convert.SetGenericLayout(m_GenericLayout);
  if (m_bArbitraryLayout) convert.SetArbitraryLayout(m_ArbitraryLayout);
  const double scale = m_nValueScale == 0 ? 1.0 : m_nValueScale;
  const double minimum = m_nLowerLimit / scale;
  // The limit goes back to real units here. Fill's -10000 for roughness becomes -1, which is below
  // 0.0001, so the converter keeps its own minimum.
  if (m_nBuildType != kindRoughness || minimum >= 0.0001) convert.m_dMinimum = minimum;
  convert.m_pRegion = m_pRegion;
  qvgrid::TempGridList temps;
  for (const std::string& path : files) {
    if (convert.ReadFile(path, m_nFormat) == -1) {
      convert.FreeRows();
      return FailMap(convert.m_nError);
    }
    std::string name;
    const int32_t cause = temps.Make(name);
    if (cause != 0 || !convert.WriteGrid(name)) {
      const int32_t err = cause != 0 ? cause : convert.m_nError;
      plat::MessageBox(std::string("Failed creating temporary file :") + name +
                           qvgrid::Printf("\nError number %ld", static_cast<long>(err)),
                       {}, plat::Buttons::Ok, plat::Icon::Exclamation);
      convert.FreeRows();
      return FailMap(err);
    }
  }
  convert.FreeRows();
  // The list of temporary files has to stay alive until this call has read them all.
  return FillFromGrids(temps.Paths());
}

// Heights are interpolated along rows, columns and both diagonals, and each point keeps the value
// from the direction with the steepest slope. Roughness and classes are looked up point by point
// instead. The grid needs at least one column and one row, because the corners come from front and
// back.
bool CQVMap::FillFromContours() {
  CMapConData& data = m_Contours;
  data.Clear();
  if (m_bClip && m_pRegion)
    CLineCrossings::SetClipMargin(data, m_pRegion->GetXMin(), m_pRegion->GetYMin(),
                                  m_pRegion->GetXMax(), m_pRegion->GetYMax(), m_nClipMargin);
  if (m_nBuildType >= 1 && m_nBuildType <= 5) data.m_nDataType = m_nBuildType;
  const bool height = m_nBuildType == kindHeight;
  data.m_nContourType = (height || m_nBuildType == 3) ? CMapConList::ctNormal : CMapConList::ctRegion;
  // An override from 1 to 5 wins over the choice by kind; CreateOutputGrid sets it to 1 for
  // heights.
  if (m_nContourOverride >= 1 && m_nContourOverride <= 5) data.m_nContourType = m_nContourOverride;
  const std::vector<std::string>& files = *m_pFiles;
  for (size_t k = 0; k < files.size(); ++k) {
    const int32_t low = height ? 0 : 2, high = height ? 0 : 4;
    if (data.ReadFile(files[k], m_nFormat, k > 0, low, high) < 0) {
      const int32_t err = data.m_nError;
      data.Clear();
      return FailMap(err);
    }
  }
  const int32_t nx = m_nNx, ny = m_nNy;
  const double f = m_nValueScale > 1 ? m_nValueScale : 1;
  const double x0 = m_Eastings.front(), y0 = m_Northings.front();
  CLineCrossings master(data);
  // The ring works in real units, so the stored default is divided back: 500 at a scale of 100
  // goes in as 5.0.
  master.BuildBoundaryRing(x0, y0, m_Eastings.back(), m_Northings.back(), m_nDefault / f);

  const size_t cells = static_cast<size_t>(nx) * static_cast<size_t>(ny);
  // A holds the best value so far in real units and G the slope it came with. Together they take 8
  // bytes per point, about 128 MB for 4000 by 4000.
  std::vector<float> A(cells, kNoValue), G(cells, 0.0f);
  // Rows, columns and the first diagonals are counted. The diagonals start at nx + ny + 2, so that
  // the last of their nx + ny - 1 lines lands exactly on this total.
  const int32_t total = height ? 2 * (nx + ny) : ny;
  CGridProgress box("Starting conversion", total);
  const size_t longest = static_cast<size_t>(std::max(nx, ny));
  PassRunner runner(&box, total, ProgressStep(total), m_nThreads, longest);
  const bool linear = m_bLinear;
  // Interpolates along a line of m points (positions filled in) and merges where the
  // slope is strictly steeper; cell(m) is the index of point m.
  auto mergeLine = [&](CLineCrossings& work, Line& ln, int32_t m, auto cell) {
    if (work.Crossings().size() < 2) return;
    work.SortCrossings();
    work.InterpolateCrossings(m, ln.pos.data(), ln.val.data(), ln.slope.data(), linear);
    for (int32_t q = 0; q < m; ++q) {
      const size_t c = cell(q);
      const double g = std::fabs(ln.slope[static_cast<size_t>(q)]);
      // Being strict, the test never lets a -999 with slope 0 replace a value, and equal slopes
      // keep the earlier pass. Within a pass a point lies on one line only, so workers need no
      // lock here.
      if (g > G[c]) {
        A[c] = static_cast<float>(ln.val[static_cast<size_t>(q)]);
        G[c] = static_cast<float>(g);
      }
    }
  };

  if (height) {
    // Rows: each point takes the row's value (G starts at 0, so a slope of 0 keeps -999).
    runner.Run(ny, 1, master, [&](int32_t j, CLineCrossings& work, Line& ln) {
      float* a = &A[static_cast<size_t>(j) * nx];
      float* g = &G[static_cast<size_t>(j) * nx];
      if (work.CrossingsAtNorthing(m_Northings[static_cast<size_t>(j)], true) <= 1) return;
      work.SortCrossings();
      std::copy(m_Eastings.begin(), m_Eastings.end(), ln.pos.begin());
      work.InterpolateCrossings(nx, ln.pos.data(), ln.val.data(), ln.slope.data(), linear);
      for (int32_t i = 0; i < nx; ++i) {
        a[i] = static_cast<float>(ln.val[static_cast<size_t>(i)]);
        g[i] = static_cast<float>(std::fabs(ln.slope[static_cast<size_t>(i)]));
      }
    });
    // The passes must follow one another, because this one compares with the slopes the rows have
    // left in G.
    runner.Run(nx, ny + 1, master, [&](int32_t i, CLineCrossings& work, Line& ln) {
      work.CrossingsAtEasting(m_Eastings[static_cast<size_t>(i)], true);
      std::copy(m_Northings.begin(), m_Northings.end(), ln.pos.begin());
      mergeLine(work, ln, ny, [&](int32_t q) { return static_cast<size_t>(q) * nx + i; });
    });
    // After an anticlockwise turn by 45 degrees about the south-west point, grid point (i, j) lies
    // at easting x0 + (i - j) * d and northing y0 + (i + j) * d. Diagonals thus become lines of
    // constant easting or northing. This changes the shared contours, so it must happen between
    // passes.
    master.RotateContours(45.0, x0, y0);
    const double d = m_pRegion->GetSpacing() * 0.70710678;
    const int32_t diagonals = nx + ny - 1;
    runner.Run(diagonals, nx + ny + 2, master, [&](int32_t k, CLineCrossings& work, Line& ln) {
      // Start of the diagonal on the west or south edge. With nx = 4 and ny = 3, k = 0 starts at
      // column 0, row 2 with one point, k = 2 at the south-west corner with three, and k = 5 at
      // column 3, row 0 with one.
      const int32_t col = k < ny ? 0 : k - ny + 1, row = k < ny ? ny - 1 - k : 0;
      const int32_t m = std::min(nx - col, ny - row);
      work.CrossingsAtEasting(x0 + (k - (ny - 1)) * d, true);
      for (int32_t q = 0; q < m; ++q) ln.pos[static_cast<size_t>(q)] = y0 + (col + row + 2 * q) * d;
      mergeLine(work, ln, m, [&](int32_t q) {
        return static_cast<size_t>(row + q) * nx + static_cast<size_t>(col + q);
      });
    });
    // The second diagonals show no progress of their own.
    PassRunner quiet(nullptr, total, 1, m_nThreads, longest);
    quiet.Run(diagonals, 0, master, [&](int32_t k, CLineCrossings& work, Line& ln) {
      // These diagonals run down to the right, with column + row = k throughout. With nx = 4 and
      // ny = 3, k = 3 starts at column 1, row 2 and passes through (2, 1) to (3, 0).
      const int32_t col = k < ny ? 0 : k - ny + 1, row = k < ny ? k : ny - 1;
      const int32_t m = std::min(nx - col, row + 1);
      work.CrossingsAtNorthing(y0 + k * d, true);
      // One step along the line adds 1 to the column and takes 1 from the row, so their
      // difference, and with it the position, grows by 2 * d.
      for (int32_t q = 0; q < m; ++q) ln.pos[static_cast<size_t>(q)] = x0 + (col - row + 2 * q) * d;
      mergeLine(work, ln, m, [&](int32_t q) {
        return static_cast<size_t>(row - q) * nx + static_cast<size_t>(col + q);
      });
    });
    master.RotateContours(-45.0, x0, y0);
  } else {
    const bool classes = m_nBuildType == kindClass;
    // No crossings are needed here, so the line buffers stay unused.
    runner.Run(ny, 1, master, [&](int32_t j, CLineCrossings& work, Line&) {
      float* a = &A[static_cast<size_t>(j) * nx];
      const double n = m_Northings[static_cast<size_t>(j)];
      for (int32_t i = 0; i < nx; ++i) {
        int32_t cls = 0;
        const double v = work.RegionValueAt(m_Eastings[static_cast<size_t>(i)], n, cls);
        a[i] = static_cast<float>(classes ? cls : v);
      }
    });
  }

  // Rows out, the southern first.
  const bool wide = GetDataType() == 3;
  std::vector<int32_t> row32(wide ? static_cast<size_t>(nx) : 0);
  std::vector<int16_t> row16(wide ? 0 : static_cast<size_t>(nx));
  const float ff = static_cast<float>(f);
  bool ok = true;
  for (int32_t j = 0; j < ny && ok; ++j) {
    const float* a = &A[static_cast<size_t>(j) * nx];
    for (int32_t i = 0; i < nx; ++i) {
      int64_t v;
      // -999 is exact in both float and double, so the equality test still holds after the cast.
      // The default is already in stored units and bypasses scaling and limits.
      if (a[i] == kNoValue) {
        v = m_nDefault;
      } else {
        const float x = a[i] * ff + 0.5f;
        // 2147483520 is the largest float below 2^31; 2147483647 would round up to 2^31. A height
        // of 12.346 at a scale of 100 gives about 1235.1 and is stored as 1235, if the limits
        // allow it.
        const float c = std::clamp(x, -2147483648.0f, 2147483520.0f);
        v = std::clamp<int64_t>(static_cast<int64_t>(c), m_nLowerLimit, m_nUpperLimit);
      }
      if (wide) row32[static_cast<size_t>(i)] = static_cast<int32_t>(v);
      else row16[static_cast<size_t>(i)] = static_cast<int16_t>(v);
    }
    // A row that cannot be written ends the fill: the grid would hold defaults there.
    if (!WriteRow(j + 1, wide ? static_cast<const void*>(row32.data()) : row16.data())) {
      m_nError = GetGridError();
      ok = false;
    }
  }
  // The contours are released after a failed write too.
  data.Clear();
  return ok;
}
