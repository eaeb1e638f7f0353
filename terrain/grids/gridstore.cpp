/*
 * Holds one level of a grid in memory and moves it between the file and the rows. Opening or
 * creating runs CreateData for the buffers; opening then reads the axis vectors and level 1, and
 * later level changes go through LoadData, which refills the same rows and recomputes their range.
 * CreateData calls FreeStore, which also clears the path and type code, so these are stored only
 * after it has run. m_bRowsValid decides whether SetStoreData may write the rows back, and
 * m_nLoadedLevel tells which level they hold, 0 for none.
 */
#include "terrain/grids/gridstore.h"

#include "foundation/files/textutil.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr uint32_t kCreatedMode = 4114;  // create, exclusive, read and write
constexpr int32_t kShareViolation = 11;

// One chooser serves every store. As a function-local static it exists by the first call, whatever
// the order of static initialisation.
CGridStore::PlaneChooser& Chooser() {
  static CGridStore::PlaneChooser chooser;
  return chooser;
}

// The last three characters, upper-cased: the file type the suite goes by.
std::string UpperType(const std::string& path) {
  std::string ext = RightPart(path, 3);
  MakeUpper(ext);
  return ext;
}

// Compared as floats: the empty range (1e20, -1e20) has no form in the whole-number types.
template <class T>
void Widen(const void* row, int32_t n, float& lo, float& hi) {
  const T* v = static_cast<const T*>(row);
  for (int32_t i = 0; i < n; ++i) {
    const float f = static_cast<float>(v[i]);
    // Two separate tests, not an else: the first value of a level has to replace both ends of the
    // empty range.
    if (f > hi) hi = f;
    if (f < lo) lo = f;
  }
}

}  // namespace

void CGridStore::SetPlaneChooser(PlaneChooser chooser) { Chooser() = std::move(chooser); }

CGridStore::CGridStore() = default;

CGridStore::~CGridStore() { FreeStore(); }

void CGridStore::ShowGridError(const char* where) const {
  if (!m_bShowErrors) return;
  plat::MessageBox(GetErrorText(GetGridError()) + "\n\n" + where);
}

void CGridStore::ShowOpenFailure(const std::string& path) const {
  if (!m_bShowErrors) return;
  if (GetDAError() == kShareViolation)
    plat::MessageBox("Grid data file is locked by another user :\n\n" + path);
  else
    plat::MessageBox("Error opening grid data file :\n\n" + path);
}

bool CGridStore::OpenGrid(const std::string& path, const std::string& prefix, uint32_t openFlags) {
  if (HasRows()) CloseGrid(false);
  if (CGridData::OpenGrid(path, prefix, openFlags)) {
    // A failed LoadInfo has already closed the grid, so the IsGridOpen at the end gives false.
    if (LoadInfo()) {
      LoadData(1);
      m_strPathName = path;
      m_nOpenMode = openFlags;
      m_strTypeCode = prefix;
    }
  } else {
    m_strPathName.clear();
    ShowOpenFailure(path);
  }
  return IsGridOpen();
}

// Only the base class closes and opens here, so the rows, the axes and the path survive;
// CGridStore::CloseGrid would free them together with the path needed to open again.
bool CGridStore::ReOpen() {
  if (m_strPathName.empty() || m_nLoadedLevel < 1) return false;
  CGridData::CloseGrid(false);
  if (!CGridData::OpenGrid(m_strPathName, m_strTypeCode, m_nOpenMode))
    ShowOpenFailure(m_strPathName);
  return IsGridOpen();
}

bool CGridStore::CloseGrid(bool force) {
  // Writing back needs both the open file and the rows, so it comes before the base close and
  // FreeStore.
  if (force) {
    WriteCoordinates();
    SetStoreData();
  }
  const bool ok = CGridData::CloseGrid(force);
  FreeStore();
  return ok;
}

bool CGridStore::CreateGridVersion(int version, const std::string& path,
                                   const std::string& typeCode, int dataType, int32_t nx,
                                   int32_t ny, int32_t nz, int32_t axisType, uint32_t headerLength,
                                   int32_t numDimensions, const int32_t* dimensions) {
  if (HasRows()) CloseGrid(false);
  if (!CGridData::CreateGridVersion(version, path, typeCode, dataType, nx, ny, nz, axisType,
                                    headerLength, numDimensions, dimensions)) {
    m_strPathName.clear();
    ShowOpenFailure(path);
    return false;
  }
  if (!CreateData()) return false;
  m_strPathName = path;
  m_nOpenMode = kCreatedMode;
  return IsGridOpen();
}

void CGridStore::SetLevel(int32_t level) { LoadData(level); }

void CGridStore::FreeStore() {
  m_ppVectors.clear();
  m_RowData.clear();
  m_ppRows.clear();
  // These point into m_ppVectors and would dangle once it is cleared.
  m_pX = m_pY = m_pLevels = m_pFourth = nullptr;
  m_nVectorCount = 0;
  m_nLoadedLevel = 0;
  m_bRowsValid = false;
  m_strPathName.clear();
  m_strTypeCode.clear();
}

bool CGridStore::CreateData() {
  if (!IsGridOpen()) return false;
  FreeStore();
  // An error left by an earlier call would otherwise fail the check after the allocation.
  SetGridError(0);
  int32_t dims[64] = {};
  const int32_t count = GetDimensionList(dims);
  m_nLevelAxisCount = count >= 3 ? dims[2] : 1;
  m_nFourthAxisCount = count >= 4 ? dims[3] : 1;
  m_nPointCount = GetNx() * GetNy();
  // At least four vectors, so that the lookups below can index 0 to 3 even for a grid of two
  // dimensions; a vector without a dimension stays empty and gives a null pointer.
  m_nVectorCount = std::max(count, 4);
  try {
    m_ppVectors.resize(static_cast<size_t>(m_nVectorCount));
    for (int32_t k = 0; k < count; ++k)
      m_ppVectors[static_cast<size_t>(k)].assign(static_cast<size_t>(std::max(dims[k], 0)), 0.0f);
    // A record length of 0 still gives each row one byte, so no row pointer comes from an empty
    // buffer.
    const size_t length = std::max<uint32_t>(GetRecordLength(), 1);
    m_RowData.resize(static_cast<size_t>(std::max(GetNy(), 0)));
    for (auto& row : m_RowData) row.assign(length, 0);
    m_ppRows.resize(m_RowData.size());
    // The pointers hold only while the row buffers keep their size; resizing a row would leave its
    // entry dangling.
    for (size_t j = 0; j < m_RowData.size(); ++j) m_ppRows[j] = m_RowData[j].data();
  } catch (const std::bad_alloc&) {
    SetGridError(15015);
  }
  if (GetGridError() > 0) {
    FreeStore();
    ShowGridError("CGridStore::CreateData()");
    return false;
  }
  auto vector = [this](size_t k) {
    return m_ppVectors[k].empty() ? nullptr : m_ppVectors[k].data();
  };
  m_pX = vector(0);
  m_pY = vector(1);
  m_pLevels = vector(2);
  m_pFourth = vector(3);
  // The rows of a new grid are its data: zeros until they are filled.
  m_bRowsValid = true;
  // m_nLoadedLevel is still 0 from FreeStore, so the next LoadData reads the file even for level
  // 1, although the rows count as valid.
  return true;
}

bool CGridStore::LoadInfo() {
  if (!CreateData()) return false;
  const int32_t count = GetDimensionList(nullptr);
  bool ok = ReadXCoordinates(m_pX) && ReadYCoordinates(m_pY);
  if (ok && count >= 3 && m_pLevels) ok = ReadAxisVector(3, m_pLevels);
  if (ok && count >= 4 && m_pFourth) ok = ReadAxisVector(4, m_pFourth);
  if (ok) return true;
  // A read may fail without leaving an error number; 15115 then gives the message something to
  // report.
  if (GetGridError() == 0) SetGridError(15115);
  ShowGridError("CGridStore::LoadInfo()");
  CloseGrid(false);
  FreeStore();
  return false;
}

void CGridStore::WidenRange(const void* row) {
  switch (GetDataType()) {
    case 2:
      Widen<int16_t>(row, GetNx(), m_fMinValue, m_fMaxValue);
      break;
    case 3:
      Widen<int32_t>(row, GetNx(), m_fMinValue, m_fMaxValue);
      break;
    case 4:
      Widen<float>(row, GetNx(), m_fMinValue, m_fMaxValue);
      break;
    case 5:
      Widen<double>(row, GetNx(), m_fMinValue, m_fMaxValue);
      break;
    // Other data types leave the range as it was.
    default:
      break;
  }
}

bool CGridStore::LoadData(int32_t level) {
  m_bLevelLoaded = 0;
  if (!HasRows()) return false;
  if (level < 1 || level > GetLevelCount()) {
    SetGridError(15011);
    ShowGridError("CGridStore::LoadData()");
    return false;
  }
  if (level == m_nLoadedLevel && m_bRowsValid) return true;
  // The base version is named because SetLevel of this class calls LoadData, which would recurse
  // without end.
  CGridData::SetLevel(level);
  // The range starts inverted so that the first value sets both ends: 5, -2 and 9 end as minimum
  // -2 and maximum 9.
  m_fMaxValue = -1e20f;
  m_fMinValue = 1e20f;
  for (int32_t r = 1; r <= GetNy(); ++r) {
    void* row = m_ppRows[static_cast<size_t>(r - 1)];
    if (ReadRow(r, row) == 0) {
      // The rows now mix two levels: none of them is loaded.
      m_nLoadedLevel = 0;
      m_bRowsValid = false;
      ShowGridError("CGridStore::LoadData()");
      return false;
    }
    WidenRange(row);
  }
  m_nLoadedLevel = GetLevel();
  m_bLevelLoaded = 1;
  m_bRowsValid = true;
  return true;
}

bool CGridStore::SetStoreData() {
  if (!HasRows() || !m_bRowsValid) return false;
  // The rows go to the grid's current level, which thereby becomes the loaded one; for a newly
  // created grid this replaces the 0 left by CreateData.
  m_nLoadedLevel = GetLevel();
  for (int32_t r = 1; r <= GetNy(); ++r) {
    if (!WriteRow(r, m_ppRows[static_cast<size_t>(r - 1)])) {
      ShowGridError("CGridStore::SetStoreData()");
      return false;
    }
  }
  return true;
}

void CGridStore::WriteCoordinates() {
  if (!HasRows()) return;
  if (m_pX) WriteXCoordinates(m_pX);
  if (m_pY) WriteYCoordinates(m_pY);
  const int32_t count = GetDimensionList(nullptr);
  if (count >= 3 && m_pLevels) WriteAxisVector(3, m_pLevels);
  if (count >= 4 && m_pFourth) WriteAxisVector(4, m_pFourth);
}

double CGridStore::GetValueAt(double x, double y) {
  if (!HasRows()) return 0.0;
  // The row table is lent for this one call and taken back at once, since the rows can be freed
  // later.
  SetRowTable(GetRows());
  const double v = CGridData::GetValueAt(x, y);
  SetRowTable(nullptr);
  return v;
}

double CGridStore::GetScaledValueAt(double x, double y) {
  if (!HasRows()) return 0.0;
  return GetValueAt(x, y) / GetValueScale();
}

// The last three characters of the path and the axes present decide what the chooser is asked.
// Without a chooser, or when it returns false, the clamped proposal stays. The rows must be in
// memory, so a closed grid gets past the first check only if it was closed through the base class.
int32_t CGridStore::SelectFlowPlane(int32_t proposed) {
  m_bLevelLoaded = 0;
  if (!HasRows()) return 0;
  const std::string ext = UpperType(m_strPathName);
  const int32_t levels = GetLevelCount();
  const int32_t proposal = std::clamp(proposed, 1, levels);
  const int32_t p = proposal - 1;
  const bool flowBoth = ext == "FTV" || ext == "FDV" || ext == "FDW";
  const bool hasLevels = m_pLevels && m_nLevelAxisCount >= 1;
  const bool hasFourth = m_pFourth && m_nFourthAxisCount >= 1;

  PlaneChoice choice;
  int32_t result = proposal;
  const PlaneChooser& ask = Chooser();
  if (flowBoth && hasLevels && hasFourth) {
    choice.flow = true;
    choice.levelCount = m_nLevelAxisCount;
    choice.levelValues = m_pLevels;
    choice.fourthCount = m_nFourthAxisCount;
    choice.fourthValues = m_pFourth;
    // The combined level runs through the level axis first. With 5 levels, proposal 8 gives p 7,
    // fourthIndex 1 and levelIndex 2, and the way back is 2 + 5 * 1 + 1 = 8. hasLevels keeps the
    // divisor at 1 or more.
    choice.fourthIndex = p / m_nLevelAxisCount;
    choice.levelIndex = p % m_nLevelAxisCount;
    if (ask && ask(choice)) result = choice.levelIndex + m_nLevelAxisCount * choice.fourthIndex + 1;
  } else if ((flowBoth || ext == "FDE") && hasFourth) {
    choice.flow = true;
    choice.fourthCount = m_nFourthAxisCount;
    choice.fourthValues = m_pFourth;
    choice.fourthIndex = p;
    if (ask && ask(choice)) result = choice.fourthIndex + 1;
  } else if ((ext == "FMV" || ext == "FMW" || ext == "FVV" || ext == "FHU" || ext == "FHV" ||
              ext == "FRU") &&
             hasLevels) {
    choice.flow = true;
    choice.levelCount = m_nLevelAxisCount;
    choice.levelValues = m_pLevels;
    choice.levelIndex = p;
    if (ask && ask(choice)) result = choice.levelIndex + 1;
  } else {
    int32_t dims[64] = {};
    choice.dimensionCount = GetDimensionList(dims);
    // dims lives only in this block, so the chooser has to be asked before the block ends.
    choice.dimensionSizes = dims;
    choice.level = proposal;
    if (ask && ask(choice)) result = choice.level;
  }

  // The indices a chooser answers are not checked above; the clamp keeps the resulting level
  // within the grid.
  result = std::clamp(result, 1, levels);
  if (result != m_nLoadedLevel) {
    bool loaded;
    if (IsGridOpen()) {
      loaded = LoadData(result);
    } else {
      ReOpen();
      loaded = LoadData(result);
      // Closed through the base again, so that the rows just loaded stay in memory.
      CGridData::CloseGrid(false);
    }
    if (!loaded) m_nLoadedLevel = 0;
  }
  m_bLevelLoaded = 1;
  return m_nLoadedLevel;
}
