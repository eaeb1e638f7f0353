/*
 * Builds a height or roughness grid for a region from a list of input grids. OpenInputGrids
 * surveys the inputs, CreateBlankGrid makes an empty output fine enough for them, and
 * MergeInputGrids resamples each input into it and then fills and limits the points.
 * CreateAndLimit is the route without inputs. FinishBuild ends a build by closing or discarding
 * the output. m_nError carries a failure through all of this, and the destructor uses it to decide
 * whether the output is kept.
 */
#include "terrain/grids/gridbuild.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/saturate.h"
#include "foundation/geometry/mapregion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

constexpr uint32_t kInputFlags = CDAFile::modeRead | CDAFile::shareExclusive;

// Columns count from 1, so column 1 is at byte 0. The copy allows a row buffer that is not aligned
// for T.
template <typename T>
T LoadAt(const uint8_t* row, int32_t col) {
  T v;
  std::memcpy(&v, row + static_cast<size_t>(col - 1) * sizeof(T), sizeof v);
  return v;
}
template <typename T>
void StoreAt(uint8_t* row, int32_t col, T v) {
  std::memcpy(row + static_cast<size_t>(col - 1) * sizeof(T), &v, sizeof v);
}

// A real value in raw units for an integer type: rounded half away from zero (a height
// below zero must not move up by a unit) and kept inside the type's range.
template <typename T>
T RawInteger(double v) {
  const int32_t r = RoundToInt32(v);
  return static_cast<T>(
      std::clamp<int32_t>(r, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// A limit in raw units: limit x s rounded (half away from zero, as limits below zero must
// be) for integer types.
template <typename T>
T RawLimit(double limit, double s) {
  if constexpr (std::is_integral_v<T>)
    return RawInteger<T>(limit * s);
  else
    return static_cast<T>(limit * s);
}

}  // namespace

CGridBuild::CGridBuild(int32_t buildKind) : m_nBuildKind(buildKind) {}

// A builder that failed drops its output, so the old file stays.
CGridBuild::~CGridBuild() {
  if (m_nError != 0)
    CGridBuild::DiscardGrid();
  else
    CloseGrid(true);
}

// Sets the builder's own number, which is separate from the grid error of the base class; callers
// copy that one over where it applies.
bool CGridBuild::Fail(int32_t number) {
  m_nError = number;
  return false;
}

// Also clears m_nError, so the object can start another build; anyone who wants the error text
// must fetch it before this call.
bool CGridBuild::CloseGrid(bool force) {
  const bool ok = CGridData::CloseGrid(force);
  FreeInputGrids();
  m_bOutputCreated = false;
  m_nError = 0;
  return ok;
}

// Leaves m_nError standing, so the reason for the failure can still be read afterwards.
void CGridBuild::DiscardGrid() {
  CGridData::DiscardGrid();
  FreeInputGrids();
  m_bOutputCreated = false;
}

// m_inputPaths keeps its names until the next OpenInputGrids, so it is m_inputs that tells whether
// there are inputs.
void CGridBuild::FreeInputGrids() {
  for (auto& g : m_inputs) g->CloseGrid(false);
  m_inputs.clear();
  m_inputCellCentred.clear();
  m_nCellCentred = 0;
}

// Collects what the output needs in order to hold all inputs without loss of detail. Each grid is
// opened just long enough to look at its header; the objects stay, closed, for CombineInputs to
// reopen. Any failure drops the whole list, so a partial set is never left behind.
bool CGridBuild::OpenInputGrids(const std::vector<std::string>& paths) {
  FreeInputGrids();
  if (paths.empty()) return Fail(15021);
  m_inputPaths = paths;
  for (size_t k = 0; k < paths.size(); ++k) {
    auto grid = std::make_unique<CGridData>();
    // The empty type prefix accepts heights and roughness alike, since the kind is not known
    // before the first header is read.
    if (!grid->OpenGrid(paths[k], {}, kInputFlags)) {
      const int32_t err = grid->GetGridError();
      FreeInputGrids();
      return Fail(err);
    }
    qvgd::GridHeader& h = grid->Header();
    // A scale of 0 would otherwise turn every value into 0 when multiplied.
    if (h.valueScale <= 0) h.valueScale = 1;
    if (h.divisor <= 0) {
      h.divisor = 1;
      grid->ComputeRealCoordinates(h.x0, h.y0, h.x1, h.y1, h.dx, h.dy);
    }
    const int32_t kind = grid->IsRoughness() ? 2 : 1;
    if (k == 0) {
      m_nInputKind = kind;
      m_nDataType = h.dataType;
      m_nValueScale = h.valueScale;
      m_nDivisor = h.divisor;
    } else {
      if (kind != m_nInputKind) {
        FreeInputGrids();
        return Fail(15121);
      }
      // The largest of each is kept: inputs with divisors 1 and 100 give 100. Data types 2 to 5
      // stand for int16, int32, float and double, so a higher number holds the finer values.
      m_nDataType = std::max<int32_t>(m_nDataType, h.dataType);
      m_nValueScale = std::max(m_nValueScale, h.valueScale);
      m_nDivisor = std::max(m_nDivisor, h.divisor);
    }
    const bool centred = grid->IsCellCentred();
    if (centred) ++m_nCellCentred;
    grid->CloseGrid(false);
    m_inputs.push_back(std::move(grid));
    // Runs parallel to m_inputs, and CombineInputs uses the same index for both.
    m_inputCellCentred.push_back(centred);
  }
  return true;
}

// Settles type code, no-data value, scale and limits for one of three families: roughness, heights
// with a free format, and whole-metre heights. Divisor, data type and scale arguments of 0 or less
// keep the values gathered from the inputs where the family allows a choice. The output counts as
// created after every step has succeeded.
bool CGridBuild::CreateOutput(const CMapRegion& region, const std::string& path,
                              const std::string& title, int32_t divisor, int32_t dataType,
                              int32_t valueScale) {
  // An existing file is replaced when the new one is closed, not deleted up front: a
  // failed build leaves the old grid in place.
  m_nInputKind = m_nOutputKind;
  if (m_nOutputKind == 2) {
    m_sTypeCode = "GTR1";
    m_nDataType = 2;
    m_nNoData = -1;
    // With this scale a roughness of 0.03 is stored as 300, and the upper limit 3.2 as 32000,
    // which still fits 16 bits.
    m_nValueScale = 10000;
    if (divisor > 0) m_nDivisor = divisor;
    m_dLowerThreshold = 0.0001;
    if (m_dMinimum < 0.0001) m_dMinimum = 0.0001;
    if (m_dMaximum > 3.2) m_dMaximum = 3.2;
  } else if (m_nBuildKind >= 5) {
    if (dataType > 0) m_nDataType = dataType;
    if (valueScale > 0) m_nValueScale = valueScale;
    if (divisor > 0) m_nDivisor = divisor;
    m_sTypeCode = "GTH2";
    m_nNoData = -999;
    // The threshold lies between the no-data value -999 and the real heights, so land below sea
    // level is not taken for missing.
    m_dLowerThreshold = -500;
  } else {
    m_sTypeCode = "GTH1";
    // The arguments are ignored in this family: heights are 16-bit whole metres and anything below
    // 0 means missing.
    m_nDataType = 2;
    m_nNoData = -1;
    m_nDivisor = 1;
    m_nValueScale = 1;
    m_dLowerThreshold = 0;
    if (m_dMinimum < 0) m_dMinimum = 0;
    if (m_dMaximum > 9000) m_dMaximum = 9000;
  }
  const int32_t nx = region.GetNumX(), ny = region.GetNumY();
  if (!CreateGrid(path, m_sTypeCode, m_nDataType, nx, ny, 1, 0, 256, 0, nullptr))
    return Fail(GetGridError());

  // Corners in whole centimetres or whole metres are passed on as integers; any other divisor goes
  // through real coordinates in metres.
  if (m_nDivisor == 100) {
    SetXYZGrid(region.GetXMinCM(), region.GetYMinCM(), 1, region.GetXMaxCM(), region.GetYMaxCM(), 1,
               region.GetSpacingCM(), region.GetSpacingCM(), 1, nx, ny, 1, 100);
  } else if (m_nDivisor == 1) {
    SetXYZGrid(region.GetXMin(), region.GetYMin(), 1, region.GetXMax(), region.GetYMax(), 1,
               region.GetSpacing(), region.GetSpacing(), 1, nx, ny, 1, 1);
  } else {
    SetRealGrid(nx, ny, m_nDivisor, region.GetXMinCM() / 100.0, region.GetYMinCM() / 100.0,
                region.GetXMaxCM() / 100.0, region.GetYMaxCM() / 100.0);
  }
  SetTitle(title.substr(0, 80));
  Header().valueScale = m_nValueScale == 0 ? 1 : m_nValueScale;
  Header().noData = m_nNoData;
  SetModified();
  // The setup calls above are not checked one by one; a grid error left by any of them is picked
  // up here.
  if (GetGridError() != 0) return Fail(GetGridError());
  // Only the address is kept, so the caller's region must live as long as the builder makes use of
  // it.
  m_region = &region;
  m_bOutputCreated = true;
  return true;
}

// Needs a successful OpenInputGrids first. Absent inputs (15123) and a wrong kind (15122) are
// refused before any file is touched. The cells are then cleared, because MergeInputGrids writes
// just the parts its inputs cover.
bool CGridBuild::CreateBlankGrid(const CMapRegion& region, const std::string& path,
                                 const std::string& title, int32_t divisor, int32_t dataType,
                                 int32_t valueScale) {
  if (m_inputs.empty()) {
    FreeInputGrids();
    return Fail(15123);
  }
  if (m_nInputKind != m_nOutputKind) {
    FreeInputGrids();
    return Fail(15122);
  }
  if (!CreateOutput(region, path, title, divisor, dataType, valueScale)) return false;
  if (!ClearCells(1, GetNx(), 1, GetNy())) return Fail(GetGridError() ? GetGridError() : 15115);
  return true;
}

bool CGridBuild::CreateAndLimit(const CMapRegion& region, const std::string& path,
                                const std::string& title, int32_t divisor, int32_t dataType,
                                int32_t valueScale) {
  if (!CreateOutput(region, path, title, divisor, dataType, valueScale)) return false;
  // Nothing covers the region: every point is missing, and the limits pass turns missing
  // points into the default height when asked to.
  if (!ClearCells(1, GetNx(), 1, GetNy())) return Fail(GetGridError() ? GetGridError() : 15115);
  // Without the replace flag the points stay missing and the limits pass is not needed.
  return m_bReplaceLow ? ApplyLimits() : true;
}

// The order of the steps matters. Averaging and gap filling look for missing points, so both must
// run before ApplyLimits, which may turn those points into the default height.
bool CGridBuild::MergeInputGrids() {
  if (!m_bOutputCreated || m_inputs.empty()) {
    FreeInputGrids();
    return Fail(15124);
  }
  // Dropping the digit lets one prefix stand for both height codes: "GTH1" and "GTH2" both give
  // "GTH".
  const std::string prefix = m_sTypeCode.substr(0, 3);
  for (const auto& path : m_inputPaths) {
    CGridData input;
    if (!input.OpenGrid(path, prefix, kInputFlags)) return Fail(input.GetGridError());
    // An input outside the region changes nothing; a row that cannot be read or written
    // ends the merge.
    SetGridError(0);
    // The rectangle is emptied before the input is resampled into it, so where inputs overlap the
    // later one in the list counts.
    ClearRect(input.GetWest(), input.GetEast(), input.GetSouth(), input.GetNorth());
    if (GetGridError() == 0) ResampleFrom(input);
    input.CloseGrid(false);
    if (GetGridError() != 0) return Fail(GetGridError());
  }
  if (m_bCombine && !CombineInputs()) return false;
  if (m_bGapFill) {
    if (!m_bOutputCreated) return false;
    bool ok;
    switch (GetDataType()) {
      case 2:
        ok = FillGapsInt16();
        break;
      case 3:
        ok = FillGapsInt32();
        break;
      case 4:
        ok = FillGapsFloat();
        break;
      case 5:
        ok = FillGapsDouble();
        break;
      default:
        ok = false;
        break;
    }
    if (!ok) return false;
  }
  return ApplyLimits();
}

// Gives points that are still missing the mean of the cell-centred inputs that cover them. Points
// that already have a value are not touched, and without a cell-centred input there is nothing to
// do.
bool CGridBuild::CombineInputs() {
  if (m_nCellCentred == 0) return true;
  if (!m_bOutputCreated || m_inputs.empty()) {
    FreeInputGrids();
    return Fail(15124);
  }
  const std::string prefix = m_sTypeCode.substr(0, 3);
  auto closeAll = [this] {
    for (auto& g : m_inputs) g->CloseGrid(false);
  };
  // All inputs are held open together, since any point may need several of them.
  for (size_t k = 0; k < m_inputs.size(); ++k) {
    if (!m_inputs[k]->OpenGrid(m_inputPaths[k], prefix, kInputFlags)) {
      const int32_t err = m_inputs[k]->GetGridError();
      closeAll();
      return Fail(err);
    }
  }
  const double factor = GetValueScale();
  const double rawNoData = GetRawNoData();
  const int type = GetDataType();
  std::vector<uint8_t> row(GetRecordLength());
  bool ok = true;
  for (int32_t r = 1; r <= GetNy() && ok; ++r) {
    // Levels follow one another in the file, ny records each: with ny = 200, row 5 of level 2 is
    // record 205. The product is formed in 64 bits.
    const uint32_t record = static_cast<uint32_t>((GetLevel() - 1) * int64_t{GetNy()} + r);
    if (ReadRecord(record, row.data()) < GetRecordLength()) {
      ok = Fail(15115);
      break;
    }
    const double y = GetY0() + (r - 1) * GetDy();
    bool changed = false;
    for (int32_t c = 1; c <= GetNx(); ++c) {
      double v;
      switch (type) {
        case 2:
          v = LoadAt<int16_t>(row.data(), c);
          break;
        case 3:
          v = LoadAt<int32_t>(row.data(), c);
          break;
        case 4:
          v = LoadAt<float>(row.data(), c);
          break;
        case 5:
          v = LoadAt<double>(row.data(), c);
          break;
        default:
          continue;
      }
      // A float read back and the no-data value held as a double can differ in the last digits, so
      // for type 4 both are compared as floats.
      if (type == 4 ? static_cast<float>(v) != static_cast<float>(rawNoData) : v != rawNoData)
        continue;
      const double x = GetX0() + (c - 1) * GetDx();
      double sum = 0;
      int count = 0;
      for (size_t k = 0; k < m_inputs.size(); ++k) {
        CGridData& in = *m_inputs[k];
        if (!m_inputCellCentred[k]) continue;
        if (x < in.GetWest() || x > in.GetEast() || y < in.GetSouth() || y > in.GetNorth())
          continue;
        const double value = in.GetScaledValueAt(x, y);
        // A point of the input without data adds nothing.
        if (in.GetNoData() != 0 && std::fabs(value - in.GetNoData()) < 1e-9) continue;
        sum += value;
        ++count;
      }
      if (count == 0) continue;
      // Inputs deliver real units and the row holds raw ones: 120 and 123 at scale 10 give 121.5 *
      // 10 = 1215.
      const double product = sum / count * factor;
      switch (type) {
        case 2:
          StoreAt<int16_t>(row.data(), c, RawInteger<int16_t>(product));
          break;
        case 3:
          StoreAt<int32_t>(row.data(), c, RawInteger<int32_t>(product));
          break;
        case 4:
          StoreAt<float>(row.data(), c, static_cast<float>(product));
          break;
        case 5:
          StoreAt<double>(row.data(), c, product);
          break;
        default:
          break;
      }
      changed = true;
    }
    if (changed && !WriteRecord(record, row.data())) ok = Fail(GetDAError());
  }
  // Reached after a failed row as well, so the inputs do not stay open.
  closeAll();
  return ok;
}

bool CGridBuild::FillGapsInt16() {
  // Eight bytes hold the no-data value of the widest type, double; the three functions below use
  // the same buffer size.
  uint8_t nd[8];
  GetRawNoDataBytes(nd);
  return FillGaps(nd, 2);
}
bool CGridBuild::FillGapsInt32() {
  uint8_t nd[8];
  GetRawNoDataBytes(nd);
  return FillGaps(nd, 4);
}
bool CGridBuild::FillGapsFloat() {
  uint8_t nd[8];
  GetRawNoDataBytes(nd);
  return FillGaps(nd, 4);
}
bool CGridBuild::FillGapsDouble() {
  uint8_t nd[8];
  GetRawNoDataBytes(nd);
  return FillGaps(nd, 8);
}

// The caller states the width it expects, and a grid of another width is refused. Int32 and float
// are both 4 bytes wide, so it is the data type that picks the template.
bool CGridBuild::FillGaps(const void* rawNoData, int valueSize) {
  if (!IsGridOpen() || valueSize != GetValueSize()) return false;
  const auto* nd = static_cast<const uint8_t*>(rawNoData);
  switch (GetDataType()) {
    case 2:
      return FillGapsT<int16_t>(LoadAt<int16_t>(nd, 1));
    case 3:
      return FillGapsT<int32_t>(LoadAt<int32_t>(nd, 1));
    case 4:
      return FillGapsT<float>(LoadAt<float>(nd, 1));
    case 5:
      return FillGapsT<double>(LoadAt<double>(nd, 1));
    default:
      return false;
  }
}

// Fills single missing points from two opposite neighbours, going through the grid once with a
// window of three rows. Above and below are tried first, then left and right; edge columns have
// the first pair alone, edge rows the second. A filled point serves as neighbour for those after
// it. Along an edge row, 10, missing, missing, 14 stays as it is, because each gap has a missing
// neighbour.
template <typename T>
bool CGridBuild::FillGapsT(T noData) {
  const int32_t nx = GetNx(), ny = GetNy();
  const uint32_t length = GetRecordLength();
  std::vector<uint8_t> above(length), mid(length), below(length);
  auto recordOf = [&](int32_t r) {
    return static_cast<uint32_t>((GetLevel() - 1) * int64_t{ny} + r);
  };
  auto read = [&](int32_t r, std::vector<uint8_t>& buf) {
    if (r > ny || ReadRecord(recordOf(r), buf.data()) < length) return Fail(15115);
    return true;
  };
  // Compares the bytes, so a no-data value that is a NaN would be found too, which == cannot do.
  auto missing = [&noData](T v) { return std::memcmp(&v, &noData, sizeof v) == 0; };
  // Left-right rule of the first and last rows.
  auto fillAlong = [&](std::vector<uint8_t>& buf) {
    bool changed = false;
    for (int32_t c = 2; c <= nx - 1; ++c) {
      const T v = LoadAt<T>(buf.data(), c);
      if (!missing(v)) continue;
      const T l = LoadAt<T>(buf.data(), c - 1), rr = LoadAt<T>(buf.data(), c + 1);
      if (missing(l) || missing(rr)) continue;
      StoreAt<T>(buf.data(), c, AverageValues(l, rr));
      changed = true;
    }
    return changed;
  };
  auto write = [&](int32_t r, std::vector<uint8_t>& buf) {
    if (!WriteRecord(recordOf(r), buf.data())) return Fail(GetDAError());
    return true;
  };

  if (!read(1, mid)) return false;
  if (fillAlong(mid) && !write(1, mid)) return false;
  if (ny == 1) return true;  // a single row has only the left-right rule

  if (!read(2, below)) return false;
  for (int32_t r = 2; r <= ny - 1; ++r) {
    // The swaps move the window north without copying. Row r - 1 arrives in above with its own
    // fills included.
    above.swap(mid);
    mid.swap(below);
    if (!read(r + 1, below)) return false;
    bool changed = false;
    for (int32_t c = 1; c <= nx; ++c) {
      const T v = LoadAt<T>(mid.data(), c);
      if (!missing(v)) continue;
      const T a = LoadAt<T>(above.data(), c), b = LoadAt<T>(below.data(), c);
      if (!missing(a) && !missing(b)) {
        StoreAt<T>(mid.data(), c, AverageValues(a, b));
        changed = true;
      } else if (c > 1 && c < nx) {
        const T l = LoadAt<T>(mid.data(), c - 1), rr = LoadAt<T>(mid.data(), c + 1);
        if (!missing(l) && !missing(rr)) {
          StoreAt<T>(mid.data(), c, AverageValues(l, rr));
          changed = true;
        }
      }
    }
    if (changed && !write(r, mid)) return false;
  }
  // below holds row ny here; with two rows the loop does not run and it is still the row read
  // before it.
  if (fillAlong(below) && !write(ny, below)) return false;
  return true;
}

// Limits one row of raw values and tells whether it changed, so that unchanged rows need no write.
// ApplyLimits must have set m_nRawDefault before. The replacement comes first, so a default height
// beyond an active minimum or maximum is brought inside it as well.
template <typename T>
bool CGridBuild::ClampRowT(T* row) {
  const double s = m_nValueScale;
  // Only values below the threshold are missing; with the replace-low flag they take the
  // default height, otherwise the no-data value. Real heights stay as they are.
  const T threshold = RawLimit<T>(m_dLowerThreshold, s);
  const T replacement = m_bReplaceLow ? static_cast<T>(m_nRawDefault)
                                      : static_cast<T>(static_cast<double>(m_nNoData) * s);
  const T minimum = RawLimit<T>(m_dMinimum, s);
  const T maximum = RawLimit<T>(m_dMaximum, s);
  bool changed = false;
  for (int32_t c = 0; c < GetNx(); ++c) {
    T v = row[c];
    if (v < threshold) v = replacement;
    if (m_bClampMin && v < minimum) v = minimum;
    if (m_bClampMax && v > maximum) v = maximum;
    if (v != row[c]) {
      row[c] = v;
      changed = true;
    }
  }
  return changed;
}

bool CGridBuild::ClampRowInt16(int16_t* row) { return ClampRowT(row); }
bool CGridBuild::ClampRowInt32(int32_t* row) { return ClampRowT(row); }
bool CGridBuild::ClampRowFloat(float* row) { return ClampRowT(row); }
bool CGridBuild::ClampRowDouble(double* row) { return ClampRowT(row); }

template <typename T>
bool CGridBuild::ApplyLimitsT() {
  const uint32_t length = GetRecordLength();
  std::vector<uint8_t> buf(length);
  // A typed array gives ClampRowT aligned values. Just the nx values are copied back, so any
  // further bytes of the record are written as they were read.
  std::vector<T> row(static_cast<size_t>(GetNx()));
  for (int32_t r = 1; r <= GetNy(); ++r) {
    const uint32_t record = static_cast<uint32_t>((GetLevel() - 1) * int64_t{GetNy()} + r);
    if (ReadRecord(record, buf.data()) < length) return Fail(15115);
    std::memcpy(row.data(), buf.data(), row.size() * sizeof(T));
    if (!ClampRowT(row.data())) continue;
    std::memcpy(buf.data(), row.data(), row.size() * sizeof(T));
    if (!WriteRecord(record, buf.data())) return Fail(GetDAError());
  }
  return true;
}

bool CGridBuild::ApplyLimits() {
  const double s = m_nValueScale;
  // Computed before the dispatch because ClampRowT reads it: a default of 2.5 at scale 10 becomes
  // 25.
  m_nRawDefault = RoundToInt32(m_dDefault * s);
  if (!IsGridOpen()) return false;
  switch (GetDataType()) {
    case 2:
      return ApplyLimitsT<int16_t>();
    case 3:
      return ApplyLimitsT<int32_t>();
    case 4:
      return ApplyLimitsT<float>();
    case 5:
      return ApplyLimitsT<double>();
    default:
      return false;
  }
}

// Call it once at the end of a build with the result of the earlier steps. The error text is set
// when false is returned and left alone on success.
bool CGridBuild::FinishBuild(bool ok, std::string& error) {
  if (ok) {
    // Closing moves the new grid into place; a failure there is a failed build too.
    const std::string text = GetErrorText();
    if (CloseGrid(true)) return true;
    error = CGridData::GetErrorText(GetGridError());
    if (error.empty()) error = text;
  } else {
    // The text is taken before the output is dropped, and the old file under that name stays.
    error = GetErrorText();
    DiscardGrid();
  }
  return false;
}

std::string CGridBuild::GetErrorText() const {
  if (m_nError < 1) return "There is no error in CGridBuild data";
  return GetErrorNumberText(m_nError, std::string(), std::string("CGridBuild"));
}
