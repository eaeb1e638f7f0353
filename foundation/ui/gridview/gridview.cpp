/*
 * Reads one plane of a grid file into memory as raw rows and shows it in the map view as a shaded
 * image and contour lines. OnInitialUpdate takes the map region from the file and either loads the
 * rows or, on demand, scans them for their range; LoadOrFreeRows then fetches them at the first
 * paint that needs them. OnDraw prepares the shades, lets the base view draw, and traces the lines
 * last. Painting, read-out, saving and plane choice share the rows, their pointer table and
 * m_bHasGridData, so a load replaces them together.
 */
#include "foundation/ui/gridview/gridview.h"

#include "foundation/files/saturate.h"
#include "foundation/globalvars.h"
#include "foundation/ui/gridview/gridplanedialogs.h"
#include "foundation/images/dibworld.h"
#include "foundation/ui/dibdraw.h"
#include "foundation/ui/progressbar.h"
#include "mapview/printlayout.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/pump.h"
#include "terrain/grids/griddata.h"
#include "terrain/grids/gridlevelsave.h"
#include "terrain/levels/contourconfigdata.h"
#include "terrain/levels/contourcontrol.h"
#include "terrain/levels/drawcontour.h"
#include "terrain/ui/display/contourdcoutput.h"
#include "terrain/ui/display/drawmessage.h"
#include "terrain/ui/display/shadecontour.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// The GetDAError code that OpenGridFile reports as a file locked by another user.
constexpr int32_t kShareViolation = 11;
// Printing in draft traces the grid at every sixth point.
constexpr int32_t kDraftStep = 6;
// Point spacings smaller than this count as zero in AxisCell.
constexpr double kTiny = 2.220446e-16;

// The load's progress in the status bar of the view's main window, when it has one.
class LoadProgress {
public:
  // Without a view, a QMainWindow around it or a CProgressBar as its status bar, m_pBar stays null
  // and the other methods do nothing.
  explicit LoadProgress(QWidget* view) {
    auto* frame = qobject_cast<QMainWindow*>(view ? view->window() : nullptr);
    if (!frame) return;
    m_pBar = dynamic_cast<CProgressBar*>(frame->findChild<QStatusBar*>());
    // A bar that did not start is dropped, so the destructor does not end a progress display that
    // this object did not begin.
    if (m_pBar && !m_pBar->Start("Loading:", 100)) m_pBar = nullptr;
  }
  ~LoadProgress() {
    if (m_pBar) m_pBar->End();
  }
  LoadProgress(const LoadProgress&) = delete;
  LoadProgress& operator=(const LoadProgress&) = delete;
  void Set(int32_t percent) {
    if (m_pBar && m_pBar->GetProgressCtrl()) m_pBar->GetProgressCtrl()->setValue(percent);
  }

private:
  CProgressBar* m_pBar = nullptr;
};

// The last three characters in capitals, "site.fmv" giving "FMV"; a shorter path is taken whole.
// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string UpperTail(const std::string& path) {
  std::string tail = path.size() > 3 ? path.substr(path.size() - 3) : path;
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail;
}

// A new scale base, the region's scale converted to it.
void Rebase(CMapRegion& region, int32_t base) {
  // Scale 5000 on base 1000 becomes 50000 on base 10000. The product is formed in 64 bits, the
  // divisor is at least 1, and the result is held between 1 and INT32_MAX.
  const int64_t old = std::max(1, region.GetScaleBase());
  const int64_t scale = int64_t{region.GetScale()} * base / old;
  region.SetScaleBase(base);
  region.SetScale(static_cast<int32_t>(std::clamp<int64_t>(scale, 1, INT32_MAX)));
}

// Centimetres of a logical position of the region.
double XCMOf(const CMapRegion& r, double x) {
  // With 0.5 metres a unit and an origin at 3000 cm, position 20 lies at 20 * 0.5 * 100 + 3000 =
  // 4000 cm. GridInView does the reverse.
  return x * r.GetMetresPerUnit() * 100.0 + r.GetOriginXCM();
}
double YCMOf(const CMapRegion& r, double y) {
  return y * r.GetMetresPerUnit() * 100.0 + r.GetOriginYCM();
}

// Sorts the edges, since a mapping may turn an axis round and the width and height would then be
// negative.
plat::Rect Ordered(const plat::Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

// Widens the range to take in the values and does not reset it, so that it can be called row by
// row. A NaN fails both comparisons and leaves the range as it was.
template <class T>
void ScanRange(int32_t count, const T* values, float& minimum, float& maximum, bool skip,
               T noData) {
  if (!values) return;
  for (int32_t i = 0; i < count; ++i) {
    const T v = values[i];
    if (skip && v == noData) continue;
    if (static_cast<double>(v) > maximum) maximum = static_cast<float>(v);
    if (static_cast<double>(v) < minimum) minimum = static_cast<float>(v);
  }
}

template <class T>
T NoDataAs(const uint8_t bytes[8]) {
  // Copied bytewise because the buffer need not be aligned for T; the value sits in the first
  // sizeof(T) bytes.
  T v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

// Column (or row) and fraction on one axis of n points from first to last; a position
// in the half cell beyond the outer points of a cell-centred grid takes the outer cell.
// False outside what the grid covers.
bool AxisCell(double p, double first, double last, int32_t n, bool cellCentred, int32_t& k,
              double& t) {
  if (n < 2) {  // one line: read along it
    k = 1;
    t = 0;
    return true;
  }
  // Negative when the axis runs downwards; p - first then has the same sign, so the position in
  // cells still comes out from 0 to n - 1.
  double d = (last - first) / (n - 1);
  if (std::fabs(d) < kTiny) d = 1;
  double f = (p - first) / d;
  // Centimetre rounding of the region's edges, and the outer half cells.
  const double margin = (cellCentred ? 0.5 : 0.0) + 0.005 / std::fabs(d);
  // Written as a negated test so that a NaN position is refused too.
  if (!(f >= -margin && f <= n - 1 + margin)) return false;
  // With 10 points from 0 to 90, position 25 gives f = 2.5, so k = 3 and t = 0.5. The last point,
  // 90, gives f = 9, but c is held at 8: k = 9 and t = 1, which keeps the neighbour k + 1 within
  // the grid.
  f = std::clamp(f, 0.0, static_cast<double>(n - 1));
  const int32_t c = std::min(static_cast<int32_t>(f), n - 2);
  k = c + 1;
  t = f - c;
  return true;
}

}  // namespace

// Marks a paint of the view: messages of the drawing go to the map view's queue.
class CGridView::PaintScope {
public:
  // Scopes nest, as OnDraw opens one and the drawing methods it calls open their own. Just the
  // outermost installs the hook and puts the previous one back; the counter also tells Notify that
  // a paint is running.
  explicit PaintScope(CGridView& view) : m_View(view) {
    if (m_View.m_nPainting++ == 0)
      m_Previous = SetDrawMessageHook([&view](const std::string& text) { view.PostPaintMessage(text); });
  }
  ~PaintScope() {
    if (--m_View.m_nPainting == 0) SetDrawMessageHook(std::move(m_Previous));
  }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

private:
  CGridView& m_View;
  DrawMessageHook m_Previous;
};

CGridView::CGridView() {
  // Gives the view a region of its own to work with until another one is set.
  m_GridRegion.SetRegion(0, 0, 1000, 1000);
  m_pMapRegion = &m_GridRegion;
}

CGridView::~CGridView() {
  FreeGridData();
  m_GridBlend.Reset();
  m_BlendList.clear();
  // The view's own region is a member and is destroyed right after this body, so the pointer must
  // not go on naming it. A region from elsewhere is left alone.
  if (m_pMapRegion == &m_GridRegion) m_pMapRegion = nullptr;
}

// A modal box runs its own message loop, which can start another paint inside the current one;
// during a paint the text is therefore queued.
void CGridView::Notify(const std::string& text) {
  if (m_nPainting > 0)
    PostPaintMessage(text);
  else
    plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

// Does nothing without an open file, so callers can use it on success and failure paths alike.
void CGridView::CloseGrid() {
  if (m_pGridData && m_pGridData->IsGridOpen()) m_pGridData->CloseGrid(false);
}

bool CGridView::UseClassValues() const { return m_pContourControl->UsesClassBoundaries(); }

// ---------------------------------------------------------------- file

bool CGridView::OpenGridFile(bool write) {
  // Cleared first, so that every failure below leaves it 0. Callers that still hold good rows,
  // SaveGridData and ChoosePlane, set it again themselves.
  m_bHasGridData = 0;
  CGridData* grid = m_pGridData;
  if (!grid || m_strGridPath.empty()) return false;
  CloseGrid();
  const uint32_t mode = (write ? CDAFile::modeReadWrite : CDAFile::modeRead) |
                        CDAFile::shareExclusive;
  if (grid->OpenGrid(m_strGridPath, {}, mode)) {
    // The negated comparisons refuse equal edges and NaN as well as reversed ones; the region and
    // the drawing need a real extent.
    if (!(grid->GetWest() < grid->GetEast()) || !(grid->GetSouth() < grid->GetNorth())) {
      Notify(
          "Site map limits corrupted - if using the Designer edit the project and check the "
          "site map region.");
      grid->CloseGrid(false);
      return false;
    }
    m_bHasGridData = 1;
    return true;
  }
  if (grid->GetDAError() == kShareViolation)
    Notify("Grid data file is locked by other user :\n\n" + m_strGridPath);
  else
    Notify("Error opening grid data file :\n\n" + m_strGridPath);
  return false;
}

// Opens the file for writing first, to learn whether that is possible and how many rows it has,
// then closes it and lets SaveGridLevel write the plane by path.
bool CGridView::SaveGridData() {
  if (!HasRows()) return false;
  // The rows in memory stay valid whatever happens to the file.
  const int32_t loaded = m_bHasGridData;
  if (!OpenGridFile(true)) {
    m_bHasGridData = loaded;
    return false;
  }
  const int32_t rows = m_pGridData->GetNy();
  // Closed before SaveGridLevel is given the path, because this opening excludes sharing.
  CloseGrid();
  m_bHasGridData = loaded;
  // SaveGridLevel receives bare row pointers and a count, so the file, m_nY and the row table must
  // agree on the number of rows.
  if (rows != m_nY || static_cast<size_t>(rows) != m_RowTable.size()) return false;
  return SaveGridLevel(m_strGridPath, m_nPlane, rows, m_RowTable.data());
}

// Needs an open grid and leaves closing it to the caller. Returns 0 or an error code. With
// scanOnly the header, axes and value range are taken but no rows are kept.
int32_t CGridView::LoadGridData(bool scanOnly) {
  CGridData* grid = m_pGridData;
  if (!grid || !grid->IsGridOpen()) return errNoGrid;
  // Drops the old rows and axes before the sizes below change, so that old data is not read with
  // new dimensions.
  ResetMapControl();
  m_bCellCentred = grid->IsCellCentred() ? 1 : 0;
  m_nDataType = grid->GetDataType();
  m_nLevels = grid->GetNz();
  m_nValueScale = grid->Header().valueScale;
  m_nX = std::max(grid->GetNx(), 0);
  m_nY = std::max(grid->GetNy(), 0);
  m_nNoData = grid->GetNoData();
  grid->GetRawNoDataBytes(m_RawNoData);
  m_dX0 = grid->GetX0();
  m_dX1 = grid->GetX1();
  m_dY0 = grid->GetY0();
  m_dY1 = grid->GetY1();
  m_nDimensions = grid->GetDimensionList(m_nDimensionSizes);
  m_nHeights = m_nDimensions > 2 ? std::max(m_nDimensionSizes[2], 0) : 0;
  m_nDirections = m_nDimensions > 3 ? std::max(m_nDimensionSizes[3], 0) : 0;
  // Every plane of the further axes, none beyond the grid's levels.
  const int64_t planes = int64_t{std::max(m_nHeights, 1)} * std::max(m_nDirections, 1);
  // 5 heights and 12 directions make 60 planes, or 48 if the grid has just 48 levels; a grid
  // without further axes has 1. This is the upper limit for m_nPlane.
  m_nPlanes = static_cast<int32_t>(std::clamp<int64_t>(planes, 1, std::max(m_nLevels, 1)));

  // Common exit for a failed load: it empties whatever was filled so far, so that no half-read
  // grid is drawn, and hands the code back.
  auto fail = [this](int32_t error, const std::string& text) {
    if (!text.empty()) Notify(text);
    FreeGridData();
    m_bHasGridData = 0;
    return error;
  };
  // The larger of the two lengths, so that a row buffer holds a full record whichever one the file
  // goes by.
  const size_t rowBytes = std::max<size_t>(grid->GetRecordLength(),
                                           static_cast<size_t>(std::max(grid->Header().rowLength, 0)));
  std::vector<uint8_t> scan;
  try {
    m_XAxis.assign(static_cast<size_t>(m_nX), 0.0f);
    m_YAxis.assign(static_cast<size_t>(m_nY), 0.0f);
    if (m_nDimensions > 2) m_HeightAxis.assign(static_cast<size_t>(m_nHeights), 0.0f);
    if (m_nDimensions > 3) m_DirectionAxis.assign(static_cast<size_t>(m_nDirections), 0.0f);
  } catch (const std::bad_alloc&) {
    return fail(errNoMemory, "Out of memory allocating grid height data");
  }
  if (!grid->ReadXCoordinates(m_XAxis.data()) || !grid->ReadYCoordinates(m_YAxis.data()))
    return fail(errVectors, "Error reading grid array vectors");
  // A further axis that cannot be read is dropped.
  if (m_nDimensions > 2 && !grid->ReadAxisVector(3, m_HeightAxis.data())) {
    m_nHeights = 0;
    m_HeightAxis.clear();
  }
  if (m_nDimensions > 3 && !grid->ReadAxisVector(4, m_DirectionAxis.data())) {
    m_nDirections = 0;
    m_DirectionAxis.clear();
  }

  // Starts inside out, so that the first value read sets both ends; a grid with no usable value
  // keeps this reversed range.
  m_fDataMin = 1.0e20f;
  m_fDataMax = -1.0e20f;
  const int32_t s = m_nValueScale;
  // GetValueAt divides raw values by the factor. Scale 10 turns raw 125 into 12.5; scale -4 gives
  // the factor 0.25 and turns raw 3 into 12. Converting to double before the sign change avoids
  // overflow at the lowest integer. Scales -1, 0 and 1 mean unscaled.
  if (s != -1 && s != 0 && s != 1) {
    m_bScaled = 1;
    m_dHeightFactor = s > 1 ? s : 1.0 / -static_cast<double>(s);
  } else {
    m_bScaled = 0;
    m_dHeightFactor = 1.0;
  }

  try {
    if (scanOnly)
      scan.assign(rowBytes, 0);
    else
      m_Rows.assign(static_cast<size_t>(m_nY), std::vector<uint8_t>(rowBytes, 0));
  } catch (const std::exception&) {
    // Catches std::exception rather than bad_alloc alone, because a vector asked for an impossible
    // size throws length_error.
    return fail(errNoMemory, "Out of memory allocating grid height data");
  }

  // The wanted plane may come from a grid with more planes. Reading the level back makes m_nPlane
  // name the plane the rows really come from.
  m_nPlane = std::clamp(m_nPlane, 1, m_nPlanes);
  grid->SetLevel(m_nPlane);
  m_nPlane = grid->GetLevel();
  {
    plat::WaitCursor wait;
    LoadProgress progress(GetWidget());
    for (int32_t r = 1; r <= m_nY; ++r) {
      // A scan reuses one buffer for all rows. Rows count from 1 in the file and from 0 in m_Rows.
      uint8_t* row = scanOnly ? scan.data() : m_Rows[static_cast<size_t>(r - 1)].data();
      if (grid->ReadRow(r, row) == 0) {
        // The rows read so far and this unread one are no grid to show.
        const int32_t error = grid->GetGridError() ? grid->GetGridError() : 15115;
        return fail(error, grid->GetErrorText(error) + "\n\n" + m_strGridPath);
      }
      // The product is formed in 64 bits, so a large row number times 100 does not overflow.
      progress.Set(static_cast<int32_t>(int64_t{r} * 100 / m_nY));
      ScanRow(row);
    }
  }
  // Built once m_Rows is complete, as it holds pointers into those buffers; any change to the set
  // of rows has to rebuild it. After a scan both are empty.
  m_RowTable.clear();
  for (const std::vector<uint8_t>& row : m_Rows) m_RowTable.push_back(row.data());
  // Comes after the last row, when the value range is final.
  UpdateGridContourDisplay();
  m_bHasGridData = 1;
  return 0;
}

// Reads the raw bytes as the grid's element type; for a type other than these four the range stays
// as it is.
void CGridView::ScanRow(const uint8_t* row) {
  switch (m_nDataType) {
    case 2:
      ScanRangeShort(m_nX, reinterpret_cast<const int16_t*>(row), m_fDataMin, m_fDataMax);
      break;
    case 3:
      ScanRangeInt(m_nX, reinterpret_cast<const int32_t*>(row), m_fDataMin, m_fDataMax);
      break;
    case 4:
      ScanRangeFloat(m_nX, reinterpret_cast<const float*>(row), m_fDataMin, m_fDataMax);
      break;
    case 5:
      ScanRangeDouble(m_nX, reinterpret_cast<const double*>(row), m_fDataMin, m_fDataMax);
      break;
    default:
      break;
  }
}

// Null for a row outside those loaded. The row table points at the same bytes, so saving and
// read-out see an edit at once, but the value range follows only after RescanRange.
uint8_t* CGridView::MutableRow(int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= m_Rows.size()) return nullptr;
  return m_Rows[static_cast<size_t>(row)].data();
}

// Starts afresh instead of widening the old range, because an edit may have removed the value that
// was the minimum or maximum.
void CGridView::RescanRange() {
  m_fDataMin = 1.0e20f;
  m_fDataMax = -1.0e20f;
  for (const std::vector<uint8_t>& row : m_Rows) ScanRow(row.data());
  UpdateGridContourDisplay();
}

void CGridView::ScanRangeShort(int32_t count, const int16_t* values, float& minimum,
                               float& maximum) const {
  // The no-data bytes are compared in the grid's own type, so no conversion can blur the match;
  // with m_nNoData 0 every value counts. The three scans below work alike.
  ScanRange(count, values, minimum, maximum, m_nNoData != 0, NoDataAs<int16_t>(m_RawNoData));
}

void CGridView::ScanRangeInt(int32_t count, const int32_t* values, float& minimum,
                             float& maximum) const {
  ScanRange(count, values, minimum, maximum, m_nNoData != 0, NoDataAs<int32_t>(m_RawNoData));
}

void CGridView::ScanRangeFloat(int32_t count, const float* values, float& minimum,
                               float& maximum) const {
  ScanRange(count, values, minimum, maximum, m_nNoData != 0, NoDataAs<float>(m_RawNoData));
}

void CGridView::ScanRangeDouble(int32_t count, const double* values, float& minimum,
                                float& maximum) const {
  ScanRange(count, values, minimum, maximum, m_nNoData != 0, NoDataAs<double>(m_RawNoData));
}

// Frees rows and axes but keeps the sizes, the plane number and the value range, which a view that
// loads on demand still needs.
void CGridView::FreeGridData() {
  m_XAxis.clear();
  m_YAxis.clear();
  m_HeightAxis.clear();
  m_DirectionAxis.clear();
  // The table goes before the buffers it points into.
  m_RowTable.clear();
  m_Rows.clear();
  m_Rows.shrink_to_fit();
}

void CGridView::ResetMapControl() {
  FreeGridData();
  // The shaded image was made from the rows just freed, so it goes with them.
  m_GridBlend.Reset();
  CMapView::ResetMapControl();
}

// ---------------------------------------------------------------- view slots

void CGridView::OnInitialUpdate() {
  // A new start may try to load again after an earlier failure.
  m_bPaintLoadFailed = 0;
  CMapRegion* region = m_pMapRegion;
  if (region && OpenGridFile()) {
    CGridData& grid = *m_pGridData;
    Rebase(*region, grid.IsGeoReferenced() ? 10000 : 1000);
    // Nearest centimetres (a grid south or west of the origin keeps its outer centimetre).
    auto cm = [](double metres) { return RoundToInt32(metres * 100.0); };
    region->SetRegionCM(cm(grid.GetWest()), cm(grid.GetSouth()), cm(grid.GetEast()),
                        cm(grid.GetNorth()));
    // Runs before the rows are read, while the file is open, since the spacing comes from its
    // header.
    region->SetGridSpacing(grid.GetDx());
    // A grid whose rows could not be read has said so once; no paint reads it again.
    if (!m_bLoadOnDemand)
      m_bPaintLoadFailed = LoadGridData(false) != 0 ? 1 : 0;
    else if (m_fDataMax < 0)
      m_bPaintLoadFailed = LoadGridData(true) != 0 ? 1 : 0;
    CloseGrid();
  }
  // Also reached when the load or scan above failed: the view falls back to a default region
  // instead of keeping that of an unreadable grid.
  if (!m_bHasGridData && region) {
    Rebase(*region, 10000);
    region->SetRegion(0, 0, 1000, 1000);
    m_nScale = -10000;  // fit mode
    ResetMapControl();
  }
  // Called last, so that the base view starts from the region and scale settled above.
  CMapView::OnInitialUpdate();
}

void CGridView::TakeContourSwitches() {
  m_bContourShown = m_pContourControl->m_bLines ? 1 : 0;
  m_bShadeShown = m_pContourControl->m_bShading ? 1 : 0;
}

void CGridView::EditGridContourSettings() {
  EditContourSettings();
  // The paint decides from these copies whether rows are needed, so they are taken before
  // Invalidate asks for one.
  TakeContourSwitches();
  Invalidate();
}

void CGridView::LoadOrFreeRows() {
  if (m_bGridShown && (m_bContourShown || m_bShadeShown)) {
    // After a failure the flag stops further tries, which would otherwise repeat the message at
    // each paint; OnInitialUpdate and ChoosePlane clear it.
    if (HasRows() || m_bPaintLoadFailed) return;
    const bool opened = OpenGridFile();
    if (!opened || LoadGridData(false) != 0) m_bPaintLoadFailed = 1;
    CloseGrid();
  } else if (m_bLoadOnDemand && HasRows()) {
    // Just a view that loads on demand gives up hidden rows, as it fetches them again when lines
    // or shades are switched on.
    FreeGridData();
  }
}

void CGridView::OnDraw(plat::DC* dc) {
  PaintScope scope(*this);
  LoadOrFreeRows();
  // The flag is set when DrawGridImage has already run for this paint, so the image is not
  // prepared twice; the next line clears it for the following paint.
  if (!m_bNoGridLayers && !m_bImageDrawn) DrawGridImage(dc);
  m_bImageDrawn = 0;
  CMapView::OnDraw(dc);
  if (!m_bNoGridLayers && m_bGridShown && m_bContourShown && m_bHasGridData && HasRows())
    DrawContourLines(dc);
}

// ---------------------------------------------------------------- drawing

ContourGrid CGridView::GridInView() const {
  ContourGrid grid;
  grid.valueType = m_nDataType;
  grid.rows = GetRows();
  grid.nc = m_nX;
  grid.nr = m_nY;
  const CMapRegion* region = m_pMapRegion;
  if (!region) return grid;
  // The grid's points in the units of the region in use (a band's, while exporting).
  const double cmPerUnit = region->GetMetresPerUnit() * 100.0;
  // Refuses zero, negative and NaN before the divisions below; the corners then keep their
  // defaults.
  if (!(cmPerUnit > 0)) return grid;
  // With 50 cm a unit and an origin at 3000 cm, a corner at 40 metres lies at (4000 - 3000) / 50 =
  // 20.
  grid.x0 = (m_dX0 * 100.0 - region->GetOriginXCM()) / cmPerUnit;
  grid.x1 = (m_dX1 * 100.0 - region->GetOriginXCM()) / cmPerUnit;
  grid.y0 = (m_dY0 * 100.0 - region->GetOriginYCM()) / cmPerUnit;
  grid.y1 = (m_dY1 * 100.0 - region->GetOriginYCM()) / cmPerUnit;
  return grid;
}

// Brings the shaded image up to date and puts it into m_BlendList; it does not paint it on dc
// itself.
void CGridView::DrawGridImage(plat::DC* dc) {
  PaintScope scope(*this);
  LoadOrFreeRows();
  // Set before the early returns, so that OnDraw does not call again even when there is nothing to
  // shade.
  m_bImageDrawn = 1;
  if (!dc || !m_pMapRegion) return;
  if (!(m_bGridShown && m_bShadeShown && m_bHasGridData && HasRows())) return;
  const CMapRegion& region = *m_pMapRegion;
  CContourControl& cc = *m_pContourControl;

  // The target: the output image while exporting, else the part of the region shown.
  const bool exporting = m_bExportMode && m_pOutputBitmap;
  plat::Rect device;
  plat::Rect logical;
  double west = 0, north = 0, east = 0, south = 0;
  if (exporting) {
    device = {0, 0, m_pOutputBitmap->GetWidth(), m_pOutputBitmap->GetHeight()};
    m_pOutputBitmap->GetWorldEdges(&west, &north, &east, &south);
    logical = dc->Map().DPtoLP(device);
  } else {
    const MapRect extent = region.GetLogicalExtent();
    // Limits the image to the part of the region in view, so its size follows the window or page
    // and not the whole map.
    const MapRect shown = IntersectMapRects(extent, GetPrintDrawRect(dc, extent));
    if (!IsEmptyMapRect(shown)) {
      logical = {shown.left, shown.top, shown.right, shown.bottom};
      device = Ordered(dc->Map().LPtoDP(logical));
      // World edges are kept in metres, hence the division by 100.
      west = XCMOf(region, shown.left) / 100.0;
      east = XCMOf(region, shown.right) / 100.0;
      south = YCMOf(region, shown.bottom) / 100.0;
      north = YCMOf(region, shown.top) / 100.0;
    }
  }
  // The shortest of the three, so that DrawShades reads past neither the colours nor the levels.
  // Fewer than two leave nothing to shade, and the old image is dropped.
  const int32_t count = std::min({static_cast<int32_t>(cc.m_ppShadeColours.size()),
                                  static_cast<int32_t>(cc.m_pShadeLevels.size()), cc.m_nShadeCount});
  if (device.Width() <= 0 || device.Height() <= 0 || count < 2) {
    m_GridBlend.Reset();
    return;
  }

  CDIBWorld* image = m_GridBlend.GetImage();
  bool rebuild = cc.m_bShadeChanged != 0;
  if (!image) {
    m_GridBlend.SetImage(new CDIBWorld);
    image = m_GridBlend.GetImage();
    rebuild = true;
  } else {
    double w, n, e, s;
    // The image is reused while its pixel size is the same and its edges agree within 0.005
    // metres; the tolerance absorbs rounding in the stored edges.
    image->GetWorldEdges(&w, &n, &e, &s);
    if (image->IsNull() || image->GetWidth() != device.Width() ||
        image->GetHeight() != device.Height() || std::fabs(w - west) > 0.005 ||
        std::fabs(e - east) > 0.005 || std::fabs(n - north) > 0.005 || std::fabs(s - south) > 0.005)
      rebuild = true;
  }
  // Filled in at every call, so that changed blend settings reach an image that is not rebuilt.
  FillBlendSettings(m_GridBlend);

  if (rebuild) {
    // Can be cleared before the work is done: if CreateImage fails, the reset leaves no image, and
    // that forces a rebuild next time.
    cc.m_bShadeChanged = 0;
    // A repaint of the same size shades into the image it has (its memory already mapped).
    if (image->IsNull() || image->GetBPP() != 24 || image->GetWidth() != device.Width() ||
        image->GetHeight() != device.Height()) {
      if (!image->CreateImage(24, device.Width(), device.Height(), 1)) {
        m_GridBlend.Reset();
        return;
      }
    } else {
      // Wipes the old shades, which would stay visible wherever the new ones do not paint.
      image->FillWithColour(1, 255, 255, 255);
    }
    // The next call compares these edges with the view to decide whether the image still fits.
    image->SetWorldFromEdges(west, north, east, south);
    ContourView clip;
    // Sorted by value, since the logical axes may run either way.
    clip.left = std::min(logical.left, logical.right);
    clip.right = std::max(logical.left, logical.right);
    clip.lower = std::min(logical.top, logical.bottom);
    clip.upper = std::max(logical.top, logical.bottom);
    clip.deviceWidth = device.Width();
    clip.deviceHeight = device.Height();
    const ContourGrid grid = GridInView();
    const plat::Mapping mapping = dc->Map();
    const bool classes = UseClassValues();
    const int32_t block = (cc.m_nShadeFlags & 4) ? 1 : 0;
    DrawOnImage(*image, [&](plat::DC& idc) {
      idc.Map() = mapping;
      // The image starts at its own pixel 0, 0. With device.left at 200, a point that falls on
      // pixel 230 of the target lands in image column 30.
      idc.Map().OffsetViewportOrg(-device.left, -device.top);
      CShadeContour shade;
      shade.m_bClassBoundaries = classes ? 1 : 0;
      // An export is bitmap output: every cell of the image.
      if (exporting) shade.m_nStep = 0;
      shade.DrawShades(&idc, grid, cc.m_ppShadeColours.data(), cc.m_pShadeLevels.data(), count,
                       clip, block);
    });
  }
  // Removed first, so that the list holds the image once, and at the front.
  m_BlendList.remove(&m_GridBlend);
  m_BlendList.push_front(&m_GridBlend);
}

namespace {

// The pen of one pass: dash pattern, and the width (doubled logical units on a printer,
// 2.5 pixels a unit elsewhere). Draw mode 2 dashes with the pen, not the tracing.
void SetUpPass(CDrawContour& draw, CContourDCOutput& out, const plat::DC& dc, int32_t type,
               int32_t width, int32_t drawMode, uint32_t colour) {
  // In mode 2 the tracing is set to solid, as dashing a line twice would break up the pattern.
  draw.m_nLineType = drawMode == 2 ? 0 : type;
  draw.m_dGap = type == 2 ? 10 : 15;
  draw.m_dDash = type == 2 ? 5 : 30;
  int32_t logical;
  if (dc.IsPrinting()) {
    logical = 2 * width;
  } else {
    // Width 3 gives 7 pixels, 7.5 cut down, which are then converted to logical units; on a
    // printer it gives 6 logical units directly.
    const int32_t pixels = static_cast<int32_t>(width * 2.5);
    plat::Size size{pixels, pixels};
    plat::DeviceToLogicalSize(size, dc);
    logical = size.cx;
  }
  // At least 1, because width 0 or a coarse mapping can round down to nothing.
  draw.m_nWidth = std::max(1, logical);
  out.SetPen(type, draw.m_nWidth, colour);
}

}  // namespace

// Traces the levels in up to two passes with the same tracer: first the plain lines, then the
// labelled ones with their own line type and width.
void CGridView::DrawContourLines(plat::DC* dc) {
  if (!dc || !HasRows() || !m_pMapRegion) return;
  PaintScope scope(*this);
  CContourControl& cc = *m_pContourControl;
  const int32_t count = static_cast<int32_t>(cc.m_pLineLevels.size());
  if (count < 1) return;
  int32_t drawMode = 0;
  {
    const CContourConfigData config;
    drawMode = config.DrawMode;
  }
  const bool exporting = m_bExportMode && m_pOutputBitmap;
  const bool classes = UseClassValues();
  CContourDCOutput out(dc, drawMode);
  CDrawContour draw;
  draw.m_nDrawMode = drawMode;
  // With m_bLimit the tracer also gets the lowest and highest level from the contour settings.
  draw.m_bLimit = cc.m_bLimit;
  draw.m_dMin = cc.m_dLineMin;
  draw.m_dMax = cc.m_dLineMax;
  draw.m_crColour = cc.m_crLineColour;
  draw.m_bClassBoundaries = classes ? 1 : 0;
  // An export is bitmap output: every cell, clipped to the image (or band) drawn on.
  if (exporting)
    draw.m_nStep = 0;
  else if (dc->IsPrinting() && cc.m_bDraftPrint)
    draw.m_nStep = kDraftStep;
  const ContourView view = ContourViewOf(*dc);
  const ContourGrid grid = GridInView();
  const double* levels = cc.m_pLineLevels.data();

  SetUpPass(draw, out, *dc, cc.m_nLineType, cc.m_nLineWidth, drawMode, cc.m_crLineColour);
  draw.DrawGridLevels(&out, grid, levels, count, &view);

  // Class boundaries are drawn without labels.
  if (cc.m_bLabels && !classes) {
    // Replaces the pen and dash lengths of the first pass, so it must come after DrawGridLevels.
    SetUpPass(draw, out, *dc, cc.m_nLabelLineType, cc.m_nLabelLineWidth, drawMode,
              cc.m_crLineColour);
    if (exporting) {
      // Labels as large on the output as on the screen.
      const double scale = m_dResolution * 2.54 / std::max(1, GetGlobalVars().PixPerInch);
      // With m_dResolution 80 and 96 pixels an inch the scale is 80 * 2.54 / 96, about 2.12. A
      // resolution of 0 keeps the tracer's own label scale.
      if (scale > 0) draw.m_dLabelScale = scale;
    }
    draw.DrawLabelledLevels(&out, grid, levels, count, cc.m_nLabelInterval, cc.m_dUnitFactor,
                            &view);
  }
}

// ---------------------------------------------------------------- read-out and planes

const float* CGridView::GetGridColumnEastings() const {
  // Null unless there is one easting for each column, so a caller can index it up to m_nX. The
  // pointer is good until the axes are next loaded or freed.
  return m_XAxis.size() == static_cast<size_t>(std::max(m_nX, 0)) && !m_XAxis.empty()
             ? m_XAxis.data()
             : nullptr;
}

// Follows the same rule as the eastings, with one value for each of the m_nY rows.
const float* CGridView::GetGridRowNorthings() const {
  return m_YAxis.size() == static_cast<size_t>(std::max(m_nY, 0)) && !m_YAxis.empty()
             ? m_YAxis.data()
             : nullptr;
}

void CGridView::GetGridCorners(double& x0, double& y0, double& x1, double& y1) const {
  x0 = m_dX0;
  y0 = m_dY0;
  x1 = m_dX1;
  y1 = m_dY1;
}

// Takes whole metres and interpolates between the four surrounding points. Returns 0 without data
// and outside the region or grid, which a caller cannot tell from a true value of 0.
double CGridView::GetValueAt(int32_t x, int32_t y) {
  const CMapRegion* region = DrawRegion();
  if (!m_bHasGridData || !HasRows() || !region || m_nX < 1 || m_nY < 1) return 0.0;
  const double west = region->GetXMinCM() / 100.0, east = region->GetXMaxCM() / 100.0;
  const double south = region->GetYMinCM() / 100.0, north = region->GetYMaxCM() / 100.0;
  if (!(x >= west && x <= east && y >= south && y <= north)) return 0.0;
  int32_t i, j;
  double u, v;
  const bool centred = m_bCellCentred != 0;
  if (!AxisCell(x, m_dX0, m_dX1, m_nX, centred, i, u) ||
      !AxisCell(y, m_dY0, m_dY1, m_nY, centred, j, v))
    return 0.0;
  // A grid of one column or row has no neighbour, so the same line serves as both sides of the
  // cell.
  const int32_t i2 = m_nX < 2 ? i : i + 1;
  const int32_t j2 = m_nY < 2 ? j : j + 1;
  // AxisCell counts from 1 and the row table from 0: j = 3 reads entries 2 and 3.
  const auto* low = static_cast<const uint8_t*>(m_RowTable[static_cast<size_t>(j - 1)]);
  const auto* high = static_cast<const uint8_t*>(m_RowTable[static_cast<size_t>(j2 - 1)]);
  const double raw = InterpolateGridCell(m_nDataType, low, high, i, i2, u, v, UseClassValues(),
                                         m_nNoData != 0, m_RawNoData);
  return raw / (m_dHeightFactor != 0 ? m_dHeightFactor : 1.0);
}

// Takes the plane shown, counted from 1, and changes it when another one has been loaded. The
// file's extension decides which axes the dialog offers.
void CGridView::ChoosePlane(int32_t& plane) {
  if (!m_bHasGridData || !HasRows()) return;
  plane = std::clamp(plane, 1, m_nPlanes);
  const std::string kind = UpperTail(m_strGridPath);
  // An axis counts only with a full set of values, because the dialog gets a bare pointer and a
  // count; LoadGridData empties an axis it could not read.
  const bool heights = m_nHeights > 0 && static_cast<int32_t>(m_HeightAxis.size()) == m_nHeights;
  const bool directions =
      m_nDirections > 0 && static_cast<int32_t>(m_DirectionAxis.size()) == m_nDirections;
  const int32_t p = plane - 1;
  int32_t chosen = plane;
  PlaneChoice choice;
  choice.flow = true;
  if ((kind == "FTV" || kind == "FDV" || kind == "FDW") && heights && directions) {
    choice.levelCount = m_nHeights;
    choice.levelValues = m_HeightAxis.data();
    choice.fourthCount = m_nDirections;
    choice.fourthValues = m_DirectionAxis.data();
    // Heights run fastest. With 5 heights, plane 13 gives p = 12, so height index 2 and direction
    // index 2; on the way back 2 + 5 * 2 + 1 = 13.
    choice.levelIndex = p % m_nHeights;
    choice.fourthIndex = p / m_nHeights;
    if (ShowPlaneDialog(choice, GetWidget()))
      chosen = choice.levelIndex + m_nHeights * choice.fourthIndex + 1;
  } else if (kind == "FDE" && directions) {
    choice.fourthCount = m_nDirections;
    choice.fourthValues = m_DirectionAxis.data();
    // With directions as the one further axis, the plane number less 1 is the direction index.
    choice.fourthIndex = p;
    if (ShowPlaneDialog(choice, GetWidget())) chosen = choice.fourthIndex + 1;
  } else if ((kind == "FMV" || kind == "FMW" || kind == "FVV" || kind == "FHU" ||
              kind == "FHV" || kind == "FRU") &&
             heights) {
    choice.levelCount = m_nHeights;
    choice.levelValues = m_HeightAxis.data();
    choice.levelIndex = p;
    if (ShowPlaneDialog(choice, GetWidget())) chosen = choice.levelIndex + 1;
  } else {
    // Other kinds of grid, and those lacking the axes needed above, choose by the combined plane
    // number.
    RunPlaneDialog(chosen, m_nDimensions, m_nDimensionSizes);
  }
  // Cancel and an unchanged choice both end here, without reading the file again.
  if (chosen == plane) return;
  m_bPaintLoadFailed = 0;
  if (!OpenGridFile()) {
    m_bHasGridData = 1;  // the rows in memory still hold the plane shown
    return;
  }
  // Set before the load, which reads the plane named by m_nPlane and may correct it; the caller
  // therefore gets m_nPlane back and not its own choice.
  m_nPlane = chosen;
  LoadGridData(false);
  plane = m_nPlane;
  Invalidate();
  CloseGrid();
}
