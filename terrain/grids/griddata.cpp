/*
 * Reads, writes and combines binary grids stored as a header block, one fixed-length record per
 * row and level, and optional trailing records for a dimension list and axis vectors. Opening or
 * creating a grid fills m_hdr, from which the real coordinates, the missing value and the row
 * lengths follow; the other methods rely on that state. Rows for interpolation pass through a
 * small set of kept buffers, while bulk changes read, patch and write whole records through
 * m_scratch and then empty the kept rows. Resampling, aligned copying and overlap tests work in
 * whole numbers, with the divisors of both grids brought to a common unit. The header and
 * dimension list are written back when the grid is closed, so DiscardGrid has to come first if
 * nothing more is to be written.
 */
#include "terrain/grids/griddata.h"

#include "foundation/errors/logstream.h"
#include "foundation/files/fieldkind.h"
#include "foundation/files/saturate.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

static_assert(std::endian::native == std::endian::little,
              "grid records are read and written in the host's byte order");

namespace {

// Tolerance for comparing rectangle bounds with grid bounds in ClearRect; it is added as an
// absolute amount, in the same unit as the coordinates.
constexpr double kEpsilon = 2.220446049250313e-16;

// Copying bytes, rather than casting the pointer, lets a value be read wherever it lies in a byte
// buffer without alignment rules. Column 1 is also used to take a value out of the eight-byte
// missing-value buffers.
template <typename T>
T Load(const uint8_t* row, int32_t col) {  // col 1-based
  T v;
  std::memcpy(&v, row + static_cast<size_t>(col - 1) * sizeof(T), sizeof v);
  return v;
}
template <typename T>
void Store(uint8_t* row, int32_t col, T v) {
  std::memcpy(row + static_cast<size_t>(col - 1) * sizeof(T), &v, sizeof v);
}

// A real value to an integer type, rounded half up and kept inside the type's range.
template <typename T>
T RoundTo(double v) {
  // Half goes up for negative values too: 2.5 becomes 3 and -2.5 becomes -2.
  double r = std::floor(v + 0.5);
  // The negated test also catches a value that is not a number, which then becomes the smallest
  // value of the type. Without both limits the final cast would be undefined for values outside
  // the range of T.
  if (!(r >= static_cast<double>(std::numeric_limits<T>::min())))
    r = static_cast<double>(std::numeric_limits<T>::min());
  if (r > static_cast<double>(std::numeric_limits<T>::max()))
    r = static_cast<double>(std::numeric_limits<T>::max());
  return static_cast<T>(r);
}

template <typename T>
T FromDouble(double v) {
  // Integer grids need rounding and a range limit before the cast; real grids take the value as it
  // is.
  if constexpr (std::is_integral_v<T>)
    return RoundTo<T>(v);
  else
    return static_cast<T>(v);
}

// Factor from a stored scale number to raw units: 10 gives 10, -10 gives 0.1 and 0 gives 1. Raw
// values are real values times this factor. The number is made a double before its sign is turned,
// because the smallest int32 has no positive counterpart.
double ScaleFactorOf(int32_t n) {
  if (n > 0) return n;
  if (n < 0) return 1.0 / -static_cast<double>(n);
  return 1.0;
}

// A string shorter than the prefix compares unequal, so no length test is needed beforehand.
bool StartsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string UpperExtension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.find_last_of('.');
  // A dot in front of the last slash belongs to a directory: "a.b/grid" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return ext;
}

// Bilinear value from the four corners; only valid corners take part. Returns false when
// no valid corner carries weight.
bool Bilinear(double a, double b, double c, double d, bool va, bool vb, bool vc, bool vd, double tx,
              double ty, double& out) {
  if (va && vb && vc && vd) {
    const double lower = (1 - tx) * a + tx * b;
    const double upper = (1 - tx) * c + tx * d;
    out = lower + ty * (upper - lower);
    return true;
  }
  // The four weights add up to 1, so with corners missing the sum is divided by the weight that
  // remains. With a missing, b = 8, c and d missing, tx = 0.25 and ty = 0, the sum is 2, the
  // weight 0.25 and the result 8.
  const double wa = (1 - tx) * (1 - ty), wb = tx * (1 - ty), wc = (1 - tx) * ty, wd = tx * ty;
  double sum = 0, weight = 0;
  if (va) sum += wa * a, weight += wa;
  if (vb) sum += wb * b, weight += wb;
  if (vc) sum += wc * c, weight += wc;
  if (vd) sum += wd * d, weight += wd;
  // A valid corner can still have weight 0: at tx = ty = 0 only corner a counts, so a missing a
  // gives no value even when the other three are valid.
  if (weight <= 0) return false;
  out = sum / weight;
  return true;
}

template <typename T>
double InterpolateCell(const uint8_t* r0, const uint8_t* r1, int32_t i, int32_t i2, double tx,
                       double ty, bool roughness, bool hasNoData, T noData) {
  // Corners a and b lie on row r0, c and d on row r1; tx runs from i to i2 and ty from r0 to r1.
  // The result stays in raw units.
  const T a = Load<T>(r0, i), b = Load<T>(r0, i2), c = Load<T>(r1, i), d = Load<T>(r1, i2);
  const bool va = !hasNoData || a != noData, vb = !hasNoData || b != noData;
  const bool vc = !hasNoData || c != noData, vd = !hasNoData || d != noData;
  if (roughness) {
    // Classes are picked, not averaged, since a mean of two classes would be a class that neither
    // corner holds.
    const T pick = PickRoughnessClass(a, b, c, d, tx, ty);
    if (!hasNoData || pick != noData) return static_cast<double>(pick);
    // A gap under the nearest class: the nearest corner that has one.
    const double dist[4] = {tx * tx + ty * ty, (1 - tx) * (1 - tx) + ty * ty,
                            tx * tx + (1 - ty) * (1 - ty),
                            (1 - tx) * (1 - tx) + (1 - ty) * (1 - ty)};
    const T vals[4] = {a, b, c, d};
    const bool valid[4] = {va, vb, vc, vd};
    int best = -1;
    // The strict comparison gives equal distances to the earlier corner in the order a, b, c, d.
    for (int k = 0; k < 4; ++k)
      if (valid[k] && (best < 0 || dist[k] < dist[best])) best = k;
    return static_cast<double>(best < 0 ? noData : vals[best]);
  }
  double out;
  // A cell without a usable corner returns the raw missing value, so the caller sees a gap in the
  // same form in which the rows store it.
  if (!Bilinear(a, b, c, d, va, vb, vc, vd, tx, ty, out)) return static_cast<double>(noData);
  return out;
}

// Source column (or row) and fraction for each target point of a window, in common units.
struct SourceIndex {
  // Both positions are 1-based; t is 0 at i and 1 at i2.
  int32_t i, i2;
  double t;
};

std::vector<SourceIndex> ComputeSourceIndices(int64_t t0, int64_t tstep, int32_t first,
                                              int32_t last, int64_t s0, int64_t sstep, int32_t sn) {
  std::vector<SourceIndex> out;
  out.reserve(static_cast<size_t>(last - first + 1));
  for (int32_t c = first; c <= last; ++c) {
    // With a single source point, or no step, there is no neighbour to blend with: both positions
    // are 1 and the fraction is 0.
    if (sn < 2 || sstep <= 0) {
      out.push_back({1, 1, 0.0});
      continue;
    }
    // X is the distance of target point c from the first source point. With t0 = 100, tstep = 50,
    // s0 = 0 and sstep = 100, point 2 gives X = 150, source position 2 and fraction 0.5.
    const int64_t X = t0 + tstep * (c - 1) - s0;
    int64_t i = X / sstep + 1;
    // The upper limit sn - 1 keeps i + 1 inside the source. The last source point is thus reached
    // as position sn - 1 with fraction 1, not as position sn with fraction 0.
    i = std::clamp<int64_t>(i, 1, sn - 1);
    double t = static_cast<double>(X - sstep * (i - 1)) / static_cast<double>(sstep);
    // A target point outside the source range takes the value of the edge point instead of one
    // extrapolated beyond it.
    t = std::clamp(t, 0.0, 1.0);
    out.push_back({static_cast<int32_t>(i), static_cast<int32_t>(i + 1), t});
  }
  return out;
}

// One axis of an overlap window; false when the ranges do not meet.
bool OverlapAxis(int64_t t0, int64_t t1, int64_t tstep, int32_t tn, int64_t s0, int64_t s1,
                 int64_t sstep, int32_t& first, int32_t& last, int32_t& srcPos) {
  // All positions are in the common unit that GetDivisorRatio sets up. The window found is
  // 1-based, includes both ends, and holds the target points that lie within the source range.
  if (s1 < t0 || t1 < s0) return false;
  if (tn < 2 || tstep <= 0) {
    first = last = 1;
  } else {
    // Counting back from the last target point rounds towards the inside. For points 0 to 100 in
    // steps of 10 (tn = 11) and s0 = 25, (100 - 25) / 10 is 7 and first is 4, the point at 30.
    // With s1 = 58 the next line gives last = 6, the point at 50.
    first = t0 >= s0 ? 1 : static_cast<int32_t>(tn - (t1 - s0) / tstep);
    last = s1 >= t1 ? tn : static_cast<int32_t>((s1 - t0) / tstep + 1);
    first = std::max(first, 1);
    last = std::min(last, tn);
    // Ranges can meet without a target point in the shared part: a source from 41 to 44 gives
    // first 6 and last 5 on the axis above.
    if (first > last) return false;
  }
  // The source point at or before the first window point, also 1-based.
  srcPos = sstep > 0 ? static_cast<int32_t>((t0 + tstep * (first - 1) - s0) / sstep + 1) : 1;
  return true;
}

template <typename TT, typename ST>
void ResampleRow(uint8_t* target, const uint8_t* s0, const uint8_t* s1,
                 const std::vector<SourceIndex>& cols, int32_t col0, double ty, ST noData,
                 double ratio, const uint8_t* fillOnly) {
  // With fillOnly set, the first value in it is the target's raw missing value, and a target point
  // holding anything else is passed over.
  const TT held = fillOnly ? Load<TT>(fillOnly, 1) : TT{};
  for (size_t k = 0; k < cols.size(); ++k) {
    const SourceIndex& ci = cols[k];
    if (fillOnly && Load<TT>(target, col0 + static_cast<int32_t>(k)) != held) continue;
    const ST a = Load<ST>(s0, ci.i), b = Load<ST>(s0, ci.i2);
    const ST c = Load<ST>(s1, ci.i), d = Load<ST>(s1, ci.i2);
    // One missing corner, even one of weight 0, leaves the target value as it was. Values merged
    // earlier therefore survive under the gaps of a later source; nothing is spread over the
    // remaining corners as Bilinear does.
    if (a == noData || b == noData || c == noData || d == noData) continue;
    const double lower = (1 - ci.t) * a + ci.t * b;
    const double upper = (1 - ci.t) * c + ci.t * d;
    const double v = lower + ty * (upper - lower);
    // The blend is in the source's raw units; ratio turns it into the target's before any
    // rounding.
    Store<TT>(target, col0 + static_cast<int32_t>(k), FromDouble<TT>(v * ratio));
  }
}

template <typename TT>
void ResampleRowBySource(int sourceType, uint8_t* target, const uint8_t* s0, const uint8_t* s1,
                         const std::vector<SourceIndex>& cols, int32_t col0, double ty,
                         const uint8_t* noData, double ratio, const uint8_t* fillOnly) {
  // The target type is fixed by the template and the source type is chosen here, which covers
  // every pairing of types 2 to 5. The missing-value bytes must already be in the source's type,
  // as GetRawNoDataBytes delivers them.
  switch (sourceType) {
    case 2:
      ResampleRow<TT, int16_t>(target, s0, s1, cols, col0, ty, Load<int16_t>(noData, 1), ratio,
                               fillOnly);
      break;
    case 3:
      ResampleRow<TT, int32_t>(target, s0, s1, cols, col0, ty, Load<int32_t>(noData, 1), ratio,
                               fillOnly);
      break;
    case 4:
      ResampleRow<TT, float>(target, s0, s1, cols, col0, ty, Load<float>(noData, 1), ratio,
                             fillOnly);
      break;
    case 5:
      ResampleRow<TT, double>(target, s0, s1, cols, col0, ty, Load<double>(noData, 1), ratio,
                              fillOnly);
      break;
    default:
      break;
  }
}

}  // namespace

// Values are built by repeated single-precision addition. Computing start + k * step instead could
// change the last digits of the axis values.
void FillRegularAxis(double start, double step, int32_t count, float* buffer) {
  if (count < 1 || !buffer) return;
  float v = static_cast<float>(start);
  const float s = static_cast<float>(step);
  buffer[0] = v;
  for (int32_t k = 1; k < count; ++k) {
    v += s;
    buffer[k] = v;
  }
}

CGridData::CGridData() { ResetHeader(qvgd::kGridHeaderSize); }

// In a destructor the call reaches this class's CloseGrid, not a derived override, so a derived
// class has to release its own state itself. The forced close writes the header of a writable grid
// that is still open; after DiscardGrid there is none left to write.
CGridData::~CGridData() { CloseGrid(true); }

// Records the number and returns false, so that a failing method can end with a single return
// statement.
bool CGridData::FailGrid(int32_t number) {
  m_nGridError = number;
  return false;
}

// Brings the object back to the state before any file, with a header block of at least the
// standard size and of the file's own length when that is longer. The dimension list and the path
// are lost here, so callers set them afterwards. m_bOpen is left alone.
void CGridData::ResetHeader(uint32_t headerLength) {
  const uint32_t length = std::max<uint32_t>(qvgd::kGridHeaderSize, headerLength);
  m_block.assign(length, 0);
  m_hdr = qvgd::GridHeader{};
  m_hdr.headerLength = length;
  m_nLevel = 1;
  std::fill(std::begin(m_dims), std::end(m_dims), 0);
  m_nDimCount = 3;
  m_nVersion = 1;
  m_bGridWritable = true;
  m_bDimBlock = false;
  ClearRowCache();
  m_rowTable = nullptr;
  m_bRoughness = false;
  m_sPath.clear();
}

// Forgets which rows are held but keeps the buffers for reuse. It must follow any change of
// records that bypasses the kept rows, and any change of level; otherwise LoadRow would hand out
// old values.
void CGridData::ClearRowCache() {
  std::fill(m_rowHeld.begin(), m_rowHeld.end(), 0);
  std::fill(m_slotOf.begin(), m_slotOf.end(), -1);
  m_nCurSlot = -1;
  m_nNextSlot = 0;
}

// Needs the file open, as the record length comes from it. Kept rows are allocated later, one by
// one, in LoadRow; m_scratch must exist at once because the write and patch methods copy into it.
void CGridData::AllocRowBuffers() {
  const size_t n = std::max<uint32_t>(GetRecordLength(), 1);
  m_rowBuf.clear();
  m_rowHeld.clear();
  m_slotOf.clear();
  m_scratch.assign(n, 0);
  ClearRowCache();
}

// The buffers are dropped as well, because LoadRow adds slots up to the limit but does not take
// any away. The new limit takes effect as rows are loaded again.
void CGridData::SetRowKeepLimit(size_t bytes) {
  m_nKeepBytes = bytes;
  m_rowBuf.clear();
  m_rowHeld.clear();
  ClearRowCache();
}

// Type codes other than these keep the missing value they have.
void CGridData::ApplyTypeNoData() {
  const std::string type = GetTypeCode();
  if (StartsWith(type, "GTR") || type == "GTH1")
    m_hdr.noData = -1;
  else if (type == "GTH2")
    m_hdr.noData = -999;
}

// Either the type code or the file extension is enough to make a roughness grid, and the missing
// value becomes -1 even when the header stores another one.
void CGridData::ApplyRoughness(const std::string& path) {
  const std::string type = GetTypeCode();
  const std::string ext = UpperExtension(path);
  m_bRoughness = StartsWith(type, "GTR") || StartsWith(type, "FTR") || ext == "GTR" || ext == "FTR";
  if (m_bRoughness) m_hdr.noData = -1;
}

// The checks here protect the copies made later: a row must fit into a record, since records are
// the size of m_scratch and of the kept rows. The limit of 64 dimensions is the size of m_dims.
bool CGridData::HeaderValid() const {
  const qvgd::GridHeader& h = m_hdr;
  if (h.dataType < 1 || h.dataType > 5) return false;
  if (h.valueSize != qvgd::ValueSizeOf(h.dataType)) return false;
  if (h.nx < 1 || h.ny < 1 || h.nz < 1) return false;
  const uint64_t rowLength = uint64_t{h.valueSize} * static_cast<uint64_t>(h.nx);
  if (h.rowLength < 0 || static_cast<uint64_t>(h.rowLength) != rowLength) return false;
  if (rowLength > GetRecordLength()) return false;
  if (h.trailingRecords < 0 || h.numDimensions < 0 || h.numDimensions > 64) return false;
  // Rows of all levels come first and the trailing records after them, so together they may not
  // exceed the file's records. The 64-bit arithmetic keeps large products from wrapping before the
  // comparison.
  const uint64_t records = static_cast<uint64_t>(h.ny) * static_cast<uint64_t>(h.nz) +
                           static_cast<uint64_t>(h.trailingRecords);
  return records <= GetRecordCount();
}

bool CGridData::OpenGrid(const std::string& path, const std::string& prefix, uint32_t openFlags) {
  CGridData::CloseGrid(false);  // the grid only, not what a derived class keeps
  m_nGridError = 0;
  if (!OpenFile(path, openFlags)) return FailGrid(GetDAError());

  // Used for failures before m_bOpen is set, when CloseGrid has no grid state to clear: the file
  // is closed and the half-filled header reset before the number is stored.
  auto fail = [this](int32_t number) {
    CloseFile();
    ResetHeader(qvgd::kGridHeaderSize);
    return FailGrid(number);
  };

  if (GetHeaderLength() < qvgd::kGridHeaderSize) return fail(15111);
  ResetHeader(GetHeaderLength());
  if (ReadHeaderBlock(m_block.data()) < m_block.size()) return fail(15111);
  // A file that starts with "IIDAGD" but has another version gives 15117; any other start gives
  // 15112.
  if (std::memcmp(m_block.data(), "IIDAGD0", 7) != 0 || (m_block[7] != '1' && m_block[7] != '2'))
    return fail(std::memcmp(m_block.data(), "IIDAGD", 6) == 0 ? 15117 : 15112);
  if (!prefix.empty()) {
    // At most three characters are compared, at the place of the type code, so the prefix "GTH"
    // accepts both "GTH1" and "GTH2".
    const size_t n = std::min<size_t>(prefix.size(), 3);
    if (std::memcmp(m_block.data() + 8, prefix.data(), n) != 0) return fail(15120);
  }

  uint32_t flags = openFlags;
  // A version 2 header is converted in memory to the layout that Unpack reads. The grid becomes
  // read-only, both through the flags and in the file layer, whatever the caller asked for.
  if (m_block[7] == '2') {
    if (!qvgd::GridHeader::Version2CoordinatesFit(m_block.data())) return fail(15111);
    std::vector<uint8_t> converted = ConvertVersion2Header(m_block.data());
    std::copy(converted.begin(), converted.end(), m_block.begin());
    m_nVersion = 2;
    flags = 0;
    MarkReadOnly();
  } else {
    m_nVersion = 1;
  }
  m_hdr.Unpack(m_block.data());
  if (m_nVersion == 1) m_hdr.alignment = 8;
  // Lengths and record count come from the file layer rather than from the stored header, so that
  // HeaderValid tests the row layout against what is really used for reading.
  m_hdr.headerLength = GetHeaderLength();
  m_hdr.recordLength = GetRecordLength();
  m_hdr.recordCount = GetRecordCount();
  // A stored 0 stands for no missing value set, and the type code then supplies one where it has
  // one.
  if (m_hdr.noData == 0) ApplyTypeNoData();

  if (!HeaderValid()) return fail(15111);
  // The rows of all levels must lie within the file. The trailing records are not counted here; a
  // dimension list that cannot be read is replaced in ReadDimensionBlock.
  const uint64_t rowsEnd = uint64_t{GetHeaderLength()} + uint64_t{GetRecordLength()} *
                                                             static_cast<uint64_t>(m_hdr.ny) *
                                                             static_cast<uint64_t>(m_hdr.nz);
  if (GetFileLength() < rowsEnd) return fail(15115);

  m_bOpen = true;
  m_bGridWritable = (flags & 3) != 0;
  m_nGridError = 0;
  AllocRowBuffers();
  m_bDimBlock = m_hdr.numDimensions > 0;
  if (!ReadDimensionBlock()) {
    // From here on m_bOpen is set, so the grid is closed through CloseGrid, which also frees the
    // row buffers.
    CGridData::CloseGrid(false);
    ResetHeader(qvgd::kGridHeaderSize);
    return FailGrid(15111);
  }
  // Scale and divisor must be usable before the real coordinates are computed, and a stored 0
  // counts as 1.
  if (m_hdr.valueScale == 0) m_hdr.valueScale = 1;
  if (m_hdr.divisor < 1) m_hdr.divisor = 1;
  ComputeRealCoordinates(m_hdr.x0, m_hdr.y0, m_hdr.x1, m_hdr.y1, m_hdr.dx, m_hdr.dy);
  m_sPath = path;
  ApplyRoughness(path);
  return m_bOpen;
}

bool CGridData::CloseGrid(bool force) {
  // Without an open grid a file left open is merely closed and no header is written; calling this
  // again has no further effect and returns true.
  if (!m_bOpen) {
    if (IsOpen()) CloseFile();
    return true;
  }
  bool ok = true;
  // The header is written when both the grid and the file allow writing and the close is forced or
  // something was modified.
  if (m_bGridWritable && IsWritable() && (force || IsModified())) {
    if (m_nVersion == 2)
      m_hdr.PackVersion2(m_block.data());
    else
      m_hdr.Pack(m_block.data());
    // A failed write does not end the method: the file still has to be closed and the buffers
    // freed. The failure is kept in ok and reported at the end.
    if (!WriteHeaderBlock(m_block.data())) ok = false;
    if (!WriteDimensionBlock()) ok = false;
  }
  if (!CloseFile()) ok = false;
  if (!ok) m_nGridError = GetDAError();
  FreeKeptRows();
  m_rowTable = nullptr;
  m_bOpen = false;
  return ok;
}

// Ends the grid without writing header or dimension list. As m_bOpen is false afterwards, a later
// CloseGrid, including the one in the destructor, finds no grid to finish.
void CGridData::DiscardGrid() {
  DiscardFile();
  FreeKeptRows();
  m_rowTable = nullptr;
  m_bOpen = false;
}

bool CGridData::CreateGrid(const std::string& path, const std::string& typeCode, int dataType,
                           int32_t nx, int32_t ny, int32_t nz, int32_t axisType,
                           uint32_t headerLength, int32_t numDimensions,
                           const int32_t* dimensions) {
  return CreateGridVersion(1, path, typeCode, dataType, nx, ny, nz, axisType, headerLength,
                           numDimensions, dimensions);
}

bool CGridData::CreateGridVersion(int version, const std::string& path, const std::string& typeCode,
                                  int dataType, int32_t nx, int32_t ny, int32_t nz,
                                  int32_t axisType, uint32_t headerLength, int32_t numDimensions,
                                  const int32_t* dimensions) {
  // A grid already open in this object is closed even when the arguments below are then refused.
  CGridData::CloseGrid(false);  // the grid only, not what a derived class keeps
  if (dataType < 1 || dataType > 5) return FailGrid(15114);
  if (nx < 1 || ny < 1) return FailGrid(15011);
  const int32_t levels = std::max(nz, 1);
  const int valueSize = qvgd::ValueSizeOf(dataType);
  uint64_t recordLength = uint64_t{static_cast<uint32_t>(nx)} * valueSize;
  // Version 1 records are padded to a multiple of eight bytes: five 16-bit values need 10 bytes
  // and get 16. Version 2 records stay at the exact row size.
  if (version != 2) recordLength = (recordLength + 7) / 8 * 8;
  if (recordLength > 0xFFFFFFFFull) return FailGrid(15011);

  numDimensions = std::clamp(numDimensions, 0, 64);
  SetDimensionList(numDimensions, dimensions);
  // SetDimensionList leaves zeros when fewer than two sizes or a null pointer are passed; the list
  // then follows the grid itself.
  if (m_dims[0] == 0) {
    const int32_t list[3] = {nx, ny, levels};
    SetDimensionList(3, list);
  }
  uint64_t trailing = 0;
  if (axisType != 0) {
    const int axisSize = qvgd::ValueSizeOf(axisType) > 0 ? qvgd::ValueSizeOf(axisType) : 4;
    // Trailing space is 256 bytes for the dimension list plus one value per axis point, rounded up
    // to whole records. For nx = 100, ny = 50, one level, four-byte axes and 200-byte records: sum
    // 151, 860 bytes, 5 records.
    uint64_t sum = 0;
    for (int32_t k = 0; k < m_nDimCount; ++k) sum += static_cast<uint64_t>(std::max(m_dims[k], 0));
    const uint64_t bytes = 256 + axisSize * sum;
    trailing = (bytes + recordLength - 1) / recordLength;
  }
  // Record numbers are 32-bit, so the total is checked in 64 bits before it is narrowed.
  const uint64_t records = static_cast<uint64_t>(ny) * levels + trailing;
  if (records > 0xFFFFFFFFull) return FailGrid(15011);

  // The dimension list survives the header reset in CreateFileWithHeader.
  int32_t dims[64];
  std::copy(std::begin(m_dims), std::end(m_dims), dims);
  const int32_t dimCount = m_nDimCount;
  if (!CreateFileWithHeader(version, path, typeCode, static_cast<uint32_t>(recordLength),
                            static_cast<uint32_t>(records), headerLength))
    return false;
  std::copy(std::begin(dims), std::end(dims), m_dims);
  m_nDimCount = dimCount;

  // CreateFileWithHeader has reset m_hdr, so the layout is entered now. The value size and the
  // number of trailing records must be in place before SetXYZGrid, whose size check uses both.
  m_hdr.alignment = version == 2 ? 0 : 8;
  m_hdr.axisType = axisType;
  m_hdr.dataType = static_cast<uint16_t>(dataType);
  m_hdr.valueSize = static_cast<uint16_t>(valueSize);
  m_hdr.numDimensions = numDimensions;
  m_hdr.trailingRecords = static_cast<int32_t>(trailing);
  m_bDimBlock = numDimensions > 0;
  // Until the caller places the grid, its points are numbered from 1 in steps of 1, which
  // IsGeoReferenced takes as having no position.
  SetXYZGrid(1, 1, 0, nx, ny, levels, 1, 1, 0, nx, ny, levels, 1);
  ApplyTypeNoData();
  // The type code may just have set another value: a "GTH2" grid with a GTR extension gets -999
  // from it and ends with -1, since the extension makes it a roughness grid.
  if (m_bRoughness) m_hdr.noData = -1;
  return true;
}

// Sets the identifying fields in m_hdr and the buffers. The caller still has to fill in data type
// and size, and CloseGrid later packs the header into the file.
bool CGridData::CreateFileWithHeader(int version, const std::string& path,
                                     const std::string& typeCode, uint32_t recordLength,
                                     uint32_t recordCount, uint32_t headerLength) {
  CGridData::CloseGrid(false);  // the grid only, not what a derived class keeps
  ResetHeader(headerLength);
  const uint32_t length = std::max<uint32_t>(qvgd::kGridHeaderSize, headerLength);
  if (!CreateFile(path, length, recordLength, recordCount)) {
    m_bOpen = false;
    return FailGrid(GetDAError());
  }
  m_hdr.headerLength = length;
  m_hdr.recordCount = recordCount;
  m_hdr.recordLength = recordLength;
  m_nVersion = version == 2 ? 2 : 1;
  m_bOpen = true;
  m_bGridWritable = true;
  m_nGridError = 0;
  std::memcpy(m_hdr.magic, m_nVersion == 2 ? "IIDAGD02" : "IIDAGD01", 8);
  // The code takes up to four characters, in capitals, with zeros behind a shorter one. A full
  // code has no terminator, which GetTypeCode allows for.
  std::memset(m_hdr.typeCode, 0, 4);
  for (size_t k = 0; k < 4 && k < typeCode.size(); ++k)
    m_hdr.typeCode[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(typeCode[k])));
  AllocRowBuffers();
  m_sPath = path;
  ApplyRoughness(path);
  return true;
}

void CGridData::ClearAllRecords() {
  CDAFile::ClearAllRecords();
  // Rows held in memory would otherwise still show the old values.
  ClearRowCache();
}

// A level out of range selects level 1 rather than failing. Kept rows are known by row number
// alone, so they must be forgotten when the level changes.
void CGridData::SetLevel(int32_t level) {
  if (level < 1 || level > m_hdr.nz) level = 1;
  if (level == m_nLevel) return;
  m_nLevel = level;
  ClearRowCache();
}

// At least three dimensions are counted, whatever is passed; with two sizes the third becomes 1. A
// count of 0 or 1 leaves all sizes 0, which CreateGridVersion reads as no list given.
void CGridData::SetDimensionList(int32_t count, const int32_t* sizes) {
  std::fill(std::begin(m_dims), std::end(m_dims), 0);
  count = std::clamp(count, 0, 64);
  if (count > 1 && sizes) {
    std::copy(sizes, sizes + count, m_dims);
    if (count == 2) m_dims[2] = 1;
  }
  m_nDimCount = std::max(count, 3);
}

// Passing null returns the count alone; otherwise the buffer must have room for that many entries.
int32_t CGridData::GetDimensionList(int32_t* sizes) const {
  if (sizes) std::copy(m_dims, m_dims + m_nDimCount, sizes);
  return m_nDimCount;
}

bool CGridData::IsGeoReferenced() const {
  const std::string type = GetTypeCode();
  return StartsWith(type, "GTH") || StartsWith(type, "GTR") || m_hdr.x0 != 1 || m_hdr.dx != 1 ||
         m_hdr.y0 != 1 || m_hdr.dy != 1;
}

// A title as long as the field or longer is cut to fill it without a terminating zero, so GetTitle
// must not read it as a plain C string.
void CGridData::SetTitle(const std::string& title) {
  std::memset(m_hdr.title, 0, sizeof m_hdr.title);
  std::memcpy(m_hdr.title, title.data(), std::min<size_t>(title.size(), sizeof m_hdr.title));
  SetModified();
}

std::string CGridData::GetTitle() const {
  const char* end = static_cast<const char*>(std::memchr(m_hdr.title, 0, sizeof m_hdr.title));
  std::string t(m_hdr.title, end ? end : m_hdr.title + sizeof m_hdr.title);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
  return t;
}

std::string CGridData::GetCreationText() const {
  // Taken from the raw header block, not from m_hdr, so it shows the bytes as read or last packed.
  // The field may lack a terminating zero when it is full.
  constexpr size_t kAt = 96, kLength = 20;
  if (m_block.size() < kAt + kLength) return {};
  const char* p = reinterpret_cast<const char*>(m_block.data() + kAt);
  const char* end = static_cast<const char*>(std::memchr(p, 0, kLength));
  return std::string(p, end ? end : p + kLength);
}

std::string CGridData::GetTypeCode() const {
  const char* end = static_cast<const char*>(std::memchr(m_hdr.typeCode, 0, 4));
  return std::string(m_hdr.typeCode, end ? end : m_hdr.typeCode + 4);
}

// Changes the header alone; points already stored with the former missing value are not rewritten.
void CGridData::SetNoData(int16_t value) {
  m_hdr.noData = value;
  SetModified();
}

// Bit 0 of the flags marks a cell-centred grid. The point coordinates stay as they are, but the
// extent must be recomputed because it gains or loses half a cell on each side.
void CGridData::SetCellCentred(bool on) {
  m_hdr.flags = static_cast<uint8_t>(on ? (m_hdr.flags | 1) : (m_hdr.flags & ~1));
  UpdateExtent();
  SetModified();
}

bool CGridData::SetXYZGrid(int32_t x0, int32_t y0, int32_t /*z0*/, int32_t x1, int32_t y1,
                           int32_t z1, int32_t dx, int32_t dy, int32_t /*dz*/, int32_t nx,
                           int32_t ny, int32_t nz, int32_t divisor) {
  // The error number is set beforehand and cleared at the end, so each early return leaves 15113
  // behind.
  m_nGridError = 15113;
  // The corners are those of the first and last points, so x1 - x0 must be exactly dx * (nx - 1):
  // x0 = 1000, dx = 50 and nx = 21 require x1 = 2000. The products are taken in 64 bits. The level
  // start and step passed in are not used; levels are numbered from 1.
  if (nx < 1 || ny < 1 || nz < 1 || int64_t{dx} * (nx - 1) != int64_t{x1} - x0 ||
      int64_t{dy} * (ny - 1) != int64_t{y1} - y0 || z1 != nz) {
    GetLogStream(1) << "SetXYZGrid() arg failure\n";
    return false;
  }
  if (!SetNxNyNz(nx, ny, nz)) {
    GetLogStream(1) << "SetNxNyNz() failure\n";
    return false;
  }
  m_hdr.x0 = x0;
  m_hdr.x1 = x1;
  m_hdr.y0 = y0;
  m_hdr.y1 = y1;
  m_hdr.dx = dx;
  m_hdr.dy = dy;
  m_hdr.z1 = z1;
  m_hdr.z0 = 1;
  m_hdr.dz = 1;
  // The divisor has to be stored before ComputeRealCoordinates, which divides by it.
  m_hdr.divisor = divisor < 1 ? 1 : divisor;
  m_nGridError = 0;
  ComputeRealCoordinates(x0, y0, x1, y1, dx, dy);
  return true;
}

// Fits the grid into the records the file already has; it does not enlarge the file. All checks
// come before the first assignment, so a refusal leaves the old size intact.
bool CGridData::SetNxNyNz(int32_t nx, int32_t ny, int32_t nz) {
  if (nx < 1 || ny < 1 || nz < 1) return false;
  const uint64_t trailing = static_cast<uint64_t>(std::max(m_hdr.trailingRecords, 0));
  if (static_cast<uint64_t>(ny) * static_cast<uint64_t>(nz) + trailing > GetRecordCount())
    return false;
  const uint64_t rowLength = static_cast<uint64_t>(nx) * m_hdr.valueSize;
  if (rowLength > GetRecordLength()) return false;
  m_hdr.nx = nx;
  m_hdr.ny = ny;
  m_hdr.nz = nz;
  m_hdr.rowLength = static_cast<int32_t>(rowLength);
  return true;
}

bool CGridData::SetRealGrid(int32_t nx, int32_t ny, int32_t divisor, double west, double south,
                            double east, double north) {
  m_nGridError = 15113;
  if (nx < 1 || ny < 1 || !SetNxNyNz(nx, ny, 1)) return false;
  m_nGridError = 0;
  // A single column or row has no step; 0 avoids a division by zero, and later code tests for it.
  m_dDx = nx > 1 ? (east - west) / (nx - 1) : 0.0;
  m_dDy = ny > 1 ? (north - south) / (ny - 1) : 0.0;
  m_dX0 = west;
  m_dX1 = east;
  m_dY0 = south;
  m_dY1 = north;
  UpdateExtent();
  m_hdr.z0 = m_hdr.z1 = m_hdr.dz = 1;
  m_hdr.divisor = divisor <= 0 ? 1 : divisor;
  // The members keep the exact reals while the header gets whole numbers of 1/divisor. With
  // divisor 10, a west bound of 12.34 is stored as 123, so the grid opens again with 12.3.
  StoreIntegerCoordinates(west, south, east, north, m_dDx, m_dDy);
  SetModified();
  return true;
}

void CGridData::UpdateExtent() {
  m_dWest = m_dX0;
  m_dEast = m_dX1;
  m_dSouth = m_dY0;
  m_dNorth = m_dY1;
  // A cell-centred point stands for the cell around it: with the first point at 100 and a step of
  // 50, the extent starts at 75. GetValueAt tests positions against this wider extent.
  if (m_hdr.flags & 1) {
    m_dWest -= m_dDx / 2;
    m_dEast += m_dDx / 2;
    m_dSouth -= m_dDy / 2;
    m_dNorth += m_dDy / 2;
  }
}

void CGridData::ComputeRealCoordinates(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t dx,
                                       int32_t dy) {
  // The header holds coordinates multiplied by the divisor: 12345 with divisor 10 is 1234.5.
  const double d = m_hdr.divisor < 1 ? 1.0 : m_hdr.divisor;
  m_dX0 = x0 / d;
  m_dX1 = x1 / d;
  m_dY0 = y0 / d;
  m_dY1 = y1 / d;
  m_dDx = dx / d;
  m_dDy = dy / d;
  UpdateExtent();
}

void CGridData::StoreIntegerCoordinates(double west, double south, double east, double north,
                                        double dx, double dy) {
  const double d = m_hdr.divisor;
  // Rounded half away from zero: a bound west or south of the origin is below zero.
  auto toInt = [d](double v) { return RoundToInt32(v * d); };
  m_hdr.x0 = toInt(west);
  m_hdr.y0 = toInt(south);
  m_hdr.x1 = toInt(east);
  m_hdr.y1 = toInt(north);
  m_hdr.dx = toInt(dx);
  m_hdr.dy = toInt(dy);
}

double CGridData::GetValueScale() const { return ScaleFactorOf(m_hdr.valueScale); }

// The missing value in the units of the stored rows. For a header value of -999 a scale of 10
// gives -9990. A scale of -10 gives -99 in integer grids, where the division drops the fraction,
// and about -99.9 in real grids.
double CGridData::GetRawNoData() const {
  const int32_t n = m_hdr.valueScale;
  const int32_t nd = m_hdr.noData;
  if (m_hdr.dataType == 4 || m_hdr.dataType == 5) return nd * ScaleFactorOf(n);
  if (n > 0) return static_cast<double>(int64_t{nd} * n);
  if (n < 0) return static_cast<double>(nd / -int64_t{n});
  return nd;
}

// Gives the value in the grid's own data type, padded to eight bytes, so that callers can pass it
// on without knowing the type. Integer types are held in range: -999 with scale 100 is -99900 and
// becomes -32768 in a 16-bit grid.
void CGridData::GetRawNoDataBytes(uint8_t bytes[8]) const {
  std::memset(bytes, 0, 8);
  const double v = GetRawNoData();
  switch (m_hdr.dataType) {
    case 1:
      // The detour through a signed integer makes a negative value wrap in a defined way: -1
      // becomes 255.
      bytes[0] = static_cast<uint8_t>(static_cast<int64_t>(v));
      break;
    case 2:
      Store<int16_t>(bytes, 1, RoundTo<int16_t>(v));
      break;
    case 3:
      Store<int32_t>(bytes, 1, RoundTo<int32_t>(v));
      break;
    case 4:
      Store<float>(bytes, 1, static_cast<float>(v));
      break;
    case 5:
      Store<double>(bytes, 1, v);
      break;
    default:
      break;
  }
}

// Swapping with empty vectors gives the memory back, which clear() alone would not do. The scratch
// record goes too, so AllocRowBuffers must run before the next row is written.
void CGridData::FreeKeptRows() {
  std::vector<std::vector<uint8_t>>().swap(m_rowBuf);
  std::vector<int32_t>().swap(m_rowHeld);
  std::vector<int32_t>().swap(m_slotOf);
  std::vector<uint8_t>().swap(m_scratch);
  ClearRowCache();
}

// Returns the index of the buffer holding the row, or -1 with m_nGridError set. A buffer stays
// filled for at least the next call, which is what interpolation between two rows needs.
int CGridData::LoadRow(int32_t row) {
  if (!m_bOpen || row < 1 || row > m_hdr.ny) {
    m_nGridError = 15116;
    return -1;
  }
  // The table from row to slot is sized on first use and whenever the number of rows has changed,
  // which also makes the old assignments void.
  if (m_slotOf.size() != static_cast<size_t>(m_hdr.ny)) {
    m_slotOf.assign(static_cast<size_t>(m_hdr.ny), -1);
    ClearRowCache();
  }
  int slot = m_slotOf[static_cast<size_t>(row - 1)];
  if (slot >= 0) return m_nCurSlot = slot;
  const size_t length = std::max<uint32_t>(GetRecordLength(), 1);
  // At least two slots, whatever the limit, because two rows are used together; beyond that as
  // many as the limit holds, up to the number of rows. With 1000 rows of 200 bytes and a limit of
  // 50000 bytes there are 250.
  const size_t slots = std::max<size_t>(
      2, std::min<size_t>(static_cast<size_t>(m_hdr.ny), m_nKeepBytes / length));
  if (m_rowBuf.size() < slots) {
    slot = static_cast<int>(m_rowBuf.size());
    m_rowBuf.emplace_back(length, uint8_t{0});
    m_rowHeld.push_back(0);
  } else {
    // The slot returned last is in use by the caller beside this one.
    if (static_cast<int>(m_nNextSlot) == m_nCurSlot) m_nNextSlot = (m_nNextSlot + 1) % m_rowBuf.size();
    slot = static_cast<int>(m_nNextSlot);
    m_nNextSlot = (m_nNextSlot + 1) % m_rowBuf.size();
    // The row leaving this slot is struck off before the read. If the read then fails, neither the
    // old nor the new row points to a buffer of uncertain content.
    if (m_rowHeld[slot] > 0) m_slotOf[static_cast<size_t>(m_rowHeld[slot] - 1)] = -1;
    m_rowHeld[slot] = 0;
    if (m_rowBuf[slot].size() != length) m_rowBuf[slot].assign(length, 0);
  }
  // Levels follow one another in the file: with 100 rows, row 3 of level 2 is record 103.
  const uint32_t record = static_cast<uint32_t>((m_nLevel - 1) * int64_t{m_hdr.ny} + row);
  if (ReadRecord(record, m_rowBuf[slot].data()) < GetRecordLength()) {
    m_nGridError = 15115;
    return -1;
  }
  if (!TakeRowNumbers(m_rowBuf[slot].data())) return -1;
  // Entered only after both the read and the number check succeeded, so a kept row has already
  // passed them.
  m_rowHeld[slot] = row;
  m_slotOf[static_cast<size_t>(row - 1)] = slot;
  return m_nCurSlot = slot;
}

int32_t CGridData::ReadRow(int32_t row, void* buffer) {
  if (!m_bOpen || row < 1 || row > m_hdr.ny) {
    m_nGridError = 15116;
    return 0;
  }
  const size_t kept = static_cast<size_t>(row - 1);
  // Served from a kept row if there is one. A row read from the file goes through m_scratch and is
  // not kept, so the slots handed out by LoadRow stay undisturbed.
  if (kept < m_slotOf.size() && m_slotOf[kept] >= 0) {
    std::memcpy(buffer, m_rowBuf[static_cast<size_t>(m_slotOf[kept])].data(),
                static_cast<size_t>(m_hdr.rowLength));
    return m_hdr.nx;
  }
  const uint32_t record = static_cast<uint32_t>((m_nLevel - 1) * int64_t{m_hdr.ny} + row);
  if (m_scratch.size() < GetRecordLength()) m_scratch.assign(GetRecordLength(), 0);
  if (ReadRecord(record, m_scratch.data()) < GetRecordLength()) {
    m_nGridError = 15115;
    return 0;
  }
  if (!TakeRowNumbers(m_scratch.data())) return 0;
  // Only the row's values are copied, without record padding: the buffer needs nx values, not a
  // whole record. The return value is the number of columns, or 0 on failure.
  std::memcpy(buffer, m_scratch.data(), static_cast<size_t>(m_hdr.rowLength));
  return m_hdr.nx;
}

namespace {

// Replaces every value of the row that no grid holds, one that is no finite number or (with
// a limit) beyond its magnitude, by the missing value; false at the first when the grid has
// no missing value.
template <typename T>
bool MissingForImpossible(uint8_t* row, int32_t nx, bool hasNoData, T noData, double limit) {
  for (int32_t i = 0; i < nx; ++i) {
    T v;
    std::memcpy(&v, row + static_cast<size_t>(i) * sizeof(T), sizeof(T));
    const double d = static_cast<double>(v);
    // The missing value is let through first, since it may itself lie beyond the limit.
    if ((hasNoData && v == noData) || (std::isfinite(d) && std::fabs(d) <= limit)) continue;
    // With no missing value to put in its place, a bad value makes the whole row unusable.
    if (!hasNoData) return false;
    std::memcpy(row + static_cast<size_t>(i) * sizeof(T), &noData, sizeof(T));
  }
  return true;
}

}  // namespace

bool CGridData::IsHeightGrid() const { return StartsWith(GetTypeCode(), "GTH"); }

// Works on the row in memory after it was read; the file keeps its values. Both LoadRow and
// ReadRow depend on it, so interpolation and row copies see the same numbers.
bool CGridData::TakeRowNumbers(uint8_t* row) {
  // Heights beyond any the earth has are checked in height grids of every data type;
  // elsewhere only the reals, for numbers at all.
  const bool heights = IsHeightGrid();
  // Integers are numbers whatever their bytes, so integer grids other than height grids need no
  // scan.
  if (!heights && m_hdr.dataType != 4 && m_hdr.dataType != 5) return true;
  // The limit on heights is turned into raw units, because the row is compared before any scaling.
  const double limit = heights ? qvfile::FieldKind::terrainHeight.high * std::fabs(GetValueScale())
                               : std::numeric_limits<double>::max();
  uint8_t noData[8];
  GetRawNoDataBytes(noData);
  const bool hasNoData = m_hdr.noData != 0;
  const int32_t nx = m_hdr.nx;
  bool ok = true;
  switch (m_hdr.dataType) {
    case 1: ok = MissingForImpossible(row, nx, hasNoData, Load<uint8_t>(noData, 1), limit); break;
    case 2: ok = MissingForImpossible(row, nx, hasNoData, Load<int16_t>(noData, 1), limit); break;
    case 3: ok = MissingForImpossible(row, nx, hasNoData, Load<int32_t>(noData, 1), limit); break;
    case 4: ok = MissingForImpossible(row, nx, hasNoData, Load<float>(noData, 1), limit); break;
    case 5: ok = MissingForImpossible(row, nx, hasNoData, Load<double>(noData, 1), limit); break;
    default: break;
  }
  if (!ok) m_nGridError = heights ? kErrNotAHeight : kErrNotANumber;
  return ok;
}

// Reads the current level into one block without padding; the buffer needs ny times the row
// length. It stops at the first row that fails, with the rows before it already filled in.
bool CGridData::ReadLevel(void* buffer) {
  if (!m_bOpen || m_hdr.nx == 0) return false;
  auto* out = static_cast<uint8_t*>(buffer);
  for (int32_t r = 1; r <= m_hdr.ny; ++r)
    if (ReadRow(r, out + static_cast<size_t>(r - 1) * m_hdr.rowLength) == 0) return false;
  return true;
}

// Writes to the current level and needs at least one row's values in the buffer. The grid flag and
// the file layer must both allow writing.
bool CGridData::WriteRow(int32_t row, const void* buffer) {
  if (!m_bOpen || row < 1 || row > m_hdr.ny) return FailGrid(15116);
  if (!m_bGridWritable || !IsWritable()) {
    SetDAError(15103);
    return FailGrid(15103);
  }
  // The caller's buffer may hold only the row's values: the padding is written as zeros.
  std::memcpy(m_scratch.data(), buffer, static_cast<size_t>(m_hdr.rowLength));
  std::memset(m_scratch.data() + m_hdr.rowLength, 0, GetRecordLength() - m_hdr.rowLength);
  const uint32_t record = static_cast<uint32_t>((m_nLevel - 1) * int64_t{m_hdr.ny} + row);
  if (!WriteRecord(record, m_scratch.data())) return FailGrid(GetDAError());
  // Kept rows stay in step with the file.
  const size_t kept = static_cast<size_t>(row - 1);
  if (kept < m_slotOf.size() && m_slotOf[kept] >= 0)
    std::memcpy(m_rowBuf[static_cast<size_t>(m_slotOf[kept])].data(), m_scratch.data(),
                GetRecordLength());
  return true;
}

// Counted back from the end of the records, so the position still holds when SetNxNyNz has reduced
// the rows below what the file was created for.
uint64_t CGridData::TrailingStart() const {
  const uint64_t trailing = static_cast<uint64_t>(std::max(m_hdr.trailingRecords, 0));
  return GetHeaderLength() + (GetRecordCount() - trailing) * uint64_t{GetRecordLength()};
}

// Returns false for a stored list with impossible sizes, which makes OpenGrid refuse the file. A
// list that is absent or cannot be read is no error: the grid's own nx, ny and nz take its place.
bool CGridData::ReadDimensionBlock() {
  bool stored = false, valid = true;
  if (m_hdr.axisType != 0 && m_bDimBlock && m_hdr.trailingRecords > 0) {
    uint8_t block[256];
    if (SeekByte(TrailingStart()) && ReadBytes(block, sizeof block) == sizeof block) {
      int32_t sizes[64];
      std::memcpy(sizes, block, sizeof sizes);
      const int32_t count = std::clamp(m_hdr.numDimensions, 1, 64);
      // Callers size axis buffers by these entries: they must be what the trailing
      // records can hold.
      const uint64_t axisSize = qvgd::ValueSizeOf(m_hdr.axisType) > 0
                                    ? static_cast<uint64_t>(qvgd::ValueSizeOf(m_hdr.axisType))
                                    : 4;
      uint64_t sum = 0;
      for (int32_t k = 0; k < count && valid; ++k) {
        if (sizes[k] < 0) valid = false;
        sum += static_cast<uint64_t>(std::max(sizes[k], 0));
      }
      const uint64_t room =
          static_cast<uint64_t>(m_hdr.trailingRecords) * uint64_t{GetRecordLength()};
      // The list itself takes 256 bytes, followed by one value for each counted axis point; all of
      // it must fit into the trailing records.
      if (valid && 256 + axisSize * sum > room) valid = false;
      if (valid) {
        std::fill(std::begin(m_dims), std::end(m_dims), 0);
        std::copy(sizes, sizes + count, m_dims);
        m_nDimCount = count;
        stored = true;
      }
    }
    // A failed read of this optional block must not remain behind as the file's error.
    SetDAError(0);
  }
  if (!stored) {
    const int32_t list[3] = {m_hdr.nx, m_hdr.ny, m_hdr.nz};
    SetDimensionList(3, list);
  }
  return valid;
}

bool CGridData::WriteDimensionBlock() {
  // Without a dimension block the axis vectors begin where the block would be.
  if (m_hdr.axisType == 0 || !m_bDimBlock || m_hdr.trailingRecords <= 0) return true;
  uint8_t block[256];
  std::memcpy(block, m_dims, sizeof block);
  return SeekByte(TrailingStart()) && WriteBytes(block, sizeof block);
}

// Finds an axis vector in the trailing records: after the dimension list, if there is one, come x,
// y and then the level values, four bytes each. With nx = 100 and ny = 50, y begins 400 bytes and
// the levels 600 bytes after x. Only axis type 4 is supported.
bool CGridData::AxisOffset(int32_t dimension, uint64_t& offset, int32_t& count) const {
  if (m_hdr.axisType != 4 || dimension < 1 || dimension > m_nDimCount) return false;
  const uint64_t s = 4;
  const uint64_t T = TrailingStart();
  const uint64_t B = T + (m_bDimBlock ? 256 : 0);
  const uint64_t nx = static_cast<uint64_t>(m_hdr.nx), ny = static_cast<uint64_t>(m_hdr.ny);
  if (dimension == 1) {
    offset = B;
    count = m_hdr.nx;
  } else if (dimension == 2) {
    offset = B + s * nx;
    count = m_hdr.ny;
  } else if (dimension == 3 && m_nDimCount <= 3) {
    offset = B + s * (nx + ny);
    count = m_hdr.nz;
  } else {
    // With more than three dimensions, the third and later vectors are found by adding up the
    // stored sizes of those before them, counted from behind the 256-byte list.
    uint64_t sum = 0;
    for (int32_t k = 0; k < dimension - 1; ++k) sum += static_cast<uint64_t>(m_dims[k]);
    offset = T + 256 + s * sum;
    count = m_dims[dimension - 1];
  }
  const uint64_t end = GetHeaderLength() + uint64_t{GetRecordLength()} * GetRecordCount();
  // The whole vector must end within the file's records, otherwise the read or write is refused.
  return count >= 0 && offset + s * static_cast<uint64_t>(count) <= end;
}

bool CGridData::ReadAxisVector(int32_t dimension, float* buffer) {
  if (!m_bOpen || !buffer) return false;
  // With axis type 0 no vectors are stored, and the values are computed from origin and step. In
  // either case the buffer must have room for the full length of the dimension.
  if (m_hdr.axisType == 0) {
    switch (dimension) {
      case 1:
        FillRegularAxis(m_dX0, m_dDx, m_hdr.nx, buffer);
        return true;
      case 2:
        FillRegularAxis(m_dY0, m_dDy, m_hdr.ny, buffer);
        return true;
      case 3: {
        const double m = m_hdr.LevelFactor();
        FillRegularAxis(m_hdr.z0 / m, m_hdr.dz / m, m_hdr.nz, buffer);
        return true;
      }
      default:
        // Dimensions beyond the third have no origin or step in the header, so their points are
        // simply numbered from 1.
        if (dimension < 1 || dimension > m_nDimCount) return false;
        FillRegularAxis(1, 1, m_dims[dimension - 1], buffer);
        return true;
    }
  }
  uint64_t offset;
  int32_t count;
  if (!AxisOffset(dimension, offset, count)) return false;
  if (count == 0) return true;
  const size_t bytes = static_cast<size_t>(count) * sizeof(float);
  return SeekByte(offset) && ReadBytes(buffer, bytes) == bytes;
}

bool CGridData::WriteAxisVector(int32_t dimension, const float* buffer) {
  if (!m_bOpen || !buffer) return false;
  // Regular axes are computed on reading, so there is nothing to store and the call counts as
  // successful.
  if (m_hdr.axisType == 0) return true;
  uint64_t offset;
  int32_t count;
  if (!AxisOffset(dimension, offset, count)) return false;
  if (count == 0) return true;
  return SeekByte(offset) && WriteBytes(buffer, static_cast<size_t>(count) * sizeof(float));
}

bool CGridData::ReadXCoordinates(float* buffer) { return ReadAxisVector(1, buffer); }
bool CGridData::ReadYCoordinates(float* buffer) { return ReadAxisVector(2, buffer); }
bool CGridData::ReadXCoordinates(int32_t* buffer) { return ReadIntegerAxis(1, buffer); }
bool CGridData::ReadYCoordinates(int32_t* buffer) { return ReadIntegerAxis(2, buffer); }

bool CGridData::ReadIntegerAxis(int32_t dimension, int32_t* buffer) {
  if (!m_bOpen || !buffer) return false;
  const int32_t n = std::max(0, dimension == 1 ? m_hdr.nx : m_hdr.ny);
  if (m_hdr.axisType != 0) {
    std::vector<float> stored(static_cast<size_t>(n));
    if (!ReadAxisVector(dimension, stored.data())) return false;
    // Stored axes are single-precision reals and are rounded to whole numbers here.
    for (int32_t i = 0; i < n; ++i) buffer[i] = RoundToInt32(stored[i]);
    return true;
  }
  int64_t origin = dimension == 1 ? m_hdr.x0 : m_hdr.y0;
  int64_t step = dimension == 1 ? m_hdr.dx : m_hdr.dy;
  if (m_hdr.divisor >= 2) {
    origin /= m_hdr.divisor;
    step /= m_hdr.divisor;
  }
  for (int32_t i = 0; i < n; ++i) buffer[i] = SaturateToInt32(static_cast<double>(origin + i * step));
  return true;
}
bool CGridData::ReadLevelCoordinates(float* buffer) { return ReadAxisVector(3, buffer); }
bool CGridData::WriteXCoordinates(const float* buffer) { return WriteAxisVector(1, buffer); }
bool CGridData::WriteYCoordinates(const float* buffer) { return WriteAxisVector(2, buffer); }
bool CGridData::WriteLevelCoordinates(const float* buffer) { return WriteAxisVector(3, buffer); }

double CGridData::GetValueAt(double x, double y) {
  // Written as a test for inside, so that a position that is not a number is outside.
  if (!(x >= m_dWest && x <= m_dEast && y >= m_dSouth && y <= m_dNorth)) {
    // The 0.0 returned for an outside position looks like a value; m_nOutside is what tells the
    // two apart.
    m_nOutside = 1;
    return 0.0;
  }
  // Position in columns, counted from 1: x = 125 with the first point at 100 and a step of 50
  // gives 1.5. In the half-cell margin it falls below 1 or above nx, which InterpolateAt handles.
  const double fx = m_dDx != 0 ? (x - m_dX0) / m_dDx + 1 : 1.0;
  const double fy = m_dDy != 0 ? (y - m_dY0) / m_dDy + 1 : 1.0;
  return InterpolateAt(fx, fy);
}

double CGridData::GetValueAt(int32_t x, int32_t y) {
  return GetValueAt(static_cast<double>(x), static_cast<double>(y));
}

double CGridData::GetScaledValueAt(double x, double y) {
  // Raw units to real ones: raw 1234 with scale 10 is 123.4. A missing result is divided too, so
  // raw -9990 comes out as -999.
  return GetValueAt(x, y) / GetValueScale();
}

double CGridData::GetScaledValueAt(int32_t x, int32_t y) {
  return GetScaledValueAt(static_cast<double>(x), static_cast<double>(y));
}

double CGridData::InterpolateAt(double fx, double fy) {
  // m_nOutside reports the case: 0 inside the points, 1 outside with 0.0 returned, 2 in the margin
  // of a cell-centred grid, where the nearest edge is used.
  m_nOutside = 0;
  const int32_t nx = m_hdr.nx, ny = m_hdr.ny;
  // Rows held in memory serve without the file.
  if ((!m_bOpen && !m_rowTable) || nx < 1 || ny < 1) return 0.0;
  int32_t i, j;
  double tx, ty;
  // Column (or row) and fraction on one axis; a single column or row has no neighbour.
  auto inside = [](double f, int32_t n, int32_t& k, double& t) {
    if (n < 2) {
      k = 1;
      t = 0;
      return;
    }
    k = static_cast<int32_t>(f);
    // The last point has no right-hand neighbour, so it is reached from the one before: position 5
    // of 5 becomes k = 4 and t = 1.
    if (k >= n) k = n - 1;
    t = f - k;
  };
  auto clamped = [](double f, int32_t n, int32_t& k, double& t) {
    if (n < 2) {
      k = 1;
      // In the margin the position is held at the edge: 0.6 gives the first point, and anything
      // beyond n the last one as k = n - 1 with t = 1.
      t = 0;
    } else if (f <= 1) {
      k = 1;
      t = 0;
    } else if (f >= n) {
      k = n - 1;
      t = 1;
    } else {
      k = static_cast<int32_t>(f);
      t = f - k;
    }
  };
  // A position that is not a number fails this test and is then caught by the isnan checks, before
  // any cast to an integer.
  if (fx >= 1 && fx <= nx && fy >= 1 && fy <= ny) {
    inside(fx, nx, i, tx);
    inside(fy, ny, j, ty);
  } else if (!(m_hdr.flags & 1) || std::isnan(fx) || std::isnan(fy)) {
    m_nOutside = 1;
    return 0.0;
  } else {
    m_nOutside = 2;
    clamped(fx, nx, i, tx);
    clamped(fy, ny, j, ty);
  }
  // With a single column or row, the neighbour is the point itself and the fraction is 0.
  const int32_t i2 = nx < 2 ? i : i + 1;
  const int32_t j2 = ny < 2 ? j : j + 1;

  const uint8_t* r0;
  const uint8_t* r1;
  if (m_rowTable) {
    r0 = static_cast<const uint8_t*>(m_rowTable[j - 1]);
    r1 = static_cast<const uint8_t*>(m_rowTable[j2 - 1]);
  } else {
    // A row that cannot be loaded gives 0.0 as well; m_nOutside does not show this, but LoadRow
    // has set m_nGridError.
    const int s0 = LoadRow(j);
    if (s0 < 0) return 0.0;
    const int s1 = LoadRow(j2);
    if (s1 < 0) return 0.0;
    // The pointers are taken after both loads, because the second one may add a buffer to
    // m_rowBuf.
    r0 = m_rowBuf[s0].data();
    r1 = m_rowBuf[s1].data();
  }
  // A no-data value of 0 means none is set: every value is data.
  uint8_t nd[8];
  GetRawNoDataBytes(nd);
  return InterpolateGridCell(m_hdr.dataType, r0, r1, i, i2, tx, ty, m_bRoughness,
                             m_hdr.noData != 0, nd);
}

// Factors that bring the header coordinates of both grids to the finer unit. With divisor 10 here
// and 1 in the other grid, the other's numbers are multiplied by 10. The factors are exact when
// the larger divisor is a multiple of the smaller.
void CGridData::GetDivisorRatio(const CGridData& other, int64_t& thisFactor,
                                int64_t& otherFactor) const {
  const int64_t dt = std::max(m_hdr.divisor, 1), ds = std::max(other.m_hdr.divisor, 1);
  thisFactor = otherFactor = 1;
  if (dt > ds)
    otherFactor = dt / ds;
  else if (dt < ds)
    thisFactor = ds / dt;
}

// The window is complete only when true is returned; when the rows do not meet, the column part
// has already been filled in.
bool CGridData::GetOverlapWindow(const CGridData& source, OverlapWindow& w) const {
  int64_t ft, fs;
  GetDivisorRatio(source, ft, fs);
  const qvgd::GridHeader& t = m_hdr;
  const qvgd::GridHeader& s = source.m_hdr;
  return OverlapAxis(t.x0 * ft, t.x1 * ft, t.dx * ft, t.nx, s.x0 * fs, s.x1 * fs, s.dx * fs, w.col0,
                     w.col1, w.srcCol) &&
         OverlapAxis(t.y0 * ft, t.y1 * ft, t.dy * ft, t.ny, s.y0 * fs, s.y1 * fs, s.dy * fs, w.row0,
                     w.row1, w.srcRow);
}

bool CGridData::ResampleFrom(CGridData& source, int mode) {
  if (!m_bOpen || !source.m_bOpen) return false;
  const int tt = m_hdr.dataType, st = source.m_hdr.dataType;
  if (tt < 2 || tt > 5 || st < 2 || st > 5) return false;
  // From source raw units to this grid's: with scale 1 in the source and 10 here, a raw 123 is
  // stored as 1230.
  const double ratio = GetValueScale() / source.GetValueScale();
  OverlapWindow w;
  if (!GetOverlapWindow(source, w)) return false;

  int64_t ft, fs;
  GetDivisorRatio(source, ft, fs);
  const qvgd::GridHeader& s = source.m_hdr;
  // Columns are the same for each row, so their source positions and fractions are worked out
  // once, before the loop.
  const auto cols = ComputeSourceIndices(int64_t{m_hdr.x0} * ft, int64_t{m_hdr.dx} * ft, w.col0,
                                         w.col1, int64_t{s.x0} * fs, int64_t{s.dx} * fs, s.nx);
  const auto rows = ComputeSourceIndices(int64_t{m_hdr.y0} * ft, int64_t{m_hdr.dy} * ft, w.row0,
                                         w.row1, int64_t{s.y0} * fs, int64_t{s.dy} * fs, s.ny);
  uint8_t nd[8];
  source.GetRawNoDataBytes(nd);
  // Fill-only: just the points holding this grid's missing value take a new one.
  uint8_t held[8];
  GetRawNoDataBytes(held);
  const uint8_t* fillOnly = mode == 2 ? held : nullptr;
  if (fillOnly && m_hdr.noData == 0) return true;  // no missing value: nothing to fill

  bool ok = true;
  for (int32_t r = w.row0; r <= w.row1 && ok; ++r) {
    const uint32_t record = static_cast<uint32_t>((m_nLevel - 1) * int64_t{m_hdr.ny} + r);
    // The present record is read first, because points outside the window, under source gaps or
    // excluded by the fill-only mode must keep their values when the whole record is written back.
    if (ReadRecord(record, m_scratch.data()) < GetRecordLength()) {
      m_nGridError = 15115;
      ok = false;
      break;
    }
    const SourceIndex& ri = rows[static_cast<size_t>(r - w.row0)];
    const int s0 = source.LoadRow(ri.i);
    const int s1 = s0 < 0 ? -1 : source.LoadRow(ri.i2);
    if (s0 < 0 || s1 < 0) continue;  // the row stays as it was
    const uint8_t* src0 = source.m_rowBuf[s0].data();
    const uint8_t* src1 = source.m_rowBuf[s1].data();
    uint8_t* target = m_scratch.data();
    switch (tt) {
      case 2:
        ResampleRowBySource<int16_t>(st, target, src0, src1, cols, w.col0, ri.t, nd, ratio,
                                 fillOnly);
        break;
      case 3:
        ResampleRowBySource<int32_t>(st, target, src0, src1, cols, w.col0, ri.t, nd, ratio,
                                 fillOnly);
        break;
      case 4:
        ResampleRowBySource<float>(st, target, src0, src1, cols, w.col0, ri.t, nd, ratio,
                                 fillOnly);
        break;
      case 5:
        ResampleRowBySource<double>(st, target, src0, src1, cols, w.col0, ri.t, nd, ratio,
                                 fillOnly);
        break;
      default:
        break;
    }
    if (!WriteRecord(record, m_scratch.data())) {
      m_nGridError = GetDAError();
      ok = false;
    }
  }
  // The records were written past the kept rows of this grid, which may now be out of date; this
  // is needed after a failure too, as earlier rows may have been changed.
  ClearRowCache();
  return ok;
}

namespace {
// The index here counts from 0, unlike the 1-based column in Load and Store.
double RawAt(int dataType, const uint8_t* row, int32_t i) {
  switch (dataType) {
    case 2: { int16_t v; std::memcpy(&v, row + 2 * i, 2); return v; }
    case 3: { int32_t v; std::memcpy(&v, row + 4 * i, 4); return v; }
    case 4: { float v; std::memcpy(&v, row + 4 * i, 4); return v; }
    case 5: { double v; std::memcpy(&v, row + 8 * i, 8); return v; }
    default: return 0;
  }
}
void PutRaw(int dataType, uint8_t* row, int32_t i, double v) {
  switch (dataType) {
    case 2: {
      // Rounded half up and limited to the type's range before the cast, as RoundTo does.
      const auto x = static_cast<int16_t>(std::clamp(std::floor(v + 0.5), -32768.0, 32767.0));
      std::memcpy(row + 2 * i, &x, 2);
      break;
    }
    case 3: {
      const auto x = static_cast<int32_t>(std::clamp(std::floor(v + 0.5), -2147483648.0, 2147483647.0));
      std::memcpy(row + 4 * i, &x, 4);
      break;
    }
    case 4: {
      const auto x = static_cast<float>(v);
      std::memcpy(row + 4 * i, &x, 4);
      break;
    }
    case 5: std::memcpy(row + 8 * i, &v, 8); break;
    default: break;
  }
}
}  // namespace

// True when both grids have the same step and their origins differ by whole steps, so that points
// coincide. With a step of 50, origins 1000 and 900 are aligned, 1010 and 900 are not.
bool CGridData::IsAlignedWith(const CGridData& source) const {
  int64_t ft, fs;
  GetDivisorRatio(source, ft, fs);
  const qvgd::GridHeader& t = m_hdr;
  const qvgd::GridHeader& s = source.m_hdr;
  const int64_t dx = int64_t{t.dx} * ft, dy = int64_t{t.dy} * ft;
  if (dx <= 0 || dy <= 0 || dx != int64_t{s.dx} * fs || dy != int64_t{s.dy} * fs) return false;
  const int64_t ox = int64_t{t.x0} * ft - int64_t{s.x0} * fs;
  const int64_t oy = int64_t{t.y0} * ft - int64_t{s.y0} * fs;
  return ox % dx == 0 && oy % dy == 0;
}

// Takes over source values point by point without interpolation, which the alignment test makes
// possible. Apart from scaling and the rounding of integer targets, the values are unchanged.
bool CGridData::CopyAlignedRows(CGridData& source) {
  if (!m_bOpen || !source.m_bOpen || !IsAlignedWith(source)) return false;
  const int tt = m_hdr.dataType, st = source.m_hdr.dataType;
  if (tt < 2 || tt > 5 || st < 2 || st > 5) return false;
  int64_t ft, fs;
  GetDivisorRatio(source, ft, fs);
  const qvgd::GridHeader& s = source.m_hdr;
  // Source index of this grid's first point in each direction (may be negative).
  const int64_t k0 = (int64_t{m_hdr.x0} * ft - int64_t{s.x0} * fs) / (int64_t{m_hdr.dx} * ft);
  const int64_t l0 = (int64_t{m_hdr.y0} * ft - int64_t{s.y0} * fs) / (int64_t{m_hdr.dy} * ft);
  // Target ranges count from 0 and exclude the end. With k0 = -2, ten target columns and five
  // source columns, c0 is 2 and c1 is 7: target columns 2 to 6 take source columns 0 to 4.
  const int32_t c0 = static_cast<int32_t>(std::max<int64_t>(0, -k0));
  const int32_t c1 = static_cast<int32_t>(std::min<int64_t>(m_hdr.nx, s.nx - k0));
  const int32_t r0 = static_cast<int32_t>(std::max<int64_t>(0, -l0));
  const int32_t r1 = static_cast<int32_t>(std::min<int64_t>(m_hdr.ny, s.ny - l0));
  if (c0 >= c1 || r0 >= r1) return false;
  const double f = GetValueScale() / source.GetValueScale();
  const double noData = source.GetRawNoData();
  const bool hasNoData = source.m_hdr.noData != 0;
  std::vector<uint8_t> src(static_cast<size_t>(source.GetRecordLength()));
  bool ok = true;
  for (int32_t r = r0; r < r1 && ok; ++r) {
    // Back to the 1-based row number that ReadRow expects.
    const int32_t sr = static_cast<int32_t>(r + l0) + 1;
    if (source.ReadRow(sr, src.data()) != s.nx) {
      m_nGridError = 15115;
      ok = false;
      break;
    }
    const uint32_t record = static_cast<uint32_t>((m_nLevel - 1) * int64_t{m_hdr.ny} + r + 1);
    if (ReadRecord(record, m_scratch.data()) < GetRecordLength()) {
      m_nGridError = 15115;
      ok = false;
      break;
    }
    for (int32_t c = c0; c < c1; ++c) {
      const double v = RawAt(st, src.data(), static_cast<int32_t>(c + k0));
      // A gap in the source leaves the target's value in place, so grids copied one after another
      // complement each other.
      if (hasNoData && v == noData) continue;
      PutRaw(tt, m_scratch.data(), c, v * f);
    }
    if (!WriteRecord(record, m_scratch.data())) {
      m_nGridError = GetDAError();
      ok = false;
    }
  }
  ClearRowCache();
  return ok;
}

// The value must be in the grid's own data type. Every record is filled, in all levels and in the
// trailing part too, so axis vectors have to be written after this call.
bool CGridData::FillAllRecords(const void* rawValue) {
  if (!IsOpen() || !rawValue) return false;
  if (!IsWritable()) return FailGrid(15103);
  const size_t length = GetRecordLength();
  const size_t size = std::max<size_t>(1, m_hdr.valueSize);
  std::vector<uint8_t> record(length);
  // The value is repeated through the padding; the last copy is cut off where the record ends.
  for (size_t at = 0; at < length; at += size)
    std::memcpy(record.data() + at, rawValue, std::min(size, length - at));
  bool ok = true;
  for (uint32_t r = 1; r <= GetRecordCount(); ++r) {
    // A failed record does not stop the loop; the remaining records are still filled and the
    // result is false.
    if (!WriteRecord(r, record.data())) {
      m_nGridError = 15104;
      ok = false;
    }
  }
  ClearRowCache();
  return ok;
}

bool CGridData::ClearRect(double west, double east, double south, double north) {
  if (!m_bOpen) return false;
  const double e = kEpsilon;
  // Compared with the first and last points, not with the extent widened by half a cell.
  if (m_dX0 > east + e || m_dX1 < west - e || m_dY0 > north + e || m_dY1 < south - e) return false;
  const int32_t nx = m_hdr.nx, ny = m_hdr.ny;
  int32_t c0, c1, r0, r1;
  if (nx < 2 || m_dDx == 0) {
    c0 = c1 = 1;
  } else {
    c0 = m_dX0 >= west - e ? 1 : static_cast<int32_t>(nx - (m_dX1 - west) / m_dDx);
    c1 = east + e >= m_dX1 ? nx : static_cast<int32_t>((east - m_dX0) / m_dDx + 1);
  }
  if (ny < 2 || m_dDy == 0) {
    r0 = r1 = 1;
  } else {
    r0 = m_dY0 >= south - e ? 1 : static_cast<int32_t>(ny - (m_dY1 - south) / m_dDy);
    r1 = north + e >= m_dY1 ? ny : static_cast<int32_t>((north - m_dY0) / m_dDy + 1);
  }
  // The limits keep the computed positions within the grid, since FillCells refuses a range that
  // reaches beyond it instead of cutting it.
  return ClearCells(std::max(c0, 1), std::min(c1, nx), std::max(r0, 1), std::min(r1, ny));
}

bool CGridData::ClearCells(int32_t c0, int32_t c1, int32_t r0, int32_t r1) {
  // Tested before the missing value is built, so grids of single-byte values are not cleared here.
  if (m_hdr.dataType < 2 || m_hdr.dataType > 5) return false;
  uint8_t nd[8];
  GetRawNoDataBytes(nd);
  return FillCells(c0, c1, r0, r1, nd);
}

// Columns and rows are 1-based and include both ends, in the current level. The value must have
// the grid's own type and size. An empty or outlying range is refused before anything is written.
bool CGridData::FillCells(int32_t c0, int32_t c1, int32_t r0, int32_t r1, const void* rawValue) {
  if (!m_bOpen || c0 < 1 || r0 < 1 || c1 > m_hdr.nx || r1 > m_hdr.ny || c0 > c1 || r0 > r1)
    return false;
  const size_t size = m_hdr.valueSize;
  std::vector<uint8_t> fill(static_cast<size_t>(c1 - c0 + 1) * size);
  for (size_t k = 0; k < fill.size(); k += size) std::memcpy(fill.data() + k, rawValue, size);
  bool ok = true;
  for (int32_t r = r0; r <= r1; ++r) {
    const uint32_t record = static_cast<uint32_t>((m_nLevel - 1) * int64_t{m_hdr.ny} + r);
    // Only part of the record changes, so it is read before it is patched. A failure ends the loop
    // and leaves the rows already written with their new value.
    if (ReadRecord(record, m_scratch.data()) < GetRecordLength()) {
      m_nGridError = 15115;
      ok = false;
      break;
    }
    std::memcpy(m_scratch.data() + static_cast<size_t>(c0 - 1) * size, fill.data(), fill.size());
    if (!WriteRecord(record, m_scratch.data())) {
      m_nGridError = GetDAError();
      ok = false;
      break;
    }
  }
  ClearRowCache();
  return ok;
}

std::vector<uint8_t> CGridData::ConvertVersion2Header(const uint8_t* v2block) {
  return qvgd::GridHeader::ConvertVersion2(v2block);
}

std::string CGridData::GetErrorText(int32_t number) const {
  switch (number) {
    case 15111:
      return "Could not read gridded data file header";
    case 15112:
      return "File is not gridded data";
    case 15113:
      return "Error setting grid";
    case 15114:
      return "Specified gridded data type is invalid";
    case 15115:
      return "Could not read gridded data row (EOF?)";
    case 15116:
      return "Specified grid row number is out of range";
    case 15117:
      return "Gridded data file version is not supported";
    case kErrNotANumber:
      return "Gridded data holds a value that is not a number";
    case kErrNotAHeight:
      return "Gridded data holds a height beyond any the earth has";
    case 15120:
      return "Gridded data file is not of the expected type";
    default:
      // Failures of the file layer are stored in m_nGridError under their own numbers, so any
      // number unknown here is passed on to that layer's texts.
      return CDAFile::GetErrorText(number);
  }
}

// Interpolates between two rows the caller supplies, without an open file. Positions i and i2 are
// 1-based, ty is 0 on the south row and 1 on the north row, and the missing-value bytes must be in
// the data type given. The result is in raw units, with the raw missing value for a gap.
double InterpolateGridCell(int dataType, const uint8_t* south, const uint8_t* north, int32_t i,
                           int32_t i2, double tx, double ty, bool classes, bool hasNoData,
                           const uint8_t noData[8]) {
  switch (dataType) {
    case 2:
      return InterpolateCell<int16_t>(south, north, i, i2, tx, ty, classes, hasNoData,
                                      Load<int16_t>(noData, 1));
    case 3:
      return InterpolateCell<int32_t>(south, north, i, i2, tx, ty, classes, hasNoData,
                                      Load<int32_t>(noData, 1));
    case 4:
      return InterpolateCell<float>(south, north, i, i2, tx, ty, classes, hasNoData,
                                    Load<float>(noData, 1));
    case 5:
      return InterpolateCell<double>(south, north, i, i2, tx, ty, classes, hasNoData,
                                     Load<double>(noData, 1));
    default:
      return 0.0;
  }
}
