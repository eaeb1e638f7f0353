/*
 * Turns an outside grid file into rows of stored integers in memory, then writes those rows as one
 * of the suite's own grids. ReadFile opens the file and hands it to ReadStream, whose Convert
 * picks the reader for the format; the header's extents are checked and the rows allocated before
 * the values are read. The kind, transformation and layouts are set beforehand and outlast a read,
 * while extents, title and rows are cleared when the next one starts. WriteGrid comes last and
 * relies on the sizes and scales the read left in the members.
 */
#include "terrain/inputs/convert/gridconvert.h"

#include "foundation/geometry/mapregion.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "terrain/inputs/formats/arce00grid.h"
#include "terrain/inputs/formats/arcgrid.h"
#include "terrain/inputs/formats/cdedgrid.h"
#include "terrain/inputs/formats/dem75grid.h"
#include "terrain/inputs/formats/dmdfgrid.h"
#include "terrain/inputs/formats/dtmirgrid.h"
#include "terrain/inputs/formats/dxf14grid.h"
#include "terrain/inputs/formats/edxascgrid.h"
#include "terrain/inputs/formats/igngrid.h"
#include "terrain/inputs/formats/mdtgrid.h"
#include "terrain/inputs/formats/memgrid.h"
#include "terrain/inputs/formats/ntfgbgrid.h"
#include "terrain/inputs/formats/ntfnigrid.h"
#include "terrain/inputs/formats/surfgrid.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace {
constexpr int32_t errGridCounts = 15248, errGridSpacing = 15246, errGridLocations = 15247,
                  errOldNtf = 15262;

// The NTF and DXF readers take the transformation in this form. A flag of 0 gives on = false, with
// the scales and offsets still copied.
ContourTransform ToContourTransform(const CGridTransform& t) {
  ContourTransform c;
  c.on = t.m_nFlag != 0;
  c.xOffset = t.m_fEastOffset, c.xScale = t.m_fEastScale;
  c.yOffset = t.m_fNorthOffset, c.yScale = t.m_fNorthScale;
  c.heightScale = t.m_fValueScale, c.heightOffset = t.m_fValueOffset;
  return c;
}
}  // namespace

// Releases below 4 are all held as 0. The release is set before Reset runs, because Reset picks
// the no-data value and the minimum from it.
CGridConvert::CGridConvert(int32_t release) : m_nRelease(release < 4 ? 0 : release) { Reset(); }

// Returns the settings to heights without a transformation. The rows and the reader layouts stay
// as they are; FreeRows is what releases the rows.
void CGridConvert::Reset() {
  m_strTitle.clear();
  m_nError = 0;
  m_nWest = m_nEast = m_nSouth = m_nNorth = m_nNx = m_nNy = m_nDx = m_nDy = 0;
  m_dOutWest = m_dOutEast = m_dOutSouth = m_dOutNorth = m_dOutDx = m_dOutDy = 0;
  m_nOutNx = m_nOutNy = 0;
  m_nKind = 1;
  m_nNoData = m_nRelease > 4 ? -999 : -1;
  m_dMinimum = m_nRelease > 4 ? -999 : 0;
  m_nCellCentred = 0;
  m_nDivisor = 1;
  m_nValueScale = 1;
  m_nDataType = 2;
  m_nCoordHundredths = 1;
  m_nCoordThousandths = m_nValueHundredths = m_nValueThousandths = 0;
  m_nTransform = 0;
  m_fXOffset = 0, m_fXScale = 1, m_fYOffset = 0, m_fYScale = 1, m_fValueScale = 1, m_fValueOffset = 0;
}

// Has to come before the read, since the no-data value chosen here goes into the allocation of the
// rows. Another kind shows a message and leaves the settings unchanged.
void CGridConvert::SetKind(int32_t kind) {
  if (kind == 1) {
    m_nKind = 1;
    m_nNoData = m_nRelease > 4 ? -999 : -1;
    m_dMinimum = m_nRelease > 4 ? -999 : 0;
  } else if (kind == 2) {
    m_nKind = 2;
    // At the roughness scale of 10000 this minimum is stored as 1.
    m_dMinimum = 0.0001;
    m_nNoData = -1;
  } else {
    plat::MessageBox("Only height or roughness data can be specified", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
  }
}

// Clears what a read produced but keeps the kind, no-data value, minimum, coordinate flags and
// transformation, so settings made before ReadFile still hold after it calls this.
void CGridConvert::FreeRows() {
  m_Rows.Free();
  m_strTitle.clear();
  m_nWest = m_nEast = m_nSouth = m_nNorth = m_nNx = m_nNy = m_nDx = m_nDy = 0;
  m_dOutWest = m_dOutEast = m_dOutSouth = m_dOutNorth = m_dOutDx = m_dOutDy = 0;
  m_nOutNx = m_nOutNy = 0;
  m_nDivisor = 1;
  m_nValueScale = 1;
  m_nDataType = 2;
}

CGridTransform CGridConvert::ReaderTransform() const {
  CGridTransform t;
  if (!m_nTransform) return t;
  t.m_nFlag = 1;
  t.m_fEastOffset = m_fXOffset, t.m_fEastScale = m_fXScale;
  t.m_fNorthOffset = m_fYOffset, t.m_fNorthScale = m_fYScale;
  t.m_fValueScale = m_fValueScale, t.m_fValueOffset = m_fValueOffset;
  return t;
}

// TakeGrid relies on this check before it divides by nx - 1 and ny - 1.
bool CGridConvert::CheckPointCounts() {
  if (m_nNx > 1 && m_nNy > 1) return true;
  plat::MessageBox(qvgrid::Printf("%s %ld\n%s %ld\n\n%s", "The east/west number of points is",
                                  static_cast<long>(m_nNx), "The north/south number of points is",
                                  static_cast<long>(m_nNy), "The number of points must be > 1."));
  m_nError = errGridCounts;
  return false;
}

// Compares whole-number spacings, so remainders lost in TakeGrid's division do not count: 1005 and
// 1000 over 10 intervals both give 100.
bool CGridConvert::CheckSpacing() {
  if (m_nDx == m_nDy) return true;
  plat::MessageBox(qvgrid::Printf("%s %ld %s %ld %s\n%s %ld %s %ld %s\n\n%s",
                                  "The east/west grid spacing is", static_cast<long>(m_nDx),
                                  " based on", static_cast<long>(m_nNx), "points",
                                  "The north/south grid spacing is", static_cast<long>(m_nDy),
                                  " based on", static_cast<long>(m_nNy), "points",
                                  "The spacings have to be the same."));
  m_nError = errGridSpacing;
  return false;
}

bool CGridConvert::CheckLocations() {
  if (m_nWest >= 0 && m_nSouth >= 0) return true;
  plat::MessageBox(std::string("Some points have locations < 0, which is not allowed.") +
                   "\n\nPlease correct using the transform.");
  m_nError = errGridLocations;
  return false;
}

// Sizes the rows from m_nNx and m_nNy, which must be set first. The no-data value is expected in
// stored units, already multiplied by the value scale.
bool CGridConvert::AllocateRows(int32_t storageType, int32_t noData) {
  // Nothing is allocated for a grid beyond the readers' ceiling.
  if (const int32_t e = qvgrid::CheckGridSize(m_nNx, m_nNy)) {
    m_nError = e;
    return false;
  }
  if (!m_Rows.Allocate(m_nNx, m_nNy, storageType, noData)) {
    m_nError = qvgrid::Refuse(qvgrid::errTooLarge, "There is not enough memory to hold the grid.");
    return false;
  }
  return true;
}

// Returns false for a refused grid and also for a finished check. m_bChecked tells the two apart,
// and ReadStream turns the second into a count of 0.
bool CGridConvert::TakeGrid(int32_t west, int32_t east, int32_t south, int32_t north, int32_t nx,
                            int32_t ny) {
  m_nWest = west, m_nEast = east, m_nSouth = south, m_nNorth = north;
  m_nNx = nx, m_nNy = ny;
  if (!CheckPointCounts()) return false;
  // The difference is taken in 64 bits because edges far apart could overflow 32. From 1000 to
  // 3000 with 41 points the spacing is 2000 / 40 = 50.
  m_nDx = SaturateToInt32((static_cast<int64_t>(east) - west) / (nx - 1));
  m_nDy = SaturateToInt32((static_cast<int64_t>(north) - south) / (ny - 1));
  if (!CheckSpacing()) return false;
  // A check ends before the test for negative locations and before any rows are allocated, with
  // the extents left in the members.
  if (m_bCheckOnly) {
    m_bChecked = true;
    return false;
  }
  if (!CheckLocations()) return false;
  // With the preset no-data values the product fits 16 bits: -999 * 1 for heights, -1 * 10000 for
  // roughness.
  return AllocateRows(2, static_cast<int16_t>(m_nNoData * m_nValueScale));
}

// Once the user agrees, fills cells below 0 by linear interpolation between the nearest cells of 0
// or more on either side, along the row or the column. Results go straight into the rows, so later
// cells can build on earlier ones. A cell with no such pair in either direction, as in a corner,
// stays as it is.
void CGridConvert::FillGaps(int32_t pointsRead) {
  const int64_t nodes = static_cast<int64_t>(m_nNx) * m_nNy;
  if (pointsRead == nodes || !m_Rows.IsAllocated()) return;
  if (!qvgrid::AskYes(qvgrid::Printf("Only %ld points read of %ld on the grid.\n\n%s",
                                     static_cast<long>(pointsRead), static_cast<long>(nodes),
                                     "Do you want interpolation tried to fill gaps?")))
    return;
  const int32_t nx = m_Rows.Columns(), ny = m_Rows.Rows();
  for (int32_t r = 0; r < ny; ++r) {
    for (int32_t i = 0; i < nx; ++i) {
      if (m_Rows.Get(r, i) >= 0) continue;
      // k and l move out to the nearest filled cells of the row, d and m to those of the column.
      // Running off the grid, to -1 or to the count, means that side has none.
      int32_t k = i - 1, l = i + 1, d = r - 1, m = r + 1;
      while (k >= 0 && m_Rows.Get(r, k) < 0) --k;
      while (l < nx && m_Rows.Get(r, l) < 0) ++l;
      while (d >= 0 && m_Rows.Get(d, i) < 0) --d;
      while (m < ny && m_Rows.Get(m, i) < 0) ++m;
      const bool hasRow = k >= 0 && l < nx, hasColumn = d >= 0 && m < ny;
      auto estimate = [](int32_t a, int32_t b, int32_t at, int32_t from, int32_t to) {
        // Adding 0.5 before the cut rounds to the nearest number, as both ends are 0 or more. With
        // 10 at column 2 and 16 at column 5, column 3 gets 10 + 6 * 1 / 3 + 0.5 = 12.5, cut to 12.
        return static_cast<int32_t>(a + static_cast<double>(b - a) * (at - from) / (to - from) + 0.5);
      };
      int32_t value = -1;
      // The pair that lies closer together is used, and a tie goes to the row. With filled cells
      // at columns 2 and 8 but at rows 4 and 6, the column pair is taken, as 2 < 6.
      if (hasColumn && (!hasRow || m - d < l - k))
        value = estimate(m_Rows.Get(d, i), m_Rows.Get(m, i), r, d, m);
      else if (hasRow)
        value = estimate(m_Rows.Get(r, k), m_Rows.Get(r, l), i, k, l);
      if (value >= 0) m_Rows.Set(r, i, value);
    }
  }
}

namespace {
// ReadFile and ReadStream test this before FreeRows, so an unknown format leaves an earlier grid
// in memory.
bool IsFormat(int32_t format) {
  switch (format) {
    case CGridConvert::fmtGeneric: case CGridConvert::fmtArbitrary: case CGridConvert::fmtNtfGb:
    case CGridConvert::fmtNtfNi: case CGridConvert::fmtDxf: case CGridConvert::fmtDem:
    case CGridConvert::fmtEdx: case CGridConvert::fmtDtmIreland: case CGridConvert::fmtSurfer:
    case CGridConvert::fmtIgn: case CGridConvert::fmtMdt: case CGridConvert::fmtDmdf:
    case CGridConvert::fmtCded: case CGridConvert::fmtMem: case CGridConvert::fmtArcAscii:
    case CGridConvert::fmtArcE00: case CGridConvert::fmtGsd:
      return true;
    default:
      return false;
  }
}
}  // namespace

int32_t CGridConvert::ReadFile(const std::string& path, int32_t format) {
  if (!IsFormat(format)) return Failed(errUnknownFormat);
  // The earlier grid goes before the file is opened, so it is lost even when the open fails.
  FreeRows();
  m_nError = 0;
  plat::File probe;
  // The probe supplies a cause number for a failed open, which a stream does not, and the path
  // under which the file was found. The stream then opens that path.
  if (!probe.Open(path, plat::OpenMode::Read)) return Failed(10000 + probe.Cause());
  const std::string found = probe.Path();
  probe.Close();
  std::ifstream file(found.empty() ? path : found, std::ios::binary);
  if (!file) return Failed(10000 + plat::CauseGeneric);
  return ReadStream(file, format);
}

// Gives the count from Convert, or -1 on failure. After a check the count is 0 and the extents are
// filled in, but there are no rows to write.
int32_t CGridConvert::ReadStream(std::istream& file, int32_t format) {
  if (!IsFormat(format)) return Failed(errUnknownFormat);
  FreeRows();
  m_nError = 0;
  m_bChecked = false;
  int32_t count = Convert(file, format);
  // Convert returns -1 for a finished check just as for a failure, so the flag has to be looked at
  // before the sign of the count.
  if (m_bChecked) count = 0;
  if (count < 0) return -1;
  // ConvertXyz sets the output members itself, to hundredths where it can. The other readers
  // deliver whole-number extents, which are copied here.
  if (format != fmtGeneric && format != fmtArcAscii) {
    m_nOutNx = m_nNx, m_nOutNy = m_nNy;
    m_dOutWest = m_nWest, m_dOutEast = m_nEast, m_dOutSouth = m_nSouth, m_dOutNorth = m_nNorth;
    m_dOutDx = m_nDx, m_dOutDy = m_nDy;
    m_nDivisor = m_nRelease >= 5 ? 100 : 1;
    // Roughness may have been read at scale 10000; WriteGrid sets that scale again for kind 2, so
    // this 1 does not reach its header.
    m_nValueScale = 1;
    m_nDataType = 2;
    m_nCellCentred = 0;
  }
  return count;
}

int32_t CGridConvert::ConvertFile(const std::string& path, int32_t format, bool checkOnly) {
  m_bCheckOnly = checkOnly;
  const int32_t result = ReadFile(path, format);
  // Cleared whatever the result, so that a later ReadFile converts in full.
  m_bCheckOnly = false;
  m_bChecked = false;
  return result;
}

namespace {
template <class Reader>
void PlaceLayout(Reader& r, const CXyzLayout& l) {
  r.m_nFixedColumns = l.fixed ? 1 : 0;
  r.m_nHeaderLines = l.headerLines;
  r.m_nTitleLine = l.titleLine;
  r.m_nEastField = l.east, r.m_nNorthField = l.north, r.m_nValueField = l.value;
  r.m_nEastLast = l.eastLast, r.m_nNorthLast = l.northLast, r.m_nValueLast = l.valueLast;
}
}  // namespace

// The layout is kept in the member reader and so serves later generic reads until it is replaced.
void CGridConvert::SetGenericLayout(const CXyzLayout& layout) {
  PlaceLayout(m_GenGrid, layout);
  m_GenGrid.m_dSpacing = m_GenGrid.m_dSpacing2 = layout.spacing;
  // The spacing is rounded to hundredths first and the whole-number spacing is derived from that:
  // 12.5 gives 1250, then 1300 / 100 = 13.
  const auto cm = static_cast<int32_t>(std::trunc(layout.spacing * 100 + 0.5));
  m_GenGrid.m_nSpacing100 = cm;
  m_GenGrid.m_nGridSpacing = (cm + 50) / 100;
}

void CGridConvert::SetArbitraryLayout(const CXyzLayout& layout) {
  PlaceLayout(m_ArbGrid, layout);
  m_ArbGrid.m_nGridSpacing = static_cast<int32_t>(std::trunc(layout.spacing + 0.5));
}

// Stays in force for later reads, because FreeRows does not touch it; Reset switches it off.
void CGridConvert::SetTransformation(float xOffset, float xScale, float yOffset, float yScale,
                                     float valueScale, float valueOffset) {
  m_nTransform = 1;
  m_fXOffset = xOffset, m_fXScale = xScale, m_fYOffset = yOffset, m_fYScale = yScale;
  m_fValueScale = valueScale, m_fValueOffset = valueOffset;
}

// The common sequence for the readers that share the reader members: the settings, the
// header, the grid taken over and checked, the rows, the values.
template <class Reader, class ReadData>
static int32_t RunReader(CGridConvert& c, Reader& reader, std::istream& file, const CGridTransform& t,
                         ReadData readData, bool (CGridConvert::*take)(int32_t, int32_t, int32_t,
                                                                       int32_t, int32_t, int32_t)) {
  // The order of the steps matters: take needs the extents found by ReadHeader, and readData
  // writes into the rows that take has allocated.
  reader.m_Transform = t;
  if (const int32_t e = reader.ReadHeader(&file)) {
    c.m_nError = e;
    return -1;
  }
  c.m_strTitle = reader.m_strTitle;
  if (!(c.*take)(reader.m_nWest, reader.m_nEast, reader.m_nSouth, reader.m_nNorth,
                 reader.m_nColumns, reader.m_nRows))
    return -1;
  int32_t count = 0;
  if (const int32_t e = readData(count)) {
    c.m_nError = e;
    return -1;
  }
  return count;
}

int32_t CGridConvert::Convert(std::istream& file, int32_t format) {
  const CGridTransform t = ReaderTransform();
  const bool rough = m_nKind == 2;
  auto take = &CGridConvert::TakeGrid;
  switch (format) {
    case fmtGeneric:
      return ConvertXyz(file, false);
    case fmtArcAscii:
      return ConvertXyz(file, true);
    case fmtArbitrary: {
      CArbGrid& g = m_ArbGrid;
      g.m_nQuiet = m_nQuiet;
      g.m_nRoughness = rough ? 1 : 0;
      g.m_Transform = t;
      if (const int32_t e = g.ReadHeader(&file)) return Failed(e);
      m_strTitle = g.GetTitle();
      // TakeGrid multiplies the no-data value by this scale, so it has to be set before that call.
      if (rough) m_nValueScale = 10000;
      if (!TakeGrid(g.m_nWest, g.m_nEast, g.m_nSouth, g.m_nNorth, g.m_nColumns, g.m_nRows)) return -1;
      if (const int32_t e = g.ReadData(m_Rows)) return Failed(e);
      // ReadData hands back no count here, so the size of the whole grid is returned, held within
      // 32 bits.
      return SaturateToInt32(static_cast<double>(m_nNx) * m_nNy);
    }
    case fmtNtfGb: {
      CNTFGBGrid g;
      g.m_Transform = ToContourTransform(t);
      if (const int32_t e = g.ReadHeader(&file)) return Failed(e);
      // The reader can leave this number although ReadHeader returned 0. It is then a question for
      // the user, and a refusal ends the read with the same number.
      if (g.m_nError == errOldNtf &&
          !qvgrid::AskYes(std::string("Line(s) do not end with %.\n") +
                          "It is possible that it is old OS DTM data\n\n" + "Do you wish to continue?"))
        return Failed(errOldNtf);
      m_strTitle = g.m_strTitle + " GB ORDNANCE SURVEY";
      if (!TakeGrid(g.m_nXMin, g.m_nXMax, g.m_nYMin, g.m_nYMax, g.m_nGridColumns, g.m_nGridRows))
        return -1;
      int32_t records = 0;
      if (const int32_t e = g.ReadData(m_Rows, records)) return Failed(e);
      // Column records count the columns, row records the rows.
      if (records != (g.m_nDirection == 1 ? m_nNx : m_nNy)) return Failed(errNtfRows);
      return SaturateToInt32(static_cast<double>(m_nNx) * m_nNy);
    }
    case fmtNtfNi: {
      CNTFNIGrid g;
      g.m_Transform = ToContourTransform(t);
      if (const int32_t e = g.ReadHeader(&file)) return Failed(e);
      m_strTitle = g.m_strTitle + " NI ORDNANCE SURVEY";
      if (!TakeGrid(g.m_nXMin, g.m_nXMax, g.m_nYMin, g.m_nYMax, g.m_nColumns, g.m_nRows)) return -1;
      int32_t count = 0;
      if (const int32_t e = g.ReadData(&file, m_Rows, count)) return Failed(e);
      return count;
    }
    case fmtDxf: {
      CDXF14Grid g;
      g.m_Transform = ToContourTransform(t);
      if (const int32_t e = g.ReadHeader(&file)) return Failed(e);
      m_strTitle = "DXF RELEASE 14 DATA";
      if (!TakeGrid(g.m_nWest, g.m_nEast, g.m_nSouth, g.m_nNorth, g.m_nColumns, g.m_nRows)) return -1;
      int32_t count = 0;
      if (const int32_t e = g.ReadData(m_Rows, count)) return Failed(e);
      return count;
    }
    case fmtArcE00: {
      CArcE00Grid g;
      g.m_GridTransform = t;
      if (const int32_t e = g.ReadHeader(&file)) return Failed(e);
      m_strTitle = g.GetTitle();
      if (!TakeGrid(g.m_nWest, g.m_nEast, g.m_nSouth, g.m_nNorth, g.m_nColumns, g.m_nRows)) return -1;
      int32_t count = 0;
      if (const int32_t e = g.ReadData(&file, m_Rows, count)) return Failed(e);
      return count;
    }
    case fmtDem: {
      CDEM75Grid g;
      return RunReader(*this, g, file, t, [&](int32_t& n) { return g.ReadData(&file, m_Rows, n); }, take);
    }
    case fmtEdx: {
      CEDXASCGrid g;
      return RunReader(*this, g, file, t, [&](int32_t& n) { return g.ReadData(&file, m_Rows, n); }, take);
    }
    case fmtDtmIreland: {
      CDTMIRGrid g;
      return RunReader(*this, g, file, t, [&](int32_t& n) { return g.ReadData(&file, m_Rows, n); }, take);
    }
    case fmtIgn: {
      CIGNGrid g;
      return RunReader(*this, g, file, t, [&](int32_t& n) { return g.ReadData(&file, m_Rows, n); }, take);
    }
    case fmtMdt: {
      CMDTGrid g;
      return RunReader(*this, g, file, t, [&](int32_t& n) { return g.ReadData(&file, m_Rows, n); }, take);
    }
    case fmtSurfer:
    case fmtGsd: {
      // Both readers are built and the reference picks one, so the settings and the read below
      // serve the two formats alike.
      CSurfGrid surfer;
      CGSDGrid gsd;
      CSurfGrid& g = format == fmtSurfer ? surfer : gsd;
      g.m_nRoughness = rough ? 1 : 0;
      if (rough) m_nValueScale = 10000;
      return RunReader(*this, g, file, t, [&](int32_t& n) { return g.ReadData(&file, m_Rows, n); }, take);
    }
    case fmtDmdf: {
      CDMDFGrid g;
      const int32_t count =
          RunReader(*this, g, file, t, [&](int32_t& n) { return g.ReadData(&file, m_Rows, n); }, take);
      // A failed read or a check gives -1 and skips the filling. The count returned is that of the
      // points read, without the interpolated ones.
      if (count >= 0) FillGaps(count);
      return count;
    }
    case fmtCded:
    case fmtMem: {
      CCDEDGrid cded;
      CMEMGrid mem;
      CCDEDGrid& g = format == fmtCded ? cded : mem;
      g.m_Transform = t;
      if (const int32_t e = g.ReadHeader(&file)) return Failed(e);
      if (m_pRegion) {
        // The tile is resampled straight onto the region's grid.
        const int32_t spacing = std::max(1, m_pRegion->GetSpacing());
        // This belongs between ReadHeader and TakeGrid, which takes over the extents and counts
        // the reader holds by then.
        g.SetOutputGrid(m_pRegion->GetXMin(), m_pRegion->GetYMin(), m_pRegion->GetXMax(),
                        m_pRegion->GetYMax(), spacing);
      }
      m_strTitle = g.m_strTitle;
      if (!TakeGrid(g.m_nWest, g.m_nEast, g.m_nSouth, g.m_nNorth, g.m_nColumns, g.m_nRows)) return -1;
      int32_t count = 0;
      if (const int32_t e = g.ReadData(&file, m_Rows, count)) return Failed(e);
      if (format == fmtCded) FillGaps(count);
      return count;
    }
    default:
      return Failed(errUnknownFormat);
  }
}

// Serves the two formats whose readers hold extents both in whole numbers and in hundredths. The
// m_n extents and the checks use the whole numbers, while the m_dOut members take the hundredths
// from release 5 on unless the divisor is 1.
int32_t CGridConvert::ConvertXyz(std::istream& file, bool arc) {
  CArcGrid arcGrid;
  CGridReaderBase& base = arc ? static_cast<CGridReaderBase&>(arcGrid) : m_GenGrid;
  const bool rough = m_nKind == 2;
  base.m_Transform = ReaderTransform();
  int32_t e;
  if (arc) {
    arcGrid.m_nQuiet = m_nQuiet;
    arcGrid.m_nRoughness = rough ? 1 : 0;
    e = arcGrid.ReadHeader(&file);
  } else {
    m_GenGrid.m_nQuiet = m_nQuiet;
    m_GenGrid.m_nRoughness = rough ? 1 : 0;
    e = m_GenGrid.ReadHeader(&file);
  }
  if (e) return Failed(e);
  // These are references, so the scale, storage type and divisor chosen below are already in the
  // reader when ReadData runs.
  int32_t& readerScale = arc ? arcGrid.m_nValueScale : m_GenGrid.m_nValueScale;
  int32_t& readerStorage = arc ? arcGrid.m_nStorageType : m_GenGrid.m_nStorageType;
  int32_t& readerDivisor = arc ? arcGrid.m_nCoordinateScale : m_GenGrid.m_nCoordinateScale;
  const int32_t spacing = arc ? arcGrid.m_nSpacing : m_GenGrid.m_nGridSpacing;
  const int32_t spacing100 = arc ? arcGrid.m_nSpacing100 : m_GenGrid.m_nSpacing100;
  int32_t nx, ny;
  // Before release 5 the output has whole coordinates and unscaled 16-bit values, whatever the
  // reader found in the header.
  if (m_nRelease < 5) {
    m_nCellCentred = 0, m_nDivisor = 1, m_nValueScale = 1, m_nDataType = 2;
    readerDivisor = 1;
    readerStorage = 2;
    m_dOutWest = base.m_nWest, m_dOutEast = base.m_nEast;
    m_dOutSouth = base.m_nSouth, m_dOutNorth = base.m_nNorth;
    m_dOutDx = m_dOutDy = spacing;
    nx = base.m_nColumns, ny = base.m_nRows;
  } else {
    if (!rough && (m_nValueHundredths || m_nValueThousandths)) {
      // Stored values follow the header's scale: hundredths or thousandths of a metre.
      readerScale = m_nValueThousandths ? 1000 : 100;
      readerStorage = 3;
    }
    // Thousandths win when both flags are set. With neither, the divisor already in the reader
    // stands.
    if (m_nCoordThousandths) readerDivisor = 1000;
    else if (m_nCoordHundredths) readerDivisor = 100;
    m_nCellCentred = arc ? arcGrid.m_nCentre : 0;
    m_nDivisor = readerDivisor;
    m_nValueScale = readerScale;
    m_nDataType = readerStorage;
    const int32_t w100 = arc ? arcGrid.m_nWest100 : m_GenGrid.m_nWest100;
    const int32_t s100 = arc ? arcGrid.m_nSouth100 : m_GenGrid.m_nSouth100;
    const int32_t e100 = arc ? arcGrid.m_nEast100 : m_GenGrid.m_nEast100Max;
    const int32_t n100 = arc ? arcGrid.m_nNorth100 : m_GenGrid.m_nNorth100Max;
    // A west edge held as 123450 hundredths becomes 1234.5.
    m_dOutWest = w100 / 100.0, m_dOutSouth = s100 / 100.0;
    m_dOutEast = e100 / 100.0, m_dOutNorth = n100 / 100.0;
    m_dOutDx = m_dOutDy = spacing100 / 100.0;
    nx = arc ? arcGrid.m_nColumns100 : m_GenGrid.m_nColumns100;
    ny = arc ? arcGrid.m_nRows100 : m_GenGrid.m_nRows100;
    // With divisor 1 the whole-number extents replace the ones just set, and the point counts
    // change with them so that both describe the same grid.
    if (readerDivisor == 1) {
      nx = base.m_nColumns, ny = base.m_nRows;
      m_dOutWest = base.m_nWest, m_dOutEast = base.m_nEast;
      m_dOutSouth = base.m_nSouth, m_dOutNorth = base.m_nNorth;
      m_dOutDx = m_dOutDy = spacing;
    }
  }
  m_nOutNx = nx, m_nOutNy = ny;
  m_strTitle = arc ? arcGrid.GetTitle() : m_GenGrid.GetTitle();
  // Replaces the scale taken from the reader, and must come before the no-data value is worked out
  // from it.
  if (rough) m_nValueScale = 10000;
  m_nWest = base.m_nWest, m_nEast = base.m_nEast, m_nSouth = base.m_nSouth, m_nNorth = base.m_nNorth;
  m_nNx = nx, m_nNy = ny;
  // Both spacings come from one value, so CheckSpacing passes here and the point counts are what
  // can still fail.
  m_nDx = m_nDy = spacing;
  if (!CheckPointCounts() || !CheckSpacing()) return -1;
  if (m_bCheckOnly) {
    m_bChecked = true;
    return -1;
  }
  if (!CheckLocations()) return -1;
  // Multiplied in 64 bits and then held within 32. At scale 1000 the height value -999 becomes
  // -999000, which only the 32-bit storage type can hold.
  const int64_t noData = static_cast<int64_t>(m_nNoData) * m_nValueScale;
  if (!AllocateRows(m_nDataType == 3 ? 3 : 2, SaturateToInt32(static_cast<double>(noData))))
    return -1;
  if (!arc && !m_GenGrid.m_active)
    plat::MessageBox("Grid data - m_active is FALSE", {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  // Goes with the extents chosen above: 1 for whole numbers, 100 for hundredths, which are also
  // used at divisor 1000.
  const int32_t scale = m_nRelease < 5 ? 1 : (readerDivisor == 1 ? 1 : 100);
  int32_t count = 0;
  e = arc ? arcGrid.ReadData(&file, m_Rows, scale, m_nDataType, count)
          : m_GenGrid.ReadData(&file, m_Rows, scale, m_nDataType, count);
  if (e) return Failed(e);
  return count;
}

// Needs a completed read, as the rows, counts and edges all come from it. It also sets
// m_nValueScale to match the grid type, except for classes and for heights from release 5 on,
// which keep the scale of the read.
bool CGridConvert::WriteGrid(const std::string& path) {
  const bool r5 = m_nRelease >= 5;
  std::string type;
  double minimum = m_dMinimum;
  if (m_nKind == 2) {
    type = "GTR1";
    minimum = std::max(minimum, 0.0001);
    m_nValueScale = 10000;
  } else if (m_nKind == 5) {
    type = "GTT1";
  } else if (!r5) {
    type = "GTH1";
    minimum = std::max(minimum, 0.0);
    m_nValueScale = 1;
  } else {
    type = "GTH2";
  }
  const int32_t nx = r5 ? m_nOutNx : m_nNx, ny = r5 ? m_nOutNy : m_nNy;
  const int32_t dataType = m_Rows.StorageType();
  CGridData grid;
  if (!grid.CreateGridVersion(1, path, type, dataType, nx, ny, 1, 0, 256)) {
    m_nError = grid.GetGridError();
    return false;
  }
  grid.SetTitle(m_strTitle.substr(0, 80));
  grid.SetRealGrid(nx, ny, r5 ? m_nDivisor : 1, m_dOutWest, m_dOutSouth, m_dOutEast, m_dOutNorth);
  grid.Header().valueScale = m_nValueScale ? m_nValueScale : 1;
  // The header takes the no-data value in real units, while the rows hold it multiplied by the
  // value scale.
  grid.SetNoData(m_nNoData);
  grid.SetCellCentred(r5 && m_nCellCentred == 1);
  const int64_t scale = m_nValueScale ? m_nValueScale : 1;
  // For roughness this is 0.0001 * 10000 + 0.5 = 1.5, cut to 1.
  const int64_t floor = static_cast<int64_t>(minimum * static_cast<double>(scale) + 0.5);
  const int64_t noData = m_nNoData * scale;
  // Values under this limit are written as no data. Heights from release 5 on reach down to -500,
  // which is -50000 at scale 100; earlier heights start at 0, and 16-bit roughness at 1.
  const int64_t low = !r5 ? (m_nKind == 2 ? 1 : 0) : (m_nKind == 2 && dataType != 3 ? 1 : -500 * scale);
  std::vector<int16_t> row16(static_cast<size_t>(std::max(nx, 0)));
  std::vector<int32_t> row32(static_cast<size_t>(std::max(nx, 0)));
  // The test for no data has to come first. A 16-bit roughness cell of -10000 also lies under the
  // minimum of 1 and would otherwise be raised to it, turning a gap into a value.
  auto clean = [&](int64_t v) {
    if (v < low) return noData;
    return v < floor ? floor : v;
  };
  for (int32_t r = 0; r < ny; ++r) {
    bool ok;
    if (dataType == 3) {
      for (int32_t c = 0; c < nx; ++c) row32[static_cast<size_t>(c)] = SaturateToInt32(static_cast<double>(clean(m_Rows.Get(r, c))));
      // Grid rows are numbered from 1, the rows in memory from 0.
      ok = grid.WriteRow(r + 1, row32.data());
    } else {
      // Values beyond 16 bits stop at the nearest end of the range: 40000 is written as 32767,
      // where a plain cast would wrap to -25536.
      for (int32_t c = 0; c < nx; ++c)
        row16[static_cast<size_t>(c)] =
            static_cast<int16_t>(std::clamp<int64_t>(clean(m_Rows.Get(r, c)), -32768, 32767));
      ok = grid.WriteRow(r + 1, row16.data());
    }
    if (!ok) {
      m_nError = grid.GetGridError();
      // A grid with a failed row is discarded instead of closed, after its error number has been
      // taken.
      grid.DiscardGrid();
      return false;
    }
  }
  // Closing can fail too, so the grid counts as written only when this succeeds.
  if (!grid.CloseGrid(true)) {
    m_nError = grid.GetGridError();
    return false;
  }
  return true;
}
